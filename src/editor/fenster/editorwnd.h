#pragma once
// The window in which one slide is created or changed: the canvas, an inspector and
// the element list beside it, toolbar, popups and status bar. It inserts elements,
// opens their dialogs, keeps the editor's rules (one background at the bottom, fixed
// elements, asking before a delete), handles clipboard, z-order, printing, undo and
// saves through the save pipeline.
#include "altimport.h"
#include "canvasgrenzen.h"
#include "editordialoge.h"
#include "editortools.h"
#include "einstell.h"
#include "simplegraph.h"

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
class TUndoVerlauf;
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
    void setFilialeAblage(const TFilialeAblage &a) { fFilialeAblage = a; }
    bool HatBild() const { return fHatBild; }

    TSimpleGraph &Graph() { return fGraph; }
    TGraphView *View() const { return fView; }
    TUndoVerlauf &Verlauf() const { return *fVerlauf; }
    TFrameBounds *Bounds() const { return fBounds; }
    TVirtualStringTree *Liste() const { return vtElemente; }
    QString Statustext(int aPanel) const;
    // The one selected element, none when nothing or several are selected.
    TGraphObject *Selected() const;
    // The editor settings of the program run (defaults without one).
    TEditorEinstell &EditorEinstell() const;

    // Questions to the user; tests answer them. Default: a message box.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &)> Frage;
    // The open-picture dialog; tests answer it. Default: a file dialog.
    std::function<QString(QWidget *)> BildDateiWahl;
    // The info window of a save; default: the program's shared info window.
    void setInfoAnzeige(TInfoAnzeige *aInfo) { fInfo = aInfo; }

    // The operations behind the actions.
    TTextNode *NeuesTextfeld();
    TTextNode *FirmenText(bool aAdresse);
    TBildNode *NeuesBild(const QString &aDatei, const QPoint &aPos = QPoint(25, 25), const QString &aName = QString());
    THintergrundBild *NeuerHintergrund(const QString &aDateiOderFarbe);
    // Asks the library dialog for a background picture or colour and inserts it.
    void HintergrundWaehlen();
    TBrennwickLink *NeuerPfeil();
    void Loeschen();
    void Kopieren();
    void Ausschneiden();
    void Einfuegen();
    bool KannEinfuegen() const;
    void NachVorne();
    void NachHinten();
    void Fixieren();
    void HintergrundZeigen(bool aSichtbar);
    void Bearbeiten(TGraphObject *aObjekt);
    void Speichern();
    void Drucke(QPrinter &aPrinter);
    // The slide scaled into aSeite less 50 pixels on every side, centred, unselected.
    void Drucke(QPainter &aCanvas, const QRect &aSeite);
    void Rueckgaengig();
    void Wiederholen();
    // Picture files dropped at a canvas position; false when none of them is a picture.
    bool DateienAbgelegt(const QStringList &aDateien, const QPoint &aCanvas);
    static bool IstBilddatei(const QString &aDatei);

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
    void NachEinfuegen(TGraphObject *aObjekt);
    void Schritt(); // a finished change: one step of the history, list and actions
    void SetzeTextfont(TBrennwickNode *aNode) const;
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
    TGraphObject *Hintergrund() const;
    bool IstHintergrund(const TGraphObject *aObjekt) const;
    void CanRemove(TGraphObject *aObjekt, bool *aErlaubt);
    void SetzeModus(const QString &aText);
    void SetzeRasterSchritte();
    template <typename T> T *FuegeBildEin(const QRect &aBounds, const QString &aDatei);

    TSimpleGraph fGraph;
    TCanvasGrenzen fGrenzen;
    TEditorDialoge fDialoge;
    std::unique_ptr<TUndoVerlauf> fVerlauf;
    std::unique_ptr<TInfoAnzeige> fInfoStandard;
    TInfoAnzeige *fInfo = nullptr;

    bool fBildChanged = false;
    QString fDatei;
    bool fInEdit = false;
    bool fEditMode = false;
    QPoint fMausPos;
    std::unique_ptr<TEditorTools> fTools;
    TFilialeAblage fFilialeAblage;
    bool fMultiselect = false;
    bool fInListeClick = false;
    bool fDragging = false;
    TBildNeuXfer fNeuBildXfer;
    bool fHatBild = false;
    bool fCut2ClipBrd = false;
    bool fDoppelterHintergrund = false; // a second background (pasted or replaced) is being taken out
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
