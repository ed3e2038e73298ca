/*
 * Lets the user mark thumbnails in a grid and hands back the matching picture or thumbnail paths,
 * or merely shows an archive's images. Waehle runs one dialog from start to end: the source
 * (branch or archive) fills the thumbnail model, the mode sets up the controls, and the previous
 * choice is marked before the window opens. The delegate paints each cell from the model, and the
 * list view works out the column width. Marks live only in the view's selection model;
 * Aktualisiere derives the count, the check box and the enabled buttons from it. Double-clicking a
 * thumbnail swaps the grid for the full picture, and a click there swaps back.
 */
#include "bilderwahldlg.h"

#include "ablagen.h"
#include "dialograhmen.h"
#include "einstell.h"
#include "fenstertools.h"
#include "filialen.h"
#include "gradientpanel.h"
#include "framebild.h"
#include "meldung.h"
#include "thumbnailmodell.h"
#include "symbole.h"
#include "tools.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr QSize kBox(144, 81);
constexpr int kRand = 10;
constexpr int kZelle = 144 + 2 * kRand; // box plus both side margins
constexpr int kZeile = 81 + 2 * kRand;

} // namespace

TBilderwahlDelegate::TBilderwahlDelegate(const TThumbnailModell *aModell, QObject *aEltern)
    : QStyledItemDelegate(aEltern)
    , fModell(aModell)
{
}

QSize TBilderwahlDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(kZelle, kZeile);
}

// Paints back to front: the cell's ground, the picture, the grid lines, then the focus-like frame
// of a marked cell. A null thumbnail leaves just the ground, so the cell stays visible and can be
// marked.
void TBilderwahlDelegate::paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const
{
    const QRect r = aOption.rect;
    const bool markiert = aOption.state & QStyle::State_Selected;
    if (markiert) {
        aPainter->fillRect(r, aOption.palette.color(QPalette::Highlight));
    } else {
        aPainter->fillRect(r, aOption.palette.color(QPalette::Base));
        // The grey plate is inset by 5 pixels on each side, which leaves a rim in the base colour;
        // a marked cell has no plate and is highlighted as a whole.
        aPainter->fillRect(r.adjusted(kRand / 2, kRand / 2, -kRand / 2, -kRand / 2), ColorToQColor(clMedGray));
    }
    // Centred in the rectangle the view passes instead of at a fixed margin. For a cell of 164 x
    // 101 the box starts 10 pixels in from the left and the top.
    const QRect box((r.width() - kBox.width()) / 2 + r.left(), (r.height() - kBox.height()) / 2 + r.top(), kBox.width(),
                    kBox.height());
    const QImage bild = fModell->Thumbnail(aIndex.row());
    if (!bild.isNull())
        TTools::ResizePicture(*aPainter, bild, box, kBox);
    aPainter->setPen(aOption.palette.color(QPalette::Mid));
    // Only the right and bottom edges are drawn, so neighbouring cells share a single line.
    // QRect's right and bottom are the last pixels inside, so the lines stay within the cell.
    aPainter->drawLine(r.topRight(), r.bottomRight());
    aPainter->drawLine(r.bottomLeft(), r.bottomRight());
    if (markiert) {
        aPainter->setPen(QPen(aOption.palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
        // drawRect covers one pixel more than the rectangle's width and height. Taking 2 off at
        // the far sides puts the dots just inside the grid lines instead of on them.
        aPainter->drawRect(r.adjusted(1, 1, -2, -2));
    }
}

TBilderListe::TBilderListe(QWidget *aEltern)
    : QListView(aEltern)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    // With Fixed the view does not lay its items out again on a resize; resizeEvent brings that
    // about by setting a new grid size.
    setResizeMode(QListView::Fixed);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(0);
    // Each click toggles one image without the Ctrl key. TBilderwahlDlg::setTyp changes this to
    // single selection when images are only shown.
    setSelectionMode(QAbstractItemView::MultiSelection);
    setSelectionRectVisible(false);
}

// Divides by the bare box width, without margins: 874 pixels give 6 columns, where
// SpaltenNachGroesse gives 5. setSpalten still keeps each cell at least 164 wide.
int TBilderListe::SpaltenBeimFuellen(int aBreite)
{
    return std::max(1, aBreite / kBox.width());
}

// Takes off one pixel for each cell that would fit, and one more, before dividing by the cell
// width. So 820 pixels, exactly five cells, give (820 - 5 - 1) / 164 = 4 columns, and the fifth
// appears from 826 on. Tiny widths give 1.
int TBilderListe::SpaltenNachGroesse(int aBreite)
{
    return std::max(1, (aBreite - aBreite / kZelle - 1) / kZelle);
}

void TBilderListe::setSpalten(int aSpalten)
{
    fSpalten = std::max(1, aSpalten);
    // Cells share the width evenly, as wide at least as the box with its margins.
    const int breite = std::max(kZelle, viewport()->width() / fSpalten);
    setGridSize(QSize(breite, kZeile));
}

void TBilderListe::resizeEvent(QResizeEvent *aEvent)
{
    QListView::resizeEvent(aEvent);
    setSpalten(SpaltenNachGroesse(width()));
}

TBilderwahlDlg::TBilderwahlDlg(QWidget *aEltern)
    : QDialog(aEltern, Qt::Tool)
{
    TDialogRahmen::Einrichten(this, 410);
    setMinimumSize(600, 300);
    resize(874, 433);
    const QIcon symbol = TSymbole::Ablage();
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QString(), &lblTitel, &symbol);

    fModell = new TThumbnailModell(this);
    pcSeiten = new QStackedWidget(this);
    lbBilder = new TBilderListe(pcSeiten);
    lbBilder->setToolTip(QStringLiteral("Liste der verfügbaren Bilder"));
    // Must come before selectionModel() is used below: setModel gives the view a new selection
    // model, and a connection to an earlier one would miss the marks.
    lbBilder->setModel(fModell);
    lbBilder->setItemDelegate(new TBilderwahlDelegate(fModell, lbBilder));
    lbBilder->setContextMenuPolicy(Qt::ActionsContextMenu);
    acAlleMarkieren = new QAction(QStringLiteral("alle markieren"), lbBilder);
    acAlleMarkieren->setToolTip(QStringLiteral("alle Bilder markieren"));
    acAlleMarkieren->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // Ctrl+A works only while the list itself has the focus.
    acAlleMarkieren->setShortcutContext(Qt::WidgetShortcut);
    acKeineMarkieren = new QAction(QStringLiteral("keine markieren"), lbBilder);
    acKeineMarkieren->setToolTip(QStringLiteral("alle Markierungen aufheben"));
    lbBilder->addActions({acAlleMarkieren, acKeineMarkieren});
    pcSeiten->addWidget(lbBilder);
    frmVorschau = new TFrameBild(pcSeiten);
    connect(frmVorschau, &TFrameBild::Klick, this, MitFehlergrenze(this, &TBilderwahlDlg::ZeigeListe));
    pcSeiten->addWidget(frmVorschau);
    layout->addWidget(pcSeiten, 1);

    auto *fuss = TFensterTools::Fussleiste(this);
    // Relies on the footer having a horizontal layout; the cast is not checked.
    auto *fl = static_cast<QHBoxLayout *>(fuss->layout());
    cbMarkieren = new QCheckBox(QStringLiteral("alle Bilder markieren"), fuss);
    lblMarkiertTxt = new QLabel(QStringLiteral("Markiert: "), fuss);
    lblMarkiert = new QLabel(fuss);
    QFont fett = lblMarkiert->font();
    fett.setBold(true);
    lblMarkiert->setFont(fett);
    QPalette pal = lblMarkiert->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    lblMarkiert->setPalette(pal);
    btnOk = new QPushButton(QStringLiteral("Ok"), fuss);
    btnOk->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), fuss);
    // Buttons at the left, the count at the right.
    fl->insertWidget(0, btnOk);
    fl->insertWidget(1, btnCancel);
    fl->insertWidget(2, cbMarkieren);
    fl->addWidget(lblMarkiertTxt);
    fl->addWidget(lblMarkiert);
    layout->addWidget(fuss);

    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked, unlike toggled, comes only from the user, so ticking the box from code never marks
    // images.
    connect(cbMarkieren, &QCheckBox::clicked, this, [this](bool aAn) { MarkiereAlle(aAn); });
    connect(acAlleMarkieren, &QAction::triggered, this, [this] { MarkiereAlle(true); });
    connect(acKeineMarkieren, &QAction::triggered, this, [this] { MarkiereAlle(false); });
    connect(lbBilder->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TBilderwahlDlg::Aktualisiere);
    connect(lbBilder, &QListView::doubleClicked, this,
            MitFehlergrenze([this](const QModelIndex &aIndex) { ZeigeVorschau(aIndex.row()); }));

    if (Einstell)
        TFensterTools::Fenstergroesse(this, Einstell->BildwahlSize2(), true);
    // Reads the list, the check box, the button and the actions, so it can run only after all of
    // them have been created.
    Aktualisiere();
}

// Also runs after "Abbrechen", since Waehle keeps the dialog on its stack: the window's place is
// stored however it was closed.
TBilderwahlDlg::~TBilderwahlDlg()
{
    if (Einstell)
        // The client rectangle, which is what the next opening restores: the frame's
        // corner would move the window down by its title bar each time.
        Einstell->setBildwahlSize2(geometry());
}

// The order matters: SetBilder needs the source's folder and the mode to turn paths into rows. A
// given branch takes precedence over an archive; with neither, the grid loads an empty folder
// name.
bool TBilderwahlDlg::Waehle(QWidget *aEltern, QStringList &aBilder, TFiliale *aFiliale, TAblage *aAblage, TTitelTyp aTyp)
{
    TBilderwahlDlg dlg(aEltern);
    if (aFiliale)
        dlg.setFiliale(aFiliale);
    else
        dlg.setAblage(aAblage);
    dlg.setTyp(aTyp);
    dlg.SetBilder(aBilder);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // When an archive is only shown, the caller's list stays untouched even if the dialog was
    // accepted.
    if (aTyp != ttAblageView)
        aBilder = dlg.GetBilder();
    return true;
}

bool TBilderwahlDlg::WaehleFiliale(QWidget *aEltern, QStringList &aBilder, TFiliale *aFiliale, TTitelTyp aTyp)
{
    return Waehle(aEltern, aBilder, aFiliale, nullptr, aTyp);
}

bool TBilderwahlDlg::WaehleAblage(QWidget *aEltern, QStringList &aBilder, TAblage *aAblage, TTitelTyp aTyp)
{
    return Waehle(aEltern, aBilder, nullptr, aAblage, aTyp);
}

// Clears the archive, as setAblage clears the branch, so that at most one source is set by these
// two; Name, Ordner and SetBilder ask the branch first.
void TBilderwahlDlg::setFiliale(TFiliale *aFiliale)
{
    fFiliale = aFiliale;
    fAblage = nullptr;
    Lade(aFiliale ? aFiliale->Thumbnailpfad() : QString());
    SetzeTitel();
}

void TBilderwahlDlg::setAblage(TAblage *aAblage)
{
    fAblage = aAblage;
    fFiliale = nullptr;
    setViewDir(aAblage ? aAblage->Pfade().Thumbnail : QString());
    SetzeTitel();
}

void TBilderwahlDlg::setViewDir(const QString &aOrdner)
{
    fViewDir = aOrdner;
    Lade(aOrdner);
}

void TBilderwahlDlg::Lade(const QString &aOrdner)
{
    fModell->Lade(aOrdner, {QStringLiteral("*.bmp")}, kBox);
    lbBilder->setSpalten(TBilderListe::SpaltenBeimFuellen(lbBilder->viewport()->width()));
    // The number of rows may have changed without any selection signal, so the count and the
    // buttons are brought up to date here.
    Aktualisiere();
}

void TBilderwahlDlg::setTyp(TTitelTyp aTyp)
{
    // Set before the calls at the end, which read it for the title and the count.
    fTyp = aTyp;
    const bool ansicht = aTyp == ttAblageView;
    cbMarkieren->setVisible(!ansicht);
    btnOk->setVisible(!ansicht);
    lblMarkiertTxt->setVisible(!ansicht);
    btnCancel->setText(ansicht ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"));
    lbBilder->setSelectionMode(ansicht ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
    lbBilder->setContextMenuPolicy(ansicht ? Qt::NoContextMenu : Qt::ActionsContextMenu);
    SetzeTitel();
    Aktualisiere();
}

QString TBilderwahlDlg::Name() const
{
    return fFiliale ? fFiliale->Bezeichnung() : fAblage ? fAblage->Name() : QString();
}

QString TBilderwahlDlg::Ordner() const
{
    return fFiliale ? fFiliale->Bilderpfad() : fAblage ? fAblage->Pfade().Bilder : QString();
}

// Depends on both the source and the mode, so it runs whenever either is set. Only exporting has a
// wording for both kinds of source.
void TBilderwahlDlg::SetzeTitel()
{
    QString muster;
    switch (fTyp) {
    case ttExport:
        muster = fAblage ? QStringLiteral("Bilder der Ablage \"%1\"  zum Exportieren wählen...")
                         : QStringLiteral("Bilder der Filiale \"%1\" zum Exportieren wählen...");
        break;
    case ttSenden: muster = QStringLiteral("Bilder der Filiale \"%1\" zum zum Senden wählen..."); break;
    case ttAblage: muster = QStringLiteral("Bilder der Filiale \"%1\" zum Ablegen wählen..."); break;
    case ttAblageView: muster = QStringLiteral("Bilder der Ablage \"%1\" anzeigen..."); break;
    case ttAblageSelect: muster = QStringLiteral("Bilder der Ablage \"%1\" wählen..."); break;
    }
    lblTitel->setText(muster.arg(Name()));
}

const QStringList &TBilderwahlDlg::Bilder() const
{
    return fModell->Thumbnails();
}

void TBilderwahlDlg::SetBilder(const QStringList &aBilder)
{
    // In these two modes the entries already are thumbnail paths. Otherwise the thumbnail's path
    // is built from the source's thumbnail folder and the picture's file name.
    const bool selbst = fTyp == ttAblageView || fTyp == ttAblageSelect;
    const QString thumbOrdner = fFiliale ? fFiliale->Thumbnailpfad() : fAblage ? fAblage->Pfade().Thumbnail : fViewDir;
    QItemSelection auswahl;
    for (const QString &b : aBilder) {
        const int zeile = fModell->Finde(selbst ? b : TTools::ThumbnailName(thumbOrdner, QFileInfo(b).fileName()));
        // Entries without a row are skipped silently: of three paths, one of them without a
        // thumbnail, two rows get marked.
        if (zeile >= 0)
            auswahl.select(fModell->index(zeile), fModell->index(zeile));
    }
    // One call for the whole selection gives one change signal instead of one per image. Select
    // adds to marks that are already there; it does not clear them.
    lbBilder->selectionModel()->select(auswahl, QItemSelectionModel::Select);
    Aktualisiere();
}

// Returns thumbnail paths only for ttAblageSelect, otherwise the picture paths derived from them.
QStringList TBilderwahlDlg::GetBilder() const
{
    QList<int> zeilen;
    for (const QModelIndex &i : lbBilder->selectionModel()->selectedIndexes())
        zeilen << i.row();
    // The selection need not come in row order. Sorted, marks set on rows 5, 2 and 9 come back as
    // 2, 5, 9, the order shown in the grid.
    std::sort(zeilen.begin(), zeilen.end());
    QStringList ergebnis;
    for (int z : zeilen) {
        const QString &thumb = fModell->Thumbnails()[z];
        ergebnis << (fTyp == ttAblageSelect ? thumb : TTools::BildnameAusThumbnailname(thumb, Ordner()));
    }
    return ergebnis;
}

void TBilderwahlDlg::MarkiereAlle(bool aAn)
{
    // The action with its shortcut stays on the list in this mode, where only the context menu is
    // switched off, so the mode has to be checked here too.
    if (fTyp == ttAblageView)
        return;
    if (aAn)
        lbBilder->selectAll();
    else
        lbBilder->clearSelection();
    Aktualisiere();
}

void TBilderwahlDlg::Aktualisiere()
{
    const int alle = fModell->rowCount();
    const int markiert = int(lbBilder->selectionModel()->selectedIndexes().size());
    if (fTyp == ttAblageView)
        lblMarkiert->setText(alle == 1 ? QStringLiteral("1 Bild") : QStringLiteral("%1 Bilder").arg(alle));
    else
        lblMarkiert->setText(QStringLiteral("%1 von %2").arg(markiert).arg(alle));
    {
        // Follows the marks; checking it from here marks nothing.
        const QSignalBlocker sperre(cbMarkieren);
        // Without the first condition an empty folder would tick the box, as 0 of 0 are marked.
        cbMarkieren->setChecked(alle > 0 && markiert == alle);
    }
    cbMarkieren->setEnabled(alle > 0);
    btnOk->setEnabled(markiert > 0);
    acAlleMarkieren->setEnabled(markiert < alle);
    acKeineMarkieren->setEnabled(markiert > 0);
}

void TBilderwahlDlg::ZeigeVorschau(int aZeile)
{
    // Ignores rows outside the model, such as the -1 of an invalid index.
    if (aZeile < 0 || aZeile >= fModell->rowCount())
        return;
    frmVorschau->setBildname(TTools::BildnameAusThumbnailname(fModell->Thumbnails()[aZeile], Ordner()));
    pcSeiten->setCurrentWidget(frmVorschau);
    // Only the page and this box change; the marks and "Ok" stay as they are, so the choice can be
    // confirmed from the preview.
    cbMarkieren->setVisible(false);
}

void TBilderwahlDlg::ZeigeListe()
{
    pcSeiten->setCurrentWidget(lbBilder);
    // Showing only an archive has no check box, so going back must not bring it up.
    cbMarkieren->setVisible(fTyp != ttAblageView);
}
