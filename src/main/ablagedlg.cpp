/*
 * Moves chosen images from a branch into an archive on one page and back on the other, and lets
 * the user create and edit archives. Choice handlers store what was picked in fields and end in
 * Pruefe, which derives from those fields what can be clicked. A run locks the inputs, hands the
 * choice to TAblageLauf, keeps the images it reports as open as the new choice, and refills the
 * archive lists when something moved. The lists are refilled with signals blocked, so the filling
 * methods call the handlers themselves where a choice has to be taken over.
 */
#include "ablagedlg.h"

#include "ablagelauf.h"
#include "ablageneueditdlg.h"
#include "bilderwahldlg.h"
#include "dialograhmen.h"
#include "einstell.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "listencombo.h"
#include "meldung.h"
#include "symbole.h"
#include "virtualstringtree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kKeineBilder = QStringLiteral("keine Bilder gewählt...");
const QString kBereit = QStringLiteral("Bereit...");
const QString kKeinZiel = QStringLiteral("kein Ablageziel gewählt...");
// Position of the archive in fAblagen, kept in the name item because sorting moves rows away from
// the list's order.
constexpr int kIndexRolle = Qt::UserRole + 1;
// Sort key apart from the shown text: image counts compare as numbers, so 9 comes before 10, while
// as text "10" would come first.
constexpr int kSortRolle = Qt::UserRole + 2;

// "1 Bild wurde" or "n Bilder wurden": the message after a run names what it moved.
QString AnzahlBilderWurden(int aAnzahl)
{
    return aAnzahl == 1 ? QStringLiteral("1 Bild wurde") : QStringLiteral("%1 Bilder wurden").arg(aAnzahl);
}

QString Ergebnistext(const TLaufErgebnis &aE, const QString &aWas, const QString &aWohin)
{
    // The destination goes in last, so a "%1" inside an archive or branch name stays plain text
    // instead of being filled by a later arg.
    return QStringLiteral("Abbruch beim %1.\r\n\r\n%2 von %3 Bildern wurden in %4 verschoben; "
                          "die übrigen bleiben gewählt.")
        .arg(aWas)
        .arg(aE.Verschoben)
        .arg(aE.Gesamt)
        .arg(aWohin);
}

} // namespace

TAblageDlg::TAblageDlg(QWidget *aEltern)
    : QDialog(aEltern)
    , fAblagen(Einstell->Ablagen())
{
    TDialogRahmen::Einrichten(this, 220);
    setFixedSize(427, 520);
    const QIcon ablageSymbol = TSymbole::Ablage();
    const QIcon filialSymbol = TSymbole::Filiale();
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Ablage verwalten"), nullptr, &ablageSymbol);

    pcSeiten = new QTabWidget(this);
    layout->addWidget(pcSeiten, 1);

    // Page "ablegen"
    auto *seite1 = new QWidget(pcSeiten);
    auto *g1 = new QGridLayout(seite1);
    g1->addWidget(new QLabel(QStringLiteral("Filiale:"), seite1), 0, 0, 1, 2);
    cbbQuellFilialen = new QComboBox(seite1);
    cbbQuellFilialen->setToolTip(QStringLiteral("Filiale wählen"));
    TListenCombo::Einrichten(cbbQuellFilialen, filialSymbol);
    g1->addWidget(cbbQuellFilialen, 1, 0);
    btnBilderwahlFiliale = new QPushButton(QStringLiteral("Bilder wählen..."), seite1);
    btnBilderwahlFiliale->setToolTip(QStringLiteral("Bilder wählen, die abgelegt werden sollen"));
    g1->addWidget(btnBilderwahlFiliale, 1, 1);
    lblAnzGewaehlt = new QLabel(kKeineBilder, seite1);
    g1->addWidget(lblAnzGewaehlt, 2, 0, 1, 2);
    g1->addWidget(new QLabel(QStringLiteral("Ablageziel:"), seite1), 3, 0, 1, 2);
    vtAblagen = new TVirtualStringTree(seite1);
    vtAblagen->setToolTip(QStringLiteral("Liste der verfügbaren Ablagen"));
    vtAblagen->setRootIsDecorated(false);
    vtAblagen->setAltColor(Einstell->AltClrListen());
    vtAblagen->setUseAltClr(true);
    fBaumModell = new QStandardItemModel(0, 2, this);
    fBaumModell->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Bilder")});
    fBaumModell->setHeaderData(1, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    fBaumModell->setSortRole(kSortRolle);
    vtAblagen->setModel(fBaumModell);
    vtAblagen->setColumnWidth(0, 226);
    vtAblagen->setColumnWidth(1, 60);
    vtAblagen->header()->setSortIndicatorShown(true);
    vtAblagen->header()->setSortIndicator(0, Qt::AscendingOrder);
    // With this policy the actions added to the tree below form its context menu, in the order
    // they were added.
    vtAblagen->setContextMenuPolicy(Qt::ActionsContextMenu);
    g1->addWidget(vtAblagen, 4, 0);
    acNeuAblage = new QAction(QStringLiteral("Neu..."), this);
    acNeuAblage->setToolTip(QStringLiteral("eine neue Ablage erstellen"));
    acEditAblage = new QAction(QStringLiteral("Bearbeiten..."), this);
    acEditAblage->setToolTip(QStringLiteral("gewählte Ablage bearbeiten"));
    acViewBilder = new QAction(QStringLiteral("Bilder..."), this);
    acViewBilder->setToolTip(QStringLiteral("Bilder der gewählten Ablage anzeigen"));
    auto *trenner = new QAction(this);
    trenner->setSeparator(true);
    vtAblagen->addActions({acNeuAblage, acEditAblage, trenner, acViewBilder});
    auto *knoepfe = new QVBoxLayout;
    // Each button mirrors its action: a click triggers it, and a change of the action's enabled
    // state is copied to the button. Pruefe therefore sets just the actions, and menu and buttons
    // stay in step.
    for (QAction *a : {acNeuAblage, acEditAblage, acViewBilder}) {
        auto *b = new QPushButton(a->text(), seite1);
        b->setToolTip(a->toolTip());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    g1->addLayout(knoepfe, 4, 1);
    lblAblageZiel = new QLabel(kKeinZiel, seite1);
    g1->addWidget(lblAblageZiel, 5, 0, 1, 2);
    btnAblegen = new QPushButton(QStringLiteral("Ablegen"), seite1);
    btnAblegen->setToolTip(QStringLiteral("Bilder ablegen"));
    g1->addWidget(btnAblegen, 6, 1);
    lblAblegenProgress = new QLabel(kBereit, seite1);
    lblAblegenProgress->setWordWrap(true);
    g1->addWidget(lblAblegenProgress, 6, 0);
    pcSeiten->addTab(seite1, QStringLiteral("ablegen"));

    // Page "zurück holen"
    auto *seite2 = new QWidget(pcSeiten);
    auto *g2 = new QGridLayout(seite2);
    g2->addWidget(new QLabel(QStringLiteral("Ablagequelle:"), seite2), 0, 0, 1, 2);
    cbbAblagen = new QComboBox(seite2);
    cbbAblagen->setToolTip(QStringLiteral("Quellablage wählen"));
    cbbAblagen->setMaxVisibleItems(20);
    TListenCombo::Einrichten(cbbAblagen, ablageSymbol);
    g2->addWidget(cbbAblagen, 1, 0);
    btnBilderwahlAblage = new QPushButton(QStringLiteral("Bilder wählen..."), seite2);
    btnBilderwahlAblage->setToolTip(QStringLiteral("Bilder der Ablagequelle wählen"));
    g2->addWidget(btnBilderwahlAblage, 1, 1);
    lblAnzZurueck = new QLabel(kKeineBilder, seite2);
    lblAnzZurueck->setWordWrap(true);
    g2->addWidget(lblAnzZurueck, 2, 0, 1, 2);
    g2->addWidget(new QLabel(QStringLiteral("Zielfiliale:"), seite2), 3, 0, 1, 2);
    cbbZielFilialen = new QComboBox(seite2);
    cbbZielFilialen->setToolTip(QStringLiteral("Zielfiliale wählen"));
    TListenCombo::Einrichten(cbbZielFilialen, filialSymbol);
    g2->addWidget(cbbZielFilialen, 4, 0);
    btnRueckAblegen = new QPushButton(QStringLiteral("Zurückholen"), seite2);
    btnRueckAblegen->setToolTip(QStringLiteral("Bilder aus der Ablage zurückholen"));
    g2->addWidget(btnRueckAblegen, 5, 1);
    lblRueckprogress = new QLabel(kBereit, seite2);
    lblRueckprogress->setWordWrap(true);
    g2->addWidget(lblRueckprogress, 5, 0);
    g2->setRowStretch(6, 1);
    pcSeiten->addTab(seite2, QStringLiteral("zurück holen"));

    btnClose = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Schließen")})[0];
    btnClose->setToolTip(QStringLiteral("Ablage schließen"));


    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbbQuellFilialen, &QComboBox::currentIndexChanged, this, MitFehlergrenze(this, &TAblageDlg::QuellFilialeGewaehlt));
    connect(cbbZielFilialen, &QComboBox::currentIndexChanged, this, MitFehlergrenze(this, &TAblageDlg::ZielFilialeGewaehlt));
    connect(cbbAblagen, &QComboBox::currentIndexChanged, this, MitFehlergrenze(this, &TAblageDlg::AblageGewaehlt));
    // A mouse press makes a row current before it selects it, and the tree makes its
    // first row current, unselected, when it gets the focus: only a selected row is
    // the target, and both signals lead here.
    connect(vtAblagen->selectionModel(), &QItemSelectionModel::currentRowChanged, this, MitFehlergrenze(this, &TAblageDlg::BaumGewaehlt));
    connect(vtAblagen->selectionModel(), &QItemSelectionModel::selectionChanged, this, MitFehlergrenze(this, &TAblageDlg::BaumGewaehlt));
    connect(btnBilderwahlFiliale, &QPushButton::clicked, this, MitFehlergrenze(this, &TAblageDlg::WaehleBilderFiliale));
    connect(btnBilderwahlAblage, &QPushButton::clicked, this, MitFehlergrenze(this, &TAblageDlg::WaehleBilderAblage));
    connect(btnAblegen, &QPushButton::clicked, this, MitFehlergrenze(this, &TAblageDlg::Ablegen));
    connect(btnRueckAblegen, &QPushButton::clicked, this, MitFehlergrenze(this, &TAblageDlg::Zurueckholen));
    connect(acNeuAblage, &QAction::triggered, this, MitFehlergrenze(this, &TAblageDlg::NeueAblage));
    connect(acEditAblage, &QAction::triggered, this, MitFehlergrenze(this, &TAblageDlg::BearbeiteAblage));
    connect(acViewBilder, &QAction::triggered, this, MitFehlergrenze(this, &TAblageDlg::ZeigeBilder));

    // Both branch boxes are still empty here. Until setFiliale fills them, choosing images of a
    // branch and bringing images back stay disabled.
    FuelleAblagen();
    FuelleBaum();
    BaumGewaehlt();
    Pruefe();
}

TAblageDlg::~TAblageDlg()
{
    // The flag is cleared only after a successful save, so a failed one leaves the list marked as
    // changed. The list itself comes from Einstell and is not deleted here.
    if (fAblagen->Geaendert() && fAblagen->SpeichereAblagen(Einstell->AblagePfad()))
        fAblagen->setGeaendert(false);
}

bool TAblageDlg::Ausfuehren(QWidget *aEltern, TFiliale *aFiliale)
{
    TAblageDlg dlg(aEltern);
    dlg.setFiliale(aFiliale);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    dlg.exec();
    return dlg.Geaendert();
}

void TAblageDlg::setFiliale(TFiliale *aFiliale)
{
    for (QComboBox *c : {cbbQuellFilialen, cbbZielFilialen}) {
        // Refilling a box passes through indexes nobody chose; blocked signals keep the handlers
        // from acting on them. The blocker ends with each pass, so the index changes after the
        // loop do reach the handlers.
        const QSignalBlocker sperre(c);
        TListenCombo::FuelleFilialen(c, *Einstell->Filialen());
    }
    // The first row of that name, as the list shows it.
    cbbQuellFilialen->setCurrentIndex(
        aFiliale ? cbbQuellFilialen->findText(aFiliale->Bezeichnung(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
    cbbZielFilialen->setCurrentIndex(cbbZielFilialen->count() > 0 ? 0 : -1);
    // A combo box signals only when its index really changes. If filling already left it on the
    // wanted row no handler runs, so both fields are read from the boxes directly.
    fFiliale = TListenCombo::Objekt<TFiliale>(cbbQuellFilialen, cbbQuellFilialen->currentIndex());
    fFilZurueck = TListenCombo::Objekt<TFiliale>(cbbZielFilialen, cbbZielFilialen->currentIndex());
    Pruefe();
}

void TAblageDlg::FuelleAblagen()
{
    // The restore source: archives holding images, the previous one kept chosen.
    TAblage *vorher = fAblage2;
    {
        // Without the blocker, refilling would run AblageGewaehlt, which empties fBilder2, and the
        // images left over from an interrupted run would lose their selection.
        const QSignalBlocker sperre(cbbAblagen);
        const std::vector<TAblage *> ablagen = TListenCombo::FuelleAblagen(cbbAblagen, *fAblagen);
        const auto it = std::find(ablagen.begin(), ablagen.end(), vorher);
        cbbAblagen->setCurrentIndex(it == ablagen.end() ? -1 : int(it - ablagen.begin()));
    }
    // The handler runs by hand only when the chosen archive changed. If the previous one now
    // stands at row 2, the index becomes 2, the objects match and fBilder2 survives; if it left
    // the list, the index is -1 and the old image choice is cleared.
    if (TListenCombo::Objekt<TAblage>(cbbAblagen, cbbAblagen->currentIndex()) != vorher)
        AblageGewaehlt(cbbAblagen->currentIndex());
}

void TAblageDlg::FuelleBaum()
{
    TAblage *vorher = fAblage1;
    {
        // Removing rows changes the current row and the selection; BaumGewaehlt must not react to
        // that while the model is half filled. The choice is put back after the block.
        const QSignalBlocker sperre(vtAblagen->selectionModel());
        fBaumModell->removeRows(0, fBaumModell->rowCount());
        const QIcon aktiv = TSymbole::Ablage();
        // The greyed picture becomes the normal icon of an inactive archive, so the row looks
        // inactive but can still be selected and edited.
        const QIcon inaktiv = QIcon(aktiv.pixmap(16, 16, QIcon::Disabled));
        for (int i = 0; i < fAblagen->Anzahl(); ++i) {
            const TAblage &a = *fAblagen->Ablagen()[size_t(i)];
            auto *name = new QStandardItem(a.Aktiv() ? aktiv : inaktiv, a.Name());
            name->setData(i, kIndexRolle);
            // Lower case in the sort key makes upper and lower case names sort together.
            name->setData(a.Name().toLower(), kSortRolle);
            auto *bilder = new QStandardItem(QString::number(a.Bilder()));
            bilder->setData(a.Bilder(), kSortRolle);
            bilder->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            for (QStandardItem *it : {name, bilder})
                it->setEditable(false);
            fBaumModell->appendRow({name, bilder});
        }
        if (vtAblagen->SortColumn() >= 0)
            vtAblagen->Sortiere();
    }
    fAblage1 = nullptr;
    // Looks the previous archive up again by pointer, since its row may have moved. If it is no
    // longer in the list, nothing is selected and fAblage1 stays null.
    WaehleAblage1(vorher);
}

void TAblageDlg::WaehleAblage1(TAblage *aAblage)
{
    // The row number says nothing about the archive once the tree is sorted, so each row is
    // matched through its stored index. A null aAblage skips the loop and goes straight to
    // clearing the selection.
    for (int z = 0; aAblage && z < fBaumModell->rowCount(); ++z) {
        const int i = fBaumModell->item(z, 0)->data(kIndexRolle).toInt();
        if (fAblagen->Ablagen()[size_t(i)].get() == aAblage) {
            // The row has to be both current and selected, because BaumGewaehlt ignores a row that
            // is merely current.
            vtAblagen->selectionModel()->setCurrentIndex(fBaumModell->index(z, 0),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // If the row was already current and selected, the selection model sends no signal, so
            // the handler is called directly. A second call after a signal gives the same result.
            BaumGewaehlt();
            return;
        }
    }
    vtAblagen->selectionModel()->clearSelection();
    // Clearing the selection leaves the current index where it was, so it is taken away
    // separately.
    vtAblagen->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    BaumGewaehlt();
}

void TAblageDlg::BaumGewaehlt()
{
    const QModelIndex aktuell = vtAblagen->currentIndex();
    fAblage1 = nullptr;
    if (aktuell.isValid() && vtAblagen->selectionModel()->isSelected(aktuell)) {
        // Reads column 0 even if the count column is current, because only the name item carries
        // the index.
        const int i = fBaumModell->item(aktuell.row(), 0)->data(kIndexRolle).toInt();
        fAblage1 = fAblagen->Ablagen()[size_t(i)].get();
    }
    lblAblageZiel->setText(fAblage1 ? QStringLiteral("Ziel: \"%1\"").arg(fAblage1->Name()) : kKeinZiel);
    Pruefe();
}

void TAblageDlg::QuellFilialeGewaehlt(int aIndex)
{
    // Choosing the same branch again keeps the image choice; only a different pointer clears it.
    TFiliale *neu = TListenCombo::Objekt<TFiliale>(cbbQuellFilialen, aIndex);
    // A choice is a list of files of one branch's folder; it does not carry over.
    if (neu != fFiliale)
        fBilder1.clear();
    fFiliale = neu;
    lblAnzGewaehlt->setText(AnzahlText1());
    Pruefe();
}

void TAblageDlg::ZielFilialeGewaehlt(int aIndex)
{
    // The images to bring back belong to the archive, not to the target branch, so fBilder2 stays
    // as it is.
    fFilZurueck = TListenCombo::Objekt<TFiliale>(cbbZielFilialen, aIndex);
    Pruefe();
}

void TAblageDlg::AblageGewaehlt(int aIndex)
{
    // Unlike the branch handler, this one clears the image choice without comparing, so callers
    // have to check first whether the archive changed, as FuelleAblagen does.
    fAblage2 = TListenCombo::Objekt<TAblage>(cbbAblagen, aIndex);
    fBilder2.clear();
    lblAnzZurueck->setText(kKeineBilder);
    Pruefe();
}

QString TAblageDlg::AnzahlText1() const
{
    if (fBilder1.isEmpty())
        return kKeineBilder;
    return fBilder1.size() < 2 ? QStringLiteral("1 Bild zum Ablegen gewählt.")
                               : QStringLiteral("%1 Bilder zum Ablegen gewählt.").arg(fBilder1.size());
}

QString TAblageDlg::AnzahlText2() const
{
    if (fBilder2.isEmpty() || !fAblage2)
        return kKeineBilder;
    // The count is filled in before the name, so a percent marker in an archive name is not
    // replaced.
    return fBilder2.size() < 2 ? QStringLiteral("1 Bild aus \"%1\" zum Zurückholen gewählt.").arg(fAblage2->Name())
                               : QStringLiteral("%1 Bilder aus \"%2\" zum Zurückholen gewählt.")
                                     .arg(fBilder2.size())
                                     .arg(fAblage2->Name());
}

void TAblageDlg::setBilder1(const QStringList &aBilder)
{
    fBilder1 = aBilder;
    lblAnzGewaehlt->setText(AnzahlText1());
    Pruefe();
}

void TAblageDlg::setBilder2(const QStringList &aThumbnails)
{
    // The list belongs to fAblage2, which has to be chosen beforehand: a later AblageGewaehlt
    // would empty the list, and without an archive the label says that nothing is chosen.
    fBilder2 = aThumbnails;
    lblAnzZurueck->setText(AnzahlText2());
    Pruefe();
}

void TAblageDlg::WaehleBilderFiliale()
{
    if (!fFiliale)
        return;
    // The dialog works on a copy that starts with the present choice; it replaces fBilder1 only
    // when the dialog returns true.
    QStringList bilder = fBilder1;
    if (TBilderwahlDlg::WaehleFiliale(this, bilder, fFiliale, ttAblage))
        setBilder1(bilder);
}

void TAblageDlg::WaehleBilderAblage()
{
    if (!fAblage2)
        return;
    QStringList bilder = fBilder2;
    if (TBilderwahlDlg::WaehleAblage(this, bilder, fAblage2, ttAblageSelect))
        setBilder2(bilder);
}

void TAblageDlg::ZeigeBilder()
{
    if (!fAblage1)
        return;
    // The call needs a list to work on, but this is just for viewing, so whatever it holds
    // afterwards is dropped.
    QStringList nichts;
    TBilderwahlDlg::WaehleAblage(this, nichts, fAblage1, ttAblageView);
}

void TAblageDlg::Pruefe()
{
    // Depends on the fields alone and can be called at any time. Code that changes one of the
    // fields read here has to call it afterwards, or buttons keep an outdated state.
    btnAblegen->setEnabled(!fLaeuft && !fBilder1.isEmpty() && fAblage1);
    btnRueckAblegen->setEnabled(!fLaeuft && !fBilder2.isEmpty() && fFilZurueck && fAblage2);
    btnBilderwahlFiliale->setEnabled(!fLaeuft && fFiliale);
    btnBilderwahlAblage->setEnabled(!fLaeuft && fAblage2);
    acNeuAblage->setEnabled(!fLaeuft);
    acEditAblage->setEnabled(!fLaeuft && fAblage1);
    // An archive with 0 images has nothing to show, so viewing needs a count above zero as well as
    // a selected row.
    acViewBilder->setEnabled(!fLaeuft && fAblage1 && fAblage1->Bilder() > 0);
}

void TAblageDlg::Sperre(bool aLaeuft)
{
    // While a run goes, the window keeps painting but takes no input that could
    // change what the run works on.
    fLaeuft = aLaeuft;
    // Only the tab bar is disabled, not the whole tab widget, which would also grey out the
    // progress label. The remaining buttons and the actions are handled by Pruefe through fLaeuft.
    for (QWidget *w : std::initializer_list<QWidget *>{cbbQuellFilialen, cbbZielFilialen, cbbAblagen, vtAblagen, btnClose,
                                                      pcSeiten->tabBar()})
        w->setEnabled(!aLaeuft);
    // Override cursors form a stack, so each call with true needs exactly one with false. Ablegen
    // and Zurueckholen make the first call, LaufEnde the second.
    if (aLaeuft)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    Pruefe();
}

void TAblageDlg::ZeigeFortschritt(QLabel *aLabel, const QString &aText)
{
    aLabel->setText(aText);
    emit Fortschritt(aText);
    // The run works in the GUI thread, so the new text appears only if events are handled in
    // between. Mouse and key input is held back and delivered after the run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TAblageDlg::Ablegen()
{
    // The button is disabled in most of these cases, but the method is public and can be called
    // without it.
    if (fLaeuft || fBilder1.isEmpty() || !fAblage1 || !fFiliale)
        return;
    TAblage *ablage = fAblage1;
    Sperre(true);
    TAblageLauf lauf;
    lauf.Fortschritt = [this, ablage](int aNr, int aAnzahl) {
        ZeigeFortschritt(lblAblegenProgress, QStringLiteral("Bild %1 von %2 wird in Ablage \"%3\" verschoben...")
                                                 .arg(aNr)
                                                 .arg(aAnzahl)
                                                 .arg(ablage->Name()));
    };
    const TLaufErgebnis e = lauf.Ablegen(*Einstell->Filialen(), *fFiliale, *fAblagen, *ablage, fBilder1);
    // What the run left open becomes the new choice, so another click continues with the rest.
    // This must happen before LaufEnde, whose Pruefe call decides from fBilder1 whether the button
    // is enabled.
    fBilder1 = e.Offen;
    lblAnzGewaehlt->setText(AnzahlText1());
    lblAblegenProgress->setText(kBereit);
    // Both values are filled in by one arg call, so a marker inside the archive name is not
    // replaced.
    LaufEnde(e, QStringLiteral("Fertig mit ablegen.\r\n\r\n%1 erfolgreich in \"%2\" abgelegt.")
                    .arg(AnzahlBilderWurden(e.Verschoben), ablage->Name()),
             QStringLiteral("Ablegen"), QStringLiteral("\"%1\"").arg(ablage->Name()));
}

void TAblageDlg::LaufEnde(const TLaufErgebnis &aErgebnis, const QString &aFertig, const QString &aWas,
                          const QString &aWohin)
{
    // Moved images change the counts, and an archive may enter or leave the restore list, so both
    // views are rebuilt. This happens while the inputs are still locked.
    if (aErgebnis.Verschoben > 0) {
        fGeaendert = true;
        FuelleBaum();
        FuelleAblagen();
    }
    // Unlocked before the message, so the wait cursor is gone while the message is open.
    Sperre(false);
    // Three outcomes: a complete run reports success; one that moved something or has fewer open
    // than it started with warns, e.g. 0 moved and 8 of 10 open. If nothing moved and 10 of 10 are
    // still open, no message is shown here.
    if (aErgebnis.Vollstaendig())
        Melde(TMeldungsArt::Information, aFertig);
    else if (aErgebnis.Verschoben > 0 || aErgebnis.Offen.size() < aErgebnis.Gesamt)
        Melde(TMeldungsArt::Warnung, Ergebnistext(aErgebnis, aWas, aWohin));
}

void TAblageDlg::Zurueckholen()
{
    if (fLaeuft || fBilder2.isEmpty() || !fAblage2 || !fFilZurueck)
        return;
    TAblage *ablage = fAblage2;
    TFiliale *filiale = fFilZurueck;
    Sperre(true);
    TAblageLauf lauf;
    lauf.Fortschritt = [this, filiale](int aNr, int aAnzahl) {
        ZeigeFortschritt(lblRueckprogress, QStringLiteral("Bild %1 von %2 wird in Filiale \"%3\" verschoben...")
                                               .arg(aNr)
                                               .arg(aAnzahl)
                                               .arg(filiale->Bezeichnung()));
    };
    const TLaufErgebnis e = lauf.Zurueckholen(*Einstell->Filialen(), *filiale, *fAblagen, *ablage, fBilder2);
    // The label is set while fAblage2 still names the source. If that archive then drops out of
    // the restore list, FuelleAblagen in LaufEnde clears the choice and the label again.
    fBilder2 = e.Offen;
    lblAnzZurueck->setText(AnzahlText2());
    lblRueckprogress->setText(kBereit);
    LaufEnde(e,
             QStringLiteral("Fertig mit zurückholen.\r\n\r\n%1 erfolgreich in die Filiale \"%2\" zurückgeholt.")
                 .arg(AnzahlBilderWurden(e.Verschoben), filiale->Bezeichnung()),
             QStringLiteral("Zurückholen"), QStringLiteral("die Filiale \"%1\"").arg(filiale->Bezeichnung()));
}

void TAblageDlg::NeueAblage()
{
    // Until the dialog is confirmed the archive belongs to this pointer, so cancelling simply
    // destroys it.
    auto neu = std::make_unique<TAblage>();
    neu->setEditTyp(etNeu);
    neu->setAktiv(true);
    if (!TAblageNeuEditDlg::Ausfuehren(this, *fAblagen, *neu))
        return;
    QString fehler;
    // Ownership passes to NimmAuf, so neu must not be used after this; only the returned pointer
    // is. Null means failure, with the reason in fehler.
    TAblage *ablage = TAblageLauf::NimmAuf(*fAblagen, std::move(neu), Einstell->AblagePfad(), fehler);
    if (!ablage) {
        MeldeFehler(fehler);
        return;
    }
    fGeaendert = true;
    // FuelleBaum restores the selection from fAblage1, so setting it first makes the new archive
    // the selected target.
    fAblage1 = ablage;
    FuelleBaum();
    FuelleAblagen();
}

void TAblageDlg::BearbeiteAblage()
{
    if (!fAblage1)
        return;
    // Editing happens on a copy, so cancelling leaves the archive in the list as it was.
    TAblage kopie;
    kopie.Assign(*fAblage1);
    kopie.setEditTyp(etEdit);
    if (!TAblageNeuEditDlg::Ausfuehren(this, *fAblagen, kopie))
        return;
    QString fehler;
    if (!TAblageLauf::Uebernimm(*fAblagen, *fAblage1, kopie, Einstell->AblagePfad(), fehler)) {
        MeldeFehler(fehler);
        return;
    }
    fGeaendert = true;
    // The edited archive keeps its address, so its row is found and selected again even if a new
    // name sorts it elsewhere.
    FuelleBaum();
    FuelleAblagen();
}
