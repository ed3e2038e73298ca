#pragma once
// Mouse editing on the canvas, one tool per kind of drag: the rubber band, moving
// the selection, resizing a node at a handle, moving a link or one of its end points.
// The view starts a tool on a mouse press and hands it the moves and the release.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QVector>
#include <memory>

class QPainter;
class TSimpleGraph;
class TGraphObject;
class TGraphNode;
class TGraphLink;
class TCanvasGrenzen;

class TGraphWerkzeug {
public:
    virtual ~TGraphWerkzeug() = default;
    // Positions in canvas coordinates.
    virtual void Ziehen(const QPoint &aPunkt) = 0;
    // True when the document changed.
    virtual bool Loslassen(const QPoint &aPunkt) = 0;
    // Puts everything back as it was before the press.
    virtual void Abbrechen() = 0;
    // What the tool shows above the slide (rubber band); nothing by default.
    virtual void Zeichne(QPainter &) const {}
};

// Snaps a coordinate to the canvas grid when the canvas asks for it.
int AmRaster(const TSimpleGraph &aGraph, int aWert);

// Selects the elements that lie fully inside the band; with aErgaenzen the others stay selected.
class TAuswahlrahmen : public TGraphWerkzeug {
public:
    TAuswahlrahmen(TSimpleGraph &aGraph, const QPoint &aStart, bool aErgaenzen);
    void Ziehen(const QPoint &aPunkt) override;
    bool Loslassen(const QPoint &aPunkt) override;
    void Abbrechen() override {}
    void Zeichne(QPainter &aCanvas) const override;
    QRect Rahmen() const { return QRect(fStart, fEnde).normalized(); }

private:
    TSimpleGraph &fGraph;
    QPoint fStart, fEnde;
    bool fErgaenzen;
};

// Moves every selected element by the mouse's way, snapped to the grid once the mouse
// has left the press point (the canvas's bounds check keeps fixed elements in place).
class TVerschieben : public TGraphWerkzeug {
public:
    TVerschieben(TSimpleGraph &aGraph, const TCanvasGrenzen &aGrenzen, const QPoint &aStart);
    void Ziehen(const QPoint &aPunkt) override;
    bool Loslassen(const QPoint &aPunkt) override;
    void Abbrechen() override;

private:
    struct TStart {
        TGraphObject *Objekt;
        QRect Bounds;           // nodes
        QVector<QPoint> Punkte; // links
    };
    void Setze(const QPoint &aVersatz);
    TSimpleGraph &fGraph;
    const TCanvasGrenzen &fGrenzen;
    QPoint fStart;
    QPoint fAnker; // top-left of the first element, the one that is snapped
    QList<TStart> fObjekte;
    bool fBewegt = false;
};

// Resizes one node at one of its eight handles (0 top-left, clockwise to 7 left).
class TGroesseAendern : public TGraphWerkzeug {
public:
    TGroesseAendern(TSimpleGraph &aGraph, TGraphNode *aNode, int aGriff, const QPoint &aStart);
    void Ziehen(const QPoint &aPunkt) override;
    bool Loslassen(const QPoint &aPunkt) override;
    void Abbrechen() override;

private:
    TSimpleGraph &fGraph;
    TGraphNode *fNode;
    int fGriff;
    QPoint fStart;
    QRect fAlt;
    bool fBewegt = false;
};

// Moves one end point of a link (aPunkt >= 0) or the whole link (aPunkt = -1).
class TLinkZiehen : public TGraphWerkzeug {
public:
    TLinkZiehen(TSimpleGraph &aGraph, const TCanvasGrenzen &aGrenzen, TGraphLink *aLink, int aPunkt, const QPoint &aStart);
    void Ziehen(const QPoint &aPunkt) override;
    bool Loslassen(const QPoint &aPunkt) override;
    void Abbrechen() override;

private:
    TSimpleGraph &fGraph;
    const TCanvasGrenzen &fGrenzen;
    TGraphLink *fLink;
    int fPunkt;
    QPoint fStart;
    QVector<QPoint> fAlt;
    bool fBewegt = false;
};
