/*
 * Lets the user maintain branches and targets in a tree, where each change acts at once on the
 * live list, so closing the dialog in any way keeps it. The selection drives everything:
 * vtFilialenChange() turns the selected row into fSelFiliale and fSelZiel and enables the actions,
 * and the execute methods work on these two pointers. A change to the rows ends in FuelleBaum(),
 * which rebuilds the model and renews the pointers. Windows and questions are reached through the
 * replaceable functions in fFenster. Ausfuehren() saves the list once the dialog is gone.
 */
#include "konfigdlg.h"

#include "dialograhmen.h"
#include "einstell.h"
#include "fenstertools.h"
#include "filialen.h"
#include "filialeneueditdlg.h"
#include "filialwaagenneueditdlg.h"
#include "gradientpanel.h"
#include "konfigbaum.h"
#include "meldung.h"
#include "netmapdlg.h"
#include "netzscan.h"
#include "uctrans.h"
#include "virtualstringtree.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The settings are copied once, so a later change to them does not reach an open dialog. The
// branch list is the exception: only its pointer is taken.
TKonfigUmgebung TKonfigUmgebung::AusEinstell()
{
    TKonfigUmgebung u;
    u.Filialen = Einstell->Filialen();
    u.TransUC3 = Einstell->TransUC3();
    u.ScriptPfad = Einstell->ScriptPfad();
    u.MaxBilderWaage = Einstell->MaxBilderWaage();
    u.AltClrListen = Einstell->AltClrListen();
    u.AltClrListen2 = Einstell->AltClrListen2();
    u.NetzscanZeit = Einstell->NetzscanZeit();
    return u;
}

namespace {
// The action belongs to aEltern, which deletes it; the same action can therefore sit in the tool
// bar and in several menus, and enabling or disabling it shows in all of them.
QAction *Aktion(QObject *aEltern, const QString &aText, const QString &aHinweis, QStyle::StandardPixmap aSymbol)
{
    auto *a = new QAction(QApplication::style()->standardIcon(aSymbol), aText, aEltern);
    a->setToolTip(aHinweis);
    a->setStatusTip(aHinweis);
    return a;
}

// Wide enough for "16.12. 18:03 — 30 von 30 geprüft"; a longer reason shows whole as tool tip.
constexpr int kStatusBreite = 240;
} // namespace

TKonfigDlg::TKonfigDlg(const TKonfigUmgebung &aUmgebung, QWidget *aEltern)
    : QDialog(aEltern)
    , fUmgebung(aUmgebung)
    , fListe(*aUmgebung.Filialen)
{

    // The defaults are set here in the constructor, so a caller replaces them through Fenster()
    // afterwards. They capture this and must not be called once the dialog is gone.
    fFenster.FilialDialog = [this](TFiliale *aFiliale) {
        return TFilialeNeuEditDlg::Ausfuehren(this, aFiliale, fListe, fUmgebung.MaxBilderWaage);
    };
    fFenster.ZielDialog = [this](TFilialZiel *aZiel) {
        return TFilialWaagenNeuEditDlg::Ausfuehren(this, aZiel, fUmgebung.MaxBilderWaage);
    };
    fFenster.Frage = [this](const QString &aFrage) {
        return QMessageBox::question(this, windowTitle(), aFrage, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    fFenster.Adresse = [this](const QString &aVorschlag) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Adresse für Netzscan"), QStringLiteral("IP-Adresse:"),
                                                   QLineEdit::Normal, aVorschlag, &ok);
        // Cancelling gives nullopt, which ends the scan silently. An empty text that was confirmed
        // is still an answer and goes on to the address check.
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    fFenster.Netzwerkuebersicht = [this](TNetzmapListe &aListe) {
        return TNetmapDlg::Ausfuehren(this, aListe, fUmgebung.AltClrListen);
    };

    acNeuFiliale = Aktion(this, QStringLiteral("Filiale..."), QStringLiteral("neue Filiale anlegen"), QStyle::SP_DirIcon);
    acNeuZiel = Aktion(this, QStringLiteral("Ziel..."), QStringLiteral("neues Ziel hinzufügen"), QStyle::SP_DriveNetIcon);
    acEdit = Aktion(this, QStringLiteral("Bearbeiten..."), QStringLiteral("gewählten Eintrag bearbeiten"),
                    QStyle::SP_FileDialogDetailedView);
    acKopieren = Aktion(this, QStringLiteral("Kopieren..."), QStringLiteral("gewählten Eintrag kopieren"),
                        QStyle::SP_FileDialogNewFolder);
    acEntfernen = Aktion(this, QStringLiteral("Entfernen"), QStringLiteral("gewählten Eintrag entfernen"),
                         QStyle::SP_TrashIcon);
    acAuf = Aktion(this, QStringLiteral("nach oben"), QStringLiteral("gewählten Eintrag nach oben verschieben"),
                   QStyle::SP_ArrowUp);
    acAb = Aktion(this, QStringLiteral("nach unten"), QStringLiteral("gewählten Eintrag nach unten verschieben"),
                  QStyle::SP_ArrowDown);
    acNetzScan = Aktion(this, QStringLiteral("Scannen..."), QStringLiteral("Waagen-Netzwerk scannen"),
                        QStyle::SP_BrowserReload);
    acNetzmap = Aktion(this, QStringLiteral("Netzwerkübersicht..."),
                       QStringLiteral("Filialziele aus der Netzwerkübersicht übernehmen"), QStyle::SP_FileDialogListView);

    TDialogRahmen::Einrichten(this, 250);
    // The columns of the list fill 781 px; the last send's column comes on top.
    setFixedSize(781 + kStatusBreite, 451);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Konfiguration"));

    ToolBar1 = new QToolBar(this);
    // Captions under the icons: all buttons fit the dialog's width.
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto *neuMenue = new QMenu(this);
    neuMenue->addActions({acNeuFiliale, acNeuZiel});
    btnNeu = new QToolButton(ToolBar1);
    btnNeu->setText(QStringLiteral("Neu..."));
    btnNeu->setToolTip(QStringLiteral("neue Filiale oder neues Ziel anlegen"));
    btnNeu->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    btnNeu->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    btnNeu->setMenu(neuMenue);
    // The button has two parts: a click on its face emits clicked and makes a new branch, while
    // the arrow opens the menu with branch and target.
    btnNeu->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addWidget(btnNeu);
    ToolBar1->addActions({acEdit, acKopieren});
    ToolBar1->addSeparator();
    ToolBar1->addAction(acEntfernen);
    ToolBar1->addSeparator();
    ToolBar1->addActions({acNetzScan, acNetzmap});
    ToolBar1->addSeparator();
    ToolBar1->addActions({acAuf, acAb});
    layout->addWidget(ToolBar1);

    fBaum = new TKonfigBaum(fListe, fUmgebung.AltClrListen, fUmgebung.AltClrListen2, this);
    vtFilialen = new TVirtualStringTree(this);
    vtFilialen->setToolTip(QStringLiteral("Liste der verfügbaren Filialen und Ziele"));
    vtFilialen->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtFilialen->setSelectionMode(QAbstractItemView::SingleSelection);
    vtFilialen->setUseDefaultSort(false);
    // A double click is taken for editing a target, so it must not fold a branch as well.
    vtFilialen->setExpandsOnDoubleClick(false);
    // The model has to be set before the column widths, which need its columns, and before the
    // connections below, because setModel() gives the view a new selection model.
    vtFilialen->setModel(fBaum);
    // One width per column in the order of TSpalte. The first eight add up to 781, the figure used
    // for the dialog's fixed width.
    const int breiten[TKonfigBaum::spSpalten] = {100, 196, 95, 100, 85, 100, 65, 40, kStatusBreite};
    for (int s = 0; s < TKonfigBaum::spSpalten; ++s)
        vtFilialen->setColumnWidth(s, breiten[s]);
    vtFilialen->header()->setStretchLastSection(false);
    // The name column takes up what the others leave over, for instance less than its 196 once
    // margins or a scroll bar need room. Stretching the last section is switched off so that the
    // status column keeps its width.
    vtFilialen->header()->setSectionResizeMode(TKonfigBaum::spBezeichnung, QHeaderView::Stretch);
    vtFilialen->header()->setMinimumSectionSize(40);
    // Without this policy the view does not emit customContextMenuRequested, and PopupMenu1 would
    // not open.
    vtFilialen->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *mitte = new QVBoxLayout;
    mitte->setContentsMargins(4, 4, 4, 4);
    mitte->addWidget(vtFilialen, 1);
    layout->addLayout(mitte, 1);

    PopupMenu1 = new QMenu(this);
    QMenu *neu = PopupMenu1->addMenu(QStringLiteral("Neu"));
    neu->addActions({acNeuFiliale, acNeuZiel});
    PopupMenu1->addActions({acEdit, acKopieren});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({acAuf, acAb});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({acNetzScan, acNetzmap});

    auto *fuss = TFensterTools::Fussleiste(this);
    // The cast relies on Fussleiste() giving its widget a horizontal layout; another layout class
    // there would break the insertion at the left end.
    auto *fussLayout = static_cast<QHBoxLayout *>(fuss->layout());
    cbUseFilialen = new QCheckBox(QStringLiteral("zusätzliche Filialen aktivieren"), fuss);
    fussLayout->insertWidget(0, cbUseFilialen);
    btnOk = new QPushButton(QStringLiteral("Schließen"), fuss);
    btnOk->setToolTip(QStringLiteral("Konfigurieren schließen"));
    fussLayout->addWidget(btnOk);
    layout->addWidget(fuss);

    // Every action runs through the general error display: a failing one is
    // reported and the dialog goes on.
    connect(btnNeu, &QToolButton::clicked, this, MitFehlergrenze([this] { acNeuExecute(0); }));
    connect(acNeuFiliale, &QAction::triggered, this, MitFehlergrenze([this] { acNeuExecute(0); }));
    connect(acNeuZiel, &QAction::triggered, this, MitFehlergrenze([this] { acNeuExecute(1); }));
    connect(acEdit, &QAction::triggered, this, MitFehlergrenze(this, &TKonfigDlg::acEditExecute));
    connect(acKopieren, &QAction::triggered, this, MitFehlergrenze(this, &TKonfigDlg::acKopierenExecute));
    connect(acEntfernen, &QAction::triggered, this, MitFehlergrenze(this, &TKonfigDlg::acEntfernenExecute));
    connect(acAuf, &QAction::triggered, this, MitFehlergrenze([this] { acAufAbExecute(0); }));
    connect(acAb, &QAction::triggered, this, MitFehlergrenze([this] { acAufAbExecute(1); }));
    connect(acNetzScan, &QAction::triggered, this, MitFehlergrenze(this, &TKonfigDlg::acNetzScanExecute));
    connect(acNetzmap, &QAction::triggered, this, MitFehlergrenze(this, &TKonfigDlg::acNetzmapExecute));
    // A mouse press makes a row current before it selects it, and the tree makes its
    // first row current, unselected, when it gets the focus: both signals lead here,
    // and only a selected row counts.
    connect(vtFilialen->selectionModel(), &QItemSelectionModel::currentChanged, this,
            MitFehlergrenze(this, &TKonfigDlg::vtFilialenChange));
    connect(vtFilialen->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            MitFehlergrenze(this, &TKonfigDlg::vtFilialenChange));
    // Only a target opens for editing this way; on a branch row fSelZiel is nullptr and the double
    // click does nothing.
    connect(vtFilialen, &QTreeView::doubleClicked, this, MitFehlergrenze([this] {
        if (fSelZiel)
            acEditExecute();
    }));
    connect(vtFilialen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(vtFilialen->viewport()->mapToGlobal(p)); });
    // clicked comes from the user only, unlike toggled. Setting the box from the list below
    // therefore does not write back into the list.
    connect(cbUseFilialen, &QCheckBox::clicked, this, [this](bool aAn) { fListe.setUseFilialen(aAn); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);

    // Without the scan program neither the scan nor its answer are offered.
    const bool scanner = QFileInfo(fUmgebung.TransUC3).isFile();
    acNetzScan->setVisible(scanner);
    acNetzmap->setVisible(scanner);
    cbUseFilialen->setChecked(fListe.UseFilialen());
    // The choice is offered only with no branch or a single one; from two branches on the box is
    // hidden.
    cbUseFilialen->setVisible(fListe.Anzahl() < 2);
    // Comes last because it ends in vtFilialenChange(), which needs the tree and all the actions
    // to exist.
    FuelleBaum();
}

bool TKonfigDlg::Geaendert() const
{
    return fListe.Geaendert();
}

QString TKonfigDlg::AntwortDatei() const
{
    // The path is asked from the scan class itself, so the dialog looks for the answer where a
    // scan with the same settings has its file.
    return TNetzScan(fUmgebung.TransUC3, fUmgebung.ScriptPfad).AntwortDatei();
}

void TKonfigDlg::FuelleBaum(const QString &aAuswahl)
{
    // The reset inside Neu() folds the tree and clears the selection, hence the order: rebuild,
    // expand, then select.
    fBaum->Neu();
    vtFilialen->expandAll();
    // A null string means that no entry is wanted. An empty but not null name is still searched
    // for.
    if (!aAuswahl.isNull())
        WaehleEintrag(aAuswahl);
    // The keyboard goes on in the tree, on the entry just made or moved.
    vtFilialen->setFocus();
    // Needed although the selection signals lead to the same method: a selection model cleared by
    // a reset emits none, and fSelFiliale and fSelZiel would keep their old values.
    vtFilialenChange();
}

void TKonfigDlg::WaehleEintrag(const QString &aBezeichnung)
{
    // Searches in display order, each branch before its own targets, and the first match wins when
    // a name occurs more than once. Without a match the selection stays as it is.
    for (int i = 0; i < fBaum->rowCount(); ++i) {
        const QModelIndex filiale = fBaum->index(i, 0);
        if (fBaum->Filiale(filiale)->Bezeichnung() == aBezeichnung) {
            // In single selection mode this also selects the row, and vtFilialenChange() counts
            // selected rows only.
            vtFilialen->setCurrentIndex(filiale);
            return;
        }
        for (int j = 0; j < fBaum->rowCount(filiale); ++j) {
            const QModelIndex ziel = fBaum->index(j, 0, filiale);
            if (fBaum->Ziel(ziel)->Bezeichnung() == aBezeichnung) {
                vtFilialen->setCurrentIndex(ziel);
                return;
            }
        }
    }
}

// The one place that derives the selection pointers and the enabled state of the actions. With
// nothing selected the index is invalid, both pointers become nullptr and the actions set here go
// off; a new branch remains possible, as acNeuFiliale is not touched.
void TKonfigDlg::vtFilialenChange()
{
    QModelIndex i = vtFilialen->currentIndex();
    if (!vtFilialen->selectionModel()->isSelected(i))
        i = QModelIndex();
    fSelFiliale = fBaum->Filiale(i);
    fSelZiel = fBaum->Ziel(i);
    const bool zeile = fSelFiliale != nullptr;
    // The row of a target is also its position in its branch's list. For a branch row it stays -1,
    // as only targets can be moved.
    int pos = -1;
    if (fSelZiel)
        pos = i.row();
    acEdit->setEnabled(zeile);
    acNeuZiel->setEnabled(zeile);
    acKopieren->setEnabled(fSelZiel != nullptr);
    acEntfernen->setEnabled(fSelZiel != nullptr);
    acAuf->setEnabled(fSelZiel && pos > 0);
    // With three targets, position 0 can only go down (0 < 2), position 2 only up (2 < 2 fails),
    // and position 1 both ways.
    acAb->setEnabled(fSelZiel && pos < fSelFiliale->AnzahlZiele() - 1);
    acNetzScan->setEnabled(zeile && !TNetzScan::Laeuft());
    // The import depends on an answer file on disk, not on a scan in this dialog, so an earlier
    // answer can be imported too.
    acNetzmap->setEnabled(zeile && QFileInfo::exists(AntwortDatei()));
}

// aTag 1 makes a target in the selected branch, 0 a branch. With 1 but no branch selected it falls
// through and makes a branch.
void TKonfigDlg::acNeuExecute(int aTag)
{
    if (aTag == 1 && fSelFiliale) {
        // The target knows its branch from the start, but the branch does not list it until
        // FuegeZielHinzu() has its confirmation.
        auto ziel = std::make_unique<TFilialZiel>(fSelFiliale);
        ziel->setEditTyp(etNeu);
        FuegeZielHinzu(std::move(ziel));
        return;
    }
    auto filiale = std::make_unique<TFiliale>();
    filiale->setEditTyp(etNeu);
    filiale->setAktiv(true);
    filiale->setMaxBilder(fUmgebung.MaxBilderWaage);
    if (!fFenster.FilialDialog(filiale.get()))
        return;
    // The folders first: a branch without them could hold no image, so it is not added.
    TFiliale *neu = filiale.get();
    // neu stays usable after the move further down, because only the ownership passes to the list
    // and the object keeps its address.
    fListe.ErstelleFilialVerzeichnis(neu);
    // One missing folder out of the three is enough to give up; the return then destroys the
    // branch, which the list has not seen yet.
    for (const QString &ordner : {neu->Bilderpfad(), neu->Thumbnailpfad(), neu->UC3SPfad()})
        if (!QFileInfo(ordner).isDir()) {
            MeldeFehler(QStringLiteral("Der Ordner \"%1\" für die Filiale \"%2\" kann nicht angelegt werden; "
                                       "die Filiale wurde nicht hinzugefügt.")
                            .arg(QDir::toNativeSeparators(ordner), neu->Bezeichnung()));
            return;
        }
    fListe.AddFiliale(std::move(filiale));
    FuelleBaum(neu->Bezeichnung());
    // Once a branch has been added the box stays locked for as long as this dialog lives.
    cbUseFilialen->setEnabled(false);
}

void TKonfigDlg::acEditExecute()
{
    bool ok = false;
    if (fSelZiel) {
        // The dialog loads an entry by its edit state, so the state is set before the call. It
        // goes back to etNone after a cancel as well, since the entry remains in the live list.
        fSelZiel->setEditTyp(etEdit);
        ok = fFenster.ZielDialog(fSelZiel);
        fSelZiel->setEditTyp(etNone);
    } else if (fSelFiliale) {
        fSelFiliale->setEditTyp(etEdit);
        ok = fFenster.FilialDialog(fSelFiliale);
        fSelFiliale->setEditTyp(etNone);
    }
    if (!ok)
        return;
    fListe.setGeaendert(true);
    // Repainting is enough, since the model reads the values live and no row came or went.
    // Selection and expanded branches are kept, which a rebuild would lose.
    vtFilialen->viewport()->update();
}

void TKonfigDlg::acKopierenExecute()
{
    if (!fSelZiel)
        return;
    // The copy belongs to the same branch as its source. etCopy is set after Assign(), so it holds
    // whatever edit state Assign() may bring along.
    auto kopie = std::make_unique<TFilialZiel>(fSelZiel->Filiale());
    kopie->Assign(*fSelZiel);
    kopie->setEditTyp(etCopy);
    FuegeZielHinzu(std::move(kopie));
}

void TKonfigDlg::FuegeZielHinzu(std::unique_ptr<TFilialZiel> aZiel)
{
    // On a cancel the target is still owned here and is destroyed on return; neither the branch
    // nor the changed mark is touched.
    if (!fFenster.ZielDialog(aZiel.get()))
        return;
    aZiel->setEditTyp(etNone);
    // Name and branch are fetched first, because aZiel is empty after the move.
    const QString name = aZiel->Bezeichnung();
    TFiliale *filiale = aZiel->Filiale();
    filiale->AddZiel(std::move(aZiel));
    fListe.setGeaendert(true);
    FuelleBaum(name);
}

void TKonfigDlg::acEntfernenExecute()
{
    if (!fSelZiel)
        return;
    // Kept in a local because the target that leads to it is destroyed before the branch is needed
    // again.
    TFiliale *filiale = fSelZiel->Filiale();
    const QString frage = QStringLiteral("Ziel \"%1 / %2 - %3\" wirklich entfernen?")
                              .arg(filiale->Bezeichnung())
                              .arg(fSelZiel->Nr())
                              .arg(fSelZiel->Bezeichnung());
    if (!fFenster.Frage(frage))
        return;
    auto &ziele = filiale->Ziele();
    const TFilialZiel *weg = fSelZiel;
    // Erasing destroys the target, so weg and fSelZiel point to nothing valid afterwards. The
    // search relies on the selected target being in its own branch's list, as the end iterator
    // must not be erased.
    ziele.erase(std::find_if(ziele.begin(), ziele.end(), [weg](const auto &z) { return z.get() == weg; }));
    // Cleared before the rebuild, so that no dead pointer is held while the tree is being
    // refilled.
    fSelZiel = nullptr;
    fListe.setGeaendert(true);
    // The removed target's branch is selected next, which leaves acNeuZiel usable at once.
    FuelleBaum(filiale->Bezeichnung());
}

// aTag 0 moves the target up, any other value down, always by one place and within its branch.
void TKonfigDlg::acAufAbExecute(int aTag)
{
    if (!fSelZiel)
        return;
    auto &ziele = fSelFiliale->Ziele();
    const auto it = std::find_if(ziele.begin(), ziele.end(), [this](const auto &z) { return z.get() == fSelZiel; });
    const auto pos = it - ziele.begin();
    const auto nach = aTag == 0 ? pos - 1 : pos + 1;
    // At the ends nothing happens and the list is not marked changed: position 0 going up gives
    // -1, and the last of three going down gives 3, which is not below the size.
    if (nach < 0 || nach >= qsizetype(ziele.size()))
        return;
    // The list holds owning pointers, so only these change places. The target keeps its address,
    // and fSelZiel is still valid for the rebuild below. The target's Nr() is not altered here.
    std::swap(ziele[size_t(pos)], ziele[size_t(nach)]);
    fListe.setGeaendert(true);
    FuelleBaum(fSelZiel->Bezeichnung());
}

void TKonfigDlg::acNetzScanExecute()
{
    // Repeats the conditions of the enabled action because the method is public and can be called
    // without it.
    if (!QFileInfo(fUmgebung.TransUC3).isFile() || TNetzScan::Laeuft() || !fSelFiliale)
        return;
    // Remembered so that the result can be matched with the branch the scan was started for.
    TFiliale *filiale = fSelFiliale;
    // Starts as a failure, so a cancelled question, a bad address or a failed UpdateIni() all end
    // without an import.
    auto ergebnis = TNetzScan::TErgebnis::Fehler;
    if (const auto eingabe = fFenster.Adresse(filiale->IP())) {
        QString fehler;
        const auto adresse = TUCTrans::PruefeAdresse(*eingabe, fehler);
        TUCTrans uctrans(fUmgebung.ScriptPfad);
        if (!adresse) {
            // The order of the branches matters: UpdateIni() dereferences the address and may run
            // only after this test. The scan starts only once the address has been written.
            MeldeFehler(fehler);
        } else if (!uctrans.UpdateIni(*adresse)) {
            MeldeFehler(uctrans.Fehler());
        } else {
            // Both are off during the scan; the call to vtFilialenChange() after it works out
            // their state again.
            acNetzmap->setEnabled(false);
            acNetzScan->setEnabled(false);
            TNetzScan scan(fUmgebung.TransUC3, fUmgebung.ScriptPfad);
            // The setting is in seconds and the limit in milliseconds: 120 becomes 120000. Zero or
            // a negative setting counts as one second.
            scan.setTimeout(std::max(1, fUmgebung.NetzscanZeit) * 1000);
            ergebnis = scan.Scanne(*adresse);
            // The hint about the previous overview is added only if an answer file exists.
            if (ergebnis == TNetzScan::TErgebnis::KeinGeraet)
                Melde(TMeldungsArt::Information,
                      QStringLiteral("Unter der Adresse \"%1\" hat kein Gerät geantwortet.%2")
                          .arg(*adresse, QFileInfo::exists(AntwortDatei())
                                             ? QStringLiteral("\n\nDie bisherige Netzwerkübersicht bleibt erhalten.")
                                             : QString()));
        }
    }
    // Runs after every outcome, also after a cancel, and has to come before the comparison below,
    // which reads the fSelFiliale it renews.
    vtFilialenChange();
    // The import goes into the selected branch. If that is no longer the one scanned, it is not
    // started automatically.
    if (ergebnis == TNetzScan::TErgebnis::Geraete && fSelFiliale == filiale)
        acNetzmapExecute();
}

void TKonfigDlg::acNetzmapExecute()
{
    if (!fSelFiliale)
        return;
    // The overview window is handed over as a function, so a replacement in fFenster works here
    // too. The tree is rebuilt without a wanted entry, and only if the import reports success.
    if (::NetzmapImport(fListe, fSelFiliale, AntwortDatei(), fFenster.Netzwerkuebersicht))
        FuelleBaum();
}

bool TKonfigDlg::Ausfuehren(QWidget *aEltern)
{
    TFilialen *liste = Einstell->Filialen();
    {
        // The inner block destroys the dialog, and with it the model that refers to the list,
        // before the list is saved.
        TKonfigDlg dlg(TKonfigUmgebung::AusEinstell(), aEltern);
        TFensterTools::ZentriereFenster(&dlg, dlg.size());
        // The result of exec() does not matter, as the changes are already in the list.
        dlg.exec();
    }
    // The mark belongs to the list, so changes marked before the dialog was opened are saved here
    // as well.
    if (!liste->Geaendert())
        return false;
    liste->SpeichereFilialen();
    return true;
}
