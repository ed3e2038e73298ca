/*
 * Translates the stored colour values into names and into Qt colours, and back. The name lookups
 * in both directions walk one constant table, while the conversions look at the top byte of a
 * value to tell a system colour from a plain one. A system colour is answered by the palette of a
 * running GUI application, and by a fixed scheme where there is no such application or no matching
 * palette role. Nothing is cached, so a changed palette shows at the next conversion.
 */
#include "colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

// The array size is written out: an entry added here needs the 52 raised, and a size larger than
// the list would leave entries whose Name is null for the lookups below. clLtGray and clDkGray
// have no entry, since they share their values with clSilver and clGray.
constexpr std::array<TColorName, 52> kNames{{
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen},
    {"clOlive", clOlive}, {"clNavy", clNavy}, {"clPurple", clPurple},
    {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver},
    {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite}, {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue},
    {"clCream", clCream}, {"clMedGray", clMedGray},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText}, {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight}, {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow}, {"clGrayText", clGrayText},
    {"clBtnText", clBtnText}, {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk},
    {"clHotLight", clHotLight}, {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight}, {"clMenuBar", clMenuBar},
    {"clNone", clNone}, {"clDefault", clDefault},
}};

// Classic desktop scheme, used when no application palette answers.
QRgb FallbackSystemColor(int aIndex)
{
    // Indexed by the low byte of a system colour, and written as 0xRRGGBB, the reverse byte order
    // of TColor. Index 25 has no named constant, its entry only keeps the later ones in place.
    static constexpr std::array<QRgb, 31> kScheme{
        0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464,
        0x000000, 0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7,
        0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF,
        0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA,
        0xD7E4F2, 0x3399FF, 0xF0F0F0};
    // The index can be anything up to 255, as it comes from a masked byte; black answers whatever
    // lies beyond the scheme.
    if (aIndex < 0 || aIndex >= int(kScheme.size()))
        return 0x000000;
    return kScheme[size_t(aIndex)];
}

QColor PaletteSystemColor(int aIndex)
{
    // The cast also fails for a plain QCoreApplication, so command-line runs get the fixed scheme
    // and never ask for a palette.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QColor::fromRgb(FallbackSystemColor(aIndex));
    const QPalette p = QGuiApplication::palette();
    switch (aIndex) {
    case 5: return p.color(QPalette::Base);             // clWindow
    case 8: return p.color(QPalette::Text);             // clWindowText
    case 13: return p.color(QPalette::Highlight);       // clHighlight
    case 14: return p.color(QPalette::HighlightedText); // clHighlightText
    case 15: return p.color(QPalette::Button);          // clBtnFace
    case 16: return p.color(QPalette::Mid);             // clBtnShadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text); // clGrayText
    case 18: return p.color(QPalette::ButtonText);      // clBtnText
    case 20: return p.color(QPalette::Light);           // clBtnHighlight
    case 21: return p.color(QPalette::Shadow);          // cl3DDkShadow
    case 22: return p.color(QPalette::Midlight);        // cl3DLight
    case 23: return p.color(QPalette::ToolTipText);     // clInfoText
    case 24: return p.color(QPalette::ToolTipBase);     // clInfoBk
    default: return QColor::fromRgb(FallbackSystemColor(aIndex));
    }
}

} // namespace

std::span<const TColorName> ColorNames() { return kNames; }

std::optional<TColor> IdentToColor(const QString &aName)
{
    for (const auto &n : kNames)
        if (aName.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return n.Wert;
    return std::nullopt;
}

// The first entry with the value wins, so 0xC0C0C0 gives "clSilver".
std::optional<QString> ColorToIdent(TColor aColor)
{
    for (const auto &n : kNames)
        if (n.Wert == aColor)
            return QString::fromLatin1(n.Name);
    return std::nullopt;
}

QColor ColorToQColor(TColor aColor)
{
    // Without this test the low three bytes of clNone, all 0xFF, would come out as opaque white.
    if (aColor == clNone)
        return QColor(Qt::transparent);
    if (aColor == clDefault)
        return QColor(Qt::black);
    if ((aColor & 0xFF000000u) == clSystemColor)
        return PaletteSystemColor(int(aColor & 0xFF));
    // Red comes from the low byte: clMaroon, 0x000080, gives red 128, green 0, blue 0.
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

// Alpha is dropped, so the transparent colour made from clNone comes back as 0, which is black.
TColor QColorToColor(const QColor &aColor)
{
    return TColor(aColor.red()) | (TColor(aColor.green()) << 8) | (TColor(aColor.blue()) << 16);
}

TColor ColorToRGB(TColor aColor)
{
    // With the fixed scheme clHighlight goes through 0x0078D7 (RRGGBB) and returns as 0xD77800.
    if ((aColor & 0xFF000000u) == clSystemColor)
        return QColorToColor(ColorToQColor(aColor));
    return aColor;
}
