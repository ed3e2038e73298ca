#pragma once
// The slide editor's commands on its document, without a window: inserting (text,
// picture, background, arrow, company text), clipboard, z-order, fixing, the
// background's visibility, deleting and the values typed into the inspector. It keeps
// the editor's rules: a slide has one background, at the bottom, that is neither
// deleted, copied, moved in z-order nor fixed; fixed elements keep their bounds; a
// delete is asked about. Every command is one step of the history. The editor window
// builds its actions over it, asks it what is allowed now and shows what changed.
#include "canvasgrenzen.h"
#include "editortools.h"
#include "simplegraph.h"
#include "undoverlauf.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QMimeData;
class TEditorEinstell;
class TFirma;

class TEditorBefehle : public QObject {
    Q_OBJECT
public:
    // aEinstell gives new text its font and says whether a delete is asked about.
    explicit TEditorBefehle(TEditorEinstell &aEinstell, QObject *aEltern = nullptr);

    TSimpleGraph &Graph() { return fGraph; }
    const TSimpleGraph &Graph() const { return fGraph; }
    TCanvasGrenzen &Grenzen() { return fGrenzen; }
    TUndoVerlauf &Verlauf() { return fVerlauf; }
    const TUndoVerlauf &Verlauf() const { return fVerlauf; }
    TEditorEinstell &EditorEinstell() const { return fEinstell; }

    // The orientation of the slide: a single-colour background covers its canvas.
    void setBildformat(TBildFormat aFormat) { fBildformat = aFormat; }

    // Asked before an element is deleted when the settings want it; true deletes.
    // Without an answer the element stays.
    std::function<bool(const QString &aFrage)> LoeschenBestaetigen;
    // While the user types in a field, Del belongs to the field: nothing is deleted.
    void setLoeschenGesperrt(bool aGesperrt) { fLoeschenGesperrt = aGesperrt; }

    // --- Rules ---------------------------------------------------------------
    // The one selected element, none when nothing or several are selected.
    TGraphObject *Selected() const;
    // The element the inspector's fields show: the one selected (the background too,
    // whose fields stay locked), else the first selected one a typed value moves.
    TGraphObject *Feldelement() const;
    // The slide's background, none when it has none.
    TGraphObject *Hintergrund() const;
    // The class decides: a plain element read from a crafted file is no background.
    static bool IstHintergrund(const TGraphObject *aObjekt);
    // One element is selected and it is not the background.
    bool KannLoeschen() const;
    bool KannKopieren() const { return KannLoeschen(); }
    bool KannAusschneiden() const { return KannLoeschen(); }
    // Not at the top already / not directly above the background (or at the bottom).
    bool KannNachVorne() const;
    bool KannNachHinten() const;
    // One text or picture element is selected (the background and arrows are never fixed).
    bool KannFixieren() const;
    bool Fixiert() const;
    // A slide without a background may get one; with one, it is replaced instead.
    bool KannHintergrundEinfuegen() const { return !Hintergrund(); }
    bool KannHintergrundAusblenden() const;
    bool KannHintergrundEinblenden() const;
    // The clipboard holds something to paste: our own elements, text or a picture.
    bool KannEinfuegen() const;
    static bool KannEinfuegen(const QMimeData *aDaten);
    // The company has a logo file, a name, an address line.
    static bool KannFirmenlogo(const TFirma *aFirma);
    static bool KannFirmenname(const TFirma *aFirma);
    static bool KannFirmenadresse(const TFirma *aFirma);
    static bool IstBilddatei(const QString &aDatei);

    // --- Inserting: the new element is the only one selected --------------------
    TTextNode *NeuesTextfeld();
    // The company's name (or its address line) as bold text sized to fit it.
    TTextNode *FirmenText(const TFirma &aFirma, bool aAdresse);
    TBildNode *Firmenlogo(const TFirma &aFirma);
    // The picture is read before the element joins the document: a file that does
    // not load throws and leaves the document as it was.
    TBildNode *NeuesBild(const QString &aDatei, const QPoint &aPos = QPoint(25, 25), const QString &aName = QString());
    // A picture file or a colour name; it replaces a background the slide has, in
    // the same step.
    THintergrundBild *NeuerHintergrund(const QString &aDateiOderFarbe);
    TBrennwickLink *NeuerPfeil();
    // Picture files dropped at a canvas position, each 20 pixels below and right of
    // the one before; false when none of them is a picture.
    bool DateienAbgelegt(const QStringList &aDateien, const QPoint &aCanvas);

    // --- Clipboard, order, fixing, background -----------------------------------
    void Loeschen();
    void Kopieren();
    void Ausschneiden();
    // Pastes the clipboard at the last mouse position over the canvas.
    void Einfuegen();
    // Pastes aDaten there: our own elements first, then text, then a picture.
    void Einfuegen(const QMimeData &aDaten);
    void NachVorne();
    void NachHinten();
    void Fixieren();
    void HintergrundZeigen(bool aSichtbar);

    // A value typed into the inspector's field aFeld (0 left, 1 top, 2 width or an
    // arrow's end x, 3 height or its end y) goes to every selected element but the
    // background.
    void SetzeFeldwert(int aFeld, int aWert);
    // Runs an element dialog on aObjekt. The element is backed up outside the
    // document and put back however the dialog ends unless it returns true; the
    // whole dialog is one step. Returns what the dialog returned.
    bool Bearbeite(TGraphObject *aObjekt, const std::function<bool()> &aDialog);
    bool DialogOffen() const { return fDialogOffen; }

    // A change made elsewhere (mouse, keys) is finished: it becomes a step of the
    // history, unless an element dialog is open (its end makes the step).
    void Merke();

signals:
    // A command changed the document, its order or the selection.
    void Ausgefuehrt();

private:
    void CanRemove(TGraphObject *aObjekt, bool *aErlaubt);
    void SetzeTextfont(TBrennwickNode *aNode) const;
    void NachEinfuegen(TGraphObject *aObjekt);
    void Fertig();
    // Deletes aObjekt as part of another command: no question, no refusal.
    void EntferneStill(TGraphObject *aObjekt);
    bool FuegeElementeEin(const QByteArray &aDaten, const QPoint &aPos);
    template <typename T> T *FuegeBildEin(const QRect &aBounds, const QString &aDatei);

    TSimpleGraph fGraph;
    TCanvasGrenzen fGrenzen;
    TUndoVerlauf fVerlauf;
    TEditorTools fTools;
    TEditorEinstell &fEinstell;
    TBildFormat fBildformat = bfQuer;
    QPoint fMausPos;
    bool fLoeschenGesperrt = false;
    bool fDialogOffen = false;
    bool fAusschneiden = false; // a cut deletes without asking
    bool fStillEntfernen = false;
};
