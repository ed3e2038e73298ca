#pragma once
// A small inline HTML engine: parses a one-line markup string into a node tree,
// measures it and draws it as one line of styled runs and pictures, and reports the
// rectangles of its links. No line breaking, no block layout, no style sheets.
#include "colors.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;

// aValue * aPercent / 100, halves rounded away from zero: font sizes of SUP,
// SMALL and BIG, and the marquee's gaps.
int ScaleRounded(int aValue, int aPercent);

// ---------------------------------------------------------------------------
// Drawing surface

// Bits of the text-flag word that carry reading direction and vertical placement.
constexpr quint32 tfRtlReading = 0x80;
constexpr quint32 tfPlaceTop = 0x80000000u;    // set by SUP
constexpr quint32 tfPlaceBottom = 0x40000000u; // set by SUB; top wins when both are set

struct TCanvasFont {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8; // points
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    // Sizes are taken at 96 dpi, so text measures the same on every screen.
    QFont QtFont() const;
    static TCanvasFont FromQFont(const QFont &aFont, TColor aColor);
    bool operator==(const TCanvasFont &) const = default;
};

enum class TBrushStyle { Solid, Clear };

struct TCanvasBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
    bool operator==(const TCanvasBrush &) const = default;
};

// Everything the engine reads and changes on a canvas; saved and restored as one.
struct TCanvasState {
    TCanvasFont Font;
    TCanvasBrush Brush;
    quint32 TextFlags = 0;
    bool operator==(const TCanvasState &) const = default;
};

// A canvas over an optional QPainter: without a painter it only measures.
class TSimpleCanvas {
public:
    explicit TSimpleCanvas(QPainter *aPainter = nullptr);

    TCanvasState State;

    QPainter *Painter() const { return fPainter; }
    bool RightToLeft() const { return (State.TextFlags & tfRtlReading) != 0; }
    void setRightToLeft(bool aRtl);

    // Extent of the text as one line in the current font; (0, 0) for empty text.
    QSize TextExtent(const QString &aText) const;
    int AverageCharWidth() const;
    // One line into the rectangle: placement by the vertical-placement bits, left
    // aligned or (right-to-left) right aligned, not clipped, "&" shown as itself,
    // opaque over the brush colour while the brush is solid.
    void TextOut(const QRect &aRect, const QString &aText);
    // Where a run of that size goes in aRect: at the edge reading starts from, and
    // at the top, the bottom or centred by the vertical-placement bits; aRandX and
    // aRandY keep it that far from the edge it is placed at.
    QRect Platziere(const QRect &aRect, QSize aGroesse, int aRandX = 0, int aRandY = 0) const;
    void StretchDraw(const QRect &aRect, const QImage &aImage);

private:
    QPainter *fPainter;
};

// Snapshot of one canvas's drawing state, written back on destruction.
class TCanvasRecall {
public:
    explicit TCanvasRecall(TSimpleCanvas *aReference);
    ~TCanvasRecall();
    TCanvasRecall(const TCanvasRecall &) = delete;
    TCanvasRecall &operator=(const TCanvasRecall &) = delete;

    void Store();
    void Retrieve();
    TSimpleCanvas *Reference() const { return fReference; }
    void setReference(TSimpleCanvas *aReference);

private:
    TSimpleCanvas *fReference;
    TCanvasState fState;
};

// ---------------------------------------------------------------------------
// Pictures by URI

struct TImageCacheItem {
    std::unique_ptr<TImageCacheItem> Next;
    QImage *Image = nullptr;
    QString URI;
};

class TImageCache;
using TImageCacheCallback = std::function<void(TImageCache *aSender, const QString &aURI,
                                               QImage *aImage, void *aUserData, bool &aContinue)>;

class TImageCache {
public:
    static constexpr int BucketCount = 32;

    TImageCache() = default;
    ~TImageCache();
    TImageCache(const TImageCache &) = delete;
    TImageCache &operator=(const TImageCache &) = delete;

    static quint32 Hash(const QString &aURI);
    static int BucketOf(const QString &aURI) { return int(Hash(aURI) % BucketCount); }

    bool OwnsImages() const { return fOwnsImages; }
    void setOwnsImages(bool aOwns) { fOwnsImages = aOwns; }

    void Clear();
    // Puts a new record at the head of its bucket without looking for the key.
    void Add(const QString &aURI, QImage *aImage);
    bool Modify(const QString &aURI, QImage *aImage);
    bool Delete(const QString &aURI);
    QImage *ImageOf(const QString &aURI) const;

    using TFill = std::function<void(QImage &aImage)>;
    // The picture cached under the URI in lower case; else a new one, cached at
    // once (so a failing file is not tried again) and filled by aFill or, without
    // it, from the file the URI names; an unreadable file leaves it empty.
    QImage *Fetch(const QString &aURI, const TFill &aFill);
    // Buckets 0..31, each chain from its head; false when the callback stopped.
    bool ForEach(const TImageCacheCallback &aCallback, void *aUserData);

private:
    TImageCacheItem *Lookup(const QString &aURI) const;
    void Release(QImage *aImage) const;

    std::array<std::unique_ptr<TImageCacheItem>, BucketCount> Buckets;
    bool fOwnsImages = true;
};

// ---------------------------------------------------------------------------
// Links found in a drawn document

class TSimpleLinks {
public:
    void Clear() { fItems.clear(); }
    void Add(const QString &aLink, const QRect &aRect) { fItems.emplace_back(aLink, QRegion(aRect)); }
    void Add(const QString &aLink, const QRegion &aRgn) { fItems.emplace_back(aLink, aRgn); }
    // Index of the first area that holds the point, or -1; the right and bottom
    // edges of a rectangle are outside it.
    int IndexOfLinkAt(int aX, int aY) const;
    int Count() const { return int(fItems.size()); }
    QString Link(int aIndex) const { return fItems.at(size_t(aIndex)).first; }
    const QRegion &Area(int aIndex) const { return fItems.at(size_t(aIndex)).second; }
    QRect Rect(int aIndex) const { return Area(aIndex).boundingRect(); }

private:
    std::vector<std::pair<QString, QRegion>> fItems;
};

// ---------------------------------------------------------------------------
// Entities and colours

bool EntityToChar(const QString &aName, QChar &aChar);
QString DecodeEntities(const QString &aText);
// Name of the first table entry for the character; empty when it has none.
QString CharToEntity(QChar aChar);
QString EncodeEntities(const QString &aText);
// Names of the entity table in their fixed order.
const std::vector<std::pair<QString, char16_t>> &EntityTable();

TColor HTMLToColor(const QString &aValue, TColor aDefault);

// ---------------------------------------------------------------------------
// The tree

class TSimpleHTML;

class TSimpleHTMLNode {
public:
    TSimpleHTMLNode(TSimpleHTMLNode *aParent, const QString &aTagName);
    virtual ~TSimpleHTMLNode();
    TSimpleHTMLNode(const TSimpleHTMLNode &) = delete;
    TSimpleHTMLNode &operator=(const TSimpleHTMLNode &) = delete;

    virtual TSimpleHTML *Document();

    int Index() const;
    TSimpleHTMLNode *Parent() const { return fParent; }
    QString TagName() const { return fTagName; }
    QString Text() const { return fText; }
    QString InnerText() const;
    QString InnerHTML() const;
    QString OuterHTML() const;

    int ChildCount() const { return int(fChildren.size()); }
    bool HasChildren() const { return !fChildren.empty(); }
    TSimpleHTMLNode *Child(int aIndex) const { return fChildren.at(size_t(aIndex)).get(); }
    TSimpleHTMLNode *AddChild(const QString &aTagName);
    void RemoveChild(int aIndex);
    void RemoveAllChildren();

    bool HasAttribute(const QString &aName) const;
    QString Attribute(const QString &aName) const;
    // An empty value removes the name; a present name keeps its place.
    void setAttribute(const QString &aName, const QString &aValue);
    int AttributeCount() const { return int(fAttributes.size()); }
    QString AttributeName(int aIndex) const { return fAttributes.at(size_t(aIndex)).first; }
    QString AttributeValue(int aIndex) const { return fAttributes.at(size_t(aIndex)).second; }

    QSize Extend(TSimpleCanvas &aCanvas);
    void Draw(TSimpleCanvas &aCanvas, const QRect &aRect);

    void ApplyStyle(TSimpleCanvas &aCanvas) const;

protected:
    int CollectNodeLinks(TSimpleCanvas &aCanvas, QRect &aWork, TSimpleLinks &aLinks);

private:
    friend class TSimpleHTML;
    // Measures with the style already applied.
    QSize Measure(TSimpleCanvas &aCanvas);
    // Draws and answers the width it took, as Extend would measure it.
    int DrawRun(TSimpleCanvas &aCanvas, const QRect &aRect);
    QSize ImageSize(QImage *&aImage) const;

    TSimpleHTMLNode *fParent;
    QString fTagName;
    QString fText;
    std::vector<std::unique_ptr<TSimpleHTMLNode>> fChildren;
    std::vector<std::pair<QString, QString>> fAttributes;
};

using TGetImageEvent = std::function<void(TSimpleHTML *aSender, const QString &aURI, QImage &aImage)>;
using TAdvanceGetImageEvent = std::function<QImage *(TSimpleHTML *aSender, const QString &aURI)>;

class TSimpleHTML : public TSimpleHTMLNode {
public:
    // Elements nested deeper than this are dropped while parsing (their text stays in
    // the deepest element kept), so measuring, drawing and freeing the tree never
    // recurse without bound.
    static constexpr int MaxTiefe = 256;

    explicit TSimpleHTML(const QString &aHTML);
    ~TSimpleHTML() override;

    TSimpleHTML *Document() override { return this; }
    bool IsValid() const { return fParsed; }

    int CollectLinks(TSimpleCanvas &aCanvas, const QRect &aRect, TSimpleLinks &aLinks);
    // Never null; an empty picture for URIs that give none.
    QImage *GetImage(const QString &aURI);

    void setOnGetImage(TGetImageEvent aEvent) { fOnGetImage = std::move(aEvent); }
    void setOnAdvanceGetImage(TAdvanceGetImageEvent aEvent) { fOnAdvanceGetImage = std::move(aEvent); }

private:
    bool Parse(const QString &aHTML);

    bool fParsed = false;
    std::unique_ptr<TImageCache> fImages;
    TGetImageEvent fOnGetImage;
    TAdvanceGetImageEvent fOnAdvanceGetImage;
    QImage fKeinBild; // answer when an advance lookup gives nothing
};
