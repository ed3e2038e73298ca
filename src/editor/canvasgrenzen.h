#pragma once
// The editor's rule for the bounds of a slide element: at least 40 pixels wide and
// high, inside the canvas limits of the slide's orientation (a move is pushed back
// from a limit, a resize is cut at it), and a fixed element keeps its bounds.
#include "typen.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

class TSimpleGraph;

class TCanvasGrenzen {
public:
    static constexpr int MinGroesse = 40;
    static constexpr int OhneGrenze = 65535;

    // 1920 x 1080 landscape, 1080 x 1920 portrait, otherwise only 0 to 65535.
    void setBildformat(TBildFormat aFormat);
    int MaxRechts() const { return fMaxRechts; }
    int MaxUnten() const { return fMaxUnten; }

    // The bounds an element at aAlt gets when asked for aGewuenscht. Same size means
    // a move; anything else is a resize.
    QRect Pruefe(const QRect &aAlt, const QRect &aGewuenscht, bool aFixiert) const;
    // A link point kept inside the limits.
    QPoint PruefePunkt(const QPoint &aPunkt) const;

    // Makes every change of node bounds on aGraph pass Pruefe (reading a document
    // sets stored bounds directly and is not affected).
    void Verbinde(TSimpleGraph &aGraph);
    // The limits of the rule connected to aGraph (the element dialogs' field ranges);
    // without one the model's own limits, else 65535.
    static QSize Von(const TSimpleGraph *aGraph);

private:
    // Tells the connected graph the current limits.
    void Melde() const;

    int fMaxRechts = OhneGrenze;
    int fMaxUnten = OhneGrenze;
    TSimpleGraph *fGraph = nullptr;
};

// Moves a list of link points by aVersatz, the whole link kept inside the limits.
QVector<QPoint> VerschiebePunkte(const QVector<QPoint> &aPunkte, QPoint aVersatz, const TCanvasGrenzen &aGrenzen);
