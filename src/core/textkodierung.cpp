/*
 * Converts between Windows-1252 bytes and QString in both directions through one shared table, so
 * a change to the table affects reading and writing alike.
 */
#include "textkodierung.h"

#include <algorithm>
#include <iterator>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t kObere[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString Windows1252(const QByteArray &aDaten)
{
    QString s;
    s.reserve(aDaten.size());
    for (char c : aDaten) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the range test. Byte 0x96 takes entry 0x16 of the table, U+2013.
        const auto b = static_cast<unsigned char>(c);
        s.append(b >= 0x80 && b < 0xA0 ? QChar(kObere[b - 0x80]) : QChar(b));
    }
    return s;
}

QByteArray Windows1252Bytes(const QString &aText)
{
    QByteArray b;
    b.reserve(aText.size());
    for (QChar c : aText) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b.append(char(u));
            continue;
        }
        const auto *treffer = std::find(std::begin(kObere), std::end(kObere), u);
        b.append(treffer != std::end(kObere) ? char(0x80 + (treffer - std::begin(kObere))) : '?');
    }
    return b;
}
