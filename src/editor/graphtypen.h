#pragma once
// Value types of the slide canvas: enumerations with the names the document stream
// uses for them, sets of enumeration values, brush, pen, font and the errors of the
// document stream.
#include "colors.h"
#include "textkodierung.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>

enum TBrennwickNodeTypen : int { bntHintergrund = 0, bntText, bntBild, bntPfeil };

enum TBrushStyle : int { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TPenMode : int {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TPenStyle : int { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };
enum TFontPitch : int { fpDefault, fpVariable, fpFixed };
enum TFontQuality : int { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
enum TFontStyle : int { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TAlignment : int { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : int { tlTop, tlCenter, tlBottom };
enum TGraphObjectOption : int { goLinkable, goSelectable, goShowCaption };
enum TGraphNodeOption : int { gnoMovable, gnoResizable, gnoShowBackground };
enum TLinkBeginEndStyle : int { lsNone, lsArrow, lsArrowSimple, lsCircle, lsDiamond };
enum TGraphLinkOption : int {
    gloFixedStartPoint, gloFixedEndPoint, gloFixedBreakPoints, gloFixedAnchorStartPoint, gloFixedAnchorEndPoint
};

// The identifiers of each enumeration in ordinal order, as the stream writes them.
template <typename E> struct TEnumNamen;
#define LUMADECK_ENUM_NAMEN(E, ...)                                                  \
    template <> struct TEnumNamen<E> {                                               \
        static constexpr auto Namen = std::to_array<const char *>({__VA_ARGS__});    \
    };
LUMADECK_ENUM_NAMEN(TBrennwickNodeTypen, "bntHintergrund", "bntText", "bntBild", "bntPfeil")
LUMADECK_ENUM_NAMEN(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                    "bsBDiagonal", "bsCross", "bsDiagCross")
LUMADECK_ENUM_NAMEN(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                    "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                    "pmNotMask", "pmXor", "pmNotXor")
LUMADECK_ENUM_NAMEN(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                    "psInsideFrame", "psUserStyle", "psAlternate")
LUMADECK_ENUM_NAMEN(TFontPitch, "fpDefault", "fpVariable", "fpFixed")
LUMADECK_ENUM_NAMEN(TFontQuality, "fqDefault", "fqDraft", "fqProof", "fqNonAntialiased", "fqAntialiased",
                    "fqClearType", "fqClearTypeNatural")
LUMADECK_ENUM_NAMEN(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
LUMADECK_ENUM_NAMEN(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
LUMADECK_ENUM_NAMEN(TTextLayout, "tlTop", "tlCenter", "tlBottom")
LUMADECK_ENUM_NAMEN(TGraphObjectOption, "goLinkable", "goSelectable", "goShowCaption")
LUMADECK_ENUM_NAMEN(TGraphNodeOption, "gnoMovable", "gnoResizable", "gnoShowBackground")
LUMADECK_ENUM_NAMEN(TLinkBeginEndStyle, "lsNone", "lsArrow", "lsArrowSimple", "lsCircle", "lsDiamond")
LUMADECK_ENUM_NAMEN(TGraphLinkOption, "gloFixedStartPoint", "gloFixedEndPoint", "gloFixedBreakPoints",
                    "gloFixedAnchorStartPoint", "gloFixedAnchorEndPoint")
#undef LUMADECK_ENUM_NAMEN

template <typename E> QByteArray EnumName(E aWert)
{
    const auto &n = TEnumNamen<E>::Namen;
    const int i = int(aWert);
    return i >= 0 && i < int(n.size()) ? QByteArray(n[size_t(i)]) : QByteArray::number(i);
}

// Identifiers are compared without case, as the stream reader of the original did.
template <typename E> std::optional<E> EnumAusName(const QByteArray &aName)
{
    const auto &n = TEnumNamen<E>::Namen;
    for (size_t i = 0; i < n.size(); ++i)
        if (qstricmp(n[i], aName.constData()) == 0)
            return E(int(i));
    return std::nullopt;
}

// A set of enumeration values, one bit per ordinal.
template <typename E> class TMenge {
public:
    constexpr TMenge() = default;
    constexpr TMenge(std::initializer_list<E> aWerte)
    {
        for (E e : aWerte)
            fBits |= 1u << int(e);
    }
    static constexpr TMenge AusBits(quint32 aBits)
    {
        TMenge m;
        m.fBits = aBits;
        return m;
    }
    constexpr bool Enthaelt(E e) const { return (fBits >> int(e)) & 1u; }
    constexpr void Setze(E e, bool aAn)
    {
        if (aAn)
            fBits |= 1u << int(e);
        else
            fBits &= ~(1u << int(e));
    }
    constexpr quint32 Bits() const { return fBits; }
    constexpr bool Leer() const { return fBits == 0; }
    constexpr bool operator==(const TMenge &) const = default;

private:
    quint32 fBits = 0;
};

using TFontStyles = TMenge<TFontStyle>;
using TGraphObjectOptions = TMenge<TGraphObjectOption>;
using TGraphNodeOptions = TMenge<TGraphNodeOption>;
using TGraphLinkOptions = TMenge<TGraphLinkOption>;

// Character sets by their names; values without a name are stored as integers.
struct TCharsetName {
    const char *Name;
    int Wert;
};
std::span<const TCharsetName> CharsetNames();
std::optional<int> IdentToCharset(const QByteArray &aName);
std::optional<QByteArray> CharsetToIdent(int aCharset);
constexpr int DEFAULT_CHARSET = 1;

// The brush rule of the original graphics platform: a colour given to a clear brush
// makes it solid, and a brush made clear turns white.
class TGraphBrush {
public:
    TColor Color() const { return fColor; }
    void setColor(TColor a)
    {
        fColor = a;
        if (fStyle == bsClear)
            fStyle = bsSolid;
    }
    TBrushStyle Style() const { return fStyle; }
    void setStyle(TBrushStyle a)
    {
        fStyle = a;
        if (a == bsClear)
            fColor = clWhite;
    }
    bool operator==(const TGraphBrush &) const = default;

private:
    TColor fColor = clWhite;
    TBrushStyle fStyle = bsSolid;
};

struct TGraphPen {
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;
    int Width = 1;
    bool operator==(const TGraphPen &) const = default;
};

// A font as the document stores it: the height in pixels at 96 dpi, negative for the
// character height without internal leading.
struct TGraphFont {
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    int Height = -11;
    QString Name = QStringLiteral("Tahoma");
    int Orientation = 0;
    TFontPitch Pitch = fpDefault;
    TFontStyles Style;
    TFontQuality Quality = fqDefault;

    // Points at 96 dpi, rounded as the platform's MulDiv rounds.
    int Size() const;
    void setSize(int aPunkte);
    bool operator==(const TGraphFont &) const = default;
};

// The four percentages by which a background picture is drawn inside a node.
struct TRandProzente {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Null() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
    bool operator==(const TRandProzente &) const = default;
};

// Damaged or foreign document content: refused without changing the document.
class TStreamFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is neither a file nor a colour, where one of them was expected.
class TKonvertierungsFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a colour written as text: a colour name ("clRed") or a number ("$000000FF",
// "255"). nullopt when it is neither.
std::optional<TColor> StringToColor(const QString &aText);
// A colour as text: its name when it has one, else "$" and eight hex digits.
QString ColorToString(TColor aColor);

