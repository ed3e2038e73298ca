#pragma once
// Colours as the document files and settings store them: 0x00BBGGRR, red in the low
// byte; 0xFF0000nn are the desktop scheme's system colours.
#include <QColor>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>

using TColor = quint32;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                 clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                 clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                 clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6,
                 clCream = 0xF0FBFF, clMedGray = 0xA4A0A0, clLtGray = 0xC0C0C0,
                 clDkGray = 0x808080;

constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clScrollBar = clSystemColor | 0, clBackground = clSystemColor | 1,
                 clActiveCaption = clSystemColor | 2, clInactiveCaption = clSystemColor | 3,
                 clMenu = clSystemColor | 4, clWindow = clSystemColor | 5,
                 clWindowFrame = clSystemColor | 6, clMenuText = clSystemColor | 7,
                 clWindowText = clSystemColor | 8, clCaptionText = clSystemColor | 9,
                 clActiveBorder = clSystemColor | 10, clInactiveBorder = clSystemColor | 11,
                 clAppWorkSpace = clSystemColor | 12, clHighlight = clSystemColor | 13,
                 clHighlightText = clSystemColor | 14, clBtnFace = clSystemColor | 15,
                 clBtnShadow = clSystemColor | 16, clGrayText = clSystemColor | 17,
                 clBtnText = clSystemColor | 18, clInactiveCaptionText = clSystemColor | 19,
                 clBtnHighlight = clSystemColor | 20, cl3DDkShadow = clSystemColor | 21,
                 cl3DLight = clSystemColor | 22, clInfoText = clSystemColor | 23,
                 clInfoBk = clSystemColor | 24, clHotLight = clSystemColor | 26,
                 clGradientActiveCaption = clSystemColor | 27,
                 clGradientInactiveCaption = clSystemColor | 28,
                 clMenuHighlight = clSystemColor | 29, clMenuBar = clSystemColor | 30;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

struct TColorName {
    const char *Name;  // "clRed"
    TColor Wert;
};

// The one table of named colours: fixed colours first, then the system colours,
// then clNone and clDefault. Document files, dialogs and the HTML engine use it.
std::span<const TColorName> ColorNames();

// "clRed" -> clRed, compared without case; nullopt for unknown names.
std::optional<TColor> IdentToColor(const QString &aName);
// clRed -> "clRed"; nullopt when the value has no name.
std::optional<QString> ColorToIdent(TColor aColor);

// Resolves system colours through the palette of the running application
// (fixed fallbacks when there is none) and clNone to a transparent colour.
QColor ColorToQColor(TColor aColor);
// Opaque RGB as 0x00BBGGRR.
TColor QColorToColor(const QColor &aColor);
// System colours resolved to RGB; other values unchanged (clNone/clDefault too).
TColor ColorToRGB(TColor aColor);
