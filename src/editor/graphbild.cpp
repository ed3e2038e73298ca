/*
 * Turns picture bytes into drawable images and keeps the original bytes beside them, so that
 * saving needs no new encoding. Files come in through AusDatei and document data through AusStrom,
 * which first finds where the picture ends; both hand known kinds to AusDaten, which decodes them.
 * File formats without a class name go through AusBild and become PNG. A pixel budget passed by
 * pointer is shared by the pictures read with it and shrinks with each one decoded. Failures are
 * raised as TStreamFehler.
 */
#include "graphbild.h"

#include "graphtypen.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

namespace {
// Pictures larger than this are refused instead of decoded (MB of decoded image).
constexpr int kBildGrenzeMB = 256;

// Counterpart of FormatAusKlasse: a new kind needs an entry in both, and a branch in AusStrom that
// finds its length. An empty result sends AusDatei to the PNG conversion.
QString KlasseAusFormat(const QByteArray &aFormat)
{
    if (aFormat == "bmp")
        return TGraphPicture::KlasseBitmap;
    if (aFormat == "jpeg" || aFormat == "jpg")
        return TGraphPicture::KlasseJPEG;
    if (aFormat == "png")
        return TGraphPicture::KlassePNG;
    if (aFormat == "gif")
        return TGraphPicture::KlasseGIF;
    return QString();
}

QByteArray FormatAusKlasse(const QString &aKlasse)
{
    if (aKlasse == TGraphPicture::KlasseBitmap)
        return "bmp";
    if (aKlasse == TGraphPicture::KlasseJPEG)
        return "jpeg";
    if (aKlasse == TGraphPicture::KlassePNG)
        return "png";
    if (aKlasse == TGraphPicture::KlasseGIF)
        return "gif";
    return QByteArray();
}

[[noreturn]] void Ungueltig(const QString &aKlasse)
{
    throw TStreamFehler(QStringLiteral("Das Bild vom Typ \"%1\" ist ungültig.").arg(aKlasse).toStdString());
}

// Decoded pictures are kept in the formats QPainter draws fastest.
QImage Zeichenformat(QImage aBild)
{
    if (aBild.hasAlphaChannel())
        return aBild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return aBild.convertToFormat(QImage::Format_RGB32);
}

[[noreturn]] void ZuVielePixel()
{
    throw TStreamFehler(QStringLiteral("Die Bilder des Dokuments sind zusammen zu groß (mehr als %1 Megapixel).")
                            .arg(MaxDokumentBildpixel / 1000000)
                            .toStdString());
}

// A null image when the bytes do not decode. With aPixelRest, a picture larger than
// what is left is refused before it is decoded (its header tells its size) and the
// pixels it takes are counted off.
QImage Dekodiere(const QByteArray &aDaten, const QByteArray &aFormat, qint64 *aPixelRest = nullptr)
{
    QBuffer puffer;
    puffer.setData(aDaten);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer, aFormat);
    // This setting is static in Qt, so it also applies to other image readers in the process.
    leser.setAllocationLimit(kBildGrenzeMB);
    // A rotation noted in the file is not applied; the image keeps its stored width and height.
    leser.setAutoTransform(false);
    // Multiplied in 64 bits: 50000 x 50000 is 2500000000, beyond the range of int.
    const auto pixel = [](QSize aGroesse) { return qint64(aGroesse.width()) * aGroesse.height(); };
    if (aPixelRest && leser.size().isValid() && pixel(leser.size()) > *aPixelRest)
        ZuVielePixel();
    QImage bild;
    if (!leser.read(&bild) || bild.isNull())
        return QImage();
    // Checked again on the decoded image, because not every format tells its size beforehand. A
    // picture that fails to decode takes nothing from the budget.
    if (aPixelRest) {
        if (pixel(bild.size()) > *aPixelRest)
            ZuVielePixel();
        *aPixelRest -= pixel(bild.size());
    }
    return Zeichenformat(bild);
}

quint32 Be32(const QByteArray &d, qsizetype p) { return qFromBigEndian<quint32>(d.constData() + p); }
} // namespace

void TGraphPicture::setTransparent(bool aAn, TColor aFarbe)
{
    fTransparent = aAn;
    // Switching off also resets the colour, so the picture compares equal to one that was never
    // transparent.
    fTransparentColor = aAn ? aFarbe : clNone;
    // The copy is made from the current fBild, so the image has to be loaded before this is
    // called.
    fZeichenbild = aAn && !fBild.isNull()
        ? OhneFarbe(fBild, ColorToQColor(fTransparentColor).rgb()).convertToFormat(QImage::Format_ARGB32_Premultiplied)
        : fBild;
}

TGraphPicture TGraphPicture::AusDatei(const QString &aDatei)
{
    QFile f(aDatei);
    if (!f.open(QIODevice::ReadOnly))
        throw TStreamFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                .arg(aDatei, f.errorString()).toStdString());
    const QByteArray daten = f.readAll();
    QBuffer puffer;
    puffer.setData(daten);
    puffer.open(QIODevice::ReadOnly);
    // The format is told from the content, not from the file name.
    const QByteArray format = QImageReader::imageFormat(&puffer);
    const QString klasse = KlasseAusFormat(format);
    if (klasse.isEmpty()) {
        // Kinds the document cannot name are kept as PNG.
        const QImage bild = Dekodiere(daten, format);
        if (bild.isNull())
            throw TStreamFehler(QStringLiteral("Die Datei \"%1\" ist kein lesbares Bild.").arg(aDatei).toStdString());
        return AusBild(bild);
    }
    try {
        // No budget is passed, so a picture loaded from a file is not counted against the
        // document's pixels here.
        return AusDaten(klasse, daten);
    } catch (const TStreamFehler &) {
        throw TStreamFehler(QStringLiteral("Die Datei \"%1\" ist kein lesbares Bild.").arg(aDatei).toStdString());
    }
}

TGraphPicture TGraphPicture::AusDaten(const QString &aKlasse, const QByteArray &aDaten, qint64 *aPixelRest)
{
    const QByteArray format = FormatAusKlasse(aKlasse);
    if (format.isEmpty())
        throw TStreamFehler(QStringLiteral("Unbekannter Bildtyp \"%1\"").arg(aKlasse).toStdString());
    // An empty bitmap is a valid value but nothing a decoder would accept, so it is let through
    // before decoding.
    if (aKlasse == KlasseBitmap && aDaten.isEmpty())
        return LeeresBitmap();
    TGraphPicture p;
    p.fBild = Dekodiere(aDaten, format, aPixelRest);
    if (p.fBild.isNull())
        Ungueltig(aKlasse);
    p.fKlasse = aKlasse;
    p.fDaten = aDaten;
    return p;
}

TGraphPicture TGraphPicture::AusBild(const QImage &aBild)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter w(&puffer, "png");
    if (!w.write(aBild))
        throw TStreamFehler(QStringLiteral("Das Bild kann nicht gespeichert werden: %1").arg(w.errorString()).toStdString());
    TGraphPicture p;
    p.fKlasse = KlassePNG;
    p.fDaten = daten;
    p.fBild = Zeichenformat(aBild);
    return p;
}

TGraphPicture TGraphPicture::LeeresBitmap()
{
    TGraphPicture p;
    // With a kind but no bytes, Leer() is false and the picture is still stored, while its width
    // and height are 0.
    p.fKlasse = KlasseBitmap;
    return p;
}

QByteArray TGraphPicture::Strom() const
{
    QByteArray b;
    if (fKlasse == KlasseBitmap || fKlasse == KlasseJPEG) {
        char l[4];
        qToLittleEndian(qint32(fDaten.size()), l);
        b.append(l, 4);
    }
    b.append(fDaten);
    return b;
}

TGraphPicture TGraphPicture::AusStrom(const QString &aKlasse, const QByteArray &aDaten, qsizetype &aPos,
                                      qint64 *aPixelRest)
{
    qsizetype laenge = -1;
    qsizetype start = aPos;
    if (aKlasse == KlasseBitmap || aKlasse == KlasseJPEG) {
        if (aDaten.size() - aPos < 4)
            throw TStreamFehler("Stream-Lesefehler");
        const qint32 n = qFromLittleEndian<qint32>(aDaten.constData() + aPos);
        start = aPos + 4;
        if (n < 0 || n > aDaten.size() - start)
            throw TStreamFehler("Stream-Lesefehler");
        laenge = n;
    } else if (aKlasse == KlassePNG) {
        laenge = PngLaenge(aDaten, aPos);
    } else if (aKlasse == KlasseGIF) {
        laenge = GifLaenge(aDaten, aPos);
    } else {
        throw TStreamFehler(QStringLiteral("Unbekannter Bildtyp \"%1\"").arg(aKlasse).toStdString());
    }
    // Only the PNG and GIF walkers can leave -1 here, when they find no complete file of their
    // kind.
    if (laenge < 0)
        Ungueltig(aKlasse);
    TGraphPicture p = AusDaten(aKlasse, aDaten.mid(start, laenge), aPixelRest);
    // Moved only after decoding succeeded; an exception leaves the caller's position as it was.
    aPos = start + laenge;
    return p;
}

QImage OhneFarbe(const QImage &aBild, QRgb aFarbe)
{
    // Premultiplied pixels have their colours scaled by alpha, so the comparison needs plain
    // ARGB32. With alpha forced to 255 on both sides, half transparent red 0x80FF0000 matches
    // 0xFFFF0000; a red of 0xFE does not, as there is no tolerance.
    QImage b = aBild.convertToFormat(QImage::Format_ARGB32);
    const QRgb weg = aFarbe | 0xFF000000u;
    for (int y = 0; y < b.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(b.scanLine(y));
        for (int x = 0; x < b.width(); ++x)
            if ((zeile[x] | 0xFF000000u) == weg)
                zeile[x] = 0;
    }
    return b;
}

qsizetype PngLaenge(const QByteArray &aDaten, qsizetype aPos)
{
    static const QByteArray signatur("\x89PNG\r\n\x1a\n", 8);
    if (aPos < 0 || aDaten.size() - aPos < 8 || aDaten.mid(aPos, 8) != signatur)
        return -1;
    qsizetype p = aPos + 8;
    for (;;) {
        // A chunk has a 4-byte length, a 4-byte type, its data and a 4-byte checksum: a header
        // chunk with 13 data bytes takes 25. The checksum is stepped over, not compared.
        if (aDaten.size() - p < 12)
            return -1;
        const quint32 n = Be32(aDaten, p);
        if (n > 0x7FFFFFFFu || qsizetype(n) > aDaten.size() - p - 12)
            return -1;
        const bool ende = aDaten.mid(p + 4, 4) == "IEND";
        p += 12 + qsizetype(n);
        if (ende)
            return p - aPos;
    }
}

qsizetype GifLaenge(const QByteArray &aDaten, qsizetype aPos)
{
    const qsizetype n = aDaten.size();
    if (aPos < 0 || n - aPos < 13)
        return -1;
    const QByteArray kopf = aDaten.mid(aPos, 6);
    if (kopf != "GIF87a" && kopf != "GIF89a")
        return -1;
    auto byteAn = [&](qsizetype p) { return quint8(aDaten[p]); };
    qsizetype p = aPos + 13;
    const quint8 packed = byteAn(aPos + 10);
    // The low three bits give the size of the colour table: 7 means 2 to the power of 8, so 256
    // entries of 3 bytes, 768 bytes to skip.
    if (packed & 0x80)
        p += 3 * (qsizetype(1) << ((packed & 7) + 1));
    // Sub-blocks: a size byte, that many bytes, until a size of 0.
    auto ueberspringeBloecke = [&]() -> bool {
        for (;;) {
            if (p >= n)
                return false;
            const quint8 groesse = byteAn(p++);
            if (groesse == 0)
                return true;
            // This can move p past the end; the check at the top of the loop notices it before the
            // next byte is read.
            p += groesse;
        }
    };
    for (;;) {
        if (p >= n)
            return -1;
        const quint8 art = byteAn(p++);
        if (art == 0x3B)
            return p - aPos;
        if (art == 0x21) {
            if (p >= n)
                return -1;
            ++p; // label
            if (!ueberspringeBloecke())
                return -1;
        } else if (art == 0x2C) {
            if (n - p < 9)
                return -1;
            // The last of the nine descriptor bytes tells whether a local colour table follows,
            // coded like the global one.
            const quint8 lokal = byteAn(p + 8);
            p += 9;
            if (lokal & 0x80)
                p += 3 * (qsizetype(1) << ((lokal & 7) + 1));
            if (p >= n)
                return -1;
            ++p; // LZW minimum code size
            if (!ueberspringeBloecke())
                return -1;
        } else {
            return -1;
        }
    }
}
