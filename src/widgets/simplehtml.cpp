/*
 * Builds a tree of nodes from a markup string in the constructor of TSimpleHTML, then walks it
 * recursively to measure it, draw it or collect link areas. The style in force lives in the State
 * of the canvas passed in: a walk saves it with TCanvasRecall, lets ApplyStyle change it for the
 * node and its subtree, and has it written back on return. Widths travel back up the recursion, so
 * a parent knows where its next child starts. Picture nodes reach their document through the
 * parent chain and call GetImage, first while being measured or drawn, not while parsing; picture
 * callbacks can therefore still be set after construction.
 */
#include "simplehtml.h"

#include "muldiv.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Lengths from markup (picture sizes, spaces) and the sums of runs are held to this
// many pixels, so adding up a long line of huge runs never leaves the integer range.
constexpr qint64 kMaxLaenge = qint64(1) << 24;
// Font sizes from markup are held to this many points either way.
constexpr qint64 kMaxPunkte = 10000;

// Clamps to -aGrenze..aGrenze before narrowing; the cast keeps the value because both limits used
// here fit an int.
int Begrenzt(qint64 aWert, qint64 aGrenze) { return int(qBound(-aGrenze, aWert, aGrenze)); }

// A length attribute as an integer (not a number: 0), held to kMaxLaenge.
int Laenge(const QString &aWert) { return Begrenzt(aWert.toLongLong(), kMaxLaenge); }

// Moves the start of aRect past a run of aWidth, from the right edge when reading
// right to left.
void Advance(QRect &aRect, int aWidth, bool aRtl)
{
    // A QRect at x 0 with width 100 and a run of 30: right to left the left edge stays and the
    // width becomes 70; left to right the left edge moves to 30 and the right edge stays, which
    // also leaves a width of 70.
    if (aRtl)
        aRect.setWidth(Begrenzt(qint64(aRect.width()) - aWidth, kMaxLaenge));
    else
        aRect.setLeft(Begrenzt(qint64(aRect.left()) + aWidth, kMaxLaenge));
}

// Line breaks never break a run: they measure and draw as spaces.
QString OneLine(const QString &aText)
{
    // Each break character becomes one space, so the length and all positions stay the same;
    // "\r\n" gives two spaces.
    QString s = aText;
    for (QChar &c : s)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return s;
}

// Width of a run, held to kMaxLaenge. Qt adds advances in a 32-bit fixed-point
// number that turns negative past about 33 million pixels, so a long run is
// measured in pieces short enough for any font size and added up in 64 bits.
int Laufweite(const QFontMetrics &aMetrics, const QString &aLine)
{
    // Even at kMaxPunkte (10000 points, 13333 pixels) 1000 characters one em wide come to about
    // 13.3 million pixels, below the limit named above.
    constexpr qsizetype kStueck = 1000;
    if (aLine.size() <= kStueck)
        return aMetrics.horizontalAdvance(aLine);
    qint64 summe = 0;
    // Stops as soon as the sum reaches the limit, since the result is clamped to it anyway.
    for (qsizetype p = 0; p < aLine.size() && summe < kMaxLaenge;) {
        qsizetype n = std::min(kStueck, aLine.size() - p);
        // A piece must not end between the two halves of a surrogate pair, or each half would be
        // measured as a broken character. The piece then has 999 units, so the loop still
        // advances.
        if (p + n < aLine.size() && aLine.at(p + n - 1).isHighSurrogate())
            --n;
        // A piece with a negative advance counts as 0, so the sum cannot shrink.
        summe += qMax(0, aMetrics.horizontalAdvance(aLine.mid(p, n)));
        p += n;
    }
    return Begrenzt(summe, kMaxLaenge);
}

bool IsBlank(QChar aChar)
{
    return aChar == u' ' || aChar == u'\r' || aChar == u'\n' || aChar == u'\t';
}

} // namespace

int ScaleRounded(int aValue, int aPercent) { return MulDiv(aValue, aPercent, 100); }

// ---------------------------------------------------------------------------
// Drawing surface

QFont TCanvasFont::QtFont() const
{
    QFont f(Name);
    // Points become pixels at 96 dpi: 8 points give 10.67, set as 11. Markup can bring the size to
    // zero or below, which setPixelSize does not accept, hence the minimum of 1.
    f.setPixelSize(qMax(1, MulDiv(Size, 96, 72)));
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    f.setStrikeOut(StrikeOut);
    return f;
}

TCanvasFont TCanvasFont::FromQFont(const QFont &aFont, TColor aColor)
{
    TCanvasFont f;
    f.Name = aFont.family();
    // pointSize() is -1 for a font set in pixels, so the size is then worked back from the pixels:
    // 11 pixels give 8.25, taken as 8 points.
    f.Size = aFont.pointSize() > 0 ? aFont.pointSize() : qMax(1, MulDiv(aFont.pixelSize(), 72, 96));
    f.Color = aColor;
    f.Bold = aFont.bold();
    f.Italic = aFont.italic();
    f.Underline = aFont.underline();
    f.StrikeOut = aFont.strikeOut();
    return f;
}

TSimpleCanvas::TSimpleCanvas(QPainter *aPainter) : fPainter(aPainter) {}

void TSimpleCanvas::setRightToLeft(bool aRtl)
{
    if (aRtl)
        State.TextFlags |= tfRtlReading;
    else
        State.TextFlags &= ~tfRtlReading;
}

// Uses the same OneLine and Laufweite steps as TextOut, so a run is measured as wide as it is
// drawn. Change both together.
QSize TSimpleCanvas::TextExtent(const QString &aText) const
{
    if (aText.isEmpty())
        return QSize(0, 0);
    const QFontMetrics fm(State.Font.QtFont());
    return QSize(Laufweite(fm, OneLine(aText)), fm.height());
}

int TSimpleCanvas::AverageCharWidth() const
{
    return QFontMetrics(State.Font.QtFont()).averageCharWidth();
}

void TSimpleCanvas::TextOut(const QRect &aRect, const QString &aText)
{
    if (!fPainter || aText.isEmpty())
        return;
    const QString line = OneLine(aText);
    const QFont font = State.Font.QtFont();
    const QFontMetrics fm(font);
    // The run's own box, not aRect, is filled and drawn into; it may reach beyond aRect when the
    // text is larger.
    const QRect run = Platziere(aRect, QSize(Laufweite(fm, line), fm.height()));

    fPainter->save();
    if (State.Brush.Style == TBrushStyle::Solid)
        fPainter->fillRect(run, ColorToQColor(State.Brush.Color));
    fPainter->setFont(font);
    fPainter->setPen(ColorToQColor(State.Font.Color));
    fPainter->setLayoutDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // drawText with a point expects the baseline, so the ascent is added to the top of the box.
    fPainter->drawText(QPoint(run.x(), run.y() + fm.ascent()), line);
    fPainter->restore();
}

QRect TSimpleCanvas::Platziere(const QRect &aRect, QSize aGroesse, int aRandX, int aRandY) const
{
    // Uses x() + width() because QRect::right() is one less than the true edge. Right to left, a
    // run of 30 with margin 5 in a rectangle at 0 of width 100 starts at 65; left to right it
    // starts at 5.
    const int left = RightToLeft() ? aRect.x() + aRect.width() - aGroesse.width() - aRandX : aRect.x() + aRandX;
    // Top is tested first, so it wins over bottom. Without either bit the run is centred and
    // aRandY is not used: height 12 in 20 starts 4 down, while height 20 in 12 starts 4 above.
    int top;
    if (State.TextFlags & tfPlaceTop)
        top = aRect.y() + aRandY;
    else if (State.TextFlags & tfPlaceBottom)
        top = aRect.y() + aRect.height() - aGroesse.height() - aRandY;
    else
        top = aRect.y() + (aRect.height() - aGroesse.height()) / 2;
    return QRect(QPoint(left, top), aGroesse);
}

void TSimpleCanvas::StretchDraw(const QRect &aRect, const QImage &aImage)
{
    // Markup can give a picture zero or negative sizes; those draw nothing, though DrawRun still
    // counts their width.
    if (!fPainter || aImage.isNull() || aRect.width() <= 0 || aRect.height() <= 0)
        return;
    fPainter->save();
    fPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    fPainter->drawImage(aRect, aImage);
    fPainter->restore();
}

// Takes the snapshot at once. The canvas must outlive this object, because the destructor writes
// to it; a null canvas makes both steps do nothing.
TCanvasRecall::TCanvasRecall(TSimpleCanvas *aReference) : fReference(aReference) { Store(); }

TCanvasRecall::~TCanvasRecall() { Retrieve(); }

void TCanvasRecall::Store()
{
    if (fReference)
        fState = fReference->State;
}

void TCanvasRecall::Retrieve()
{
    if (fReference)
        fReference->State = fState;
}

void TCanvasRecall::setReference(TSimpleCanvas *aReference)
{
    // Setting the same canvas again keeps the old snapshot. For another one, the old canvas gets
    // its state back before the new one is recorded, because there is room for one snapshot only.
    if (aReference == fReference)
        return;
    Retrieve();
    fReference = aReference;
    Store();
}

// ---------------------------------------------------------------------------
// Image cache

TImageCache::~TImageCache() { Clear(); }

quint32 TImageCache::Hash(const QString &aURI)
{
    quint32 h = 0;
    // Rotates left by two bits and mixes in the next code unit. For "ab": 97 rotated is 388, and
    // 388 xor 98 is 486, which falls in bucket 486 % 32 = 6.
    for (const QChar c : aURI)
        h = ((h << 2) | (h >> 30)) ^ c.unicode();
    return h;
}

// Ownership is decided by the flag at the moment of release, not when the image was added, so
// changing setOwnsImages affects records already stored.
void TImageCache::Release(QImage *aImage) const
{
    if (fOwnsImages)
        delete aImage;
}

void TImageCache::Clear()
{
    for (auto &head : Buckets) {
        // Unlink iteratively so that long chains do not recurse on destruction.
        while (head) {
            std::unique_ptr<TImageCacheItem> item = std::move(head);
            head = std::move(item->Next);
            Release(item->Image);
        }
    }
}

// A second record under the same key hides the older one until the newer is deleted. Keys are
// compared with case, and Fetch looks them up in lower case, so a record meant for Fetch must be
// added under a lower-case key.
void TImageCache::Add(const QString &aURI, QImage *aImage)
{
    auto item = std::make_unique<TImageCacheItem>();
    item->URI = aURI;
    item->Image = aImage;
    auto &head = Buckets[size_t(BucketOf(aURI))];
    item->Next = std::move(head);
    head = std::move(item);
}

TImageCacheItem *TImageCache::Lookup(const QString &aURI) const
{
    for (TImageCacheItem *item = Buckets[size_t(BucketOf(aURI))].get(); item; item = item->Next.get())
        if (item->URI == aURI)
            return item;
    return nullptr;
}

bool TImageCache::Modify(const QString &aURI, QImage *aImage)
{
    TImageCacheItem *item = Lookup(aURI);
    if (!item)
        return false;
    // Storing the same pointer again must not release it, or the record would keep a deleted
    // image.
    if (item->Image != aImage)
        Release(item->Image);
    item->Image = aImage;
    return true;
}

bool TImageCache::Delete(const QString &aURI)
{
    // Points at the pointer that holds the current record, either the bucket head or the Next of
    // the record before it, so both are unlinked in the same way.
    std::unique_ptr<TImageCacheItem> *link = &Buckets[size_t(BucketOf(aURI))];
    while (*link) {
        if ((*link)->URI == aURI) {
            // The record is taken out before its successor moves into its place. Its Next is then
            // empty, so destroying it does not take the rest of the chain along.
            std::unique_ptr<TImageCacheItem> item = std::move(*link);
            *link = std::move(item->Next);
            Release(item->Image);
            return true;
        }
        link = &(*link)->Next;
    }
    return false;
}

QImage *TImageCache::ImageOf(const QString &aURI) const
{
    const TImageCacheItem *item = Lookup(aURI);
    return item ? item->Image : nullptr;
}

QImage *TImageCache::Fetch(const QString &aURI, const TFill &aFill)
{
    // Only the key is lowered; the file is opened under the name as given. URIs that differ only
    // in case share one picture, that of the first request.
    const QString key = aURI.toLower();
    // Tests the pointer and not the picture, so an empty image left by a failed load also counts
    // as a hit.
    if (QImage *cached = ImageOf(key))
        return cached;
    auto *image = new QImage();
    // Added before it is filled, so a fill that asks for the same URI again gets this image
    // instead of starting another fill.
    Add(key, image);
    if (aFill)
        aFill(*image);
    else if (!aURI.isEmpty() && QFileInfo(aURI).isFile())
        image->load(aURI);
    return image;
}

bool TImageCache::ForEach(const TImageCacheCallback &aCallback, void *aUserData)
{
    if (!aCallback)
        return true;
    bool weiter = true;
    for (auto &head : Buckets)
        for (TImageCacheItem *item = head.get(); item; item = item->Next.get()) {
            // Reset for each record, so a callback only has to touch the flag when it wants to
            // stop. The record's Next is read after the callback returns, so the callback must not
            // delete the record it was given.
            weiter = true;
            aCallback(this, item->URI, item->Image, aUserData, weiter);
            if (!weiter)
                return false;
        }
    return weiter;
}

// ---------------------------------------------------------------------------
// Links

int TSimpleLinks::IndexOfLinkAt(int aX, int aY) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i].second.contains(QPoint(aX, aY)))
            return int(i);
    return -1;
}

// ---------------------------------------------------------------------------
// Entities

const std::vector<std::pair<QString, char16_t>> &EntityTable()
{
    // Built on first use. CharToEntity answers with the first match, so a second name for a
    // character that is already listed has to come after the preferred one.
    static const std::vector<std::pair<QString, char16_t>> kTable{
        {"nbsp", 160},    {"copy", 169},    {"reg", 174},     {"trade", 8482},  {"sup1", 185},
        {"sup2", 178},    {"sup3", 179},    {"quot", 34},     {"amp", 38},      {"lt", 60},
        {"gt", 62},       {"ndash", 8211},  {"mdash", 8212},  {"lsquo", 8216},  {"rsquo", 8217},
        {"ldquo", 8220},  {"rdquo", 8221},  {"bull", 8226},   {"dagger", 8224}, {"Dagger", 8225},
        {"prime", 8242},  {"Prime", 8243},  {"lsaquo", 8249}, {"rsaquo", 8250}, {"tilde", 732},
        {"circ", 710},    {"spades", 9824}, {"clubs", 9827},  {"hearts", 9829}, {"diams", 9830},
        {"loz", 9674},    {"larr", 8592},   {"rarr", 8594},   {"uarr", 8593},   {"darr", 8595},
        {"harr", 8596},   {"not", 172},     {"frac14", 188},  {"frac12", 189},  {"frac34", 190},
        {"plusmn", 177},  {"laquo", 171},   {"raquo", 187},   {"deg", 176},     {"ordf", 170},
        {"ordm", 186},    {"iexcl", 161},   {"iquest", 191},  {"euro", 8364},   {"cent", 162},
        {"pound", 163},   {"yen", 165},     {"curren", 164},  {"sect", 167},    {"para", 182},
        {"macr", 175},    {"middot", 183},  {"micro", 181},   {"times", 215},   {"divide", 247},
    };
    return kTable;
}

// Takes the name without "&" and ";". On failure aChar is left untouched. "#8364" is built digit
// by digit as 8, 83, 836, 8364 and gives the euro sign.
bool EntityToChar(const QString &aName, QChar &aChar)
{
    if (aName.startsWith(u'#')) {
        if (aName.size() < 2)
            return false;
        quint32 wert = 0;
        for (qsizetype i = 1; i < aName.size(); ++i) {
            const char16_t c = aName.at(i).unicode();
            // Decimal digits only, so hexadecimal forms such as "#x20AC" are refused here and stay
            // in the text as written.
            if (c < u'0' || c > u'9')
                return false;
            // Cannot overflow: the value was at most 65535 before this step, so it reaches at most
            // 655359 before the check below refuses it.
            wert = wert * 10 + (c - u'0');
            // Only single UTF-16 code units are references.
            if (wert > 0xFFFF)
                return false;
        }
        if (wert == 0)
            return false;
        aChar = QChar(char16_t(wert));
        return true;
    }
    // The comparison respects case, which keeps "dagger" apart from "Dagger" and "prime" from
    // "Prime".
    for (const auto &[name, code] : EntityTable())
        if (name == aName) {
            aChar = QChar(code);
            return true;
        }
    return false;
}

// Replaces known references in one pass and leaves everything else as written. Decoded characters
// are not read again, so "&amp;lt;" becomes "&lt;" and not "<".
QString DecodeEntities(const QString &aText)
{
    QString result;
    result.reserve(aText.size());
    qsizetype i = 0;
    qsizetype nextSemi = 0;
    while (i < aText.size()) {
        if (aText.at(i) == u'&') {
            // The next ";" only moves forward; remembering it keeps long texts linear.
            if (nextSemi >= 0 && nextSemi <= i)
                nextSemi = aText.indexOf(u';', i + 1);
            const qsizetype semi = nextSemi;
            QChar c;
            // Looked up without a copy: a run of "&" far before the ";" would copy the
            // whole stretch once per "&".
            if (semi >= 0 && EntityToChar(QString::fromRawData(aText.constData() + i + 1, semi - i - 1), c)) {
                result += c;
                i = semi + 1;
                continue;
            }
        }
        // An "&" that starts no known reference is copied alone and the scan goes on right behind
        // it. In "a & b &lt; c" the first "&" fails with the name " b &lt", and the second still
        // finds "lt" before the same ";".
        result += aText.at(i);
        ++i;
    }
    return result;
}

QString CharToEntity(QChar aChar)
{
    for (const auto &[name, code] : EntityTable())
        if (code == aChar.unicode())
            return name;
    return QString();
}

QString EncodeEntities(const QString &aText)
{
    QString result;
    result.reserve(aText.size());
    // "&" is in the table itself, so text that looks like a reference is encoded too and
    // DecodeEntities gives it back unchanged. Characters without a name pass through as they are.
    for (const QChar c : aText) {
        const QString name = CharToEntity(c);
        if (name.isEmpty())
            result += c;
        else
            result += u'&' + name + u';';
    }
    return result;
}

// ---------------------------------------------------------------------------
// Colours

TColor HTMLToColor(const QString &aValue, TColor aDefault)
{
    if (aValue.startsWith(u'#')) {
        // Only the short and the long form; Qt reads both (a digit of the short one
        // stands for two).
        if (aValue.size() != 7 && aValue.size() != 4)
            return aDefault;
        const QColor farbe = QColor::fromString(aValue);
        return farbe.isValid() ? QColorToColor(farbe) : aDefault;
    }
    if (aValue.startsWith(u'$')) {
        bool ok = false;
        // The hexadecimal number is taken directly as the TColor value, without the conversion
        // from QColor that the "#" form goes through.
        const TColor wert = aValue.mid(1).toUInt(&ok, 16);
        return ok ? wert : aDefault;
    }
    if (aValue.isEmpty())
        return aDefault;
    // Other values are looked up as colour identifiers with "cl" in front, so "Red" is asked for
    // as "clRed"; an unknown name gives the default.
    return IdentToColor(QStringLiteral("cl") + aValue).value_or(aDefault);
}

// ---------------------------------------------------------------------------
// Nodes

TSimpleHTMLNode::TSimpleHTMLNode(TSimpleHTMLNode *aParent, const QString &aTagName)
    : fParent(aParent), fTagName(aTagName)
{
}

TSimpleHTMLNode::~TSimpleHTMLNode() = default;

// Climbs to the root, where TSimpleHTML overrides this and answers itself. A tree whose root is a
// plain node gives null.
TSimpleHTML *TSimpleHTMLNode::Document() { return fParent ? fParent->Document() : nullptr; }

// Also 0 for a node without a parent, so 0 alone does not prove that it is a first child.
int TSimpleHTMLNode::Index() const
{
    if (!fParent)
        return 0;
    for (size_t i = 0; i < fParent->fChildren.size(); ++i)
        if (fParent->fChildren[i].get() == this)
            return int(i);
    return 0;
}

QString TSimpleHTMLNode::InnerText() const
{
    // The node's own text counts only while it has no children; with children, the text comes from
    // them alone, joined by spaces. "a<B>b</B>" gives "a b".
    if (!HasChildren())
        return fText;
    QString result;
    for (const auto &child : fChildren) {
        if (!result.isEmpty())
            result += u' ';
        result += child->InnerText();
    }
    return result;
}

// Works in turn with OuterHTML down the tree. Parse stores tag names in upper case, so "<b>x</b>"
// comes back as "<B>x</B>".
QString TSimpleHTMLNode::InnerHTML() const
{
    if (!HasChildren())
        return EncodeEntities(fText);
    QString result;
    for (const auto &child : fChildren)
        result += child->OuterHTML();
    return result;
}

QString TSimpleHTMLNode::OuterHTML() const
{
    // A node without a tag name is a bare text run and has no tags to write.
    if (fTagName.isEmpty())
        return InnerHTML();
    QString result = u'<' + fTagName;
    // The quote character has an entity, so encoding keeps a value from ending its own quotes.
    for (const auto &[name, value] : fAttributes)
        result += u' ' + name + QStringLiteral("=\"") + EncodeEntities(value) + u'"';
    const QString inner = InnerHTML();
    if (inner.isEmpty())
        result += QStringLiteral("/>");
    else
        result += u'>' + inner + QStringLiteral("</") + fTagName + u'>';
    return result;
}

TSimpleHTMLNode *TSimpleHTMLNode::AddChild(const QString &aTagName)
{
    // This node owns the child. The returned pointer stays valid when more children are added,
    // since the list moves only the owning pointers and not the nodes.
    fChildren.push_back(std::make_unique<TSimpleHTMLNode>(this, aTagName));
    return fChildren.back().get();
}

// Frees the whole subtree, so pointers into it become invalid. An index out of range is ignored.
void TSimpleHTMLNode::RemoveChild(int aIndex)
{
    if (aIndex >= 0 && aIndex < ChildCount())
        fChildren.erase(fChildren.begin() + aIndex);
}

void TSimpleHTMLNode::RemoveAllChildren() { fChildren.clear(); }

bool TSimpleHTMLNode::HasAttribute(const QString &aName) const
{
    for (const auto &a : fAttributes)
        if (a.first.compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Empty means absent: setAttribute stores no empty values, so HREF="" leaves no attribute behind
// and makes no link.
QString TSimpleHTMLNode::Attribute(const QString &aName) const
{
    for (const auto &a : fAttributes)
        if (a.first.compare(aName, Qt::CaseInsensitive) == 0)
            return a.second;
    return QString();
}

void TSimpleHTMLNode::setAttribute(const QString &aName, const QString &aValue)
{
    for (auto it = fAttributes.begin(); it != fAttributes.end(); ++it)
        if (it->first.compare(aName, Qt::CaseInsensitive) == 0) {
            if (aValue.isEmpty())
                fAttributes.erase(it);
            else
                it->second = aValue;
            return;
        }
    if (!aValue.isEmpty())
        fAttributes.emplace_back(aName, aValue);
}

// Changes the canvas and does not undo it; the callers here hold a TCanvasRecall around it. Tag
// names are compared in upper case, so nodes made through AddChild need upper-case names to be
// styled.
void TSimpleHTMLNode::ApplyStyle(TSimpleCanvas &aCanvas) const
{
    TCanvasState &s = aCanvas.State;
    if (HasAttribute(QStringLiteral("DIR"))) {
        const QString dir = Attribute(QStringLiteral("DIR"));
        if (dir.compare(QLatin1String("RTL"), Qt::CaseInsensitive) == 0)
            aCanvas.setRightToLeft(true);
        else if (dir.compare(QLatin1String("LTR"), Qt::CaseInsensitive) == 0)
            aCanvas.setRightToLeft(false);
    }
    if (fTagName == u"FONT") {
        if (HasAttribute(QStringLiteral("FACE")))
            s.Font.Name = Attribute(QStringLiteral("FACE"));
        if (HasAttribute(QStringLiteral("SIZE"))) {
            const QString size = Attribute(QStringLiteral("SIZE"));
            bool ok = false;
            const qint64 wert = size.toLongLong(&ok);
            // A sign makes the size relative to the one in force: from 8 points, "+2" gives 10 and
            // "-3" gives 5, while "12" gives 12. The number is clamped before the addition so that
            // the sum cannot overflow. A value that is no number leaves the size as it was.
            if (size.startsWith(u'+') || size.startsWith(u'-'))
                s.Font.Size = Begrenzt(s.Font.Size + (ok ? qBound(-kMaxLaenge, wert, kMaxLaenge) : 0), kMaxPunkte);
            else if (ok)
                s.Font.Size = Begrenzt(wert, kMaxPunkte);
        }
        if (HasAttribute(QStringLiteral("COLOR")))
            s.Font.Color = HTMLToColor(Attribute(QStringLiteral("COLOR")), s.Font.Color);
        // Changes the brush colour but not its style, so it shows behind text only while the brush
        // is solid.
        if (HasAttribute(QStringLiteral("BGCOLOR")))
            s.Brush.Color = HTMLToColor(Attribute(QStringLiteral("BGCOLOR")), s.Brush.Color);
    } else if (fTagName == u"B" || fTagName == u"STRONG") {
        s.Font.Bold = true;
    } else if (fTagName == u"I") {
        s.Font.Italic = true;
    } else if (fTagName == u"U") {
        s.Font.Underline = true;
    } else if (fTagName == u"S" || fTagName == u"STRIKE") {
        s.Font.StrikeOut = true;
    } else if (fTagName == u"SUP") {
        // Works on the inherited size, so nesting adds up: 8 points become 6 (from 5.6), and a SUP
        // inside that becomes 4 (from 4.2).
        s.Font.Size = ScaleRounded(s.Font.Size, 70);
        s.TextFlags |= tfPlaceTop;
    } else if (fTagName == u"SUB") {
        s.Font.Size = ScaleRounded(s.Font.Size, 70);
        s.TextFlags |= tfPlaceBottom;
    } else if (fTagName == u"SMALL") {
        s.Font.Size = ScaleRounded(s.Font.Size, 75);
    } else if (fTagName == u"BIG") {
        s.Font.Size = ScaleRounded(s.Font.Size, 125);
    }
}

// aImage comes back null only when the node has no document; a picture that could not be had is an
// empty image of size 0.
QSize TSimpleHTMLNode::ImageSize(QImage *&aImage) const
{
    TSimpleHTML *doc = const_cast<TSimpleHTMLNode *>(this)->Document();
    aImage = doc ? doc->GetImage(Attribute(QStringLiteral("SRC"))) : nullptr;
    const QSize eigen = aImage ? aImage->size() : QSize(0, 0);
    const auto dimension = [this](const char *aName, int aEigen) {
        const QString name = QString::fromLatin1(aName);
        // Each attribute replaces just its own dimension, without keeping the proportions:
        // WIDTH="20" on a picture of 100 by 50 gives 20 by 50.
        return HasAttribute(name) ? Laenge(Attribute(name)) : aEigen;
    };
    return QSize(dimension("WIDTH", eigen.width()), dimension("HEIGHT", eigen.height()));
}

QSize TSimpleHTMLNode::Measure(TSimpleCanvas &aCanvas)
{
    // Children are tested before the tag, so an IMG with children is measured as a container.
    // DrawRun uses the same order and must keep it.
    if (HasChildren()) {
        qint64 width = 0;
        int height = 0;
        for (const auto &child : fChildren) {
            const QSize c = child->Extend(aCanvas);
            width = qBound(-kMaxLaenge, width + c.width(), kMaxLaenge);
            height = qMax(height, c.height());
        }
        return QSize(int(width), height);
    }
    if (fTagName == u"IMG") {
        QImage *image = nullptr;
        const QSize size = ImageSize(image);
        // The space counts on both sides: a picture 32 wide with HSPACE 4 takes 40. The sum is
        // made in 64 bits and then clamped.
        return QSize(Begrenzt(size.width() + 2 * qint64(Laenge(Attribute(QStringLiteral("HSPACE")))), kMaxLaenge),
                     Begrenzt(size.height() + 2 * qint64(Laenge(Attribute(QStringLiteral("VSPACE")))), kMaxLaenge));
    }
    return aCanvas.TextExtent(fText);
}

QSize TSimpleHTMLNode::Extend(TSimpleCanvas &aCanvas)
{
    // Must come before ApplyStyle, so that this node's style is gone again when its next sibling
    // is measured.
    TCanvasRecall recall(&aCanvas);
    ApplyStyle(aCanvas);
    return Measure(aCanvas);
}

void TSimpleHTMLNode::Draw(TSimpleCanvas &aCanvas, const QRect &aRect)
{
    DrawRun(aCanvas, aRect);
}

// Applies style, then draws children or its own content. The returned width is what the parent
// uses to place the next child, so it has to follow the same sums as Measure.
int TSimpleHTMLNode::DrawRun(TSimpleCanvas &aCanvas, const QRect &aRect)
{
    TCanvasRecall recall(&aCanvas);
    ApplyStyle(aCanvas);
    if (HasChildren()) {
        QRect r = aRect;
        qint64 width = 0;
        for (const auto &child : fChildren) {
            const int w = child->DrawRun(aCanvas, r);
            // The child has restored the canvas by now, so the direction of this node decides
            // which side shrinks, not a DIR set on the child.
            Advance(r, w, aCanvas.RightToLeft());
            width = qBound(-kMaxLaenge, width + w, kMaxLaenge);
        }
        return int(width);
    }
    if (fTagName == u"IMG") {
        QImage *image = nullptr;
        const QSize size = ImageSize(image);
        const int h = Laenge(Attribute(QStringLiteral("HSPACE")));
        if (image && !image->isNull())
            aCanvas.StretchDraw(aCanvas.Platziere(aRect, size, h, Laenge(Attribute(QStringLiteral("VSPACE")))), *image);
        // The width counts even when there was no picture to draw, so the following runs keep
        // their measured places.
        return Begrenzt(size.width() + 2 * qint64(h), kMaxLaenge);
    }
    aCanvas.TextOut(aRect, fText);
    return aCanvas.TextExtent(fText).width();
}

// Walks the tree in child order without painting. aWork is shared by the whole walk: each leaf or
// link takes its width off it, so what follows starts at the remaining part.
int TSimpleHTMLNode::CollectNodeLinks(TSimpleCanvas &aCanvas, QRect &aWork, TSimpleLinks &aLinks)
{
    TCanvasRecall recall(&aCanvas);
    ApplyStyle(aCanvas);
    if (fTagName == u"A" && HasAttribute(QStringLiteral("HREF"))) {
        // The style is in force already; measuring through Extend would apply it twice.
        const QSize size = Measure(aCanvas);
        // The link gets one rectangle around all its content, and its children are not searched,
        // so an A inside another A is not reported.
        aLinks.Add(Attribute(QStringLiteral("HREF")), aCanvas.Platziere(aWork, size));
        Advance(aWork, size.width(), aCanvas.RightToLeft());
        return 1;
    }
    if (HasChildren()) {
        int count = 0;
        for (const auto &child : fChildren)
            count += child->CollectNodeLinks(aCanvas, aWork, aLinks);
        return count;
    }
    Advance(aWork, Measure(aCanvas).width(), aCanvas.RightToLeft());
    return 0;
}

// ---------------------------------------------------------------------------
// Document

TSimpleHTML::TSimpleHTML(const QString &aHTML) : TSimpleHTMLNode(nullptr, QStringLiteral("HTML"))
{
    // Broken markup does not throw. IsValid() then answers false, and the nodes read before the
    // error stay in the tree.
    fParsed = Parse(aHTML);
}

TSimpleHTML::~TSimpleHTML()
{
    // Pictures go before the tree that named them.
    fImages.reset();
}

int TSimpleHTML::CollectLinks(TSimpleCanvas &aCanvas, const QRect &aRect, TSimpleLinks &aLinks)
{
    QRect work = aRect;
    return CollectNodeLinks(aCanvas, work, aLinks);
}

QImage *TSimpleHTML::GetImage(const QString &aURI)
{
    // This callback takes precedence and bypasses the cache, so it is asked again at each
    // measuring and drawing. The image stays with whoever supplied it and is not deleted here.
    if (fOnAdvanceGetImage) {
        QImage *image = fOnAdvanceGetImage(this, aURI);
        return image ? image : &fKeinBild;
    }
    if (!fImages)
        fImages = std::make_unique<TImageCache>();
    TImageCache::TFill fill;
    // Runs once per cached key and receives the URI as written, not in lower case. Without a
    // callback the fill stays empty and Fetch reads the file instead.
    if (fOnGetImage)
        fill = [this, &aURI](QImage &aImage) { fOnGetImage(this, aURI, aImage); };
    return fImages->Fetch(aURI, fill);
}

// Reads the string once from left to right, adding nodes below current. It is strict: each element
// needs its end tag or "/>", in proper nesting, so an IMG written without "/" makes the result
// false unless "</IMG>" follows.
bool TSimpleHTML::Parse(const QString &aHTML)
{
    const QString &s = aHTML;
    const qsizetype n = s.size();
    TSimpleHTMLNode *current = this;
    // Number of open elements in the tree, without the root; dropped ones are not counted.
    int depth = 0;
    // Open elements below MaxTiefe: not in the tree, only their names, so that their
    // end tags are checked as any other.
    std::vector<QString> dropped;
    // Text runs from rawStart to the next tag; entities are decoded when it ends.
    qsizetype rawStart = 0;
    qsizetype i = 0;

    const auto skipBlanks = [&s, n](qsizetype &p) {
        while (p < n && IsBlank(s.at(p)))
            ++p;
    };
    const auto alnumRun = [&s, n](qsizetype &p) {
        const qsizetype start = p;
        while (p < n && s.at(p).isLetterOrNumber())
            ++p;
        return s.mid(start, p - start);
    };

    while (i < n) {
        const QChar c = s.at(i);
        if (c == u'<') {
            const QString pending = DecodeEntities(s.mid(rawStart, i - rawStart));
            qsizetype p = i + 1;
            const bool closing = p < n && s.at(p) == u'/';
            // Text goes straight into an element when it is its only content, as in "<B>x</B>";
            // otherwise it becomes a child without a tag name. A node from the parser thus holds
            // either text or children, as measuring and drawing expect.
            if (!pending.isEmpty()) {
                // Within dropped elements the deepest kept one may gather several runs.
                if (current->HasChildren() || !closing || !dropped.empty())
                    current->AddChild(QString())->fText = pending;
                else
                    current->fText = pending;
            }
            if (closing)
                ++p;
            if (s.mid(p, 3) == u"!--") {
                const qsizetype secondHyphen = p + 2;
                // The search starts two past the second hyphen, so the look back at two characters
                // stays within the comment. "<!--->" therefore counts as complete, and a ">"
                // without "--" before it is skipped.
                qsizetype q = s.indexOf(u'>', secondHyphen + 2);
                while (q >= 0 && !(s.at(q - 1) == u'-' && s.at(q - 2) == u'-'))
                    q = s.indexOf(u'>', q + 1);
                if (q < 0)
                    return false;
                i = rawStart = q + 1;
                continue;
            }
            const QString name = alnumRun(p).toUpper();
            // A "<" that starts no name fails the whole document, so a literal one has to be
            // written as "&lt;".
            if (name.isEmpty())
                return false;
            skipBlanks(p);
            if (closing) {
                if (!dropped.empty()) {
                    if (p >= n || s.at(p) != u'>' || name != dropped.back())
                        return false;
                    dropped.pop_back();
                    i = rawStart = p + 1;
                    continue;
                }
                // Only the innermost open element can be closed. The root has no parent, so a
                // stray "</HTML>" fails as well.
                if (p >= n || s.at(p) != u'>' || name != current->fTagName || !current->fParent)
                    return false;
                current = current->fParent;
                --depth;
                i = rawStart = p + 1;
                continue;
            }
            std::vector<std::pair<QString, QString>> attributes;
            while (p < n && s.at(p) != u'>' && s.at(p) != u'/') {
                // Names consist of letters and digits only; a hyphen in one ends the name and then
                // fails on the next round.
                const QString attrName = alnumRun(p);
                if (attrName.isEmpty())
                    return false;
                skipBlanks(p);
                QString value;
                if (p < n && s.at(p) == u'=') {
                    ++p;
                    while (p < n && s.at(p) == u' ')
                        ++p;
                    if (p >= n || s.at(p) == u'>')
                        return false;
                    const QChar quote = s.at(p);
                    if (quote == u'"' || quote == u'\'') {
                        const qsizetype end = s.indexOf(quote, p + 1);
                        if (end < 0)
                            return false;
                        value = s.mid(p + 1, end - p - 1);
                        p = end + 1;
                    } else {
                        // An unquoted value ends only at a space or ">", so it takes a "/" with
                        // it: SRC=a.png/> gives "a.png/" and leaves the element open, while
                        // SRC=a.png /> closes it.
                        const qsizetype start = p;
                        while (p < n && s.at(p) != u' ' && s.at(p) != u'>')
                            ++p;
                        if (p >= n)
                            return false;
                        value = s.mid(start, p - start);
                    }
                    skipBlanks(p);
                }
                attributes.emplace_back(attrName, DecodeEntities(value));
            }
            if (p >= n)
                return false;
            const bool leer = s.at(p) == u'/';
            if (leer && (p + 1 >= n || s.at(p + 1) != u'>'))
                return false;
            // Self-closing elements are still added at the limit, because nothing can nest inside
            // them.
            if (!leer && depth >= MaxTiefe) {
                dropped.push_back(name);
                i = rawStart = p + 1;
                continue;
            }
            TSimpleHTMLNode *element = current->AddChild(name);
            // Going through setAttribute makes the last of several equal names win, in the place
            // of the first, and leaves out attributes without a value.
            for (const auto &[attrName, value] : attributes)
                element->setAttribute(attrName, value);
            if (leer) {
                p += 2;
            } else {
                current = element;
                ++depth;
                p += 1;
            }
            i = rawStart = p;
            continue;
        }
        ++i;
    }
    // Elements still open at the end make the markup invalid, and the text after the last tag is
    // then not stored.
    if (current != this || !dropped.empty())
        return false;
    // Markup without any tags ends up here whole, as the root's own text.
    const QString pending = DecodeEntities(s.mid(rawStart));
    if (!pending.isEmpty()) {
        if (HasChildren())
            AddChild(QString())->fText = pending;
        else
            fText = pending;
    }
    return true;
}
