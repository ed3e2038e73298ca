#pragma once
// The canvas on screen: shows a TSimpleGraph at its zoom on white with grid and
// selection marks, and edits it with the mouse (through the tools of
// graphwerkzeuge.h) and the keyboard.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <functional>
#include <memory>
#include <vector>

class TSimpleGraph;
class TGraphObject;
class TGraphWerkzeug;
class TCanvasGrenzen;

class TGraphView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int Rand = 8;       // margin around the slide
    static constexpr int MarkerSize = 5; // selection handles

    TGraphView(TSimpleGraph &aGraph, const TCanvasGrenzen &aGrenzen, QWidget *aEltern = nullptr);
    ~TGraphView() override;

    TSimpleGraph &Graph() const { return fGraph; }
    // Widget (viewport) position <-> canvas coordinates.
    QPoint ZuCanvas(const QPoint &aViewport) const;
    QPoint ZuViewport(const QPoint &aCanvas) const;
    // The topmost visible element at a canvas point, or none.
    TGraphObject *ObjektBei(const QPoint &aCanvas) const;
    bool Zieht() const { return bool(fWerkzeug); }
    // Ends a drag in progress and puts everything back.
    void AbbrechenZiehen();
    // Scroll range after a change of the document's extent or the zoom.
    void AktualisiereBereich();

signals:
    // A user change of the document ended (drag, key): one step for the history.
    void Bearbeitet();
    // Right button at aGlobal over aObjekt (none: empty canvas).
    void Kontextmenue(TGraphObject *aObjekt, const QPoint &aGlobal);

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    bool focusNextPrevChild(bool aNext) override;
    void resizeEvent(QResizeEvent *aEvent) override;
    void scrollContentsBy(int aDx, int aDy) override;

private:
    double Faktor() const;
    // The handle of a selected element under a canvas point: the element and the
    // handle's number, or none.
    std::pair<TGraphObject *, int> GriffBei(const QPoint &aCanvas) const;
    void TasteVerschieben(int aDx, int aDy, bool aGroesse);
    void WaehleNaechstes(bool aVor);
    void NeuZeichnen();
    // Grid, elements (those aZeigen accepts) and their marks for a viewport area.
    void ZeichneInhalt(QPainter &aCanvas, const QRect &aBereich, const std::function<bool(const TGraphObject *)> &aZeigen);
    // While a selection is moved, what stays is painted once into an image and each
    // moving element once into a picture of its own; a frame then only copies them.
    void BaueZwischenbild();
    void VerwerfeZwischenbild();

    TSimpleGraph &fGraph;
    const TCanvasGrenzen &fGrenzen;
    std::unique_ptr<TGraphWerkzeug> fWerkzeug;
    TGraphObject *fGezogen = nullptr;
    QPoint fDruck;            // viewport point of the press that started the tool
    QPoint fDruckCanvas;      // the same in canvas coordinates
    bool fLosgezogen = false; // the mouse has gone far enough for a drag

    struct TSprite {
        TGraphObject *Objekt;
        QPixmap Bild;
        int Rand; // canvas pixels around the visual rectangle (handles)
    };
    QPixmap fUnten;
    std::vector<TSprite> fSprites;
    bool fZwischenbild = false;
};
