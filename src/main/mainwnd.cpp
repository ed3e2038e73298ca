/*
 * Builds the main window and keeps the chosen branch or archive, its thumbnails, the preview and
 * the state of the actions in step. A page or list selection leads to ZeigeSeite, which sets
 * fFilialeAblage and fPfade; LadeThumbnails then fills the thumbnail list from those paths,
 * ZeigeVorschau shows the selected picture and AktualisiereAktionen applies the rules to the
 * actions. The editor and most dialogs are reached through the functions in fDienste, and an
 * action whose function is empty stays disabled. While fAufbau is set the selection handlers do
 * nothing, so code that rebuilds a list must refresh preview and actions itself. Operations that
 * add or remove pictures settle the count first, then refill the list models, and reload and
 * reselect the thumbnails from the folder.
 */
#include "mainwnd.h"

#include "about.h"
#include "bildsaetze.h"
#include "erststart.h"
#include "fenstertools.h"
#include "hilfe.h"
#include "lauftext.h"
#include "lauftextanzeige.h"
#include "mainwndteile.h"
#include "meldung.h"
#include "splitter.h"
#include "symbole.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString kTitel = QStringLiteral("BRENNWICK Factory - Lumadeck");

// The hint is stored once more as the property "Hinweis", because ErzeugeAktionen later builds the
// text for unavailable actions from it. The parent owns the action.
QAction *NeueAktion(QObject *aEltern, const QString &aText, const QString &aHinweis, const QIcon &aSymbol)
{
    auto *a = new QAction(aSymbol, aText, aEltern);
    a->setStatusTip(aHinweis);
    a->setToolTip(aHinweis);
    a->setProperty("Hinweis", aHinweis);
    return a;
}

// Single selection is a precondition of GewaehlterThumbnail, which takes the first selected row as
// the chosen picture. In-place editing is off, so a double click is free to open the editor.
QListView *NeueListe(QWidget *aEltern)
{
    auto *l = new QListView(aEltern);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setUniformItemSizes(true);
    return l;
}
} // namespace

// Appends the notice to the plain hint, so "Bilder ablegen" becomes "Bilder ablegen (diese
// Funktion folgt in einer späteren Version)".
QString TMainWnd::FolgtHinweis(const QString &aHinweis)
{
    return aHinweis + QStringLiteral(" (diese Funktion folgt in einer späteren Version)");
}

// The order of the steps matters: the settings must exist before anything reads them, the actions
// before the menus and tool bars that take their pointers, and all widgets before Start fills
// them.
TMainWnd::TMainWnd(TMainWndDienste aDienste, QWidget *aEltern)
    : QMainWindow(aEltern)
    , fDienste(std::move(aDienste))
{
    setWindowTitle(kTitel);
    setProperty("HelpContext", 200);
    setWindowIcon(TSymbole::Programm());
    // Owned by the window through a plain pointer and deleted in the destructor. The methods use
    // it without a null test, so it has to be made before the first of them runs.
    Einstell = new TEinstell();
    // Runs before the lists are checked or shown. The dialog gets no parent, since this window is
    // neither built nor visible yet.
    if (Einstell->FirstStart())
        FuehreErstenStartAus([] { TErstStartDlg::Ausfuehren(nullptr); });
    // Image sets a killed run left half done are completed or taken back, and the
    // counts follow the folders, before any window shows them.
    TBildsaetze::Startpruefung(*Einstell->Filialen(), *Einstell->Ablagen());
    setMinimumSize(800, 600);
    QFont f(QStringLiteral("DejaVu Sans"));
    // A size in pixels does not grow with the screen's resolution setting, which suits the fixed
    // pixel heights used in BaueFenster.
    f.setPixelSize(13);
    setFont(f);
    ErzeugeAktionen();
    BaueFenster();
    // Placed as stored, also partly off the screen: the user put it there.
    TFensterTools::Fenstergroesse(this, Einstell->MainSize(), false);
    // Comes last: it reads the window size set just above to divide the splitters, and it needs
    // the finished models and views.
    Start();
}

// Stores the window state, then takes the settings away from the views before deleting them. The
// child widgets are still alive during this body; the base class destroys them only afterwards.
TMainWnd::~TMainWnd()
{
    // The running text is a child widget and outlives this body, so it is stopped before the
    // settings are deleted.
    if (rtmLauftext)
        rtmLauftext->setActive(false);
    if (Einstell) {
        // geometry() leaves out the window frame.
        Einstell->setMainSize(geometry());
        const int filiale = GewaehlteZeile(lbFilialen);
        // With no row chosen GewaehlteZeile gives -1; the stored choice is then kept instead of
        // being overwritten.
        if (filiale >= 0)
            Einstell->setFilialeWahl(filiale);
        // The two splitter positions are read back as the sizes of the first pane, the same values
        // that Start hands to setSizes.
        Einstell->setBildSplitter(plFilialen->height());
        Einstell->setSplitter2(plListe->width());
        Einstell->Save2Ini();
        // Passwords read in the clear (a list of the Windows version) are stored
        // protected from the first run on.
        if (Einstell->Filialen()->KlartextGelesen())
            Einstell->Filialen()->setGeaendert(true);
    }
    // The views must not ask the lists any more once they are gone.
    lbFilialen->setModel(nullptr);
    lbAblagen->setModel(nullptr);
    // Must follow the detaching of both views: their models belong to the window and are destroyed
    // later than this object, when the branch and archive lists are already gone.
    delete Einstell;
    Einstell = nullptr;
}

// Creates the actions, connects them and marks each with the property "Verfuegbar". The final
// enabled state is not decided here but in AktualisiereAktionen, which combines this property with
// the rules for the current selection.
void TMainWnd::ErzeugeAktionen()
{
    QStyle *s = style();
    acNeu = NeueAktion(this, QStringLiteral("Neues Bild..."), QStringLiteral("neues Bild erstellen"),
                       s->standardIcon(QStyle::SP_FileIcon));
    acEdit = NeueAktion(this, QStringLiteral("Bearbeiten..."), QStringLiteral("gewähltes Bild bearbeiten"),
                        TSymbole::Buchstabe(QStringLiteral("B"), QColor(0, 102, 204)));
    acBildKopieren = NeueAktion(this, QStringLiteral("Kopie erstellen..."), QStringLiteral("gewähltes Bild kopieren"),
                                TSymbole::Buchstabe(QStringLiteral("K"), QColor(0, 127, 91)));
    acImport = NeueAktion(this, QStringLiteral("Importieren..."), QStringLiteral("Bild importieren"),
                          s->standardIcon(QStyle::SP_DialogOpenButton));
    acVorschauUC3S = NeueAktion(this, QStringLiteral("Vorschau für UC3S-Bild..."),
                                QStringLiteral("gewähltes Bild in UC3S-Originalauflösung anzeigen"),
                                TSymbole::Buchstabe(QStringLiteral("S"), QColor(120, 80, 160)));
    acLoeschen = NeueAktion(this, QStringLiteral("Löschen"), QStringLiteral("gewähltes Bild löschen"),
                            s->standardIcon(QStyle::SP_TrashIcon));
    acAblage = NeueAktion(this, QStringLiteral("Ablegen..."), QStringLiteral("Bilder ablegen"),
                          s->standardIcon(QStyle::SP_DriveHDIcon));
    acExport = NeueAktion(this, QStringLiteral("Exportieren..."), QStringLiteral("Bilder exportieren"),
                          s->standardIcon(QStyle::SP_DialogSaveButton));
    acSendTo = NeueAktion(this, QStringLiteral("Senden..."), QStringLiteral("Bilder an die Waage(n) senden"),
                          s->standardIcon(QStyle::SP_ArrowRight));
    acKonfig = NeueAktion(this, QStringLiteral("Programm konfigurieren..."),
                          QStringLiteral("Programmkonfiguration  bearbeiten"), s->standardIcon(QStyle::SP_ComputerIcon));
    acEinstell = NeueAktion(this, QStringLiteral("Programmeinstellungen..."),
                            QStringLiteral("Programmeinstellungen bearbeiten"),
                            s->standardIcon(QStyle::SP_FileDialogDetailedView));
    acDiaShow = NeueAktion(this, QStringLiteral("Diashow starten"), QStringLiteral("Diashow starten"),
                           s->standardIcon(QStyle::SP_MediaPlay));
    acHilfe = NeueAktion(this, QStringLiteral("Hilfe..."), QStringLiteral("Hilfe aufrufen"),
                         s->standardIcon(QStyle::SP_DialogHelpButton));
    acHilfe->setShortcut(QKeySequence(Qt::Key_F1));
    acExit = NeueAktion(this, QStringLiteral("Beenden"), QStringLiteral("Programm Lumadeck beenden"),
                        s->standardIcon(QStyle::SP_DialogCloseButton));
    acUeber = NeueAktion(this, QStringLiteral("Ü&ber..."), QStringLiteral("Info zum Programm"),
                         s->standardIcon(QStyle::SP_MessageBoxInformation));
    acUeber->setData(99);
    acZeitraum = NeueAktion(this, QStringLiteral("Zeitraum..."), QStringLiteral("Gültigkeitszeitraum des gewählten Bildes festlegen"),
                            TSymbole::Buchstabe(QStringLiteral("Z"), QColor(176, 96, 0)));
    // MitFehlergrenze wraps the method so that an exception ends at the handler and does not
    // travel through Qt's event loop.
    connect(acZeitraum, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::ZeitraumFestlegen));
    // Attaches the help action to the window itself, so that F1 does not depend on the tool bar
    // button.
    addActions({acHilfe});

    connect(acNeu, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::NeuesBild));
    connect(acEdit, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::BildBearbeiten));
    connect(acBildKopieren, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::BildKopieren));
    connect(acImport, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::BildImportieren));
    connect(acVorschauUC3S, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::VorschauUC3S));
    connect(acLoeschen, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::BildLoeschen));
    connect(acAblage, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::Ablegen));
    connect(acExport, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::Exportieren));
    connect(acSendTo, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::Senden));
    connect(acKonfig, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::Konfigurieren));
    connect(acEinstell, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::Einstellungen));
    connect(acDiaShow, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::DiashowStarten));
    connect(acHilfe, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::Hilfe));
    // Exit closes the window just as the signal handler in main does. The settings are written
    // afterwards, when main destroys the window.
    connect(acExit, &QAction::triggered, this, &QWidget::close);
    connect(acUeber, &QAction::triggered, this, MitFehlergrenze(this, &TMainWnd::Ueber));

    // Actions whose windows are not in this build say so and stay disabled.
    const std::pair<QAction *, bool> verfuegbar[] = {
        {acNeu, bool(fDienste.Editor)},
        {acEdit, bool(fDienste.Editor)},
        {acBildKopieren, bool(fDienste.Editor)},
        {acImport, fDienste.Editor && fDienste.ImportVorversion},
        {acVorschauUC3S, bool(fDienste.UC3SAnsicht)},
        {acAblage, bool(fDienste.Ablegen)},
        {acExport, bool(fDienste.Exportieren)},
        {acSendTo, fDienste.SendenFilialen && fDienste.SendenAblage},
        {acKonfig, bool(fDienste.Konfigurieren)},
        {acEinstell, bool(fDienste.Einstellungen)},
        {acZeitraum, bool(fDienste.Zeitraum)},
    };
    // Sending counts as available only with both send functions, because Senden picks one of them
    // by page. Import needs the editor as well, since .ftv files are opened through it. For a
    // missing function the hint is replaced by the text from FolgtHinweis.
    for (const auto &[aktion, da] : verfuegbar) {
        aktion->setProperty("Verfuegbar", da);
        if (!da) {
            const QString hinweis = FolgtHinweis(aktion->property("Hinweis").toString());
            aktion->setStatusTip(hinweis);
            aktion->setToolTip(hinweis);
        }
    }
    // These actions need no function from fDienste. Without the property its value would read as
    // false in AktualisiereAktionen, and deleting and the slide show would stay disabled.
    for (QAction *a : {acLoeschen, acDiaShow, acHilfe, acExit, acUeber})
        a->setProperty("Verfuegbar", true);
}

// Makes a new menu on each call, but from the same actions, so that enabling or hiding an action
// takes effect in the context menu, the "Bild" submenu and the tool bar at once. The given parent
// owns the menu.
QMenu *TMainWnd::BildMenue(QWidget *aEltern)
{
    auto *m = new QMenu(aEltern);
    m->addActions({acNeu, acEdit, acBildKopieren, acImport});
    m->addSeparator();
    m->addAction(acVorschauUC3S);
    m->addAction(acZeitraum);
    m->addSeparator();
    m->addAction(acLoeschen);
    return m;
}

// Only builds and connects; stored sizes and contents are applied later by Start. Each view gets
// its model before its selectionModel is connected, because setModel installs a new selection
// model and a connection made earlier would hang on the old one.
void TMainWnd::BaueFenster()
{
    auto *zentrum = new QWidget(this);
    auto *haupt = new QVBoxLayout(zentrum);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    // Top band: logo, running text over the tool bar.
    auto *band = new QWidget(zentrum);
    band->setFixedHeight(86);
    band->setToolTip(kTitel);
    band->setStatusTip(kTitel);
    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->setSpacing(0);
    plLogo = new QLabel(band);
    plLogo->setPixmap(TSymbole::ProduktLogo());
    // The label's width follows the left panel, so the logo is stretched to whatever width that
    // panel has.
    plLogo->setScaledContents(true);
    plLogo->setFixedHeight(86);
    bandLayout->addWidget(plLogo);
    auto *rechts = new QWidget(band);
    auto *rechtsLayout = new QVBoxLayout(rechts);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    rechtsLayout->setSpacing(0);
    rtmLauftext = new TLauftextAnzeige(rechts);
    // The running text has the stretch factor and may take what the tool bar leaves of the band:
    // 86 - 35 = 51 pixels.
    rechtsLayout->addWidget(rtmLauftext, 1);
    auto *tbHaupt = new QToolBar(rechts);
    tbHaupt->setFixedHeight(35);
    tbHaupt->setIconSize(QSize(24, 24));
    tbHaupt->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbHaupt->addActions({acAblage, acExport, acSendTo});
    tbHaupt->addSeparator();
    tbHaupt->addActions({acKonfig, acEinstell});
    tbHaupt->addSeparator();
    tbHaupt->addActions({acDiaShow, acHilfe});
    tbHaupt->addSeparator();
    tbHaupt->addAction(acExit);
    rechtsLayout->addStretch(0);
    rechtsLayout->addWidget(tbHaupt);
    bandLayout->addWidget(rechts, 1);
    haupt->addWidget(band);

    // Left panel and preview.
    Splitter2 = new TSplitter(Qt::Horizontal, zentrum);
    plListe = new QWidget(Splitter2);
    plListe->setMinimumWidth(315);
    auto *listeLayout = new QVBoxLayout(plListe);
    listeLayout->setContentsMargins(0, 0, 0, 0);
    listeLayout->setSpacing(0);
    spBilder = new TSplitter(Qt::Vertical, plListe);
    plFilialen = new QWidget(spBilder);
    plFilialen->setMinimumHeight(75);
    auto *filialLayout = new QVBoxLayout(plFilialen);
    filialLayout->setContentsMargins(0, 0, 0, 0);
    pcBilderAblage = new QTabWidget(plFilialen);
    lbFilialen = NeueListe(pcBilderAblage);
    lbAblagen = NeueListe(pcBilderAblage);
    // The window owns both models, not the views. They therefore outlive the settings, which is
    // why the destructor detaches the views.
    fFilialModell = new TListenModell(TListenModell::Filialen, this);
    fAblageModell = new TListenModell(TListenModell::Ablagen, this);
    lbFilialen->setModel(fFilialModell);
    lbAblagen->setModel(fAblageModell);
    lbFilialen->setItemDelegate(new TListenDelegate(TSymbole::Filiale(), lbFilialen));
    lbAblagen->setItemDelegate(new TListenDelegate(TSymbole::Ablage(), lbAblagen));
    // The tab order is part of the logic: index 0 is the branch page and index 1 the archive page,
    // and ZeigeSeite stores this index directly as fFilialeAblage.Typ.
    pcBilderAblage->addTab(lbFilialen, TSymbole::Filiale(), QStringLiteral("Filiale"));
    pcBilderAblage->addTab(lbAblagen, TSymbole::Ablage(), QStringLiteral("Ablage"));
    filialLayout->addWidget(pcBilderAblage);

    auto *unten = new QWidget(spBilder);
    auto *untenLayout = new QVBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    untenLayout->setSpacing(0);
    auto *tbBilder = new QToolBar(QStringLiteral("Aktion wählen"), unten);
    tbBilder->setToolTip(QStringLiteral("Aktion wählen"));
    tbBilder->setStatusTip(QStringLiteral("Aktion wählen"));
    tbBilder->setIconSize(QSize(24, 24));
    tbBilder->addActions({acNeu, acEdit, acBildKopieren, acImport});
    tbBilder->addSeparator();
    tbBilder->addAction(acVorschauUC3S);
    tbBilder->addAction(acZeitraum);
    // The separator is kept so that AktualisiereAktionen can hide it together with the delete
    // button; otherwise a lone line would remain at the end of the bar.
    tbDel = tbBilder->addSeparator();
    tbBilder->addAction(acLoeschen);
    untenLayout->addWidget(tbBilder);
    lbThumbnails = NeueListe(unten);
    lbThumbnails->setToolTip(QStringLiteral("Liste der verfügbaren Bilder"));
    lbThumbnails->setStatusTip(QStringLiteral("Liste der verfügbaren Bilder"));
    lbThumbnails->setViewMode(QListView::ListMode);
    // Flow from left to right with wrapping turns the list into a grid. The number of cells in a
    // row follows from the cell width that ThumbnailLayout sets.
    lbThumbnails->setFlow(QListView::LeftToRight);
    lbThumbnails->setWrapping(true);
    lbThumbnails->setResizeMode(QListView::Adjust);
    // The scroll bar is shown even when it is not needed. The usable width, and with it the cell
    // width, then does not change with the number of pictures.
    lbThumbnails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lbThumbnails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbThumbnails->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    fThumbModell = new TThumbnailModell(this);
    fThumbDelegate = new TThumbnailDelegate(fThumbModell, lbThumbnails);
    lbThumbnails->setModel(fThumbModell);
    lbThumbnails->setItemDelegate(fThumbDelegate);
    untenLayout->addWidget(lbThumbnails, 1);
    spBilder->addWidget(plFilialen);
    spBilder->addWidget(unten);
    // Index 1 is the thumbnail pane: it takes the extra height when the window grows, while the
    // branch list keeps the height the user gave it.
    spBilder->setStretchFactor(1, 1);
    listeLayout->addWidget(spBilder);

    auto *vorschauFlaeche = new QWidget(Splitter2);
    vorschauFlaeche->setMinimumWidth(315);
    auto *vorschauLayout = new QVBoxLayout(vorschauFlaeche);
    vorschauLayout->setContentsMargins(0, 0, 0, 0);
    pbVorschau = new TVorschau(vorschauFlaeche);
    pbVorschau->setToolTip(QStringLiteral("Vorschau des gewählten Bild"));
    pbVorschau->setStatusTip(QStringLiteral("Vorschau des gewählten Bild"));
    vorschauLayout->addWidget(pbVorschau);
    Splitter2->addWidget(plListe);
    Splitter2->addWidget(vorschauFlaeche);
    // Here too the second pane, the preview, gets the extra width and the list panel keeps its
    // own.
    Splitter2->setStretchFactor(1, 1);
    haupt->addWidget(Splitter2, 1);
    setCentralWidget(zentrum);

    fZeitraumLabel = new QLabel(this);
    // A permanent widget is not covered by the status tips that appear while the mouse moves over
    // the actions.
    statusBar()->addPermanentWidget(fZeitraumLabel);
    fStatusPanel = new TStatusPanel(this);
    statusBar()->addPermanentWidget(fStatusPanel);

    // Context menus.
    auto *bildMenue = BildMenue(this);
    // The four widgets share one menu. The lambda keeps its own w to turn the local position into
    // a screen position.
    for (QWidget *w : {static_cast<QWidget *>(tbBilder), static_cast<QWidget *>(lbThumbnails),
                       static_cast<QWidget *>(lbFilialen), static_cast<QWidget *>(lbAblagen)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [bildMenue, w](const QPoint &p) { bildMenue->popup(w->mapToGlobal(p)); });
    }
    auto *hauptMenue = new QMenu(this);
    // A second instance is needed as the submenu, since the first one is the stand-alone context
    // menu without a title.
    QMenu *bild = BildMenue(hauptMenue);
    bild->setTitle(QStringLiteral("Bild"));
    bild->menuAction()->setStatusTip(QStringLiteral("Bild"));
    hauptMenue->addMenu(bild);
    hauptMenue->addSeparator();
    hauptMenue->addActions({acAblage, acExport, acSendTo});
    hauptMenue->addSeparator();
    QMenu *einst = hauptMenue->addMenu(QStringLiteral("Einstellungen"));
    einst->menuAction()->setStatusTip(QStringLiteral("Programmeinstellung und Konfiguration"));
    einst->addActions({acKonfig, acEinstell});
    hauptMenue->addSeparator();
    hauptMenue->addAction(acDiaShow);
    hauptMenue->addSeparator();
    hauptMenue->addAction(acExit);
    // No system menu here: "Über..." joins the window's own menu.
    hauptMenue->addSeparator();
    hauptMenue->addAction(acUeber);
    // Band and preview offer the whole program menu, unlike the lists, which offer only the
    // picture actions.
    for (QWidget *w : {band, static_cast<QWidget *>(pbVorschau)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [hauptMenue, w](const QPoint &p) { hauptMenue->popup(w->mapToGlobal(p)); });
    }

    // Page, list and thumbnail events.
    connect(pcBilderAblage, &QTabWidget::currentChanged, this, [this] {
        // Start chooses the first tab itself and calls ZeigeSeite once at its end, so a change
        // made during the set-up is ignored.
        if (!fAufbau)
            ZeigeSeite();
    });
    connect(lbFilialen->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &aNeu) {
                // The operations reselect the current branch after refilling the model. If branch
                // 2 is shown and row 2 is selected again, nothing is reloaded; a click on row 3
                // differs from FilialId and shows that branch. Changes made while the archive page
                // is open are left alone.
                if (!fAufbau && fFilialeAblage.Typ == 0 && aNeu.row() != fFilialeAblage.FilialId)
                    ZeigeSeite();
            });
    connect(lbAblagen->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &aNeu) {
                // The same test for the archive page, against AblageId.
                if (!fAufbau && fFilialeAblage.Typ == 1 && aNeu.row() != fFilialeAblage.AblageId)
                    ZeigeSeite();
            });
    // The selection, not the current row, names the chosen picture: a mouse press
    // moves the current row first and selects it only afterwards.
    connect(lbThumbnails->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // LadeThumbnails selects a row while fAufbau is set and then calls ZeigeVorschau itself,
        // so the preview is not loaded once for each intermediate state.
        if (!fAufbau) {
            ZeigeVorschau();
            AktualisiereAktionen();
        }
    });
    connect(lbThumbnails, &QListView::doubleClicked, this, MitFehlergrenze([this] {
        // The double click does not pass through the action, so its enabled state has to be asked
        // here.
        if (acEdit->isEnabled())
            BildBearbeiten();
    }));
    // Queued, so that the message box opens from the event loop and not inside the model call that
    // sent the signal.
    connect(fThumbModell, &TThumbnailModell::LadeFehler, this, &TMainWnd::MeldeLadefehler, Qt::QueuedConnection);
    // Dragging the splitter changes the width of the list panel, on which both the logo and the
    // number of columns depend.
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] {
        plLogo->setFixedWidth(plListe->width());
        ThumbnailLayout();
    });
    // List and viewport are both watched, because the column count is taken from the width of the
    // first and the cell width from that of the second.
    lbThumbnails->installEventFilter(this);
    lbThumbnails->viewport()->installEventFilter(this);
    plListe->installEventFilter(this);
}

// Only observes. Every event is passed on to the base class, so the lists still handle their own
// resizing and clicks.
bool TMainWnd::eventFilter(QObject *aObjekt, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::Resize) {
        // The viewport has its new width only after the list's own resize.
        if (aObjekt == lbThumbnails || aObjekt == lbThumbnails->viewport())
            ThumbnailLayout();
        else if (aObjekt == plListe)
            plLogo->setFixedWidth(plListe->width());
    } else if (aObjekt == lbThumbnails->viewport() && aEvent->type() == QEvent::MouseButtonPress) {
        // Remembers the last press on the thumbnails in screen coordinates. VorschauUC3S hands
        // this point to its view.
        fMausThumb = static_cast<QMouseEvent *>(aEvent)->globalPosition().toPoint();
    }
    return QMainWindow::eventFilter(aObjekt, aEvent);
}

// Applies the stored layout and fills the lists for the first time. All of it happens under
// fAufbau, because each selection would otherwise load a page while the other list is still empty.
void TMainWnd::Start()
{
    fAufbau = true;
    plFilialen->resize(plFilialen->width(), Einstell->BildSplitter());
    // The second value is an estimate: with a stored height of 200 in a window 600 high the call
    // gets 200 and 400. If the stored height exceeds the window, max keeps the second value at 1.
    // The splitter then distributes its real height in this proportion.
    spBilder->setSizes({Einstell->BildSplitter(), std::max(1, height() - Einstell->BildSplitter())});
    Splitter2->setSizes({Einstell->Splitter2(), std::max(1, width() - Einstell->Splitter2())});
    plLogo->setFixedWidth(Einstell->Splitter2());
    SplitterFarben();
    fFilialeAblage.Leeren();
    pcBilderAblage->setCurrentIndex(0);
    ThumbnailLayout();
    fFilialModell->Aktualisiere();
    fAblageModell->Aktualisiere();
    // A stored row that no longer exists is replaced by row 0 in WaehleZeile.
    WaehleZeile(lbFilialen, Einstell->FilialeWahl());
    WaehleZeile(lbAblagen, 0);
    // Cleared before ZeigeSeite, so that the page is loaded exactly once and later selections are
    // handled normally.
    fAufbau = false;
    ZeigeSeite();
    FuelleLauftext();
}

// Gives the current row, or -1 when there is none or the view has no model. For the chosen picture
// use GewaehlterThumbnail, since current row and selection can differ for a moment.
int TMainWnd::GewaehlteZeile(QListView *aListe) const
{
    const QModelIndex i = aListe->selectionModel() ? aListe->selectionModel()->currentIndex() : QModelIndex();
    return i.isValid() ? i.row() : -1;
}

// Makes the row both current and selected. An empty list is left as it is, and a row outside the
// range becomes 0: with three entries, both 5 and -1 select the first.
void TMainWnd::WaehleZeile(QListView *aListe, int aZeile)
{
    QAbstractItemModel *m = aListe->model();
    if (!m || m->rowCount() == 0)
        return;
    if (aZeile < 0 || aZeile >= m->rowCount())
        aZeile = 0;
    aListe->selectionModel()->setCurrentIndex(m->index(aZeile, 0), QItemSelectionModel::ClearAndSelect);
}

// Takes over the entry chosen on the visible page. Filiale and Ablage are borrowed pointers into
// the settings' lists, so this must run again after an operation that may have replaced or moved
// entries.
void TMainWnd::ZeigeSeite()
{
    fFilialeAblage.Typ = pcBilderAblage->currentIndex();
    if (fFilialeAblage.Typ == 0) {
        const int n = Einstell->Filialen()->Anzahl();
        // No current row counts as row 0. In an empty list n is 0, so id 0 is already out of range
        // and leads to the branch with -1 and nullptr.
        int id = std::max(0, GewaehlteZeile(lbFilialen));
        if (id >= n) {
            fFilialeAblage.FilialId = -1;
            fFilialeAblage.Filiale = nullptr;
            fPfade = {};
            fStatusPanel->Setze(TSymbole::Filiale(), QString());
        } else {
            TFiliale *f = Einstell->Filialen()->Filialen()[size_t(id)].get();
            fFilialeAblage.FilialId = id;
            fFilialeAblage.Filiale = f;
            fPfade = f->Pfade();
            // Set only on the branch page. While an archive is shown, the slide show therefore
            // still plays the last branch.
            fDiashowPfad = f->Bilderpfad();
            fStatusPanel->Setze(TSymbole::Filiale(), f->Bezeichnung());
        }
    } else {
        // The same steps for archives. The branch fields keep their last values here, which is why
        // Konfigurieren renews them itself.
        const int n = Einstell->Ablagen()->Anzahl();
        int id = std::max(0, GewaehlteZeile(lbAblagen));
        if (id >= n) {
            fFilialeAblage.AblageId = -1;
            fFilialeAblage.Ablage = nullptr;
            fPfade = {};
            fStatusPanel->Setze(TSymbole::Ablage(), QString());
        } else {
            TAblage *a = Einstell->Ablagen()->Ablagen()[size_t(id)].get();
            fFilialeAblage.AblageId = id;
            fFilialeAblage.Ablage = a;
            fPfade = a->Pfade();
            fStatusPanel->Setze(TSymbole::Ablage(), a->Name());
        }
    }
    // The handlers may not have run for this entry, so thumbnails, preview and actions are
    // refreshed explicitly.
    LadeThumbnails(0);
    AktualisiereAktionen();
}

// Reloads folder plan and thumbnails from fPfade and selects row aWahl. It updates the preview but
// not the actions, so callers follow it with AktualisiereAktionen.
void TMainWnd::LadeThumbnails(int aWahl)
{
    // The earlier value is restored at the end, so a caller that is itself rebuilding stays muted.
    const bool aufbau = fAufbau;
    fAufbau = true;
    fZeitplan = TZeitplan(fPfade.Bilder);
    // The delegate gets the address of the member, not of a temporary. A plan assigned to
    // fZeitplan later is therefore seen at the next repaint without another call.
    fThumbDelegate->setZeitplan(&fZeitplan);
    fThumbModell->Lade(fPfade.Thumbnail);
    if (fThumbModell->rowCount() > 0) {
        // Callers pass the former row, which may be -1 or lie behind the end of a shorter list;
        // both become the first picture.
        if (aWahl < 0 || aWahl >= fThumbModell->rowCount())
            aWahl = 0;
        lbThumbnails->selectionModel()->setCurrentIndex(fThumbModell->index(aWahl), QItemSelectionModel::ClearAndSelect);
    }
    fAufbau = aufbau;
    // The selection above was made while the handler was muted, so the preview has to be asked for
    // here.
    ZeigeVorschau();
}

// Leads from a thumbnail to its set: first to the picture's name in the shown folder, then to the
// record with the names of the document, the bitmap and the other files.
TBildernamenRec TMainWnd::Bildsatz(const QString &aThumbnail) const
{
    return TTools::Bildernamen(TTools::BildnameAusThumbnailname(aThumbnail, fPfade.Bilder));
}

QString TMainWnd::GewaehlterThumbnail() const
{
    // One row at most is selected; while the selection changes the current row may
    // still be the old one (keyboard) or already the new one (mouse).
    const QModelIndexList gewaehlt = lbThumbnails->selectionModel()->selectedIndexes();
    // An empty string means that no picture is chosen. The operations on a picture test for it and
    // return.
    if (gewaehlt.isEmpty())
        return QString();
    return fThumbModell->Thumbnails().value(gewaehlt.constFirst().row());
}

void TMainWnd::ZeigeVorschau()
{
    QString datei;
    // An empty folder shows the placeholder picture from the data folder.
    if (fThumbModell->rowCount() == 0)
        datei = Einstell->DatenPfad() + QStringLiteral("KeinBild.jpg");
    else {
        const QString thumb = GewaehlterThumbnail();
        // There are pictures but none is selected, as when Ablegen clears the selection. The
        // preview keeps what it shows.
        if (thumb.isEmpty())
            return;
        datei = TTools::BildnameAusThumbnailname(thumb, fPfade.Bilder);
    }
    // Several callers ask for the preview after the selection handler has already loaded it; the
    // same file is not read twice. A file whose image is still null is tried again.
    if (datei == pbVorschau->Datei() && !pbVorschau->Bild().isNull())
        return;
    if (!pbVorschau->Lade(datei))
        // After the event that asked for it, so that the box stands over the window.
        QMetaObject::invokeMethod(this, [this, datei] { MeldeLadefehler(datei); }, Qt::QueuedConnection);
}

// Reached from the preview and from the thumbnail model, both through queued calls.
void TMainWnd::MeldeLadefehler(const QString &aDatei)
{
    MeldeFehler(QStringLiteral("Das Bild \"%1\" kann nicht geladen werden.").arg(QDir::toNativeSeparators(aDatei)));
}

// Gathers the situation, lets TAktionsZustand derive the rules from it and applies them. It has to
// run after each change of page, selection, count or settings, since nothing else updates the
// actions.
void TMainWnd::AktualisiereAktionen()
{
    TAktionsLage lage;
    lage.Typ = fFilialeAblage.Typ;
    lage.BildGewaehlt = !GewaehlterThumbnail().isEmpty();
    lage.AnzahlFilialen = Einstell->Filialen()->Anzahl();
    lage.BilderDerAblage = fFilialeAblage.Ablage ? fFilialeAblage.Ablage->Bilder() : 0;
    lage.UseImport = Einstell->UseImport();
    // Which pointer counts depends on the page; the one of the other page may still hold its last
    // entry.
    lage.EintragVorhanden = fFilialeAblage.Typ == 0 ? fFilialeAblage.Filiale != nullptr : fFilialeAblage.Ablage != nullptr;
    const TAktionsZustand z = TAktionsZustand::Aus(lage);
    // Rule and availability must both hold: with a picture selected but no editor function, z.Edit
    // may be true and acEdit still stays disabled.
    auto setze = [](QAction *a, bool aRegel) { a->setEnabled(aRegel && a->property("Verfuegbar").toBool()); };
    setze(acNeu, z.Neu);
    setze(acEdit, z.Edit);
    setze(acBildKopieren, z.Edit);
    setze(acVorschauUC3S, z.Edit);
    setze(acZeitraum, z.Edit);
    ZeigeZeitraum();
    // Deleting is hidden, not just disabled, where the rule does not offer it, and its separator
    // goes with it.
    acLoeschen->setVisible(z.LoeschenSichtbar);
    tbDel->setVisible(z.LoeschenSichtbar);
    setze(acLoeschen, z.LoeschenSichtbar);
    acImport->setVisible(z.ImportSichtbar);
    // Import is visible by one rule but also needs the rule for new pictures, as it adds one to
    // the current entry.
    setze(acImport, z.ImportSichtbar && z.Neu);
    setze(acSendTo, z.SendTo);
    setze(acAblage, z.Ablage);
    setze(acExport, z.Ablage);
    setze(acDiaShow, z.DiaShow);
    // The configuration and settings dialogs depend on no selection, only on whether their
    // functions are present.
    setze(acKonfig, true);
    setze(acEinstell, true);
}

// Derives the grid from the current widths and settings. It runs after a resize, a splitter move
// and a change of the settings.
void TMainWnd::ThumbnailLayout()
{
    const bool klein = Einstell->KleineTumbnails();
    fThumbDelegate->setKlein(klein);
    // The columns are counted from the full width of the list, while the cell width comes from the
    // viewport without frame and scroll bar. With 3 columns and a viewport of 301 pixels a cell is
    // (301 - 1) / 3 = 100 wide, and 300 pixels fit without wrapping early.
    fSpalten = TThumbnailLayout::Spalten(lbThumbnails->width(), klein, Einstell->Mehrspaltig());
    // A row that reaches the very edge would wrap before its first cell.
    const int breite = (lbThumbnails->viewport()->width() - 1) / std::max(1, fSpalten);
    // A list that is not laid out yet can have almost no width; a cell still gets at least one
    // pixel.
    lbThumbnails->setGridSize(QSize(std::max(1, breite), TThumbnailLayout::Zeilenhoehe(klein)));
}

void TMainWnd::SplitterFarben()
{
    spBilder->setFarbe(Einstell->ClrSplitter());
    Splitter2->setFarbe(Einstell->ClrSplitter());
}

// Reads the entries for the day of the call. Whether the text actually runs is decided separately
// in SchalteLauftext.
void TMainWnd::FuelleLauftext()
{
    fLauftextEintraege = TLauftext::Eintraege(Einstell->DatenPfad() + QStringLiteral("Laufschrift.dat"),
                                              QDate::currentDate());
    rtmLauftext->Fuelle(fLauftextEintraege);
    SchalteLauftext();
}

// Kept apart from filling, so that a change in the settings switches the text on or off without
// reading the file again.
void TMainWnd::SchalteLauftext()
{
    rtmLauftext->setActive(Einstell->ZeigeLauftext());
}

// Only the file name of the document counts; its thumbnail is looked up in the shown folder. If it
// is not there, for example after a copy into another branch, the selection stays as it is.
void TMainWnd::WaehleThumbnailVon(const QString &aDokument)
{
    const int zeile = fThumbModell->Finde(TTools::ThumbnailName(fPfade.Thumbnail, QFileInfo(aDokument).fileName()));
    if (zeile >= 0)
        lbThumbnails->selectionModel()->setCurrentIndex(fThumbModell->index(zeile), QItemSelectionModel::ClearAndSelect);
}

// Settles the format, lets the editor create the picture in the shown branch or archive, and then
// brings count, lists, thumbnails and preview up to date.
void TMainWnd::NeuesBild()
{
    if (!fDienste.Editor)
        return;
    TBildFormat format = Einstell->BildFormat();
    // The setting can leave the choice to the user. An empty answer means cancelled, and nothing
    // has been changed by then.
    if (format == bfFragen) {
        if (!fDienste.Bildformat)
            return;
        const auto gewaehlt = fDienste.Bildformat(this);
        if (!gewaehlt)
            return;
        format = *gewaehlt;
    }
    // The record tells the editor where to save and in which mode to open, so format and EditTyp
    // must be set before the call.
    fFilialeAblage.Bildformat = format;
    fFilialeAblage.EditTyp = eetNeu;
    QString neu;
    // If the editor returns false nothing was saved, so count and lists stay as they are.
    // Otherwise neu names the new document, which is selected below.
    if (!fDienste.Editor(this, QString(), fFilialeAblage, neu))
        return;
    if (fFilialeAblage.Typ == 0 && fFilialeAblage.Filiale)
        Einstell->Filialen()->UpdateBilderanzahl(fFilialeAblage.Filiale, 1);
    else if (fFilialeAblage.Typ == 1 && fFilialeAblage.Ablage)
        Einstell->Ablagen()->UpdateBilderanzahl(fFilialeAblage.Ablage, 1);
    GleicheAnzahlAb(fFilialeAblage);
    (fFilialeAblage.Typ == 0 ? fFilialModell : fAblageModell)->Aktualisiere();
    // Refilling the model can lose the current row. The same entry is selected again, which the
    // handler recognises by its row and does not load twice.
    WaehleZeile(fFilialeAblage.Typ == 0 ? lbFilialen : lbAblagen,
                fFilialeAblage.Typ == 0 ? fFilialeAblage.FilialId : fFilialeAblage.AblageId);
    LadeThumbnails(GewaehlteZeile(lbThumbnails));
    WaehleThumbnailVon(neu);
    ZeigeVorschau();
    AktualisiereAktionen();
}

// No picture is added or removed here, so neither counts nor list models are touched; only the
// thumbnails are read again.
void TMainWnd::BildBearbeiten()
{
    const QString thumb = GewaehlterThumbnail();
    if (thumb.isEmpty() || !fDienste.Editor)
        return;
    const TBildernamenRec satz = Bildsatz(thumb);
    const QString dokument = fPfade.Bilder + satz.FTV;
    fFilialeAblage.Bildformat = TTools::Bildformat(thumb);
    fFilialeAblage.EditTyp = eetEdit;
    QString neu;
    if (fDienste.Editor(this, dokument, fFilialeAblage, neu)) {
        fThumbModell->Lade(fPfade.Thumbnail);
        WaehleThumbnailVon(dokument);
        // Loaded directly, because ZeigeVorschau skips a file that is already shown, and the
        // edited picture has new contents under the same name.
        pbVorschau->Lade(satz.OrgName);
    }
}

// Copies into the shown archive, into one branch or into several. The editor saves one copy first;
// for several branches this copy is then distributed.
void TMainWnd::BildKopieren()
{
    const QString thumb = GewaehlterThumbnail();
    if (thumb.isEmpty() || !fDienste.Editor)
        return;
    const QString dokument = fPfade.Bilder + Bildsatz(thumb).FTV;
    // Works on its own record, so that a different target branch does not alter the page shown.
    // fFilialeAblage still describes the source.
    TFilialeAblage fa = fFilialeAblage;
    fa.Bildformat = TTools::Bildformat(thumb);
    fa.EditTyp = eetCopy;
    TFilialen &filialen = *Einstell->Filialen();
    TKopierwahl wahl{TKopierziel::Einzeln, fa.FilialId};
    // With a single branch, or on the archive page, there is nothing to choose and the default
    // stands: one copy into the current entry.
    if (fa.Typ == 0 && filialen.Anzahl() > 1) {
        if (!fDienste.Kopierdialog)
            return;
        const auto antwort = fDienste.Kopierdialog(this, fa.FilialId);
        if (!antwort)
            return;
        wahl = *antwort;
        // A branch number outside the list falls back to the current branch, so that the index
        // used below is valid.
        if (wahl.FilialId < 0 || wahl.FilialId >= filialen.Anzahl())
            wahl.FilialId = fa.FilialId;
    }
    // Only a single copy goes straight to its target. For the other choices the editor saves into
    // the current branch first.
    if (fa.Typ == 0 && wahl.Ziel == TKopierziel::Einzeln) {
        fa.FilialId = wahl.FilialId;
        fa.Filiale = filialen.Filialen()[size_t(wahl.FilialId)].get();
    }
    QString neu;
    if (!fDienste.Editor(this, dokument, fa, neu))
        return;
    // The copy is valid when its original is.
    const QString kopieOrdner = fa.Typ == 1 ? (fa.Ablage ? fa.Ablage->Pfad() : QString())
                                            : (fa.Filiale ? fa.Filiale->Bilderpfad() : QString());
    // Source folder and set name come from the original, the target folder from fa, which may be
    // another branch. It is done before the thumbnails are loaded, as LadeThumbnails reads the
    // plan along with them.
    if (!kopieOrdner.isEmpty())
        TZeitplan::Kopiere(fPfade.Bilder, kopieOrdner, TZeitplan::Satzname(dokument), TZeitplan::Satzname(neu));
    if (fa.Typ == 1) {
        Einstell->Ablagen()->UpdateBilderanzahl(fa.Ablage, 1);
        GleicheAnzahlAb(fa);
        fAblageModell->Aktualisiere();
        WaehleZeile(lbAblagen, fFilialeAblage.AblageId);
    } else {
        // The branch on show, as opposed to fa.Filiale, the branch that received the editor's
        // copy.
        TFiliale *aktuell = fFilialeAblage.Filiale;
        switch (wahl.Ziel) {
        case TKopierziel::Einzeln:
            filialen.UpdateBilderanzahl(fa.Filiale, 1);
            break;
        case TKopierziel::Alle:
            TBildsaetze::KopiereBildInAlleFilialen(filialen, neu, -1, aktuell->Nr());
            break;
        case TKopierziel::AlleOhneAktuell:
            // The move out of the current branch takes one off its count, which the
            // copy made by the editor had not raised yet: it ends as it was.
            filialen.UpdateBilderanzahl(aktuell, 1);
            // With 5 pictures before, the count is raised to 6 and the move takes it back to 5.
            TBildsaetze::KopiereBildInAlleFilialen(filialen, neu, aktuell->Nr(), -1);
            break;
        }
        // The copy may have reached any branch, so all counts are aligned with their folders and
        // not only that of the current one.
        for (auto &f : filialen.Filialen())
            TBildsaetze::GleicheAb(filialen, *f);
        fFilialModell->Aktualisiere();
        int zeile = fFilialeAblage.FilialId;
        // After a single copy into another branch, that branch is looked up by name and shown. If
        // no row has the name, WaehleZeile turns the negative result into row 0.
        if (wahl.Ziel == TKopierziel::Einzeln && fa.Filiale->Bezeichnung() != aktuell->Bezeichnung())
            zeile = fFilialModell->Finde(fa.Filiale->Bezeichnung());
        WaehleZeile(lbFilialen, zeile);
        // Called explicitly, because selecting the same row again triggers no reload.
        ZeigeSeite();
    }
    LadeThumbnails(0);
    // If the copy was moved out of the shown branch, no thumbnail matches and the first picture
    // stays selected.
    WaehleThumbnailVon(neu);
    ZeigeVorschau();
    AktualisiereAktionen();
}

// Two ways in: files of the earlier version go through ImportVorversion, .ftv documents through
// the editor. Both save into the current branch and report the new name in neu.
void TMainWnd::BildImportieren()
{
    if (!fDienste.Editor || !fDienste.ImportVorversion || !fFilialeAblage.Filiale)
        return;
    const QString vorversion = QStringLiteral("Brennwick Lumadeck Vorversion (*.dat)");
    QString filter;
    const QString datei = QFileDialog::getOpenFileName(
        this, QStringLiteral("Bilddatei importieren"), QString(),
        vorversion + QStringLiteral(";;Brennwick Lumadeck (*.ftv)"), &filter);
    if (datei.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, including an exception that leaves the
    // method.
    struct Cursor { ~Cursor() { QApplication::restoreOverrideCursor(); } } zurueck;
    fFilialeAblage.Bildformat = Einstell->BildFormat();
    QString neu;
    bool gespeichert;
    // The filter the user picked decides, not the file's extension. The comparison works because
    // the same string is also the entry in the dialog's filter list.
    if (filter == vorversion) {
        fFilialeAblage.EditTyp = eetImport;
        gespeichert = fDienste.ImportVorversion(this, datei, fFilialeAblage, neu);
    } else {
        fFilialeAblage.EditTyp = eetImportFTV;
        gespeichert = fDienste.Editor(this, datei, fFilialeAblage, neu);
    }
    if (gespeichert) {
        Einstell->Filialen()->UpdateBilderanzahl(fFilialeAblage.Filiale, 1);
        GleicheAnzahlAb(fFilialeAblage);
        LadeThumbnails(GewaehlteZeile(lbThumbnails));
        WaehleThumbnailVon(neu);
        ZeigeVorschau();
        AktualisiereAktionen();
    }
    // Also runs when nothing was saved. Selecting the unchanged row again does not reload the
    // page.
    fFilialModell->Aktualisiere();
    WaehleZeile(lbFilialen, fFilialeAblage.FilialId);
}

void TMainWnd::VorschauUC3S()
{
    const QString thumb = GewaehlterThumbnail();
    if (thumb.isEmpty() || !fDienste.UC3SAnsicht)
        return;
    fDienste.UC3SAnsicht(this, fPfade.UC3S + Bildsatz(thumb).Bmp, fMausThumb);
}

void TMainWnd::GleicheAnzahlAb(const TFilialeAblage &aFilialeAblage)
{
    // The count is what the folder holds, also when the step above met a failure.
    if (aFilialeAblage.Typ == 0 && aFilialeAblage.Filiale)
        TBildsaetze::GleicheAb(*Einstell->Filialen(), *aFilialeAblage.Filiale);
    else if (aFilialeAblage.Typ == 1 && aFilialeAblage.Ablage)
        TBildsaetze::GleicheAb(*Einstell->Ablagen(), *aFilialeAblage.Ablage);
}

// Uses the plan read together with the folder, so moving through the pictures does not read the
// file each time. The text depends on today's date.
void TMainWnd::ZeigeZeitraum()
{
    const QString thumb = GewaehlterThumbnail();
    if (thumb.isEmpty()) {
        fZeitraumLabel->clear();
        return;
    }
    fZeitraumLabel->setText(
        fZeitplan.Zeitraum(TZeitplan::Satzname(Bildsatz(thumb).FTV)).Gueltigkeit(QDate::currentDate()));
}

void TMainWnd::ZeitraumFestlegen()
{
    const QString thumb = GewaehlterThumbnail();
    if (thumb.isEmpty() || !fDienste.Zeitraum)
        return;
    const QString satz = TZeitplan::Satzname(Bildsatz(thumb).FTV);
    // Read anew: the file may have changed since the folder was shown.
    TZeitplan plan(fPfade.Bilder);
    // An empty result means the dialog was cancelled. A returned range is stored as it is.
    const std::optional<TZeitraum> neu = fDienste.Zeitraum(this, satz, plan.Zeitraum(satz));
    if (!neu)
        return;
    plan.Setze(satz, *neu);
    if (!plan.SpeichereGemeldet(satz))
        return;
    // Taken over only after saving succeeded, so a failed save leaves the list and label as they
    // were. The delegate points to this member, so a repaint is enough.
    fZeitplan = plan;
    lbThumbnails->viewport()->update();
    ZeigeZeitraum();
}

// Works only on the branch page; pictures in an archive are not deleted here. The question has No
// as its default button.
void TMainWnd::BildLoeschen()
{
    const QString thumb = GewaehlterThumbnail();
    if (thumb.isEmpty() || fFilialeAblage.Typ != 0 || !fFilialeAblage.Filiale)
        return;
    if (QMessageBox::question(this, QStringLiteral("Bild löschen"),
                              QStringLiteral("Wollen Sie das gewählte Bild wirklich löschen?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    TBildsaetze::LoescheBildDateien(thumb, *fFilialeAblage.Filiale);
    // The count follows the user's intent; a failed deletion has been reported.
    Einstell->Filialen()->UpdateBilderanzahl(fFilialeAblage.Filiale, -1);
    GleicheAnzahlAb(fFilialeAblage);
    fFilialModell->Aktualisiere();
    WaehleZeile(lbFilialen, fFilialeAblage.FilialId);
    // The row of the deleted picture no longer exists, so the selection starts again at the first
    // one, or the placeholder appears if none is left.
    LadeThumbnails(0);
    AktualisiereAktionen();
}

void TMainWnd::Ablegen()
{
    if (!fDienste.Ablegen)
        return;
    // The selection is cleared while the dialog is open, so the row is noted to bring it back if
    // nothing was filed.
    const int vorher = GewaehlteZeile(lbThumbnails);
    lbThumbnails->setUpdatesEnabled(false);
    lbThumbnails->selectionModel()->clearSelection();
    lbThumbnails->setUpdatesEnabled(true);
    if (fDienste.Ablegen(this, fFilialeAblage)) {
        Einstell->Ablagen()->setGeaendert(true);
        fFilialModell->Aktualisiere();
        WaehleZeile(lbFilialen, fFilialeAblage.FilialId);
        fAblageModell->Aktualisiere();
        WaehleZeile(lbAblagen, 0);
        // The archive held may have moved in the sorted list, been renamed or moved to
        // another folder: the page takes the entry now selected afresh.
        ZeigeSeite();
    } else if (vorher >= 0) {
        // Clearing the selection also disabled the picture actions; selecting the row again brings
        // them back through the handler.
        lbThumbnails->selectionModel()->setCurrentIndex(fThumbModell->index(vorher), QItemSelectionModel::ClearAndSelect);
    }
}

void TMainWnd::Exportieren()
{
    if (fDienste.Exportieren)
        fDienste.Exportieren(this, fFilialeAblage);
}

// The page decides: branches are sent without naming the one on show, whereas an archive is passed
// along with the current record.
void TMainWnd::Senden()
{
    if (fFilialeAblage.Typ == 0) {
        if (fDienste.SendenFilialen)
            fDienste.SendenFilialen(this);
    } else if (fDienste.SendenAblage) {
        fDienste.SendenAblage(this, fFilialeAblage);
    }
}

// If the dialog reports no change, the held pointers are still valid and nothing is refreshed.
// Otherwise the selection starts again at the first branch.
void TMainWnd::Konfigurieren()
{
    if (!fDienste.Konfigurieren || !fDienste.Konfigurieren(this))
        return;
    fFilialModell->Aktualisiere();
    WaehleZeile(lbFilialen, 0);
    // The branch is renewed even while the archive page is shown: the one held may be gone.
    TFilialen *filialen = Einstell->Filialen();
    // -1 and nullptr together stand for "no branch", the same pair that ZeigeSeite sets for an
    // empty list.
    fFilialeAblage.FilialId = filialen->Anzahl() > 0 ? 0 : -1;
    fFilialeAblage.Filiale = filialen->Anzahl() > 0 ? filialen->Filialen().front().get() : nullptr;
    ZeigeSeite();
}

// Settings change only how things look and which actions are offered, so the lists are repainted
// and laid out anew without reading any folder.
void TMainWnd::Einstellungen()
{
    if (!fDienste.Einstellungen || !fDienste.Einstellungen(this))
        return;
    lbFilialen->viewport()->update();
    lbAblagen->viewport()->update();
    SplitterFarben();
    SchalteLauftext();
    ThumbnailLayout();
    AktualisiereAktionen();
}

// Used both for writing the file and for the player's argument, so that the two cannot name
// different files.
QString TMainWnd::DiashowZeitplan() const
{
    return Einstell->TempPfad() + QStringLiteral("Vorschau_") + TZeitplanText::Dateiname;
}

// Without entries in the plan the player gets two arguments, folder and time; with entries a third
// names the copied plan.
QStringList TMainWnd::DiashowArgumente(const TZeitplan &aPlan) const
{
    QStringList r{QStringLiteral("/Pfad=%1").arg(fDiashowPfad), QStringLiteral("/Zeit=%1").arg(Einstell->DiashowZeit())};
    // The preview honours the ranges too; the branch folder itself stays as it is.
    if (!aPlan.Eintraege().empty())
        r << QStringLiteral("/Zeitplan=%1").arg(DiashowZeitplan());
    return r;
}

void TMainWnd::DiashowStarten()
{
    // Read anew from the branch folder, because fZeitplan may belong to the archive on show.
    const TZeitplan plan(fDiashowPfad);
    if (!plan.Eintraege().empty()) {
        try {
            // The file must be complete before the player starts, since it gets only the path. If
            // writing fails, no show is started, as it would run without the ranges.
            plan.SchreibeText(DiashowZeitplan());
        } catch (const TDateiFehler &e) {
            MeldeFehler(QString::fromUtf8(e.what()));
            return;
        }
    }
    // Not watched: a missing player simply does not start.
    QProcess::startDetached(Einstell->Diashow(), DiashowArgumente(plan));
}

void TMainWnd::Hilfe()
{
    // The same topic number as the window's HelpContext property.
    THilfe::Zeige(200, this);
}

void TMainWnd::Ueber()
{
    TAboutDlg::Ausfuehren(this);
}
