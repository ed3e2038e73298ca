/*
 * Builds and runs the slide editor window: a canvas view, a list of the elements and an inspector
 * with number fields, all showing the one fGraph that fBefehle supplies. Actions call fBefehle or
 * a dialog, and signals bring the result back to AuswahlGeaendert, which refreshes list, inspector
 * and actions. The flags fInListeClick, fInspektorSetzt and fAuswahlOffen keep these parts from
 * answering their own changes. A caller sets the Filiale or Ablage first, then calls setDatei or
 * setImportListe, and runs the window only if HatBild is true.
 */
#include "editorwnd.h"

#include "ablagen.h"
#include "anwendungstitel.h"
#include "boundsfeld.h"
#include "editeinstelldlg.h"
#include "elementliste.h"
#include "fenstertools.h"
#include "filialen.h"
#include "firma.h"
#include "framebounds.h"
#include "framezoom.h"
#include "graphview.h"
#include "graphwerkzeuge.h"
#include "graphzeichnen.h"
#include "info.h"
#include "meldung.h"
#include "programmpfad.h"
#include "speichern.h"
#include "splitter.h"
#include "undoverlauf.h"
#include "virtualstringtree.h"
#include "wartecursor.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
// The program's shared info window behind the save pipeline's hook.
class TInfoFenster : public TInfoAnzeige {
public:
    void Zeige(const QString &aCaption, const QString &aText) override { TInfo::Init(aCaption, aText); }
    void Aktualisiere(const QString &aText) override { TInfo::UpdateText(aText); }
    void Schliesse() override { TInfo::Free(); }
};

// The hint is used twice: as the tooltip, and as the status tip that event() writes into the first
// status panel.
QAction *Aktion(QObject *aEltern, const QString &aCaption, const QString &aHint)
{
    auto *a = new QAction(aCaption, aEltern);
    a->setStatusTip(aHint);
    a->setToolTip(aHint);
    return a;
}

// The settings a window without a program run uses (tests, tools).
TEditorEinstell &StandardEinstell()
{
    // One instance lives for the whole process, so settings changed in one such window are still
    // there in the next.
    static TEditorEinstell e;
    return e;
}
} // namespace

// ---------------------------------------------------------------------------
// Creation

TEditorWnd::TEditorWnd(QWidget *aEltern, const TEditorDialoge &aDialoge)
    : QDialog(aEltern), fBefehle(EditorEinstell()), fGraph(fBefehle.Graph()), fDialoge(aDialoge)
{
    setWindowTitle(Anwendungstitel() + QStringLiteral(": Bilddatei bearbeiten"));
    setProperty("HelpContext", 300);
    setMinimumSize(850, 520);
    resize(1036, 582);
    setSizeGripEnabled(true);

    fInfoStandard = std::make_unique<TInfoFenster>();
    fInfo = fInfoStandard.get();

    // The question on closing and the confirmation of a deletion both go through this function, so
    // replacing it covers both. Closing the box without a choice gives Cancel.
    Frage = [this](QMessageBox::Icon aIcon, const QString &aText) {
        QMessageBox box(aIcon, Anwendungstitel(), aText,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        return QMessageBox::StandardButton(box.exec());
    };
    BildDateiWahl = [](QWidget *aEltern) {
        return QFileDialog::getOpenFileName(aEltern, QStringLiteral("Bild laden"), QString(),
                                            QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif)"));
    };

    // Cancel and No are the same here: anything but Yes refuses the deletion.
    fBefehle.LoeschenBestaetigen = [this](const QString &aFrage) {
        return Frage(QMessageBox::Question, aFrage) == QMessageBox::Yes;
    };

    // The order is fixed: the menus take up the actions, and the toolbar needs the actions as well
    // as pmEinfuegen and pmTools.
    ErzeugeAktionen();
    ErzeugeMenues();
    ErzeugeOberflaeche();

    const TEditorEinstell &e = EditorEinstell();
    if (Einstell)
        TFensterTools::Fenstergroesse(this, e.Size(), false);
    fGraph.setGridSize(e.RasterSize());
    fGraph.setSnapToGrid(e.Raster());
    fGraph.setShowGrid(e.RasterAnzeigen());
    fZoom->setMinZoom(20);
    fZoom->setMaxZoom(200);
    // A stored zoom outside the range is pulled to the nearest limit, so 350 opens as 200. The
    // canvas then takes the control's value, and both start alike.
    fZoom->setZoom(qBound(20, e.Zoom(), 200));
    fGraph.setZoom(fZoom->Zoom());
    // The setting holds the width of the side pane; the canvas gets the rest, but at least 100.
    // With a window of 1036 and a setting of 260 the sizes are 776 and 260.
    fSplitter->setSizes({qMax(100, width() - e.Splitter()), e.Splitter()});

    // These signals can come in bursts and in the middle of a change, so they only request a
    // refresh, which runs later from the event loop.
    connect(&fGraph, &TSimpleGraph::ObjectSelect, this, &TEditorWnd::AuswahlVormerken);
    connect(&fGraph, &TSimpleGraph::ObjectRemove, this, &TEditorWnd::AuswahlVormerken);
    connect(&fGraph, &TSimpleGraph::GraphChange, this, &TEditorWnd::AuswahlVormerken);
    connect(&fGraph, &TSimpleGraph::MouseMove, this, [this](const QPoint &aPos) {
        fStatus[3]->setText(QStringLiteral("(%1, %2)").arg(aPos.x()).arg(aPos.y()));
    });
    // A double-click opens the dialog only when the clicked element is the whole selection; within
    // a group it does nothing.
    connect(&fGraph, &TSimpleGraph::ObjectDblClick, this, MitFehlergrenze([this](TGraphObject *aObjekt) {
        if (fGraph.SelectedObjects() == QList<TGraphObject *>{aObjekt})
            Bearbeiten(aObjekt);
    }));
    // While several elements are dragged, AuswahlGeaendert leaves the list's selection alone. The
    // flag must be cleared before the call at the end of the drag, which then catches up.
    connect(&fGraph, &TSimpleGraph::ObjectBeginDrag, this, [this] { fDragging = true; });
    connect(&fGraph, &TSimpleGraph::ObjectEndDrag, this, [this] {
        fDragging = false;
        AuswahlGeaendert();
    });
    connect(fView, &TGraphView::Bearbeitet, this, MitFehlergrenze(this, &TEditorWnd::Schritt));
    connect(fView, &TGraphView::Kontextmenue, this, &TEditorWnd::ZeigePopup);
    connect(&fBefehle, &TEditorBefehle::Ausgefuehrt, this, &TEditorWnd::ZeigeBefehl);
    connect(&Verlauf(), &TUndoVerlauf::Geaendert, this, &TEditorWnd::AktualisiereAktionen);
    // Other programs can change the clipboard too, and the actions have to follow without any
    // input in this window.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TEditorWnd::AktualisiereAktionen);
    fBounds->ClearGroesse();
    AktualisiereAktionen();
}

TEditorWnd::~TEditorWnd()
{
    // Application-wide signals must not reach a window whose members are going.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    fBounds->disconnect(this);
    fZoom->disconnect(this);
    fGraph.disconnect(this);
    fBefehle.disconnect(this);
    Verlauf().disconnect(this);
    fView->disconnect(this);
    // Zoom, geometry and grid are read from the live objects, so this must happen while view,
    // splitter and canvas still exist.
    if (Einstell) {
        TEditorEinstell &e = EditorEinstell();
        e.setZoom(fGraph.Zoom());
        e.setSize(geometry());
        e.setRasterSize(fGraph.GridSize());
        e.setRaster(fGraph.SnapToGrid());
        // Index 1 is the side pane, the same width the constructor reads back. If there is no
        // second size, the old setting stays.
        e.setSplitter(fSplitter->sizes().value(1, e.Splitter()));
    }
    // The view goes before the canvas it shows.
    delete fView;
    fView = nullptr;
}

TEditorEinstell &TEditorWnd::EditorEinstell() const
{
    // The result is a reference that callers write through: the destructor and Einstellungen
    // change the program's own settings this way, or the shared fallback when there are none.
    return Einstell && Einstell->Editor() ? *Einstell->Editor() : StandardEinstell();
}

// Creates the actions once; menus, toolbar and shortcuts share them, so enabling or hiding one
// takes effect everywhere. Handlers that run commands are wrapped in MitFehlergrenze, because Qt
// does not support exceptions that leave a slot.
void TEditorWnd::ErzeugeAktionen()
{
    acClose = Aktion(this, QStringLiteral("Schließen"), QStringLiteral("Editor schließen"));
    acHintergrundBild = Aktion(this, QStringLiteral("Hintergrundbild..."), QStringLiteral("Hintergrundbild hinzufügen"));
    acText = Aktion(this, QStringLiteral("Textfeld"), QStringLiteral("Text hinzufügen"));
    acBildBibliothek = Aktion(this, QStringLiteral("aus Bibliothek..."), QStringLiteral("Bild aus Bibliothel hinzufügen"));
    acBildDatei = Aktion(this, QStringLiteral("aus Datei...."), QStringLiteral("Bild aus externer Quelle laden"));
    acLogo = Aktion(this, QStringLiteral("Logo"), QStringLiteral("Firmenlogo hinzufügen"));
    acFirma = Aktion(this, QStringLiteral("Name"), QStringLiteral("Firmentext hinzufügen"));
    acAdresszeile = Aktion(this, QStringLiteral("Adresse"), QStringLiteral("Firmenadresse einfügen"));
    acLinie = Aktion(this, QStringLiteral("Pfeil"), QStringLiteral("Pfeil einfügen"));
    acSave = Aktion(this, QStringLiteral("Speichern"), QStringLiteral("Bild speichern"));
    acDrucken = Aktion(this, QStringLiteral("Drucken..."), QStringLiteral("Bild drucken"));
    acBearbeiten = Aktion(this, QStringLiteral("Bearbeiten..."), QStringLiteral("gewählten Eintrag bearbeiten"));
    acLoeschen = Aktion(this, QStringLiteral("Löschen"), QStringLiteral("Element löschen"));
    acLoeschen->setShortcut(QKeySequence::Delete);
    acCopy2Clipbrd = Aktion(this, QStringLiteral("Kopieren"), QStringLiteral("gewähltes Element in die Zwischenablage kopieren"));
    acCopy2Clipbrd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    acCut = Aktion(this, QStringLiteral("Ausschneiden"), QStringLiteral("gewähltes Element ausschneiden"));
    acPasteFromClipbrd = Aktion(this, QStringLiteral("Einfügen"), QStringLiteral("Objekt aus der Zwischenablage einfügen"));
    acPasteFromClipbrd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    acNachVorne = Aktion(this, QStringLiteral("nach vorne bringen"), QStringLiteral("gewähltes Element nach vorne bringen"));
    acNachHinten = Aktion(this, QStringLiteral("nach hinten setzen"), QStringLiteral("gewähltes Element nach hinten setzen"));
    acFixieren = Aktion(this, QStringLiteral("Fixieren"), QStringLiteral("Element fixieren"));
    acFixieren->setCheckable(true);
    acHideHintergrund = Aktion(this, QStringLiteral("Hintergrund ausblenden"), QStringLiteral("Hintergrund ausblenden"));
    acShowHintergrund = Aktion(this, QStringLiteral("Hintergrund anzeigen"), QStringLiteral("Hintergrund anzeigen"));
    acToBibliothek = Aktion(this, QStringLiteral("Bild als Hintergrund..."), QStringLiteral("Bild als Hintergrund in die Bibliothek aufnehmen"));
    acEditorEinstell = Aktion(this, QStringLiteral("Einstellungen..."), QStringLiteral("Einstellungen des Editors bearbeiten"));
    acBildbearbeitung = Aktion(this, QStringLiteral("Bildbearbeitung..."), QStringLiteral("externes Bildbearbeitungsprogramm starten"));
    acUndo = Aktion(this, QStringLiteral("Rückgängig"), QStringLiteral("letzte Änderung zurücknehmen"));
    acUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    acRedo = Aktion(this, QStringLiteral("Wiederholen"), QStringLiteral("zurückgenommene Änderung wiederholen"));
    acRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Shortcuts work wherever the focus is in the window.
    addActions({acLoeschen, acCopy2Clipbrd, acPasteFromClipbrd, acUndo, acRedo});

    // close() leads to closeEvent, so this way out also asks about unsaved changes.
    connect(acClose, &QAction::triggered, this, &QDialog::close);
    connect(acHintergrundBild, &QAction::triggered, this, MitFehlergrenze(this, &TEditorWnd::HintergrundWaehlen));
    connect(acText, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::NeuesTextfeld));
    connect(acBildBibliothek, &QAction::triggered, this, MitFehlergrenze([this] {
        // Calling an empty std::function throws, so the handler tests it even though
        // AktualisiereAktionen disables the action in that case.
        if (!fDialoge.BildAusBibliothek)
            return;
        const QString datei = fDialoge.BildAusBibliothek(this);
        if (!datei.isEmpty())
            fBefehle.NeuesBild(datei);
    }));
    connect(acBildDatei, &QAction::triggered, this, MitFehlergrenze([this] {
        const QString datei = BildDateiWahl ? BildDateiWahl(this) : QString();
        if (!datei.isEmpty())
            fBefehle.NeuesBild(datei);
    }));
    connect(acLogo, &QAction::triggered, this, MitFehlergrenze([this] {
        // The company is looked up at the click, not when the action is made, so the handler works
        // with the one that is current then.
        if (Einstell && Einstell->Firma())
            fBefehle.Firmenlogo(*Einstell->Firma());
    }));
    connect(acFirma, &QAction::triggered, this, MitFehlergrenze([this] {
        if (Einstell && Einstell->Firma())
            fBefehle.FirmenText(*Einstell->Firma(), false);
    }));
    connect(acAdresszeile, &QAction::triggered, this, MitFehlergrenze([this] {
        if (Einstell && Einstell->Firma())
            fBefehle.FirmenText(*Einstell->Firma(), true);
    }));
    connect(acLinie, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::NeuerPfeil));
    connect(acSave, &QAction::triggered, this, MitFehlergrenze(this, &TEditorWnd::Speichern));
    connect(acDrucken, &QAction::triggered, this, MitFehlergrenze([this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dlg(&printer, this);
        if (dlg.exec() == QDialog::Accepted)
            Drucke(printer);
    }));
    connect(acBearbeiten, &QAction::triggered, this, MitFehlergrenze([this] {
        if (TGraphObject *o = Selected())
            Bearbeiten(o);
    }));
    connect(acLoeschen, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::Loeschen));
    connect(acCopy2Clipbrd, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::Kopieren));
    connect(acCut, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::Ausschneiden));
    connect(acPasteFromClipbrd, &QAction::triggered, this,
            MitFehlergrenze([this] { fBefehle.Einfuegen(); }));
    connect(acNachVorne, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::NachVorne));
    connect(acNachHinten, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::NachHinten));
    connect(acFixieren, &QAction::triggered, this, MitFehlergrenze(&fBefehle, &TEditorBefehle::Fixieren));
    connect(acHideHintergrund, &QAction::triggered, this, MitFehlergrenze([this] { fBefehle.HintergrundZeigen(false); }));
    connect(acShowHintergrund, &QAction::triggered, this, MitFehlergrenze([this] { fBefehle.HintergrundZeigen(true); }));
    connect(acToBibliothek, &QAction::triggered, this, MitFehlergrenze([this] {
        if (!fDialoge.Hintergrund2Bibliothek || !Einstell)
            return;
        // The pipeline gets a copy of the state. fBildChanged is not read back from it, so
        // exporting a background does not alter what BildChanged reports to the caller.
        TEditorZustand zustand{fBildChanged, acSave->isEnabled()};
        TSpeicherPipeline pipeline(fGraph);
        pipeline.ExportiereHintergrund(fDialoge.Hintergrund2Bibliothek(this), Einstell->FirmaBibliotheksPfadFull(), zustand);
        AktualisiereAktionen();
    }));
    connect(acEditorEinstell, &QAction::triggered, this, MitFehlergrenze(this, &TEditorWnd::Einstellungen));
    connect(acUndo, &QAction::triggered, this, MitFehlergrenze(this, &TEditorWnd::Rueckgaengig));
    connect(acRedo, &QAction::triggered, this, MitFehlergrenze(this, &TEditorWnd::Wiederholen));

    // The external picture editor is offered only when it is there.
    const QString programm = Einstell ? Einstell->Bildbearbeitung() : QString();
    if (!programm.isEmpty() && QFileInfo(programm).isFile()) {
        const QString text = QStringLiteral("\"%1\" starten...").arg(QFileInfo(programm).fileName());
        acBildbearbeitung->setText(text);
        acBildbearbeitung->setToolTip(text);
        acBildbearbeitung->setStatusTip(text);
        acBildbearbeitung->setIcon(QApplication::windowIcon());
        // The path is captured by value because the local variable is gone by the time of the
        // click. The program is started detached and goes on running after the editor closes.
        connect(acBildbearbeitung, &QAction::triggered, this, [programm] { QProcess::startDetached(programm, {}); });
    } else {
        // ErzeugeMenues reads this visibility for the separator in pmTools, so it has to be
        // decided before the menus are built.
        acBildbearbeitung->setVisible(false);
    }
}

void TEditorWnd::ErzeugeMenues()
{
    // Fills one insert menu; the three callers differ only in whether they want the Hintergrund
    // submenu, which just the canvas menu gets.
    auto einfuegenMenue = [this](QMenu *aMenue, bool aMitHintergrund) {
        if (aMitHintergrund) {
            QMenu *h = aMenue->addMenu(QStringLiteral("Hintergrund"));
            QAction *einfarbig = h->addAction(QStringLiteral("Einfarbig..."));
            // Not through acHintergrundBild: that one is off while the slide has a background.
            connect(einfarbig, &QAction::triggered, acHintergrundBild, MitFehlergrenze([this] { HintergrundWaehlen(); }));
            h->addAction(acHintergrundBild);
            // This is decided once, when the menu is built. The submenu's own action is not
            // touched by AktualisiereAktionen.
            h->menuAction()->setEnabled(bool(fDialoge.HintergrundAusBibliothek));
        }
        aMenue->addAction(acText);
        QMenu *bild = aMenue->addMenu(QStringLiteral("Bild"));
        bild->addActions({acBildBibliothek, acBildDatei});
        QMenu *firma = aMenue->addMenu(QStringLiteral("Firma"));
        firma->addActions({acLogo, acFirma, acAdresszeile});
        aMenue->addAction(acLinie);
    };
    pmCanvas = new QMenu(this);
    einfuegenMenue(pmCanvas->addMenu(QStringLiteral("Einfügen")), true);
    pmCanvas->addActions({acShowHintergrund, acHideHintergrund});
    pmCanvas->addSeparator();
    pmCanvas->addActions({acPasteFromClipbrd, acCopy2Clipbrd, acCut});
    pmCanvas->addSeparator();
    pmCanvas->addActions({acUndo, acRedo});
    pmCanvas->addSeparator();
    pmCanvas->addAction(acSave);
    pmCanvas->addSeparator();
    pmCanvas->addAction(acClose);

    pmElement = new QMenu(this);
    einfuegenMenue(pmElement->addMenu(QStringLiteral("Einfügen")), false);
    pmElement->addActions({acBearbeiten, acHideHintergrund, acShowHintergrund, acFixieren});
    pmElement->addSeparator();
    pmElement->addActions({acPasteFromClipbrd, acCopy2Clipbrd, acCut});
    pmElement->addSeparator();
    pmElement->addActions({acNachVorne, acNachHinten});
    pmElement->addSeparator();
    pmElement->addActions({acUndo, acRedo});
    pmElement->addSeparator();
    pmElement->addAction(acLoeschen);

    pmEinfuegen = new QMenu(this);
    einfuegenMenue(pmEinfuegen, false);
    pmEinfuegen->addSeparator();
    // This entry has a caption of its own and is therefore a separate action. It forwards its
    // click to acPasteFromClipbrd and copies that action's enabled state; both start enabled, so
    // following the changes is enough to keep them equal.
    QAction *ausZwischenablage = pmEinfuegen->addAction(QStringLiteral("aus Zwischenablage"));
    connect(ausZwischenablage, &QAction::triggered, acPasteFromClipbrd, &QAction::trigger);
    connect(acPasteFromClipbrd, &QAction::enabledChanged, ausZwischenablage, &QAction::setEnabled);

    pmTools = new QMenu(this);
    pmTools->addAction(acEditorEinstell);
    pmTools->addSeparator();
    pmTools->addAction(acToBibliothek);
    QAction *trenner = pmTools->addSeparator();
    // Without the external program its entry is hidden, and the separator would otherwise stand at
    // the end of the menu.
    trenner->setVisible(acBildbearbeitung->isVisible());
    pmTools->addAction(acBildbearbeitung);
}

void TEditorWnd::ErzeugeOberflaeche()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *btnEinfuegen = new QToolButton(leiste);
    btnEinfuegen->setText(QStringLiteral("Einfügen"));
    btnEinfuegen->setToolTip(QStringLiteral("neues Element hinzufügen"));
    btnEinfuegen->setStatusTip(QStringLiteral("neues Element hinzufügen"));
    btnEinfuegen->setMenu(pmEinfuegen);
    // The whole button opens the menu here. The Tools button further down is split: its face opens
    // the settings directly and its arrow the menu.
    btnEinfuegen->setPopupMode(QToolButton::InstantPopup);
    leiste->addWidget(btnEinfuegen);
    leiste->addActions({acBearbeiten, acLoeschen, acUndo, acRedo, acDrucken});
    btnTools = new QToolButton(leiste);
    btnTools->setText(QStringLiteral("Tools"));
    btnTools->setMenu(pmTools);
    btnTools->setPopupMode(QToolButton::MenuButtonPopup);
    connect(btnTools, &QToolButton::clicked, this, MitFehlergrenze(this, &TEditorWnd::Einstellungen));
    leiste->addWidget(btnTools);
    leiste->addActions({acSave, acClose});
    layout->addWidget(leiste);

    fSplitter = new TSplitter(Qt::Horizontal, this);
    if (Einstell)
        fSplitter->setFarbe(Einstell->ClrSplitter());
    fView = new TGraphView(fGraph, fBefehle.Grenzen(), fSplitter);
    // Drag events reach the viewport and not the view around it, so drops are enabled there and
    // handled in this window's eventFilter.
    fView->viewport()->setAcceptDrops(true);
    fView->viewport()->installEventFilter(this);
    fSplitter->addWidget(fView);

    auto *seite = new QWidget(fSplitter);
    auto *sl = new QVBoxLayout(seite);
    sl->setContentsMargins(4, 4, 4, 4);
    lblKopf = new QLabel(seite);
    QFont fett = lblKopf->font();
    fett.setBold(true);
    lblKopf->setFont(fett);
    sl->addWidget(lblKopf);
    lblArt = new QLabel(seite);
    sl->addWidget(lblArt);
    fBounds = new TFrameBounds(seite);
    fBounds->setMinBreitHoch(QPoint(TCanvasGrenzen::MinGroesse, TCanvasGrenzen::MinGroesse));
    sl->addWidget(fBounds);
    // While a position field has the focus, the Del key belongs to it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *aNeu) {
        fBefehle.setLoeschenGesperrt(aNeu && fBounds->isAncestorOf(aNeu));
    });
    lblFontname = new QLabel(seite);
    lblFontgroesse = new QLabel(seite);
    lblFontstil = new QLabel(seite);
    sl->addWidget(lblFontname);
    sl->addWidget(lblFontgroesse);
    sl->addWidget(lblFontstil);
    fListe = new TElementListe(fGraph, this);
    vtElemente = new TVirtualStringTree(seite);
    vtElemente->setModel(fListe);
    vtElemente->setRootIsDecorated(false);
    vtElemente->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtElemente->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The rows must stay in canvas order: AuswahlGeaendert uses an element's index in fGraph as
    // its row number, and a sorted list would mark the wrong rows.
    vtElemente->setUseDefaultSort(false);
    vtElemente->setSortingEnabled(false);
    vtElemente->setContextMenuPolicy(Qt::CustomContextMenu);
    if (Einstell) {
        vtElemente->setAltColor(Einstell->AltClrListen());
        vtElemente->setUseAltClr(true);
    }
    vtElemente->header()->setStretchLastSection(true);
    vtElemente->setColumnWidth(0, 40);
    vtElemente->setColumnWidth(1, 60);
    sl->addWidget(vtElemente, 1);
    fSplitter->addWidget(seite);
    fSplitter->setStretchFactor(0, 1);
    layout->addWidget(fSplitter, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Panel 0 shows the hint of the action under the mouse, 1 the mode, 2 holds the zoom control
    // and 3 the mouse position on the canvas.
    for (int i = 0; i < 4; ++i) {
        fStatus[i] = new QLabel(status);
        fStatus[i]->setFrameShape(QFrame::Panel);
        fStatus[i]->setFrameShadow(QFrame::Sunken);
    }
    fStatus[1]->setFixedWidth(80);
    fStatus[2]->setFixedWidth(220);
    fStatus[3]->setFixedWidth(90);
    fZoom = new TFrameZoom(fStatus[2]);
    fZoom->setGeometry(1, 1, 218, 18);
    fStatus[2]->setFixedHeight(20);
    status->addWidget(fStatus[0], 1);
    status->addPermanentWidget(fStatus[1]);
    status->addPermanentWidget(fStatus[2]);
    status->addPermanentWidget(fStatus[3]);
    layout->addWidget(status);

    connect(fZoom, &TFrameZoom::OnZoomChanged, this, [this](int aZoom) { fGraph.setZoom(aZoom); });
    connect(fBounds, &TFrameBounds::OnValueChange, this,
            [this](TChangeTyp aTyp, int aWert) { BoundsGeaendert(int(aTyp), aWert); });
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the old one would stay silent.
    connect(vtElemente->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TEditorWnd::ListeGeklickt);
    connect(vtElemente, &QTreeView::doubleClicked, this, MitFehlergrenze([this](const QModelIndex &aIndex) {
        if (TGraphObject *o = fListe->Objekt(aIndex.row()))
            Bearbeiten(o);
    }));
    connect(vtElemente, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &aPos) { pmElement->popup(vtElemente->viewport()->mapToGlobal(aPos)); });
}

// An index outside the four panels is clamped, so -1 reads the first panel and 7 the last.
QString TEditorWnd::Statustext(int aPanel) const { return fStatus[qBound(0, aPanel, 3)]->text(); }

void TEditorWnd::SetzeModus(const QString &aText) { fStatus[1]->setText(aText); }

QString TEditorWnd::Bildordner() const
{
    // A Typ of 1 without an Ablage falls through to the Filiale. With neither of them the
    // exception passes through setDatei and setImportListe to their caller, as they do not catch
    // it.
    if (fFilialeAblage.Typ == 1 && fFilialeAblage.Ablage)
        return MitTrenner(fFilialeAblage.Ablage->Pfad());
    if (fFilialeAblage.Filiale)
        return fFilialeAblage.Filiale->Bilderpfad();
    throw TDateiFehler("Für das Bild ist weder eine Filiale noch eine Ablage angegeben.");
}

// ---------------------------------------------------------------------------
// Opening

void TEditorWnd::setDatei(const QString &aDatei)
{
    // EditTyp chooses the path, so the target must be set before this call. An existing file is
    // loaded and keeps its name, or gets a new one for eetCopy and eetImportFTV so that the source
    // is not overwritten. An empty or vanished file leads to a new slide. For eetImport nothing is
    // loaded here; setImportListe does that.
    const TEditorEditTyp e = fFilialeAblage.EditTyp;
    fDatei = aDatei;
    TWarteCursor cursor;
    // Stays true only for a file edited under its own name. Copies and new slides have not been
    // saved under their new name yet, so the history is told that they are changed.
    bool unveraendert = true;
    if (!aDatei.isEmpty() && QFileInfo(aDatei).isFile() && e != eetImport) {
        fGraph.LoadFromFile(aDatei);
        // The background gets exactly this option, whatever the loaded file says about it.
        if (TGraphObject *h = fBefehle.Hintergrund())
            static_cast<TGraphNode *>(h)->setNodeOptions({gnoShowBackground});
        if (e == eetCopy || e == eetImportFTV) {
            fDatei = TEditorTools::MakeDateiName(Bildordner());
            unveraendert = false;
            SetzeModus(e == eetImportFTV ? QStringLiteral("Importieren") : QStringLiteral("Kopieren"));
        } else {
            SetzeModus(QStringLiteral("Bearbeiten"));
        }
        fHatBild = true;
    } else if (e != eetImport) {
        // A new slide, or one whose file has gone: the new-image dialog asks for a background.
        fNeuBildXfer = TBildNeuXfer();
        // A cancelled dialog leaves fHatBild false. No name is made then, the setup at the end is
        // skipped, and BildBearbeiten returns without showing the window.
        if (fDialoge.BildNeu)
            fHatBild = fDialoge.BildNeu(this, fNeuBildXfer);
        else
            fHatBild = true; // without the dialog: a white single-colour background
        if (fHatBild) {
            fDatei = TEditorTools::MakeDateiName(Bildordner());
            // NeuerHintergrund takes both kinds as one string: the path of the picture, or the
            // colour in the text form of ColorToString.
            fBefehle.NeuerHintergrund(fNeuBildXfer.HatBild ? fNeuBildXfer.Hintergrundbild
                                                  : ColorToString(fNeuBildXfer.Hintergrundfarbe));
            unveraendert = false;
            SetzeModus(QStringLiteral("Neu"));
        }
    }
    if (fHatBild) {
        // The format comes before Oeffnen, which passes the resulting limits on to the number
        // fields. The history is reset last, so that loading and the first background do not
        // become steps the user could undo.
        fBefehle.Grenzen().setBildformat(fFilialeAblage.Bildformat);
        Oeffnen();
        Verlauf().Zuruecksetzen(unveraendert);
        AktualisiereAktionen();
    }
}

void TEditorWnd::setImportListe(const TImportListe &aListe)
{
    // Cleared first, so that HatBild stays false when the import throws.
    fHatBild = false;
    TWarteCursor cursor;
    const TImportErgebnis e = ImportListe(fGraph, aListe, Bildordner());
    fDatei = e.Dokumentname;
    SetzeModus(QStringLiteral("Importieren"));
    fHatBild = e.HatBild;
    if (fHatBild) {
        Oeffnen();
        // An imported slide exists only on the canvas so far, so it starts as changed.
        Verlauf().Zuruecksetzen(false);
        AktualisiereAktionen();
    }
}

void TEditorWnd::Oeffnen()
{
    if (fFilialeAblage.Typ == 1 && fFilialeAblage.Ablage)
        lblKopf->setText(QStringLiteral("Ablage: ") + fFilialeAblage.Ablage->Name());
    else if (fFilialeAblage.Filiale)
        lblKopf->setText(QStringLiteral("Filiale: ") + fFilialeAblage.Filiale->Bezeichnung());
    // The largest right and bottom values depend on the picture format, so the fields can only be
    // limited once that is known.
    fBounds->setGrenzen(fBefehle.Grenzen().MaxRechts(), fBefehle.Grenzen().MaxUnten());
    fView->AktualisiereBereich();
    fListe->Neuaufbau();
}

// ---------------------------------------------------------------------------
// Commands that need the window
void TEditorWnd::HintergrundWaehlen()
{
    if (!fDialoge.HintergrundAusBibliothek)
        return;
    // Both entries of the Hintergrund submenu end here; an empty answer leaves the slide as it is.
    const QString datei = fDialoge.HintergrundAusBibliothek(this);
    if (!datei.isEmpty())
        fBefehle.NeuerHintergrund(datei);
}

void TEditorWnd::Bearbeiten(TGraphObject *aObjekt)
{
    // Dialog() opens nothing yet. It returns a callable, possibly an empty one, which is handed to
    // fBefehle together with the element.
    if (aObjekt)
        fBefehle.Bearbeite(aObjekt, Dialog(aObjekt));
}

// Returns a call that opens the dialog for the element's class, or an empty function when there is
// none. AktualisiereAktionen uses the same answer to enable acBearbeiten. The call holds a bare
// pointer to the element, so it must not be kept beyond the element's life.
std::function<bool()> TEditorWnd::Dialog(TGraphObject *aObjekt)
{
    // Each dialog gets only an element of its own class; anything else (a plain base
    // element from a crafted file or the clipboard) has no dialog.
    if (auto *l = dynamic_cast<TBrennwickLink *>(aObjekt); l && fDialoge.Linie)
        return [this, l] { return fDialoge.Linie(this, l); };
    // This branch returns even without a dialog, so a background does not fall through to the
    // picture and text tests below.
    if (auto *h = dynamic_cast<THintergrundBild *>(aObjekt))
        return fDialoge.Hintergrund ? std::function<bool()>([this, h] { return fDialoge.Hintergrund(this, h); }) : nullptr;
    if (auto *b = dynamic_cast<TBildNode *>(aObjekt); b && fDialoge.Bild)
        return [this, b] { return fDialoge.Bild(this, b); };
    if (auto *t = dynamic_cast<TTextNode *>(aObjekt); t && fDialoge.Text)
        return [this, t] { return fDialoge.Text(this, t); };
    return nullptr;
}

// ---------------------------------------------------------------------------
// History

void TEditorWnd::Schritt()
{
    // Changes made by hand on the view do not run through a command, so the step is recorded here
    // before it is shown.
    fBefehle.Merke();
    AuswahlGeaendert();
}

void TEditorWnd::ZeigeBefehl()
{
    // Rebuilt without a test, because AuswahlGeaendert notices only a changed number of elements.
    // Bringing one to the front keeps the number but changes the order of the rows.
    fListe->Neuaufbau();
    AuswahlGeaendert();
}

void TEditorWnd::Rueckgaengig()
{
    // A drag still in progress has to end before the history changes the elements it is working
    // on.
    fView->AbbrechenZiehen();
    Verlauf().Rueckgaengig();
    // The list is rebuilt before the selection is shown, as the rows to be marked must match the
    // restored elements.
    fListe->Neuaufbau();
    fView->AktualisiereBereich();
    AuswahlGeaendert();
}

void TEditorWnd::Wiederholen()
{
    // The order is the same as in Rueckgaengig, and for the same reasons.
    fView->AbbrechenZiehen();
    Verlauf().Wiederholen();
    fListe->Neuaufbau();
    fView->AktualisiereBereich();
    AuswahlGeaendert();
}

// ---------------------------------------------------------------------------
// Selection, inspector and actions

void TEditorWnd::AuswahlVormerken()
{
    // Merges a burst of signals into one refresh: if ten elements are selected at once, the first
    // signal starts the timer and the other nine return here. The timer of 0 ms fires when control
    // is back in the event loop, so the running change is finished by then.
    if (fAuswahlOffen)
        return;
    fAuswahlOffen = true;
    QTimer::singleShot(0, this, &TEditorWnd::AuswahlGeaendert);
}

void TEditorWnd::AuswahlGeaendert()
{
    // Cleared at the start, so that a signal raised during this refresh can request another one.
    // The method is also called directly when the result must be visible at once; a timer already
    // running then just repeats the work.
    fAuswahlOffen = false;
    // The number of rows serves as a quick test for added or removed elements; the row numbers
    // used below rely on it.
    if (fListe->rowCount() != fGraph.ObjectCount())
        fListe->Neuaufbau();
    const QList<TGraphObject *> auswahl = fGraph.SelectedObjects();
    fMultiselect = auswahl.size() > 1;
    // The list is left alone in two cases: when the selection came from the list itself, and while
    // several elements are being dragged.
    if (!fInListeClick && !(fDragging && fMultiselect)) {
        QItemSelection zeilen;
        for (TGraphObject *o : auswahl) {
            // Row and canvas index are the same number, so the element at index 3 marks columns 0
            // to 2 of row 3.
            const int i = fGraph.IndexOf(o);
            zeilen.select(fListe->index(i, 0), fListe->index(i, 2));
        }
        // The flag makes ListeGeklickt ignore the change made here; otherwise it would clear the
        // canvas selection and set it again.
        fInListeClick = true;
        vtElemente->selectionModel()->select(zeilen, QItemSelectionModel::ClearAndSelect);
        fInListeClick = false;
    }
    ZeigeInspektor();
    AktualisiereAktionen();
    vtElemente->viewport()->update();
}

void TEditorWnd::SetzeRasterSchritte()
{
    // The rectangle merely carries four step widths in the order of the fields. With a grid of 10
    // an arrow gets 10, 5, 10, 5, so both horizontal values follow the grid, while a node gets 10,
    // 10, 5, 5 for position and size. Without a single selected element the node steps apply.
    const int g = fGraph.GridSize();
    if (Selected() && Selected()->IsLink())
        fBounds->setIncrement(QRect(g, 5, g, 5));
    else
        fBounds->setIncrement(QRect(g, g, 5, 5));
}

void TEditorWnd::ZeigeInspektor()
{
    // Filling the fields can raise OnValueChange just as typing does. While this flag is set
    // BoundsGeaendert ignores it, so the flag must be reset on every way out, the early return
    // included.
    fInspektorSetzt = true;
    TGraphObject *o = Selected();
    static const QString arten[4] = {QStringLiteral("Hintergrund"), QStringLiteral("Text"), QStringLiteral("Bild"),
                                     QStringLiteral("Pfeil")};
    lblFontname->clear();
    lblFontgroesse->clear();
    lblFontstil->clear();
    lblArt->clear();
    // A value typed into the fields goes to every selected element.
    TGraphObject *feld = fBefehle.Feldelement();
    // Without an element to edit, the fields are emptied and locked, so no old numbers stay
    // visible.
    if (!feld) {
        fBounds->ClearGroesse();
        fBounds->setEnabled(false);
        fInspektorSetzt = false;
        return;
    }
    // With several elements selected o can be null although feld is set. The kind and the font
    // then stay blank while the position fields still work.
    const int art = o ? TElementListe::Art(o) : TElementListe::KeineArt;
    if (art != TElementListe::KeineArt)
        lblArt->setText(arten[art]);
    if (auto *l = dynamic_cast<TGraphLink *>(feld)) {
        fBounds->Beschriftung(QStringLiteral("Links:"), QStringLiteral("Oben:"), QStringLiteral("Rechts:"), QStringLiteral("Oben:"));
        // For an arrow the last two fields are the coordinates of its end and not a size, so the
        // minimum size must not apply to them.
        fBounds->setMinBreitHoch(QPoint(0, 0));
        // The rectangle carries two points here: an arrow from (10, 20) to (110, 70) is passed as
        // 10, 20, 110, 70. Points between the first and the last are not shown.
        fBounds->setGroesse(QRect(l->Point(0).x(), l->Point(0).y(), l->Point(l->PointCount() - 1).x(),
                                  l->Point(l->PointCount() - 1).y()));
    } else if (auto *n = dynamic_cast<TGraphNode *>(feld)) {
        fBounds->Beschriftung(QStringLiteral("Links:"), QStringLiteral("Oben:"), QStringLiteral("Breite:"), QStringLiteral("Höhe:"));
        fBounds->setMinBreitHoch(QPoint(TCanvasGrenzen::MinGroesse, TCanvasGrenzen::MinGroesse));
        fBounds->setGroesse(n->BoundsRect());
    }
    SetzeRasterSchritte();
    // A background can be looked at but not moved or resized through the fields.
    fBounds->setEnabled(!TEditorBefehle::IstHintergrund(feld));
    // This kind is found only when o is set, so the font can be read without another test.
    if (art == 1) {
        const TGraphFont f = o->Font();
        lblFontname->setText(f.Name);
        lblFontgroesse->setText(QString::number(f.Size()));
        QString stil;
        if (f.Style.Enthaelt(fsBold))
            stil += QStringLiteral("Fett, ");
        if (f.Style.Enthaelt(fsItalic))
            stil += QStringLiteral("Kursiv, ");
        if (f.Style.Enthaelt(fsStrikeOut))
            stil += QStringLiteral("Durchgestrichen, ");
        if (f.Style.Enthaelt(fsUnderline))
            stil += QStringLiteral("Unterstrichen");
        // Only the last style is added without a separator, so bold and italic alone give "Fett,
        // Kursiv, " and lose the final two characters.
        if (stil.endsWith(QStringLiteral(", ")))
            stil.chop(2);
        lblFontstil->setText(stil);
    }
    fInspektorSetzt = false;
}

void TEditorWnd::AktualisiereAktionen()
{
    // The states are worked out together from the current data rather than switched one by one, so
    // the method may be called at any time. The test skips calls that come before the actions are
    // made.
    if (!acSave)
        return;
    const TEditorBefehle &b = fBefehle;
    TGraphObject *o = b.Selected();
    acHintergrundBild->setEnabled(b.KannHintergrundEinfuegen() && bool(fDialoge.HintergrundAusBibliothek));
    acBildBibliothek->setEnabled(bool(fDialoge.BildAusBibliothek));
    // Speichern and the background export read this state back from the action and pass it to the
    // pipeline.
    acSave->setEnabled(fGraph.Modified());
    // The callable is built only to see whether a dialog exists; it is not called here.
    acBearbeiten->setEnabled(o && bool(Dialog(o)));
    acLoeschen->setEnabled(b.KannLoeschen());
    acCopy2Clipbrd->setEnabled(b.KannKopieren());
    acCut->setEnabled(b.KannAusschneiden());
    acPasteFromClipbrd->setEnabled(b.KannEinfuegen());
    acNachVorne->setEnabled(b.KannNachVorne());
    acNachHinten->setEnabled(b.KannNachHinten());
    // Fixing an element and showing or hiding the background disappear from the menus when they do
    // not apply, while the other commands are greyed.
    acFixieren->setVisible(b.KannFixieren());
    acFixieren->setChecked(b.Fixiert());
    acHideHintergrund->setVisible(b.KannHintergrundAusblenden());
    acShowHintergrund->setVisible(b.KannHintergrundEinblenden());
    acToBibliothek->setEnabled(bool(fDialoge.Hintergrund2Bibliothek));
    const TFirma *firma = Einstell ? Einstell->Firma() : nullptr;
    acLogo->setEnabled(TEditorBefehle::KannFirmenlogo(firma));
    acFirma->setEnabled(TEditorBefehle::KannFirmenname(firma));
    acAdresszeile->setEnabled(TEditorBefehle::KannFirmenadresse(firma));
    acUndo->setEnabled(b.Verlauf().KannRueckgaengig());
    acRedo->setEnabled(b.Verlauf().KannWiederholen());
}

void TEditorWnd::ListeGeklickt()
{
    if (fInListeClick)
        return;
    const QModelIndexList zeilen = vtElemente->selectionModel()->selectedRows();
    // The flag stays set across AuswahlGeaendert, so that it does not write the selection back
    // into the list the user is just working in. It is cleared only after that call.
    fInListeClick = true;
    // The old selection goes and the new one comes within one update bracket, as a single change
    // of the canvas.
    fGraph.BeginUpdate();
    fGraph.ClearSelection();
    for (const QModelIndex &z : zeilen)
        if (TGraphObject *o = fListe->Objekt(z.row()))
            o->setSelected(true);
    fGraph.EndUpdate();
    AuswahlGeaendert();
    fInListeClick = false;
}

void TEditorWnd::BoundsGeaendert(int aTyp, int aWert)
{
    // Values that ZeigeInspektor itself writes into the fields must not go back to the elements as
    // if they had been typed.
    if (fInspektorSetzt)
        return;
    fBefehle.SetzeFeldwert(aTyp, aWert);
    ZeigeInspektor(); // the fields show what the rules made of the value
}

void TEditorWnd::Einstellungen()
{
    TEditorEinstell &e = EditorEinstell();
    // The dialog opens below the Tools button. When it is cancelled, neither e nor the canvas
    // changes.
    if (!TEditEinstellDlg::Ausfuehren(this, btnTools->mapToGlobal(QPoint(0, btnTools->height())), e))
        return;
    // The canvas keeps its own copies of the grid values. If they were not passed on, the
    // destructor would write the old grid size and snapping over the new settings.
    fGraph.setShowGrid(e.RasterAnzeigen());
    fGraph.setGridSize(e.RasterSize());
    fGraph.setSnapToGrid(e.Raster());
    // The step widths of the fields depend on the grid size, so they follow once the canvas has
    // the new one.
    SetzeRasterSchritte();
    fView->viewport()->update();
}

void TEditorWnd::ZeigePopup(TGraphObject *aObjekt, const QPoint &aGlobal)
{
    // The right click may have changed the selection while its refresh is still waiting for the
    // timer, and the menu would open with the old action states.
    AuswahlGeaendert();
    (aObjekt ? pmElement : pmCanvas)->popup(aGlobal);
}

// ---------------------------------------------------------------------------
// Saving, printing, closing

void TEditorWnd::Speichern()
{
    // The pipeline works on this small state object, and its result is taken over only after
    // Speichere has returned. If it throws, fBildChanged and the history stay as they were, and
    // closeEvent relies on that to keep the slide unsaved.
    TEditorZustand zustand{fBildChanged, acSave->isEnabled()};
    TSpeicherPipeline pipeline(fGraph, fInfo);
    pipeline.Speichere(fDatei, fFilialeAblage, zustand);
    fBildChanged = zustand.BildChanged;
    // Tells the history that its present position is the saved one, which may only happen after
    // the file has been written.
    Verlauf().Gespeichert();
    fListe->Neuaufbau();
    AuswahlGeaendert();
}

void TEditorWnd::Drucke(QPrinter &aPrinter)
{
    aPrinter.setDocName(Anwendungstitel());
    QPainter p(&aPrinter);
    // The page is the full paint area in the device's own pixels, so the scaling depends on the
    // printer's resolution.
    Drucke(p, QRect(0, 0, p.device()->width(), p.device()->height()));
}

void TEditorWnd::Drucke(QPainter &aCanvas, const QRect &aSeite)
{
    // The margin is 50 device pixels on each side, which is about 2 mm at 600 dpi and narrower at
    // higher resolutions.
    const QRect seite = aSeite.adjusted(50, 50, -50, -50);
    const QRect bereich = fGraph.GraphBounds();
    // The smaller factor keeps the proportions and fits both directions. Bounds of 799 x 599 count
    // as 800 x 600; on a usable page of 4900 x 6900 the factors are 6.125 and 11.5, so the print
    // is 4900 x 3675. The added 1 also prevents a division by zero when the canvas is empty.
    const double w = bereich.width() + 1, h = bereich.height() + 1;
    const double f = qMin(seite.width() / w, seite.height() / h);
    const QSize groesse(int(w * f), int(h * f));
    const QRect ziel(seite.center() - QPoint(groesse.width() / 2, groesse.height() / 2), groesse);
    // Selection marks and frames belong to the screen, not to the paper.
    const QList<TGraphObject *> auswahl = fGraph.SelectedObjects();
    // The selection is taken away and put back only for the print. With the signals blocked, list
    // and inspector notice nothing of it.
    const QSignalBlocker blocker(&fGraph);
    for (TGraphObject *o : auswahl)
        o->setSelected(false);
    fGraph.Print(aCanvas, ziel);
    for (TGraphObject *o : auswahl)
        o->setSelected(true);
}

void TEditorWnd::closeEvent(QCloseEvent *aEvent)
{
    // An unfinished drag is cancelled first, so that the question about unsaved work concerns
    // finished changes only.
    fView->AbbrechenZiehen();
    if (!fGraph.Modified()) {
        aEvent->accept();
        return;
    }
    // If neither an Ablage nor a Filiale is set, the question appears with an empty name.
    const QString text = fFilialeAblage.Typ == 1 && fFilialeAblage.Ablage
        ? QStringLiteral("Die aktuelle Datei für die Ablage \"%1\" wurde noch nicht gesichert.\r\n\r\nDatei speichern?")
              .arg(fFilialeAblage.Ablage->Name())
        : QStringLiteral("Die aktuelle Datei für die Filiale \"%1\" wurde noch nicht gesichert.\r\n\r\nDatei speichern?")
              .arg(fFilialeAblage.Filiale ? fFilialeAblage.Filiale->Bezeichnung() : QString());
    switch (Frage(QMessageBox::Information, text)) {
    case QMessageBox::Yes:
        // A save that fails keeps the window open on the unsaved slide: closing
        // now would throw the user's work away.
        try {
            // Called directly and not through acSave, because the handler there would catch the
            // error and the window would close as if the save had worked.
            Speichern();
        } catch (const std::exception &e) {
            MeldeFehler(QString::fromStdString(e.what()));
            AktualisiereAktionen();
            aEvent->ignore();
            return;
        }
        aEvent->accept();
        break;
    case QMessageBox::No:
        // What was saved earlier in this window stays saved: the caller must still
        // count and reload it.
        aEvent->accept();
        break;
    // Cancel, or a box closed without an answer, leaves the editor open.
    default:
        aEvent->ignore();
        break;
    }
}

// QDialog answers Esc with reject(), which is why the key is taken out before the base class sees
// it.
void TEditorWnd::keyPressEvent(QKeyEvent *aEvent)
{
    // Esc cancels a drag on the canvas; it never closes the editor.
    if (aEvent->key() == Qt::Key_Escape) {
        fView->AbbrechenZiehen();
        aEvent->accept();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

bool TEditorWnd::event(QEvent *aEvent)
{
    // Qt sends this event when the mouse enters an action or button and passes it up through the
    // parents. No main window is there to show it, so it ends here. An empty tip clears the panel
    // again.
    if (aEvent->type() == QEvent::StatusTip) {
        fStatus[0]->setText(static_cast<QStatusTipEvent *>(aEvent)->tip());
        return true;
    }
    return QDialog::event(aEvent);
}

bool TEditorWnd::eventFilter(QObject *aObjekt, QEvent *aEvent)
{
    if (fView && aObjekt == fView->viewport()) {
        switch (aEvent->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two cases.
            auto *e = static_cast<QDropEvent *>(aEvent);
            // One local picture file among the dragged addresses is enough to accept; anything
            // else shows the cursor for a refused drop.
            bool bild = false;
            if (e->mimeData()->hasUrls())
                for (const QUrl &u : e->mimeData()->urls())
                    bild = bild || (u.isLocalFile() && TEditorBefehle::IstBilddatei(u.toLocalFile()));
            if (bild)
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(aEvent);
            // All local files are collected without a look at their type; DateienAbgelegt decides
            // what becomes of them. The position is converted from the viewport to canvas
            // coordinates.
            QStringList dateien;
            for (const QUrl &u : e->mimeData()->urls())
                if (u.isLocalFile())
                    dateien << u.toLocalFile();
            // A picture that cannot be read is reported; the drop then counts as refused.
            bool abgelegt = false;
            Fehlergrenze([&] { abgelegt = fBefehle.DateienAbgelegt(dateien, fView->ZuCanvas(e->position().toPoint())); });
            if (abgelegt)
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(aObjekt, aEvent);
}

// ---------------------------------------------------------------------------
// Opening functions

bool BildBearbeiten(QWidget *aEltern, QString &aDatei, TFilialeAblage &aFilialeAblage, const TEditorDialoge &aDialoge)
{
    // The order matters: setDatei reads the target and the edit type that setFilialeAblage stores.
    TEditorWnd wnd(aEltern, aDialoge);
    wnd.setFilialeAblage(aFilialeAblage);
    wnd.setDatei(aDatei);
    // No background was chosen for the new slide, so the window is not shown and aDatei keeps its
    // value.
    if (!wnd.HatBild())
        return false;
    wnd.exec();
    // The name goes back even when nothing was saved, so the caller must go by the result, which
    // tells whether the slide was changed on disk.
    aDatei = wnd.Datei();
    return wnd.BildChanged();
}

bool BildImportieren(QWidget *aEltern, QString &aDatei, TFilialeAblage &aFilialeAblage, const TImportListe &aListe,
                     const TEditorDialoge &aDialoge)
{
    // Runs like BildBearbeiten, except that the elements come from a list and the name from the
    // import.
    TEditorWnd wnd(aEltern, aDialoge);
    wnd.setFilialeAblage(aFilialeAblage);
    wnd.setImportListe(aListe);
    if (!wnd.HatBild())
        return false;
    wnd.exec();
    aDatei = wnd.Datei();
    return wnd.BildChanged();
}

bool VorversionImportieren(QWidget *aEltern, const QString &aDatDatei, TFilialeAblage &aFilialeAblage,
                           QString &aNeuerName, const TEditorDialoge &aDialoge)
{
    TImportListe liste;
    // Reading comes before any window is made, so an unreadable file ends the import without the
    // editor appearing.
    LeseImportDatei(aDatDatei, liste);
    // Only records, or a background picture, give the slide an element.
    const bool leer = std::none_of(liste.begin(), liste.end(),
                                   [](const auto &e) { return e->Objekt.Art != oaNone || !e->Img.isEmpty(); });
    // An empty list counts as empty too, since none_of is true for it.
    if (leer) {
        QMessageBox::information(aEltern, Anwendungstitel(),
                                 QStringLiteral("Im Ordner \"%1\" wurden keine Elemente zum Importieren gefunden.")
                                     .arg(QDir::toNativeSeparators(QFileInfo(aDatDatei).absolutePath())));
        return false;
    }
    // This is the caller's own object, so the edit type remains eetImport after the return.
    aFilialeAblage.EditTyp = eetImport;
    return BildImportieren(aEltern, aNeuerName, aFilialeAblage, liste, aDialoge);
}
