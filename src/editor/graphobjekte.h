#pragma once
// The elements of a slide document: the canvas's object, node and link classes and
// the slide's own element classes (background, text field, picture, arrow) on them.
#include "graphbild.h"
#include "graphtypen.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

// Coordinates and sizes a document may hold; a stored value beyond them is damage,
// and what the program computes is held to them, so every document it writes reads back.
constexpr int MaxGraphKoordinate = 1000000;

class TSimpleGraph;
class TStreamLeser;
class TStreamSchreiber;
class QPainter;

class TGraphObject {
public:
    explicit TGraphObject(TSimpleGraph *aOwner);
    virtual ~TGraphObject();
    TGraphObject(const TGraphObject &) = delete;
    TGraphObject &operator=(const TGraphObject &) = delete;

    // The name the class is registered and stored under.
    virtual QString ClassName() const = 0;
    virtual bool IsNode() const { return false; }
    virtual bool IsLink() const { return false; }

    TSimpleGraph *Owner() const { return fOwner; }
    quint32 ID() const { return fID; }

    QString Text() const { return fText; }
    void setText(const QString &a);
    QString Hint() const { return fHint; }
    void setHint(const QString &a);
    const TGraphBrush &Brush() const { return fBrush; }
    void setBrush(const TGraphBrush &a);
    void setBrushColor(TColor a);
    void setBrushStyle(TBrushStyle a);
    const TGraphPen &Pen() const { return fPen; }
    void setPen(const TGraphPen &a);
    void setPenColor(TColor a);
    void setPenWidth(int a);
    // The element's font: the canvas font while ParentFont is set.
    TGraphFont Font() const;
    // Giving the element a font of its own clears ParentFont.
    void setFont(const TGraphFont &a);
    bool ParentFont() const { return fParentFont; }
    void setParentFont(bool a);
    TGraphObjectOptions Options() const { return fOptions; }
    void setOptions(TGraphObjectOptions a);
    bool Visible() const { return fVisible; }
    void setVisible(bool a);
    int Tag() const { return fTag; }
    void setTag(int a) { fTag = a; }
    bool HasCustomData() const { return fHasCustomData; }
    QString Name() const { return fName; }
    void setName(const QString &a);
    bool ShowBorder() const { return fShowBorder; }
    void setShowBorder(bool a);

    bool Selected() const { return fSelected; }
    void setSelected(bool a);
    // Index in the canvas's z-order; setting an index out of range moves it to the top.
    int ZOrder() const;
    void setZOrder(int a);

    // Copies every stored property except the ID.
    virtual void Assign(const TGraphObject &aQuelle);

    // Drawing by the slide's rules; selection marks are drawn apart by the view.
    virtual void Zeichne(QPainter &aCanvas) const = 0;
    virtual void ZeichneMarkierung(QPainter &aCanvas) const = 0;
    // The rectangle the element's pixels can reach (right/bottom exclusive).
    virtual QRect VisualRect() const = 0;

    // Stream: the property entries in the file's order, and one stored entry applied.
    virtual void SchreibeEigenschaften(TStreamSchreiber &aStrom) const;
    // False when the name is not a property of the element.
    virtual bool LeseEigenschaft(const QByteArray &aName, TStreamLeser &aStrom);

protected:
    void Changed();
    virtual void SchreibeObjektEigenschaften(TStreamSchreiber &aStrom) const;
    virtual void SchreibeKlassenEigenschaften(TStreamSchreiber &aStrom) const = 0;

private:
    friend class TSimpleGraph;
    TSimpleGraph *fOwner;
    quint32 fID = 0;
    QString fText;
    QString fHint;
    TGraphBrush fBrush;
    TGraphPen fPen;
    TGraphFont fFont;
    bool fParentFont = true;
    TGraphObjectOptions fOptions{goLinkable, goSelectable, goShowCaption};
    bool fVisible = true;
    int fTag = 0;
    bool fHasCustomData = false;
    QString fName;
    bool fShowBorder = false;
    bool fSelected = false;
    bool fEingefuegt = false; // in the canvas's list: changes are reported
};

class TGraphNode : public TGraphObject {
public:
    using TGraphObject::TGraphObject;
    bool IsNode() const override { return true; }

    int Left() const { return fBounds.x(); }
    int Top() const { return fBounds.y(); }
    int Width() const { return fBounds.width(); }
    int Height() const { return fBounds.height(); }
    void setLeft(int a) { setBoundsRect(QRect(a, Top(), Width(), Height())); }
    void setTop(int a) { setBoundsRect(QRect(Left(), a, Width(), Height())); }
    void setWidth(int a) { setBoundsRect(QRect(Left(), Top(), a, Height())); }
    void setHeight(int a) { setBoundsRect(QRect(Left(), Top(), Width(), a)); }
    QRect BoundsRect() const { return fBounds; }
    // Passes the canvas's move/resize check (minimum size, limits, can-move-resize event).
    void setBoundsRect(const QRect &aBounds);
    void SetBounds(int aLeft, int aTop, int aWidth, int aHeight) { setBoundsRect(QRect(aLeft, aTop, aWidth, aHeight)); }

    TAlignment Alignment() const { return fAlignment; }
    void setAlignment(TAlignment a);
    TTextLayout Layout() const { return fLayout; }
    void setLayout(TTextLayout a);
    int Margin() const { return fMargin; }
    void setMargin(int a);
    const TGraphPicture &Background() const { return fBackground; }
    void setBackground(const TGraphPicture &a);
    TGraphNodeOptions NodeOptions() const { return fNodeOptions; }
    void setNodeOptions(TGraphNodeOptions a);
    TRandProzente BackgroundMargins() const { return fBackgroundMargins; }
    void setBackgroundMargins(const TRandProzente &a);

    // The node's shape: the corners of its bounds, top-left, top-right, bottom-right,
    // bottom-left, right = Left + Width and bottom = Top + Height.
    virtual QPolygon Vertices() const;
    // The area the text is laid out in: bounds less Margin plus half the pen width.
    QRect TextRect() const;

    void Assign(const TGraphObject &aQuelle) override;
    void Zeichne(QPainter &aCanvas) const override;
    void ZeichneMarkierung(QPainter &aCanvas) const override;
    QRect VisualRect() const override;
    bool LeseEigenschaft(const QByteArray &aName, TStreamLeser &aStrom) override;

protected:
    // Fill and frame of the shape; a hook for node classes that draw no outline.
    virtual void ZeichneUmriss(QPainter &aCanvas, bool aMitFuellung) const;
    void SchreibeKlassenEigenschaften(TStreamSchreiber &aStrom) const override;
    void SetzeBoundsDirekt(const QRect &a) { fBounds = a; }

private:
    QRect fBounds{0, 0, 0, 0};
    TAlignment fAlignment = taCenter;
    TTextLayout fLayout = tlCenter;
    int fMargin = 8;
    TGraphPicture fBackground;
    TGraphNodeOptions fNodeOptions{gnoMovable, gnoResizable, gnoShowBackground};
    TRandProzente fBackgroundMargins;
};

class TGraphLink : public TGraphObject {
public:
    using TGraphObject::TGraphObject;
    bool IsLink() const override { return true; }

    int PointCount() const { return int(fPoints.size()); }
    QPoint Point(int aIndex) const { return fPoints.value(aIndex); }
    void setPoint(int aIndex, const QPoint &a);
    const QVector<QPoint> &Points() const { return fPoints; }
    void setPoints(const QVector<QPoint> &a);

    TLinkBeginEndStyle BeginStyle() const { return fBeginStyle; }
    void setBeginStyle(TLinkBeginEndStyle a);
    int BeginSize() const { return fBeginSize; }
    void setBeginSize(int a);
    TLinkBeginEndStyle EndStyle() const { return fEndStyle; }
    void setEndStyle(TLinkBeginEndStyle a);
    int EndSize() const { return fEndSize; }
    void setEndSize(int a);
    TGraphLinkOptions LinkOptions() const { return fLinkOptions; }
    void setLinkOptions(TGraphLinkOptions a);
    int TextPosition() const { return fTextPosition; }
    void setTextPosition(int a);
    int TextSpacing() const { return fTextSpacing; }
    void setTextSpacing(int a);
    // IDs of attached objects; links of slides are never attached.
    std::optional<quint32> Source() const { return fSource; }
    std::optional<quint32> Target() const { return fTarget; }

    void Assign(const TGraphObject &aQuelle) override;
    void Zeichne(QPainter &aCanvas) const override;
    void ZeichneMarkierung(QPainter &aCanvas) const override;
    QRect VisualRect() const override;
    bool LeseEigenschaft(const QByteArray &aName, TStreamLeser &aStrom) override;

    // Where the caption goes: above the middle of the chosen segment.
    QRect TextRect() const;

protected:
    void SchreibeKlassenEigenschaften(TStreamSchreiber &aStrom) const override;

private:
    friend class TSimpleGraph;
    QVector<QPoint> fPoints;
    TLinkBeginEndStyle fBeginStyle = lsNone;
    int fBeginSize = 6;
    TLinkBeginEndStyle fEndStyle = lsArrow;
    int fEndSize = 6;
    TGraphLinkOptions fLinkOptions;
    int fTextPosition = -1;
    int fTextSpacing = 0;
    std::optional<quint32> fSource;
    std::optional<quint32> fTarget;
};

// Base of the slide's node elements.
class TBrennwickNode : public TGraphNode {
public:
    explicit TBrennwickNode(TSimpleGraph *aOwner);
    QString ClassName() const override { return QStringLiteral("TBrennwickNode"); }

    TBrennwickNodeTypen Typ() const { return fTyp; }
    // A fixed element cannot be moved or resized with the mouse; not stored.
    bool Fixiert() const { return fFixiert; }
    void setFixiert(bool a) { fFixiert = a; }

    // The node's copy, then Fixiert and Typ when the source is a slide element.
    void Assign(const TGraphObject &aQuelle) override;
    // Fills the element from a picture file or a colour; nothing here.
    virtual void AddBild(const QString &aName);

protected:
    // The shape is drawn only with ShowBorder or while selected.
    void ZeichneUmriss(QPainter &aCanvas, bool aMitFuellung) const override;
    TBrennwickNodeTypen fTyp = bntHintergrund;

private:
    bool fFixiert = false;
};

class TTextNode : public TBrennwickNode {
public:
    explicit TTextNode(TSimpleGraph *aOwner);
    QString ClassName() const override { return QStringLiteral("TTextNode"); }
};

class TBildNode : public TBrennwickNode {
public:
    explicit TBildNode(TSimpleGraph *aOwner);
    QString ClassName() const override { return QStringLiteral("TBildNode"); }
    // A picture file (the element takes its size) or a colour text ("clRed",
    // "$000000FF"), which makes a filled rectangle. Raises TKonvertierungsFehler for
    // any other text and TStreamFehler for a file that does not decode.
    void AddBild(const QString &aName) override;
};

class THintergrundBild : public TBildNode {
public:
    explicit THintergrundBild(TSimpleGraph *aOwner);
    QString ClassName() const override { return QStringLiteral("THintergrundBild"); }
    void AddBild(const QString &aName) override;
};

class TBrennwickLink : public TGraphLink {
public:
    explicit TBrennwickLink(TSimpleGraph *aOwner);
    QString ClassName() const override { return QStringLiteral("TBrennwickLink"); }
};

// Registers the five element classes with the canvas's class registry (at program
// start) and removes them again (at its end). Both may be called more than once.
void RegistriereBrennwickKlassen();
void EntferneBrennwickKlassen();
