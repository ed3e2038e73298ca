#pragma once
// The slide canvas without a window: the element list in z-order, selection, IDs,
// the update bracket, zoom and grid values, the modified flag, the move/resize check,
// the document stream, the clipboard data and rendering. A view widget shows it and
// paints with the same drawing code.
#include "graphobjekte.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QPainter;
class TIDVergabe;

// The class registry: element classes by the name a stored document gives them.
using TGraphFabrik = std::function<std::unique_ptr<TGraphObject>(TSimpleGraph *)>;
void RegisterGraphClass(const QString &aName, TGraphFabrik aFabrik);
void UnregisterGraphClass(const QString &aName);
bool GraphClassRegistered(const QString &aName);

class TSimpleGraph : public QObject {
    Q_OBJECT
public:
    // The signature of a document file: "0.GS".
    static constexpr quint32 StreamSignature = 0x53472E30;
    // The canvas's own clipboard format.
    static inline const QString ClipboardFormat = QStringLiteral("application/x-lumadeck-simplegraph");

    explicit TSimpleGraph(QObject *aParent = nullptr);
    ~TSimpleGraph() override;

    // Elements in z-order, index 0 at the bottom.
    int ObjectCount() const { return int(fObjekte.size()); }
    TGraphObject *Object(int aIndex) const;
    const std::vector<std::unique_ptr<TGraphObject>> &Objects() const { return fObjekte; }
    int IndexOf(const TGraphObject *aObjekt) const;
    TGraphObject *FindObjectByID(quint32 aID) const;

    // Inserting: a new element goes on top and gets an ID when it has none.
    TGraphObject *Insert(std::unique_ptr<TGraphObject> aObjekt);
    template <typename T> T *InsertNode(const QRect &aBounds)
    {
        auto n = std::make_unique<T>(this);
        T *p = n.get();
        Insert(std::move(n));
        p->setBoundsRect(aBounds);
        return p;
    }
    template <typename T> T *InsertLink(const QPoint &aVon, const QPoint &aBis)
    {
        auto l = std::make_unique<T>(this);
        T *p = l.get();
        l->setPoints({aVon, aBis});
        Insert(std::move(l));
        return p;
    }
    // Asks the can-remove event first; false when it refused.
    bool Delete(TGraphObject *aObjekt);
    // Removes every element without asking.
    void Clear();

    // Z-order: an index out of range means the top.
    void setZOrder(TGraphObject *aObjekt, int aIndex);

    QList<TGraphObject *> SelectedObjects() const;
    void SelectAll();
    void ClearSelection();

    // The move/resize check of node bounds.
    int MinNodeSize() const { return fMinNodeSize; }
    void setMinNodeSize(int a) { fMinNodeSize = qMax(1, a); }
    // Canvas limits; 0 means none.
    int MaxRight() const { return fMaxRight; }
    void setMaxRight(int a) { fMaxRight = qMax(0, a); }
    int MaxBottom() const { return fMaxBottom; }
    void setMaxBottom(int a) { fMaxBottom = qMax(0, a); }
    // The bounds a node gets when asked for aGewuenscht.
    QRect PruefeBounds(const TGraphNode *aNode, const QRect &aGewuenscht);

    // Update bracket: no repaint requests until the outermost EndUpdate.
    void BeginUpdate() { ++fUpdateZaehler; }
    void EndUpdate();
    bool IsUpdating() const { return fUpdateZaehler > 0; }

    int Zoom() const { return fZoom; }
    void setZoom(int aProzent);
    int GridSize() const { return fGridSize; }
    void setGridSize(int a);
    bool SnapToGrid() const { return fSnapToGrid; }
    void setSnapToGrid(bool a) { fSnapToGrid = a; }
    bool ShowGrid() const { return fShowGrid; }
    void setShowGrid(bool a);
    // The mouse position in canvas coordinates, kept by the view.
    QPoint CursorPos() const { return fCursorPos; }
    void setCursorPos(const QPoint &a);

    bool Modified() const { return fModified; }
    void setModified(bool a);

    // The canvas font that elements with ParentFont follow.
    const TGraphFont &Font() const { return fFont; }
    void setFont(const TGraphFont &a);

    // Links are never attached to nodes on a slide.
    bool CanHookLink(const TGraphLink *, const TGraphObject *) const { return false; }
    bool CanLinkObjects(const TGraphLink *, const TGraphObject *, const TGraphObject *) const { return false; }

    // The document file: signature, count, entries. Reading replaces the document only
    // when the whole stream was read; raises TStreamFehler otherwise.
    QByteArray SaveToStream() const;
    void LoadFromStream(const QByteArray &aDaten);
    // Written atomically; afterwards the canvas counts as unmodified. Raises TDateiFehler.
    void SaveToFile(const QString &aDatei);
    // Raises TDateiFehler when the file cannot be read and TStreamFehler for its content.
    void LoadFromFile(const QString &aDatei);

    // Clipboard data in the canvas's own format: count and entries, no signature.
    QByteArray CopyToStream(const QList<TGraphObject *> &aObjekte) const;
    // Adds the elements of clipboard data on top and selects them; returns them.
    QList<TGraphObject *> PasteFromStream(const QByteArray &aDaten);
    // The selection as own format and as a bitmap; nothing when nothing is selected.
    QMimeData *KopierDaten() const;
    void CopyToClipboard() const;
    bool PasteFromClipboard();

    // Union of the visual rectangles of the visible elements (right/bottom exclusive).
    QRect GraphBounds() const;
    // Draws every visible element in z-order.
    void Zeichne(QPainter &aCanvas) const;
    // The document as a 24-bit bitmap one pixel larger than GraphBounds, white behind.
    QImage Render() const;
    // Draws the document scaled into aZiel, keeping its aspect ratio (printing).
    void Print(QPainter &aCanvas, const QRect &aZiel) const;

signals:
    void ObjectInsert(TGraphObject *aObjekt);
    void ObjectRemove(TGraphObject *aObjekt);
    void ObjectChange(TGraphObject *aObjekt);
    void ObjectSelect(TGraphObject *aObjekt);
    void GraphChange();
    void ZoomChange();
    void Neuzeichnen();
    // Set *aErlaubt to false to keep the element.
    void CanRemoveObject(TGraphObject *aObjekt, bool *aErlaubt);
    // May change *aBounds, or forbid the move or the resize.
    void CanMoveResizeNode(TGraphNode *aNode, QRect *aBounds, bool *aMove, bool *aResize);
    // Raised by the view.
    void ObjectClick(TGraphObject *aObjekt);
    void ObjectDblClick(TGraphObject *aObjekt);
    void ObjectBeginDrag(TGraphObject *aObjekt);
    void ObjectEndDrag(TGraphObject *aObjekt, bool aAbgebrochen);
    void CanvasClick();
    void MouseMove(const QPoint &aPos);

private:
    friend class TGraphObject;
    friend class TGraphNode;
    void ObjektGeaendert(TGraphObject *aObjekt);
    void AuswahlGeaendert(TGraphObject *aObjekt);
    void Veraendert();
    // A repaint now, or at the outermost EndUpdate while updating.
    void NeuzeichnenAnfordern();
    // Puts the element on top; a missing or taken ID is replaced by one from aIDs.
    TGraphObject *Einfuegen(std::unique_ptr<TGraphObject> aObjekt, TIDVergabe &aIDs);
    // Reads count and entries into aListe; the document stays untouched.
    std::vector<std::unique_ptr<TGraphObject>> LeseEintraege(const QByteArray &aDaten, qsizetype aPos);
    void SchreibeEintrag(QByteArray &aZiel, const TGraphObject &aObjekt) const;

    std::vector<std::unique_ptr<TGraphObject>> fObjekte;
    int fMinNodeSize = 1; // pictures keep their exact size; the view may ask for more
    int fMaxRight = 0;
    int fMaxBottom = 0;
    int fUpdateZaehler = 0;
    bool fNeuzeichnenOffen = false;
    int fZoom = 100;
    int fGridSize = 8;
    bool fSnapToGrid = true;
    bool fShowGrid = true;
    QPoint fCursorPos;
    bool fModified = false;
    bool fLaedt = false;
    TGraphFont fFont;
};

// One update bracket of aGraph for the guard's lifetime: one repaint at its end, and
// the bracket closes also when the work inside it throws.
class TUpdateKlammer {
public:
    explicit TUpdateKlammer(TSimpleGraph &aGraph) : fGraph(aGraph) { fGraph.BeginUpdate(); }
    ~TUpdateKlammer() { fGraph.EndUpdate(); }
    TUpdateKlammer(const TUpdateKlammer &) = delete;
    TUpdateKlammer &operator=(const TUpdateKlammer &) = delete;

private:
    TSimpleGraph &fGraph;
};
