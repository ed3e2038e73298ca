#pragma once
// The picture of a node: the kind it is stored as ("TBitmap", "TJPEGImage",
// "TPngImage", "TGIFImage"), the bytes of the file in that kind's own form, and the
// decoded image. The bytes are kept as they came, so a document is written back
// byte for byte.
#include "colors.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Decoded pixels the pictures of one document may take together: far above any real
// slide, and a bound on the memory a document can claim.
constexpr qint64 MaxDokumentBildpixel = qint64(64) * 1000 * 1000;

class TGraphPicture {
public:
    static inline const QString KlasseBitmap = QStringLiteral("TBitmap");
    static inline const QString KlasseJPEG = QStringLiteral("TJPEGImage");
    static inline const QString KlassePNG = QStringLiteral("TPngImage");
    static inline const QString KlasseGIF = QStringLiteral("TGIFImage");

    // No picture at all.
    bool Leer() const { return fKlasse.isEmpty(); }
    QString Klasse() const { return fKlasse; }
    const QByteArray &Daten() const { return fDaten; }
    const QImage &Bild() const { return fBild; }
    int Width() const { return fBild.width(); }
    int Height() const { return fBild.height(); }
    // A picture that leaves its transparent colour out when drawn (kept in memory only;
    // pictures that must stay transparent are stored with an alpha channel instead).
    bool Transparent() const { return fTransparent; }
    TColor TransparentColor() const { return fTransparentColor; }
    void setTransparent(bool aAn, TColor aFarbe = clNone);

    // Loads a picture file. Raises TStreamFehler when the file cannot be read or decoded.
    static TGraphPicture AusDatei(const QString &aDatei);
    // A picture of the given kind from its stored bytes. Raises TStreamFehler when the
    // kind is unknown or the bytes do not decode, and, with aPixelRest, when the picture
    // has more pixels than *aPixelRest, which is lowered by the pixels it takes.
    static TGraphPicture AusDaten(const QString &aKlasse, const QByteArray &aDaten, qint64 *aPixelRest = nullptr);
    // An image stored as PNG (alpha kept).
    static TGraphPicture AusBild(const QImage &aBild);
    // The empty bitmap a text element gets as its measuring surface: draws nothing,
    // stored as "TBitmap" with a length of 0.
    static TGraphPicture LeeresBitmap();

    bool operator==(const TGraphPicture &a) const
    {
        return fKlasse == a.fKlasse && fDaten == a.fDaten && fTransparent == a.fTransparent
            && fTransparentColor == a.fTransparentColor;
    }

    // The stored form after the kind's name: "TBitmap" and "TJPEGImage" carry a 4-byte
    // length, PNG and GIF are the bare file.
    QByteArray Strom() const;
    // Reads the stored form of aKlasse at aDaten[aPos]; PNG and GIF have no length and
    // are walked chunk by chunk / block by block to find their end. Advances aPos.
    static TGraphPicture AusStrom(const QString &aKlasse, const QByteArray &aDaten, qsizetype &aPos,
                                  qint64 *aPixelRest = nullptr);

    // The image as drawn: transparent colour cleared to alpha 0.
    const QImage &Zeichenbild() const { return fTransparent ? fZeichenbild : fBild; }

private:
    QString fKlasse;
    QByteArray fDaten;
    QImage fBild;
    bool fTransparent = false;
    TColor fTransparentColor = clNone;
    QImage fZeichenbild; // made once by setTransparent, not on every paint
};

// aBild as ARGB32 with every pixel of colour aFarbe (alpha ignored) cleared to alpha 0.
QImage OhneFarbe(const QImage &aBild, QRgb aFarbe);

// Length of the PNG file at aPos (walking its chunks to IEND), or -1 when the data is
// no complete PNG.
qsizetype PngLaenge(const QByteArray &aDaten, qsizetype aPos);
// Length of the GIF file at aPos (walking its blocks to the trailer), or -1.
qsizetype GifLaenge(const QByteArray &aDaten, qsizetype aPos);
