/*
 * Turns the stored pen, brush and font into QPainter terms and paints nodes and links with them,
 * captions included. A text is split at its own breaks, wrapped word by word against QFontMetrics
 * and then cut to the height of its area, so measuring and painting have to use the same font from
 * SchriftAus. A node paints its filled outline, picture, outline again and caption; a link paints
 * its line, the two end shapes and the caption. Pen modes change the painter's composition mode,
 * which is why callers of SetzeStiftModus enclose it in save and restore.
 */
#include "graphzeichnen.h"

#include "graphobjekte.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace {
// Places computed from stored values are clamped to this before they reach the painter.
constexpr qint64 kMaxZeichenKoordinate = qint64(1) << 24;
} // namespace

QPen StiftAus(const TGraphPen &aPen)
{
    if (aPen.Style == psClear || aPen.Mode == pmNop)
        return QPen(Qt::NoPen);
    QColor farbe = ColorToQColor(aPen.Color);
    // These two modes are met by replacing the colour here; SetzeStiftModus treats them like a
    // plain copy.
    if (aPen.Mode == pmBlack)
        farbe = Qt::black;
    else if (aPen.Mode == pmWhite)
        farbe = Qt::white;
    QPen p(farbe);
    // A negative width becomes 0, which QPen draws as a cosmetic line one pixel wide at every
    // scale.
    p.setWidth(qMax(0, aPen.Width));
    switch (aPen.Style) {
    case psDash: p.setStyle(Qt::DashLine); break;
    case psDot:
    case psAlternate: p.setStyle(Qt::DotLine); break;
    case psDashDot: p.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    // Also takes psInsideFrame; keeping that line inside the bounds is done by the geometry in
    // TGraphNode::ZeichneUmriss, not by the pen.
    default: p.setStyle(Qt::SolidLine); break;
    }
    // Wide pens of the original platform have round ends and joins.
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

QBrush PinselAus(const TGraphBrush &aBrush)
{
    const QColor farbe = ColorToQColor(aBrush.Color());
    switch (aBrush.Style()) {
    case bsClear: return QBrush(Qt::NoBrush);
    case bsHorizontal: return QBrush(farbe, Qt::HorPattern);
    case bsVertical: return QBrush(farbe, Qt::VerPattern);
    case bsFDiagonal: return QBrush(farbe, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(farbe, Qt::BDiagPattern);
    case bsCross: return QBrush(farbe, Qt::CrossPattern);
    case bsDiagCross: return QBrush(farbe, Qt::DiagCrossPattern);
    // Besides bsSolid this catches a style number outside the enumeration, which then fills
    // solidly.
    default: return QBrush(farbe);
    }
}

// The height is widened to 64 bits before qAbs, since the smallest int has no positive
// counterpart, and is then held to 1 to 2000 pixels: a Height of 0 draws one pixel high. Charset,
// Orientation and Color take no part in the result; ZeichneText sets the colour on the painter.
QFont SchriftAus(const TGraphFont &aFont)
{
    QFont f(aFont.Name);
    // A negative height is the character height, which is what a pixel size means here.
    f.setPixelSize(int(qBound(qint64(1), qAbs(qint64(aFont.Height)), qint64(2000))));
    f.setBold(aFont.Style.Enthaelt(fsBold));
    f.setItalic(aFont.Style.Enthaelt(fsItalic));
    f.setUnderline(aFont.Style.Enthaelt(fsUnderline));
    f.setStrikeOut(aFont.Style.Enthaelt(fsStrikeOut));
    if (aFont.Pitch == fpFixed)
        f.setFixedPitch(true);
    if (aFont.Quality == fqNonAntialiased || aFont.Quality == fqDraft)
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

TGraphFont GraphFontAus(const QFont &aFont, const TGraphFont &aBasis)
{
    TGraphFont f = aBasis;
    f.Name = aFont.family();
    int pixel = aFont.pixelSize();
    // QFont reports -1 pixels when its size was given in points. The points then go through
    // setSize, so 8 points become Height -11 and thus 11 pixels, the same rounding as for stored
    // fonts.
    if (pixel <= 0) {
        TGraphFont punkte;
        punkte.setSize(qRound(aFont.pointSizeF()));
        pixel = -punkte.Height;
    }
    // Compared with what the stored height draws as, so a size the dialog did not
    // change keeps the stored value (also one beyond the drawable range).
    if (pixel != SchriftAus(aBasis).pixelSize())
        f.Height = -pixel;
    // Setze changes one bit at a time, so style bits beyond these four survive from aBasis.
    f.Style.Setze(fsBold, aFont.bold());
    f.Style.Setze(fsItalic, aFont.italic());
    f.Style.Setze(fsUnderline, aFont.underline());
    f.Style.Setze(fsStrikeOut, aFont.strikeOut());
    return f;
}

QStringList TextZeilen(const QString &aText)
{
    // CR LF has to come first in the alternation, otherwise the pair would count as two breaks and
    // add an empty line.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\n|\r"));
    QStringList zeilen = aText.split(umbruch);
    // Just one empty line is dropped: "a\n\n" splits into three parts and keeps "a" and an empty
    // line. An empty text still returns one empty line.
    if (zeilen.size() > 1 && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

namespace {
// A word wider than the line is broken between characters, each piece as long as
// fits (at least one character), so no part of it is cut off at the edges.
void TeileWort(const QString &aWort, const QFontMetrics &aMetrik, int aBreite, QStringList &aZeilen)
{
    qsizetype von = 0;
    // Each round cuts off one piece of at least one character, so the loop ends even when aBreite
    // is narrower than any character. With ten characters of which four fit at a time, the pieces
    // are 4, 4 and 2 long.
    while (von < aWort.size()) {
        // lo characters fit (one always counts as fitting), hi do not.
        qsizetype lo = 1, hi = aWort.size() - von + 1;
        // Halving relies on a longer piece being at least as wide as a shorter one. hi starts one
        // past the remaining length, so the whole remainder can be accepted too.
        while (hi - lo > 1) {
            const qsizetype mitte = lo + (hi - lo) / 2;
            if (aMetrik.horizontalAdvance(QString::fromRawData(aWort.constData() + von, mitte)) <= aBreite)
                lo = mitte;
            else
                hi = mitte;
        }
        // A character made of two code units stays whole.
        if (von + lo < aWort.size() && aWort.at(von + lo).isLowSurrogate())
            lo += lo > 1 ? -1 : 1;
        // The piece is copied with mid, whereas the fromRawData strings used for measuring merely
        // borrow the characters of aWort.
        aZeilen << aWort.mid(von, lo);
        von += lo;
    }
}

// The lines of one paragraph, greedily: a line takes words as long as it fits; a
// first word that alone is too wide is broken between its characters. Each word is measured once to
// guess where a line ends; the guess is then settled by measuring the line itself,
// stepping in doubling strides, so a paragraph of n words costs about n measurements
// of its length rather than one per word and line.
void UmbrichAbsatz(const QString &aAbsatz, const QFontMetrics &aMetrik, int aBreite, QStringList &aZeilen)
{
    // Word k spans [anfang[k], anfang[k + 1] - 1); words are split at single blanks.
    std::vector<qsizetype> anfang{0};
    // Two blanks in a row produce an empty word between them, so runs of blanks inside a line are
    // kept as written.
    for (qsizetype i = 0; i < aAbsatz.size(); ++i)
        if (aAbsatz.at(i) == u' ')
            anfang.push_back(i + 1);
    const int woerter = int(anfang.size());
    // This end mark acts as if a blank followed the last word, so the "- 1" in the span formula
    // holds for that word too. "ab c" gives 0, 3 and 5, and the last word spans 3 to 4.
    anfang.push_back(aAbsatz.size() + 1);
    const qint64 leerzeichen = aMetrik.horizontalAdvance(u' ');
    std::vector<qint64> breite(size_t(woerter), 0);
    for (int k = 0; k < woerter; ++k) {
        const qsizetype laenge = anfang[size_t(k) + 1] - 1 - anfang[size_t(k)];
        if (laenge > 0)
            breite[size_t(k)] = aMetrik.horizontalAdvance(
                QString::fromRawData(aAbsatz.constData() + anfang[size_t(k)], laenge));
    }
    // The text of words a .. a + n - 1.
    const auto zeile = [&](int a, int n) {
        return aAbsatz.mid(anfang[size_t(a)], anfang[size_t(a + n)] - 1 - anfang[size_t(a)]);
    };
    // Measures the joined text rather than adding word widths, because shaping across the blanks
    // can make the two differ. a + n must not exceed woerter, as anfang has no entry beyond the
    // end mark.
    const auto passt = [&](int a, int n) {
        const qsizetype von = anfang[size_t(a)];
        const QString text = QString::fromRawData(aAbsatz.constData() + von, anfang[size_t(a + n)] - 1 - von);
        return aMetrik.horizontalAdvance(text) <= aBreite;
    };
    for (int a = 0; a < woerter;) {
        const int rest = woerter - a;
        int schaetzung = 1;
        // Adds the stored widths until the next word would overflow. With words of 30 pixels,
        // blanks of 5 and a limit of 70, two words make 65 and a third would make 100, so the
        // guess is 2.
        for (qint64 summe = breite[size_t(a)];
             schaetzung < rest && summe + leerzeichen + breite[size_t(a + schaetzung)] <= aBreite; ++schaetzung)
            summe += leerzeichen + breite[size_t(a + schaetzung)];
        // lo words fit (one always counts as fitting), hi words do not (or are more than there are).
        int lo, hi;
        // The guess holds, so the search moves up from it. A guess of 1 needs no measurement,
        // since one word always counts as fitting.
        if (schaetzung == 1 || passt(a, schaetzung)) {
            lo = schaetzung;
            // Strides double after each success: from 4 words it tries 5, 7 and 11, until one
            // fails or the words run out.
            for (int schritt = 1;; schritt *= 2) {
                hi = lo + schritt;
                if (hi > rest) {
                    // rest + 1 is a bound that is never measured; the halving below still tests
                    // the counts between lo and it.
                    hi = rest + 1;
                    break;
                }
                if (!passt(a, hi))
                    break;
                lo = hi;
            }
        } else {
            // The guess was too long, so the search moves down in the same doubling strides: from
            // 8 it tries 7 and 5 and then stops at 1, which needs no measurement.
            hi = schaetzung;
            for (int schritt = 1;; schritt *= 2) {
                lo = qMax(1, hi - schritt);
                if (lo == 1 || passt(a, lo))
                    break;
                hi = lo;
            }
        }
        // Here lo fits and hi does not, and both stay true in every step. mitte lies strictly
        // between them and so never exceeds rest.
        while (hi - lo > 1) {
            const int mitte = lo + (hi - lo) / 2;
            if (passt(a, mitte))
                lo = mitte;
            else
                hi = mitte;
        }
        // Only a single word can be too wide here. The word after it starts a new line, even if
        // the last broken piece leaves room.
        if (lo == 1 && breite[size_t(a)] > aBreite) {
            TeileWort(zeile(a, 1), aMetrik, aBreite, aZeilen);
            ++a;
            continue;
        }
        aZeilen << zeile(a, lo);
        // The next line starts at a word and not at the blank before it, so the blank at the break
        // belongs to neither line.
        a += lo;
    }
}
} // namespace

QStringList UmbrocheneZeilen(const QString &aText, const QFontMetrics &aMetrik, int aBreite)
{
    QStringList ergebnis;
    // Each paragraph is wrapped on its own, so an explicit break always ends a line. An empty
    // paragraph passes through as one empty word and keeps its blank line.
    for (const QString &absatz : TextZeilen(aText))
        UmbrichAbsatz(absatz, aMetrik, aBreite, ergebnis);
    return ergebnis;
}

QStringList SichtbareZeilen(const QString &aText, const QFontMetrics &aMetrik, QSize aBereich)
{
    QStringList zeilen = UmbrocheneZeilen(aText, aMetrik, aBereich.width());
    // Only whole lines count: 50 pixels of height with lines of 16 show three. At least one line
    // is returned even if the area is lower than that.
    const int passen = qMax(1, aBereich.height() / qMax(1, aMetrik.height()));
    if (zeilen.size() <= passen)
        return zeilen;
    // The last line shown takes what follows and ends with an ellipsis.
    const QChar ellipse(0x2026);
    // Joined from the last visible line onwards, so that line is filled up with following text
    // before it is cut.
    const QString rest = zeilen.mid(passen - 1).join(u' ');
    QString letzte = aMetrik.elidedText(rest, Qt::ElideRight, aBereich.width());
    // elidedText returns a text that fits unchanged, as happens with several short lines. Appended
    // ellipses then mark that lines were left out.
    if (!letzte.endsWith(ellipse))
        letzte = aMetrik.elidedText(letzte + ellipse + ellipse, Qt::ElideRight, aBereich.width());
    // In an area too narrow for a cut text the ellipsis stands alone.
    if (!letzte.endsWith(ellipse))
        letzte = ellipse;
    zeilen = zeilen.mid(0, passen - 1);
    zeilen << letzte;
    return zeilen;
}

namespace {
void ZeichneText(QPainter &aCanvas, const QString &aText, const TGraphFont &aFont, const QRect &aBereich,
                 TAlignment aAlignment, TTextLayout aLayout)
{
    if (aBereich.width() <= 0 || aBereich.height() <= 0)
        return;
    const QFont schrift = SchriftAus(aFont);
    const QFontMetrics fm(schrift);
    const QStringList zeilen = SichtbareZeilen(aText, fm, aBereich.size());
    const int zeilenhoehe = qMax(1, fm.height());
    const int gesamt = int(zeilen.size()) * zeilenhoehe;
    // A single line taller than the area may start above its top: with a height of 10 and a line
    // of 16, centring gives top - 3. The clip below cuts off what sticks out.
    int y = aBereich.top();
    if (aLayout == tlCenter)
        y += (aBereich.height() - gesamt) / 2;
    else if (aLayout == tlBottom)
        y = aBereich.top() + aBereich.height() - gesamt;
    aCanvas.save();
    // Intersecting keeps a clip the caller has already set; replacing it would let text paint
    // outside that region.
    aCanvas.setClipRect(aBereich, Qt::IntersectClip);
    aCanvas.setFont(schrift);
    aCanvas.setPen(ColorToQColor(aFont.Color));
    aCanvas.setRenderHint(QPainter::TextAntialiasing, true);
    for (const QString &zeile : zeilen) {
        const int breite = fm.horizontalAdvance(zeile);
        int x = aBereich.left();
        if (aAlignment == taCenter)
            x += (aBereich.width() - breite) / 2;
        else if (aAlignment == taRightJustify)
            x = aBereich.left() + aBereich.width() - breite;
        // drawText expects the baseline, so the ascent is added to the top of the line.
        aCanvas.drawText(QPoint(x, y + fm.ascent()), zeile);
        y += zeilenhoehe;
    }
    aCanvas.restore();
}

void SetzeStiftModus(QPainter &aCanvas, TPenMode aMode)
{
    switch (aMode) {
    case pmXor: aCanvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case pmNotXor: aCanvas.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case pmNot: aCanvas.setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case pmNotCopy: aCanvas.setCompositionMode(QPainter::RasterOp_NotSource); break;
    case pmMask: aCanvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case pmMerge: aCanvas.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    // Modes without a case here paint as a plain copy. The mode is set explicitly, so nothing
    // carries over from earlier drawing.
    default: aCanvas.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
    }
}

void ZeichneGriff(QPainter &aCanvas, const QPoint &aMitte)
{
    // With a one-pixel pen a rectangle of width 6 covers 7 pixels, from -3 to +3, which centres
    // the handle on the point.
    aCanvas.drawRect(QRect(aMitte.x() - 3, aMitte.y() - 3, 6, 6));
}

// Head length and half width of an end shape of the given size.
double Kopflaenge(int aSize) { return 2.0 * aSize; }

QRect TextBoxUeber(const QPointF &aMitte, const QString &aText, const TGraphFont &aFont, int aAbstand)
{
    const QFontMetrics fm(SchriftAus(aFont));
    // The huge rectangle keeps its edges from limiting the text, so just the text's own line
    // breaks divide it. The box is then centred on aMitte and placed above it, growing upwards
    // with more lines.
    QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, aText);
    r.moveLeft(int(std::lround(aMitte.x())) - r.width() / 2);
    r.moveBottom(int(std::lround(aMitte.y())) - aAbstand);
    return r;
}
} // namespace

// ---------------------------------------------------------------------------
// Nodes

void TGraphNode::ZeichneUmriss(QPainter &aCanvas, bool aMitFuellung) const
{
    // pmNop suppresses the fill too, not just the line.
    if (Pen().Mode == pmNop)
        return;
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, false);
    SetzeStiftModus(aCanvas, Pen().Mode);
    aCanvas.setPen(StiftAus(Pen()));
    aCanvas.setBrush(aMitFuellung ? PinselAus(Brush()) : QBrush(Qt::NoBrush));
    QPolygon form = Vertices();
    // The outline moves in by half the pen width so that a wide line stays within the bounds:
    // width 5 moves each side by 2. In this case the bounding rectangle replaces the shape from
    // Vertices.
    if (Pen().Style == psInsideFrame && Pen().Width > 1) {
        const int h = Pen().Width / 2;
        form = QPolygon(BoundsRect().adjusted(h, h, -h, -h).adjusted(0, 0, 1, 1));
    }
    aCanvas.drawPolygon(form);
    aCanvas.restore();
}

void TGraphNode::Zeichne(QPainter &aCanvas) const
{
    ZeichneUmriss(aCanvas, true);
    if (NodeOptions().Enthaelt(gnoShowBackground) && !Background().Bild().isNull()) {
        const TRandProzente &m = BackgroundMargins();
        const QRect b = BoundsRect();
        // Sizes and percentages may each reach a million: their products need 64 bits,
        // and a place far off the node is of no use anyway.
        const auto anteil = [](int aGroesse, qint64 aProzent) {
            // Percentages are of the node's size and truncate: 10 percent of 200 pixels is 20. A
            // negative percentage gives a negative share, which moves the picture's edge outside
            // the node.
            return int(qBound<qint64>(-kMaxZeichenKoordinate, aGroesse * aProzent / 100, kMaxZeichenKoordinate));
        };
        // Left and Right are added as 64-bit values before their share is taken. With 10 percent
        // each on a width of 200, the picture starts 20 pixels in and is 160 wide.
        const QRect ziel(b.left() + anteil(b.width(), m.Left), b.top() + anteil(b.height(), m.Top),
                         b.width() - anteil(b.width(), qint64(m.Left) + m.Right),
                         b.height() - anteil(b.height(), qint64(m.Top) + m.Bottom));
        // Margins that add up to 100 percent or more leave no room: 60 and 50 on a width of 200
        // give -20, and the picture is skipped.
        if (ziel.width() > 0 && ziel.height() > 0) {
            aCanvas.save();
            // Needed for negative margins, where the target is larger than the node.
            aCanvas.setClipRect(b, Qt::IntersectClip);
            aCanvas.setRenderHint(QPainter::SmoothPixmapTransform, true);
            aCanvas.drawImage(ziel, Background().Zeichenbild());
            aCanvas.restore();
        }
    }
    // The picture may have covered the line, so the outline is drawn again, this time without a
    // fill that would hide the picture.
    ZeichneUmriss(aCanvas, false);
    if (Options().Enthaelt(goShowCaption) && !Text().isEmpty())
        ZeichneText(aCanvas, Text(), Font(), TextRect(), Alignment(), Layout());
}

void TGraphNode::ZeichneMarkierung(QPainter &aCanvas) const
{
    aCanvas.save();
    aCanvas.setPen(QPen(Qt::black, 0));
    aCanvas.setBrush(ColorToQColor(clHighlight));
    const QRect b = BoundsRect();
    // The far edges use left plus width, as QRect::right() and bottom() lie one pixel short of
    // that.
    const int l = b.left(), t = b.top(), r = b.left() + b.width(), u = b.top() + b.height();
    const int mx = (l + r) / 2, my = (t + u) / 2;
    for (const QPoint &p : {QPoint(l, t), QPoint(mx, t), QPoint(r, t), QPoint(r, my), QPoint(r, u), QPoint(mx, u),
                            QPoint(l, u), QPoint(l, my)})
        ZeichneGriff(aCanvas, p);
    aCanvas.restore();
}

void TBrennwickNode::ZeichneUmriss(QPainter &aCanvas, bool aMitFuellung) const
{
    // Without border or selection the fill is left out together with the line, because the base
    // method draws both.
    if (ShowBorder() || Selected())
        TGraphNode::ZeichneUmriss(aCanvas, aMitFuellung);
}

// ---------------------------------------------------------------------------
// Links

namespace {
// Draws an end shape with its tip at aSpitze, pointing away from aVon: framed in the
// line colour, filled with the link's brush (the end colour of the line dialog).
void ZeichneEnde(QPainter &aCanvas, TLinkBeginEndStyle aStil, int aSize, const QPointF &aSpitze, const QPointF &aVon,
                 const QColor &aFarbe, const QBrush &aFuellung, const QPen &aLinie)
{
    if (aStil == lsNone || aSize <= 0)
        return;
    QLineF richtung(aVon, aSpitze);
    // When both points coincide there is no direction, and the division below would be by zero.
    // The shape then points to the right.
    if (richtung.length() < 1e-6)
        richtung = QLineF(aSpitze - QPointF(1, 0), aSpitze);
    // d is the unit vector towards the tip and n is perpendicular to it; the shapes below are
    // built from these two, so they turn with the line.
    const QPointF d = (richtung.p2() - richtung.p1()) / richtung.length();
    const QPointF n(-d.y(), d.x());
    const double l = Kopflaenge(aSize);
    const double h = aSize;
    aCanvas.save();
    aCanvas.setPen(QPen(aFarbe, 1));
    aCanvas.setBrush(aFuellung);
    switch (aStil) {
    case lsArrow:
        // For size 5, a tip at (100, 50) and a line coming from the left, the rear corners are
        // (90, 55) and (90, 45).
        aCanvas.drawPolygon(QPolygonF({aSpitze, aSpitze - d * l + n * h, aSpitze - d * l - n * h}));
        break;
    case lsArrowSimple:
        // The two strokes use the link's own pen and so share its width and dash pattern, unlike
        // the other shapes with their one-pixel frame.
        aCanvas.setPen(aLinie);
        aCanvas.drawLine(aSpitze, aSpitze - d * l + n * h);
        aCanvas.drawLine(aSpitze, aSpitze - d * l - n * h);
        break;
    case lsCircle:
        // The circle is centred on the end point, so it reaches aSize pixels beyond it.
        aCanvas.drawEllipse(aSpitze, h, h);
        break;
    case lsDiamond:
        // The diamond is as long as the arrow but narrower: for size 5 it is 10 long and 3 to each
        // side at its middle.
        aCanvas.drawPolygon(QPolygonF({aSpitze, aSpitze - d * (l / 2) + n * (h * 0.6), aSpitze - d * l,
                                       aSpitze - d * (l / 2) - n * (h * 0.6)}));
        break;
    default:
        break;
    }
    aCanvas.restore();
}

// The line stops where a filled head starts, so a wide line does not poke out.
QPointF Linienende(TLinkBeginEndStyle aStil, int aSize, const QPointF &aSpitze, const QPointF &aVon)
{
    if (aStil != lsArrow && aStil != lsDiamond)
        return aSpitze;
    QLineF l(aVon, aSpitze);
    // The line is shortened by half the head length, which hides its end beneath the head: size 5
    // takes off 5 pixels.
    const double kopf = Kopflaenge(aSize) * 0.5;
    // A segment no longer than this keeps its full length, as shortening would leave nothing or
    // reverse it.
    if (l.length() <= kopf)
        return aSpitze;
    l.setLength(l.length() - kopf);
    return l.p2();
}
} // namespace

QRect TGraphLink::TextRect() const
{
    if (fPoints.size() < 2 || Text().isEmpty())
        return QRect();
    // Picks the middle segment, or the one before the middle when their number is even: four
    // points give segment 1, and so do five. A fTextPosition outside the existing segments leaves
    // this choice in place.
    int segment = (int(fPoints.size()) - 2) / 2;
    if (fTextPosition >= 0 && fTextPosition < fPoints.size() - 1)
        segment = fTextPosition;
    const QPointF mitte = (QPointF(fPoints[segment]) + QPointF(fPoints[segment + 1])) / 2.0;
    // Half the pen width plus 2 keeps the text off the line itself: with spacing 0 and width 3 the
    // box ends 3 pixels above the midpoint.
    return TextBoxUeber(mitte, Text(), Font(), fTextSpacing + Pen().Width / 2 + 2);
}

void TGraphLink::Zeichne(QPainter &aCanvas) const
{
    // The early return for pmNop drops the caption as well.
    if (fPoints.size() < 2 || Pen().Mode == pmNop)
        return;
    aCanvas.save();
    aCanvas.setRenderHint(QPainter::Antialiasing, true);
    SetzeStiftModus(aCanvas, Pen().Mode);
    const QPen linie = StiftAus(Pen());
    QPolygonF zug;
    for (const QPoint &p : fPoints)
        zug << QPointF(p);
    const int n = int(zug.size());
    // The true end points are kept before zug is shortened, because the end shapes need their tips
    // there.
    const QPointF anfang = zug[0], ende = zug[n - 1];
    zug[0] = Linienende(fBeginStyle, fBeginSize, anfang, zug[1]);
    // On a link of two points zug[n - 2] is the start that was just shortened. The direction is
    // unchanged, and the length test then sees what is left of the line.
    zug[n - 1] = Linienende(fEndStyle, fEndSize, ende, zug[n - 2]);
    aCanvas.setPen(linie);
    aCanvas.setBrush(Qt::NoBrush);
    aCanvas.drawPolyline(zug);
    const QColor farbe = ColorToQColor(Pen().Color);
    // ZeichneEnde sets a pen of its own, so without this check an invisible line would still show
    // its end shapes.
    if (linie.style() != Qt::NoPen) {
        const QBrush fuellung = PinselAus(Brush());
        ZeichneEnde(aCanvas, fBeginStyle, fBeginSize, anfang, QPointF(fPoints[1]), farbe, fuellung, linie);
        ZeichneEnde(aCanvas, fEndStyle, fEndSize, ende, QPointF(fPoints[n - 2]), farbe, fuellung, linie);
    }
    // Restoring before the caption takes the pen mode off the painter; an XOR link would otherwise
    // draw its text in XOR as well.
    aCanvas.restore();
    if (Options().Enthaelt(goShowCaption) && !Text().isEmpty()) {
        const QRect r = TextRect();
        ZeichneText(aCanvas, Text(), Font(), r, taCenter, tlTop);
    }
}

void TGraphLink::ZeichneMarkierung(QPainter &aCanvas) const
{
    aCanvas.save();
    aCanvas.setPen(QPen(Qt::black, 0));
    aCanvas.setBrush(ColorToQColor(clHighlight));
    for (const QPoint &p : fPoints)
        ZeichneGriff(aCanvas, p);
    aCanvas.restore();
}

QRect TGraphLink::VisualRect() const
{
    if (fPoints.isEmpty())
        return QRect();
    int l = fPoints[0].x(), r = l, t = fPoints[0].y(), b = t;
    for (const QPoint &p : fPoints) {
        l = qMin(l, p.x());
        r = qMax(r, p.x());
        t = qMin(t, p.y());
        b = qMax(b, p.y());
    }
    // The larger of the two heads sets the margin for all four sides, as either end may lie on any
    // edge of the box.
    int kopf = 0;
    if (fBeginStyle != lsNone)
        kopf = qMax(kopf, int(std::ceil(Kopflaenge(fBeginSize))));
    if (fEndStyle != lsNone)
        kopf = qMax(kopf, int(std::ceil(Kopflaenge(fEndSize))));
    // For a head of size 5 and a pen of width 3 the margin is 10 + 1 + 1 = 12 pixels.
    const int rand = kopf + qMax(0, Pen().Width) / 2 + 1;
    QRect v = QRect(l, t, r - l, b - t).adjusted(-rand, -rand, rand, rand);
    // With a single point TextRect is a null rectangle, and uniting with that leaves v unchanged.
    if (Options().Enthaelt(goShowCaption) && !Text().isEmpty())
        v = v.united(TextRect());
    return v;
}
