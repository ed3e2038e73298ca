/*
 * Lets the user pick one picture, or mark several, from a folder shown as a grid of thumbnails. A
 * mode yields a list of sections, the current section yields a folder, and the thumbnail model
 * loads that folder for the grid and its delegate. Selection changes flow back into the footer
 * line and the OK button, and the free functions at the end hand the chosen file names to the
 * caller. Whether a branch or archive is set decides between marking several and choosing one. The
 * order is therefore target, mode, marks, then exec.
 */
#include "auswahlbild.h"

#include "ablagen.h"
#include "anwendungstitel.h"
#include "einstell.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "filialen.h"
#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "thumbnailmodell.h"
#include "tools.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

// Draws a cell: the thumbnail centred in the picture box, a grey box for a picture
// that cannot be read (the model reads it once and remembers the failure).
class TAuswahlDelegate : public QStyledItemDelegate {
public:
    // The model is neither owned nor asked through the index: paint() fetches the thumbnail by row
    // number, so it must be the model the view shows and must live as long as the delegate.
    TAuswahlDelegate(const TThumbnailModell *aModell, QObject *aEltern)
        : QStyledItemDelegate(aEltern)
        , fModell(aModell)
    {
    }
    // Stores the numbers and emits no sizeHintChanged, so the caller has to bring about a new
    // layout, as RichteMehrfachwahlEin() does with Rasterlayout().
    void setGroessen(QSize aBild, QSize aZelle)
    {
        fBild = aBild;
        fZelle = aZelle;
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return fZelle; }
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override
    {
        // The view's rectangle can be wider than the cell because the grid spreads its columns;
        // with 119 pixels for a cell of 100, the cell starts (119 - 100) / 2 = 9 pixels further
        // right.
        const QRect zelle(aOption.rect.left() + (aOption.rect.width() - fZelle.width()) / 2, aOption.rect.top(),
                          fZelle.width(), fZelle.height());
        const bool gewaehlt = aOption.state & QStyle::State_Selected;
        aPainter->fillRect(zelle, gewaehlt ? aOption.palette.color(QPalette::Highlight) : QColor(0xF4, 0xF4, 0xF4));
        const QImage bild = fModell->Thumbnail(aIndex.row());
        const QSize groesse = bild.isNull() ? fBild : bild.size();
        // A thumbnail of 96 x 54 in a cell of 100 x 60 leaves 2 pixels left and right and 3 above
        // and below; the highlight colour shows there as a frame.
        const QRect feld(zelle.left() + (zelle.width() - groesse.width()) / 2,
                         zelle.top() + (zelle.height() - groesse.height()) / 2, groesse.width(), groesse.height());
        if (bild.isNull()) {
            aPainter->fillRect(feld, QColor(0xC0, 0xC0, 0xC0));
            aPainter->setPen(QColor(0x80, 0x80, 0x80));
            // drawRect with a one pixel pen covers one pixel more than the width and height, so
            // the rectangle shrinks by one to stay on the grey box.
            aPainter->drawRect(feld.adjusted(0, 0, -1, -1));
        } else {
            aPainter->drawImage(feld.topLeft(), bild);
        }
    }

private:
    const TThumbnailModell *fModell;
    // Start values equal to the single choice sizes in TAuswahlBild; setGroessen() replaces them.
    QSize fBild{96, 54};
    QSize fZelle{100, 60};
};

namespace {
const QString kKeinBild = QStringLiteral("  kein Bild gewählt...");

QString Titel() { return Anwendungstitel(); }
} // namespace

// Builds the dialog for single choice with an empty grid and OK disabled; setModus() brings the
// first pictures, and setFiliale() or setAblage() turn it into multiple choice.
TAuswahlBild::TAuswahlBild(QWidget *aEltern)
    : QDialog(aEltern)
{
    setProperty("HelpContext", 411);
    setSizeGripEnabled(true);
    fModell = new TThumbnailModell(this);
    fDelegate = new TAuswahlDelegate(fModell, this);
    fMeldung = [](QWidget *aEltern, const QString &aText) {
        QMessageBox box(QMessageBox::Question, Titel(), aText, QMessageBox::Ok, aEltern);
        box.exec();
    };

    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    auto *mitte = new QHBoxLayout;
    mitte->setContentsMargins(4, 4, 4, 4);
    haupt->addLayout(mitte, 1);

    gbBibliothek = new QGroupBox(QStringLiteral(" Bibliothek: "), this);
    gbBibliothek->setFixedWidth(185);
    auto *links = new QVBoxLayout(gbBibliothek);
    lbAbschnitte = new QListWidget(gbBibliothek);
    lbAbschnitte->setUniformItemSizes(true);
    lbAbschnitte->setStyleSheet(QStringLiteral("QListWidget::item { height: 18px; }"));
    links->addWidget(lbAbschnitte);
    mitte->addWidget(gbBibliothek);

    auto *rechts = new QVBoxLayout;
    rechts->setSpacing(0);
    lblKopf = new QLabel(this);
    lblKopf->setAlignment(Qt::AlignCenter);
    lblKopf->setFrameShape(QFrame::StyledPanel);
    lblKopf->setMinimumHeight(22);
    QFont fett = lblKopf->font();
    fett.setBold(true);
    lblKopf->setFont(fett);
    rechts->addWidget(lblKopf);
    ivBilder = new QListView(this);
    ivBilder->setViewMode(QListView::IconMode);
    ivBilder->setMovement(QListView::Static);
    ivBilder->setResizeMode(QListView::Adjust);
    ivBilder->setUniformItemSizes(true);
    // A scroll bar that comes and goes would change the width and the columns back and forth.
    ivBilder->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ivBilder->setWrapping(true);
    ivBilder->setFlow(QListView::LeftToRight);
    ivBilder->setSelectionMode(QAbstractItemView::SingleSelection);
    ivBilder->setModel(fModell);
    ivBilder->setItemDelegate(fDelegate);
    ivBilder->setContextMenuPolicy(Qt::NoContextMenu);
    rechts->addWidget(ivBilder, 1);
    lblFuss = new QLabel(this);
    lblFuss->setFrameShape(QFrame::StyledPanel);
    lblFuss->setMinimumHeight(20);
    rechts->addWidget(lblFuss);
    mitte->addLayout(rechts, 1);

    acAlleMarkieren = new QAction(QStringLiteral("alle markieren"), this);
    acAlleMarkieren->setStatusTip(QStringLiteral("alle Bilder markieren"));
    acAlleMarkieren->setToolTip(QStringLiteral("alle Bilder markieren"));
    acKeineMarkieren = new QAction(QStringLiteral("keine markieren"), this);
    connect(acAlleMarkieren, &QAction::triggered, this, [this] { Markiere(true); });
    connect(acKeineMarkieren, &QAction::triggered, this, [this] { Markiere(false); });

    auto *fuss = TFensterTools::Fussleiste(this);
    // The cast relies on Fussleiste() giving its widget a QHBoxLayout; with another layout type
    // the calls below would be undefined.
    auto *fussLayout = static_cast<QHBoxLayout *>(fuss->layout());
    cbAlleMarkieren = new QCheckBox(QStringLiteral("alle markieren"), fuss);
    cbAlleMarkieren->setVisible(false);
    fussLayout->insertWidget(0, cbAlleMarkieren);
    btnOK = new QPushButton(QStringLiteral("OK"), fuss);
    btnOK->setEnabled(false);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fuss);
    fussLayout->addWidget(btnOK);
    fussLayout->addWidget(btnAbbrechen);
    haupt->addWidget(fuss);

    connect(btnOK, &QPushButton::clicked, this, &TAuswahlBild::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TAuswahlBild::reject);
    // clicked is not emitted by setChecked(), unlike toggled, so showing the state of the marks in
    // this box does not change the marks.
    connect(cbAlleMarkieren, &QCheckBox::clicked, this, [this](bool aAn) { Markiere(aAn); });
    connect(lbAbschnitte, &QListWidget::currentRowChanged, this, MitFehlergrenze(this, &TAuswahlBild::LadeAbschnitt));
    // This selection model belongs to the setModel() call above; setting another model later would
    // replace it and lose the connection.
    connect(ivBilder->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TAuswahlBild::AktualisiereFuss);
    connect(ivBilder, &QListView::clicked, this, &TAuswahlBild::AktualisiereFuss);
    connect(ivBilder, &QListView::doubleClicked, this, [this] {
        if (!Mehrfachwahl() && btnOK->isEnabled())
            accept();
    });
    // The signal comes only under Qt::CustomContextMenu, which RichteMehrfachwahlEin() sets, so
    // single choice has no menu.
    connect(ivBilder, &QWidget::customContextMenuRequested, this, [this](const QPoint &aPos) {
        QMenu menu(this);
        const int markiert = Markiert();
        // The menu does not look at Limit(); when marking everything is too much, accept() turns
        // it down.
        acAlleMarkieren->setEnabled(markiert < fModell->rowCount());
        acKeineMarkieren->setEnabled(markiert > 0);
        menu.addAction(acAlleMarkieren);
        menu.addAction(acKeineMarkieren);
        menu.exec(ivBilder->viewport()->mapToGlobal(aPos));
    });

    fDelegate->setGroessen(Bildgroesse(false), Zellgroesse(false));
    // The columns follow the width of the grid's own area, which is known only after layout.
    ivBilder->viewport()->installEventFilter(this);
    if (Einstell)
        TFensterTools::Fenstergroesse(this, Einstell->BildwahlSize(), true);
    else
        resize(800, 600);
    lblFuss->clear();
}

// Clears the archive so that one target counts. aFiliale is not owned and must outlive the dialog.
// It must not be null, since Mehrfachwahl() would stay false while the grid already allows
// multiple selection.
void TAuswahlBild::setFiliale(TFiliale *aFiliale)
{
    fFiliale = aFiliale;
    fAblage = nullptr;
    RichteMehrfachwahlEin(QStringLiteral(" Filiale: "));
}

void TAuswahlBild::setAblage(TAblage *aAblage)
{
    fAblage = aAblage;
    fFiliale = nullptr;
    RichteMehrfachwahlEin(QStringLiteral(" Ablage: "));
}

// Runs after the target pointer is set, because Rasterlayout() asks Mehrfachwahl() for the cell
// size. It loads no pictures; the thumbnails get the bigger size with the next LoadImages(), which
// is why the mode follows the target.
void TAuswahlBild::RichteMehrfachwahlEin(const QString &aTitel)
{
    gbBibliothek->setTitle(aTitel);
    ivBilder->setSelectionMode(QAbstractItemView::MultiSelection);
    ivBilder->setContextMenuPolicy(Qt::CustomContextMenu);
    fDelegate->setGroessen(Bildgroesse(true), Zellgroesse(true));
    cbAlleMarkieren->setVisible(true);
    Rasterlayout();
}

// Turns each non-blank line into a section, split at the first "=": "Berge=Natur/Alpen" gives the
// name "Berge" and the folder steps "Natur" and "Alpen", while a line without "=" serves as both
// name and folder.
std::vector<TBibAbschnitt> TAuswahlBild::LeseAbschnitte(const QString &aDatei)
{
    QFile f(aDatei);
    if (!f.open(QIODevice::ReadOnly))
        throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                               .arg(QDir::toNativeSeparators(aDatei), f.errorString())
                               .toStdString());
    std::vector<TBibAbschnitt> abschnitte;
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\n|\r"));
    for (const QString &zeile : TIniFile::DecodeText(f.readAll()).split(umbruch)) {
        if (zeile.trimmed().isEmpty())
            continue;
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        TBibAbschnitt a;
        a.Name = gleich < 0 ? zeile : zeile.left(gleich);
        QString ordner = gleich < 0 ? zeile : zeile.mid(gleich + 1);
        // Each folder step stays inside the library (no "..", no absolute path).
        QStringList teile;
        // Both kinds of slash separate the steps, and empty steps are dropped, so "/Natur//Alpen"
        // becomes two steps, each passed through SichererOrdnername() on its own.
        for (const QString &teil : ordner.replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            teile << TTools::SichererOrdnername(teil);
        a.Ordner = teile.join(QLatin1Char('/'));
        abschnitte.push_back(a);
    }
    return abschnitte;
}

// When LeseAbschnitte() throws, fModus is already the new one and fAbschnitte is empty, so
// LadeAbschnitt() ignores the rows still standing in the list.
void TAuswahlBild::setModus(TAuswahlModus aModus)
{
    fModus = aModus;
    fAbschnitte.clear();
    QString suffix;
    switch (aModus) {
    case awmHintergrund:
        suffix = QStringLiteral(": Hintergrundbild wählen");
        // Path and file name are joined as they are, so DatenPfad() has to end with a separator;
        // without Einstell the name is relative to the working directory.
        fAbschnitte = LeseAbschnitte((Einstell ? Einstell->DatenPfad() : QString()) + QStringLiteral("Bib_Hintergrund.dat"));
        break;
    case awmBild:
        suffix = QStringLiteral(": Bibliotheksbild wählen");
        fAbschnitte = LeseAbschnitte((Einstell ? Einstell->DatenPfad() : QString()) + QStringLiteral("Bib_Bilder.dat"));
        break;
    case awmLogo:
        suffix = QStringLiteral(": Logo wählen");
        fAbschnitte.push_back({QStringLiteral("Logo"), QStringLiteral("Logo")});
        break;
    case awmFiliale:
        suffix = QStringLiteral(": zu sendende Bilder wählen");
        // LadeAbschnitt() takes the folder from Bilderpfad(), not from the name stored here as the
        // second value. Without a branch there is no section and the grid is loaded with an empty
        // path.
        if (fFiliale)
            fAbschnitte.push_back({fFiliale->Bezeichnung(), fFiliale->Bezeichnung()});
        break;
    case awmAblage:
        suffix = QStringLiteral(": zu sendende Bilder wählen");
        if (fAblage)
            fAbschnitte.push_back({fAblage->Name(), fAblage->Name()});
        break;
    }
    setWindowTitle(Titel() + suffix);
    {
        // clear() could otherwise report a changed current row while the list does not yet match
        // fAbschnitte.
        const QSignalBlocker sperre(lbAbschnitte);
        lbAbschnitte->clear();
        for (const TBibAbschnitt &a : fAbschnitte)
            lbAbschnitte->addItem(a.Name);
    }
    if (!fAbschnitte.empty()) {
        lbAbschnitte->setCurrentRow(0);
        LadeAbschnitt(0);
    } else {
        LoadImages(QString());
    }
}

// Maps a list row to its folder and shows it. Branch and archive name their folder themselves; a
// library section is appended directly to BibliotheksPfad(), which must therefore end with a
// separator.
void TAuswahlBild::LadeAbschnitt(int aZeile)
{
    // Row -1 means that the list has no current row.
    if (aZeile < 0 || aZeile >= int(fAbschnitte.size()))
        return;
    // Marks are bound to rows of the old folder, so they go before the model gets new rows.
    ivBilder->clearSelection();
    const TBibAbschnitt &a = fAbschnitte[size_t(aZeile)];
    lblKopf->setText(a.Name);
    QString ordner;
    if (fModus == awmFiliale && fFiliale)
        ordner = fFiliale->Bilderpfad();
    else if (fModus == awmAblage && fAblage)
        ordner = fAblage->Pfad();
    else
        ordner = (Einstell ? Einstell->BibliotheksPfad() : QString()) + a.Ordner;
    LoadImages(ordner);
}

void TAuswahlBild::LoadImages(const QString &aPfad)
{
    QStringList masken{QStringLiteral("*.jpg")};
    if (!Mehrfachwahl())
        masken << QStringLiteral("*.png");
    // An empty path stays empty, since a separator alone would name the root folder.
    const QString ordner = aPfad.isEmpty() ? QString() : MitTrenner(aPfad);
    fModell->Lade(ordner, masken, Bildgroesse(Mehrfachwahl()));
    // Single choice starts with the first picture selected, so OK is usable at once; multiple
    // choice starts without marks.
    if (!Mehrfachwahl() && fModell->rowCount() > 0)
        ivBilder->setCurrentIndex(fModell->index(0));
    Rasterlayout();
    AktualisiereFuss();
}

int TAuswahlBild::Markiert() const
{
    return int(ivBilder->selectionModel()->selectedIndexes().size());
}

// Depends on fModus, so for a branch or archive it is right only after setModus(); before that it
// is 1. An archive without Einstell gets 0, and accept() then refuses any mark.
int TAuswahlBild::Limit() const
{
    if (fModus == awmFiliale && fFiliale)
        return fFiliale->MaxBilder();
    if (fModus == awmAblage)
        return Einstell ? Einstell->MaxBilderWaage() : 0;
    return 1;
}

void TAuswahlBild::AktualisiereFuss()
{
    const int anzahl = fModell->rowCount();
    if (Mehrfachwahl()) {
        const int markiert = Markiert();
        lblFuss->setText(QStringLiteral("%1 von %2 Bildern markiert").arg(markiert).arg(anzahl)
                         + QStringLiteral("     /     max. %1 Bilder").arg(Limit()));
        // Marking all is offered only if all fit: with a limit of 20 and 25 pictures the box is
        // disabled.
        cbAlleMarkieren->setEnabled(Limit() >= anzahl);
        const QSignalBlocker sperre(cbAlleMarkieren);
        // In an empty folder 0 of 0 would count as all marked, hence the test of anzahl.
        cbAlleMarkieren->setChecked(anzahl > 0 && markiert == anzahl);
        // Too many marks leave OK enabled; accept() then explains the limit.
        btnOK->setEnabled(markiert > 0);
        return;
    }
    const QString datei = Datei();
    lblFuss->setText(datei.isEmpty() ? kKeinBild
                                     : QStringLiteral("  Bild: %1").arg(QFileInfo(datei).completeBaseName()));
    btnOK->setEnabled(!datei.isEmpty());
}

// The explicit refresh matters when the selection stays the same and no signal comes: a box
// clicked in an empty folder is unchecked again this way.
void TAuswahlBild::Markiere(bool aAlle)
{
    if (aAlle)
        ivBilder->selectAll();
    else
        ivBilder->clearSelection();
    AktualisiereFuss();
}

QString TAuswahlBild::Datei() const
{
    const QModelIndexList gewaehlt = ivBilder->selectionModel()->selectedIndexes();
    if (gewaehlt.isEmpty())
        return QString();
    return fModell->Thumbnails().value(gewaehlt.first().row());
}

// Walks the rows instead of taking selectedIndexes(), whose order need not be that of the grid.
bool TAuswahlBild::GetListe(QStringList &aListe) const
{
    aListe.clear();
    const QItemSelectionModel *auswahl = ivBilder->selectionModel();
    for (int i = 0; i < fModell->rowCount(); ++i)
        if (auswahl->isSelected(fModell->index(i)))
            aListe << fModell->Thumbnails()[i];
    return !aListe.isEmpty();
}

// Needs the pictures loaded and the limit known, so it comes after setModus(). Names outside the
// shown folder are ignored; with a limit of 2 and matches in rows 1, 4 and 7, rows 1 and 4 are
// marked.
void TAuswahlBild::MarkiereBilder(const QStringList &aBilder)
{
    if (!Mehrfachwahl())
        return;
    // The same file may be spelled another way ("a//b", "a/./b").
    const auto pfad = [](const QString &aDatei) { return QDir::cleanPath(QFileInfo(aDatei).absoluteFilePath()); };
    QSet<QString> namen;
    for (const QString &b : aBilder)
        namen.insert(pfad(b));
    QItemSelection auswahl;
    int markiert = 0;
    for (int i = 0; i < fModell->rowCount() && markiert < Limit(); ++i) {
        if (!namen.contains(pfad(fModell->Thumbnails()[i])))
            continue;
        auswahl.select(fModell->index(i), fModell->index(i));
        ++markiert;
    }
    // One call with ClearAndSelect replaces earlier marks and reports the change once instead of
    // picture by picture.
    ivBilder->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    AktualisiereFuss();
}

// Subtracts a gap before, between and after the pictures, then counts what fits: width 600,
// picture 96 and gap 4 give 600 / 96 = 6, so 7 gaps take 28, and 572 / 96 = 5 columns. The result
// is at least 1, which Rasterlayout() needs because it divides by it.
int TAuswahlBild::Spalten(int aBreite, int aBildbreite, int aAbstand)
{
    if (aBildbreite <= 0)
        return 1;
    const int spalten = (aBreite - (aBreite / aBildbreite + 1) * aAbstand) / aBildbreite;
    return qMax(1, spalten);
}

// Single choice in 600 pixels has 5 columns, so each gets max(100, 598 / 5) = 119 pixels, and a
// row gets 60 + 4 = 64.
void TAuswahlBild::Rasterlayout()
{
    const QSize zelle = Zellgroesse(Mehrfachwahl());
    const int breite = ivBilder->viewport()->width();
    fSpalten = Spalten(breite, Bildgroesse(Mehrfachwahl()).width(), Zellabstand);
    // The grid spreads the columns over the width; a cell never gets narrower than its picture cell.
    // QListView wraps a cell that would touch the right edge: one pixel to spare.
    const int spaltenbreite = qMax(zelle.width(), (breite - 2) / fSpalten);
    const QSize raster(spaltenbreite, zelle.height() + Zellabstand);
    // Setting the grid size makes the view lay out again, so an unchanged size is left alone; this
    // also ends a round of resize events that lead back here.
    if (ivBilder->gridSize() != raster)
        ivBilder->setGridSize(raster);
}

void TAuswahlBild::resizeEvent(QResizeEvent *aEvent)
{
    QDialog::resizeEvent(aEvent);
    Rasterlayout();
}

// Listens without consuming: the event goes on to the base class, whose answer is returned.
bool TAuswahlBild::eventFilter(QObject *aObjekt, QEvent *aEvent)
{
    if (aObjekt == ivBilder->viewport() && aEvent->type() == QEvent::Resize)
        Rasterlayout();
    return QDialog::eventFilter(aObjekt, aEvent);
}

void TAuswahlBild::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    Rasterlayout();
}

// Too many marks keep the dialog open with the marks as they are, so the user can correct them.
void TAuswahlBild::accept()
{
    if (Mehrfachwahl() && Markiert() > Limit()) {
        fMeldung(this, QStringLiteral("Sie haben zu viele Bilder ausgewählt!\r\nFür das gewählte Ziel sind maximal %1 "
                                      "Bilder vorgegeben.\r\n\r\nBitte korrigieren Sie Ihre Auswahl.")
                           .arg(Limit()));
        return;
    }
    QDialog::accept();
}

// Both accept() and reject() end here, so the window's place and size are kept after a cancel too;
// they are read before the base class hides the window.
void TAuswahlBild::done(int aErgebnis)
{
    if (Einstell)
        Einstell->setBildwahlSize(geometry());
    QDialog::done(aErgebnis);
}

// If setModus() throws, the exception reaches the caller with aDatei already empty. Meant for the
// library modes: without a target, awmFiliale and awmAblage would show no section.
bool BildAuswaehlen(QWidget *aEltern, TAuswahlModus aModus, QString &aDatei)
{
    aDatei.clear();
    TAuswahlBild dlg(aEltern);
    dlg.setModus(aModus);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    aDatei = dlg.Datei();
    return !aDatei.isEmpty();
}

// aListe is input first and output later, so it is emptied only after MarkiereBilder() has read
// it. After a cancel it is empty and no longer holds the names passed in.
bool BilderAuswaehlenFiliale(QWidget *aEltern, TFiliale *aFiliale, QStringList &aListe)
{
    TAuswahlBild dlg(aEltern);
    dlg.setFiliale(aFiliale);
    dlg.setModus(awmFiliale);
    dlg.MarkiereBilder(aListe);
    aListe.clear();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return dlg.GetListe(aListe);
}

// Same order as for a branch: the target before the mode, the mode before the marks, and the marks
// read from aListe before it is emptied.
bool BilderAuswaehlenAblage(QWidget *aEltern, TAblage *aAblage, QStringList &aListe)
{
    TAuswahlBild dlg(aEltern);
    dlg.setAblage(aAblage);
    dlg.setModus(awmAblage);
    dlg.MarkiereBilder(aListe);
    aListe.clear();
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return dlg.GetListe(aListe);
}
