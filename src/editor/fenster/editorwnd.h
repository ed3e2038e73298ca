#pragma once
// The window in which one slide is created or changed: the canvas, an inspector and
// the element list beside it, toolbar, popups and status bar. Its actions run the
// editor's commands (TEditorBefehle) and are enabled by their rules; the window opens
// the dialogs, asks the questions, prints, undoes and saves through the save pipeline.
#include "altimport.h"
#include "editorbefehle.h"
#include "editordialoge.h"
#include "einstell.h"

#include <QDialog>
#include <QMessageBox>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolButton;
class TElementListe;
class TFrameBounds;
class TFrameZoom;
class TGraphView;
class TInfoAnzeige;
class TSplitter;
class TVirtualStringTree;

class TEditorWnd : public QDialog {
    Q_OBJECT
public:
    TEditorWnd(QWidget *aEltern, const TEditorDialoge &aDialoge);
    ~TEditorWnd() override;

    bool BildChanged() const { return fBildChanged; }
    QString Datei() const { return fDatei; }
    // Opens the document (or a new one) by the opening mode of FilialeAblage.
    void setDatei(const QString &aDatei);
    // Builds a new document from the elements of an old slide.
    void setImportListe(const TImportListe &aListe);
    const TFilialeAblage &FilialeAblage() const { return fFilialeAblage; }
    void setFilialeAblage(const TFilialeAblage &a)
    {
        fFilialeAblage = a;
        fBefehle.setBildformat(a.Bildformat);
    }
    bool HatBild() const { return fHatBild; }

    // The commands on the document; the window shows what they change.
    TEditorBefehle &Befehle() { return fBefehle; }
    TSimpleGraph &Graph() { return fBefehle.Graph(); }
    TGraphView *View() const { return fView; }
    TUndoVerlauf &Verlauf() { return fBefehle.Verlauf(); }
    TFrameBounds *Bounds() const { return fBounds; }
    TVirtualStringTree *Liste() const { return vtElemente; }
    QString Statustext(int aPanel) const;
    // The editor settings of the program run (defaults without one).
    TEditorEinstell &EditorEinstell() const;

    // Questions to the user; tests answer them. Default: a message box.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &)> Frage;
    // The open-picture dialog; tests answer it. Default: a file dialog.
    std::function<QString(QWidget *)> BildDateiWahl;
    // The info window of a save; default: the program's shared info window.
    void setInfoAnzeige(TInfoAnzeige *aInfo) { fInfo = aInfo; }

    // The operations behind the actions that need the window.
    // Asks the library dialog for a background picture or colour and inserts it.
    void HintergrundWaehlen();
    // Opens the dialog of aObjekt's kind; nothing when it has none.
    void Bearbeiten(TGraphObject *aObjekt);
    void Speichern();
    void Drucke(QPrinter &aPrinter);
    // The slide scaled into aSeite less 50 pixels on every side, centred, unselected.
    void Drucke(QPainter &aCanvas, const QRect &aSeite);
    void Rueckgaengig();
    void Wiederholen();

    QAction *acClose, *acHintergrundBild, *acText, *acBildBibliothek, *acBildDatei, *acLogo, *acFirma,
        *acAdresszeile, *acLinie, *acSave, *acDrucken, *acBearbeiten, *acLoeschen, *acCopy2Clipbrd, *acCut,
        *acPasteFromClipbrd, *acNachVorne, *acNachHinten, *acFixieren, *acHideHintergrund, *acShowHintergrund,
        *acToBibliothek, *acEditorEinstell, *acBildbearbeitung, *acUndo, *acRedo;
    QMenu *pmCanvas, *pmElement, *pmEinfuegen, *pmTools;

protected:
    void closeEvent(QCloseEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    bool event(QEvent *aEvent) override;
    bool eventFilter(QObject *aObjekt, QEvent *aEvent) override;

private:
    void ErzeugeAktionen();
    void ErzeugeMenues();
    void ErzeugeOberflaeche();
    QString Bildordner() const;
    void Oeffnen(); // the steps after a document was loaded or made
    void Schritt(); // a finished change on the canvas: one step of the history, list and actions
    void ZeigeBefehl(); // a command changed the document: list, inspector and actions
    void AuswahlVormerken();
    void AuswahlGeaendert();
    void ZeigeInspektor();
    void AktualisiereAktionen();
    void ListeGeklickt();
    void BoundsGeaendert(int aTyp, int aWert);
    void Einstellungen();
    // The element dialog that fits aObjekt's class, none when there is none.
    std::function<bool()> Dialog(TGraphObject *aObjekt);
    void ZeigePopup(TGraphObject *aObjekt, const QPoint &aGlobal);
    TGraphObject *Selected() const { return fBefehle.Selected(); }
    void SetzeModus(const QString &aText);
    void SetzeRasterSchritte();

    TEditorBefehle fBefehle;
    TSimpleGraph &fGraph; // the commands' document, which the window shows
    TEditorDialoge fDialoge;
    std::unique_ptr<TInfoAnzeige> fInfoStandard;
    TInfoAnzeige *fInfo = nullptr;

    bool fBildChanged = false;
    QString fDatei;
    TFilialeAblage fFilialeAblage;
    bool fMultiselect = false;
    bool fInListeClick = false;
    bool fDragging = false;
    TBildNeuXfer fNeuBildXfer;
    bool fHatBild = false;
    bool fAuswahlOffen = false;
    bool fInspektorSetzt = false;

    TGraphView *fView = nullptr;
    TFrameBounds *fBounds = nullptr;
    TFrameZoom *fZoom = nullptr;
    TElementListe *fListe = nullptr;
    TVirtualStringTree *vtElemente = nullptr;
    TSplitter *fSplitter = nullptr;
    QLabel *lblKopf = nullptr;
    QLabel *lblArt = nullptr;
    QLabel *lblFontname = nullptr;
    QLabel *lblFontgroesse = nullptr;
    QLabel *lblFontstil = nullptr;
    QLabel *fStatus[4] = {};
    QToolButton *btnTools = nullptr;
};

// Opens the editor on a document (empty: a new slide) and shows it when it has one;
// aDatei then receives the document's name. True when the image set was written.
bool BildBearbeiten(QWidget *aEltern, QString &aDatei, TFilialeAblage &aFilialeAblage, const TEditorDialoge &aDialoge);
// The same for a new slide made of an old slide's elements.
bool BildImportieren(QWidget *aEltern, QString &aDatei, TFilialeAblage &aFilialeAblage, const TImportListe &aListe,
                     const TEditorDialoge &aDialoge);
// Reads the old slide's ".dat" file and opens the editor on its elements; says so
// when the old folder holds nothing to import.
bool VorversionImportieren(QWidget *aEltern, const QString &aDatDatei, TFilialeAblage &aFilialeAblage,
                           QString &aNeuerName, const TEditorDialoge &aDialoge);
