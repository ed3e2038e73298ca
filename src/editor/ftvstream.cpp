/*
 * Converts between C++ values and the typed binary property stream that elements are saved to and
 * loaded from. The writer appends to a byte array it holds by reference; the reader moves one
 * position, fPos, through an array it also only references, so both arrays must outlive their
 * user. Typed values start with a type byte followed by a little-endian payload, and nothing marks
 * where the next entry begins, so entries must be read in exactly the order they were written.
 * Reads are checked through Brauche first, so short data ends in TStreamFehler.
 */
#include "ftvstream.h"

#include <QtEndian>

namespace {
bool NurAscii(const QString &a)
{
    for (QChar c : a)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

[[noreturn]] void Lesefehler() { throw TStreamFehler("Stream-Lesefehler"); }
} // namespace

void TStreamSchreiber::Int32(qint32 a)
{
    char b[4];
    qToLittleEndian(a, b);
    fZiel.append(b, 4);
}

void TStreamSchreiber::ShortString(const QByteArray &aUtf8)
{
    // Property paths, class names and identifiers are short; a longer one would be
    // a fault of ours, not of a document.
    Q_ASSERT(aUtf8.size() <= 255);
    // In a build without assertions an overlong text is cut, so that the count byte and the bytes
    // behind it still agree: 300 bytes are stored as 255.
    Byte(quint8(qMin<qsizetype>(aUtf8.size(), 255)));
    fZiel.append(aUtf8.left(255));
}

void TStreamSchreiber::UTF16(const QString &a)
{
    Int32(qint32(a.size()));
    for (QChar c : a) {
        char b[2];
        qToLittleEndian(c.unicode(), b);
        fZiel.append(b, 2);
    }
}

void TStreamSchreiber::Integer(int aWert)
{
    // With its type byte, 127 takes two bytes, 128 takes three and 40000 takes five.
    if (aWert >= -128 && aWert <= 127) {
        Byte(vaInt8);
        Byte(quint8(qint8(aWert)));
    } else if (aWert >= -32768 && aWert <= 32767) {
        Byte(vaInt16);
        char b[2];
        qToLittleEndian(qint16(aWert), b);
        fZiel.append(b, 2);
    } else {
        Byte(vaInt32);
        Int32(aWert);
    }
}

void TStreamSchreiber::String(const QString &aText)
{
    // ASCII reads back the same under any ANSI code page. An empty text also goes this way, as a
    // short string of length 0.
    if (NurAscii(aText)) {
        const QByteArray b = aText.toLatin1();
        if (b.size() <= 255) {
            Byte(vaString);
            Byte(quint8(b.size()));
        } else {
            Byte(vaLString);
            Int32(qint32(b.size()));
        }
        fZiel.append(b);
        return;
    }
    const QByteArray utf8 = aText.toUtf8();
    // UTF-8 is taken only when it beats two bytes per code unit: "Größe" has 5 units and 7 bytes,
    // so UTF-8; "é" has 1 unit and 2 bytes, no gain, so UTF-16.
    if (utf8.size() < 2 * aText.size()) {
        Byte(vaUTF8String);
        Int32(qint32(utf8.size()));
        fZiel.append(utf8);
    } else {
        Byte(vaWString);
        UTF16(aText);
    }
}

void TStreamSchreiber::Ident(const QByteArray &aName)
{
    Byte(vaIdent);
    ShortString(aName);
}

void TStreamSchreiber::Binary(const QByteArray &aDaten)
{
    Byte(vaBinary);
    Int32(qint32(aDaten.size()));
    fZiel.append(aDaten);
}

void TStreamSchreiber::Set(const QList<QByteArray> &aNamen)
{
    Byte(vaSet);
    for (const QByteArray &n : aNamen)
        ShortString(n);
    // An empty short string ends the list, so no name in aNamen may be empty.
    Byte(0);
}

void TStreamSchreiber::Color(TColor aFarbe)
{
    if (auto n = ColorToIdent(aFarbe))
        Ident(n->toLatin1());
    else
        Integer(qint32(aFarbe));
}

void TStreamSchreiber::Charset(int aCharset)
{
    if (auto n = CharsetToIdent(aCharset))
        Ident(*n);
    else
        Integer(aCharset);
}

QString TStreamLeser::UngueltigerWert() { return QStringLiteral("Ungültiger Eigenschaftswert"); }

void TStreamLeser::Brauche(qsizetype aAnzahl) const
{
    // Negative counts are refused here as well, which is why callers pass a length from the data
    // straight to Roh.
    if (aAnzahl < 0 || aAnzahl > Rest())
        Lesefehler();
}

quint8 TStreamLeser::Byte()
{
    Brauche(1);
    return quint8(fDaten[fPos++]);
}

qint32 TStreamLeser::Int32()
{
    Brauche(4);
    const qint32 w = qFromLittleEndian<qint32>(fDaten.constData() + fPos);
    fPos += 4;
    return w;
}

QByteArray TStreamLeser::Roh(qsizetype aAnzahl)
{
    Brauche(aAnzahl);
    const QByteArray b = fDaten.mid(fPos, aAnzahl);
    fPos += aAnzahl;
    return b;
}

QByteArray TStreamLeser::ShortString() { return Roh(Byte()); }

QString TStreamLeser::UTF16(int aMaxEinheiten)
{
    const qint32 n = Int32();
    if (n < 0 || n > aMaxEinheiten)
        Lesefehler();
    // Checked before the string is allocated, so that a false count cannot claim memory the data
    // does not back.
    Brauche(qsizetype(n) * 2);
    QString s(n, Qt::Uninitialized);
    for (qint32 i = 0; i < n; ++i)
        s[i] = QChar(qFromLittleEndian<quint16>(fDaten.constData() + fPos + 2 * i));
    fPos += qsizetype(n) * 2;
    return s;
}

TWertTyp TStreamLeser::Typ() { return TWertTyp(Byte()); }

int TStreamLeser::Integer()
{
    switch (Typ()) {
    case vaInt8:
        // The cast to qint8 brings the sign back: 0xFF is -1, not 255.
        return qint8(Byte());
    case vaInt16: {
        Brauche(2);
        const qint16 w = qFromLittleEndian<qint16>(fDaten.constData() + fPos);
        fPos += 2;
        return w;
    }
    case vaInt32:
        return Int32();
    default:
        throw TStreamFehler(UngueltigerWert().toStdString());
    }
}

QString TStreamLeser::String()
{
    switch (Typ()) {
    // Short and long strings are in the writing computer's ANSI code page.
    case vaString:
        return Windows1252(ShortString());
    case vaLString: {
        const qint32 n = Int32();
        return Windows1252(Roh(n));
    }
    case vaUTF8String: {
        const qint32 n = Int32();
        return QString::fromUtf8(Roh(n));
    }
    case vaWString:
        // Only a rough upper limit, taken before the count is read; UTF16 then checks the exact
        // length.
        return UTF16(int(qMin<qsizetype>(Rest() / 2, 0x7FFFFFFF)));
    default:
        throw TStreamFehler(UngueltigerWert().toStdString());
    }
}

QByteArray TStreamLeser::Ident()
{
    if (Typ() != vaIdent)
        throw TStreamFehler(UngueltigerWert().toStdString());
    return ShortString();
}

bool TStreamLeser::Boolean()
{
    switch (Typ()) {
    case vaFalse:
        return false;
    case vaTrue:
        return true;
    default:
        throw TStreamFehler(UngueltigerWert().toStdString());
    }
}

QByteArray TStreamLeser::Binary()
{
    if (Typ() != vaBinary)
        throw TStreamFehler(UngueltigerWert().toStdString());
    const qint32 n = Int32();
    return Roh(n);
}

QList<QByteArray> TStreamLeser::Set()
{
    if (Typ() != vaSet)
        throw TStreamFehler(UngueltigerWert().toStdString());
    QList<QByteArray> namen;
    for (;;) {
        QByteArray n = ShortString();
        if (n.isEmpty())
            return namen;
        namen << n;
    }
}

TColor TStreamLeser::Color()
{
    const qsizetype start = fPos;
    if (Typ() == vaIdent) {
        const QByteArray n = ShortString();
        if (auto c = IdentToColor(QString::fromLatin1(n)))
            return *c;
        throw TStreamFehler(UngueltigerWert().toStdString());
    }
    // Not an identifier: step back to the type byte, because Integer reads it itself.
    fPos = start;
    return TColor(quint32(Integer()));
}

int TStreamLeser::Charset()
{
    const qsizetype start = fPos;
    if (Typ() == vaIdent) {
        if (auto c = IdentToCharset(ShortString()))
            return *c;
        throw TStreamFehler(UngueltigerWert().toStdString());
    }
    fPos = start;
    const int c = Integer();
    if (c < 0 || c > 255)
        throw TStreamFehler(UngueltigerWert().toStdString());
    return c;
}
