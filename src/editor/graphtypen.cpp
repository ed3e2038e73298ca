/*
 * Translates character sets and colours between stored numbers and their text, and font heights
 * between pixels and points. The charset lookups scan one constant table, the colour functions try
 * the names first and numbers second. Input that matches nothing yields nullopt, so the caller
 * picks the fallback.
 */
#include "graphtypen.h"

#include "muldiv.h"

#include <array>

namespace {
constexpr std::array<TCharsetName, 19> kCharsets{{
    {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129}, {"JOHAB_CHARSET", 130},
    {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163}, {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178}, {"BALTIC_CHARSET", 186}, {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222}, {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
}};

} // namespace

std::span<const TCharsetName> CharsetNames() { return kCharsets; }

std::optional<int> IdentToCharset(const QByteArray &aName)
{
    for (const TCharsetName &c : kCharsets)
        if (qstricmp(c.Name, aName.constData()) == 0)
            return c.Wert;
    return std::nullopt;
}

std::optional<QByteArray> CharsetToIdent(int aCharset)
{
    for (const TCharsetName &c : kCharsets)
        if (c.Wert == aCharset)
            return QByteArray(c.Name);
    return std::nullopt;
}

// The sign flips because Height is negative for a character height: -11 gives 8 points, and
// setSize(8) leads back to -11. A positive Height comes out as a negative size.
int TGraphFont::Size() const { return -MulDiv(Height, 72, 96); }

void TGraphFont::setSize(int aPunkte) { Height = -MulDiv(aPunkte, 96, 72); }

std::optional<TColor> StringToColor(const QString &aText)
{
    if (auto c = IdentToColor(aText))
        return *c;
    const QString t = aText.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    qlonglong wert = 0;
    if (t.startsWith(u'$'))
        wert = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        wert = t.mid(2).toLongLong(&ok, 16);
    else
        wert = t.toLongLong(&ok, 10);
    // The range joins signed and unsigned 32-bit values, so "-1" and "$FFFFFFFF" end as the same
    // colour.
    if (!ok || wert < -2147483648LL || wert > 0xFFFFFFFFLL)
        return std::nullopt;
    return TColor(quint32(wert));
}

QString ColorToString(TColor aColor)
{
    if (auto n = ColorToIdent(aColor))
        return *n;
    return QStringLiteral("$%1").arg(aColor, 8, 16, QLatin1Char('0')).toUpper();
}
