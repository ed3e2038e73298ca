/*
 * Derives the file names of an image set from one given name, makes folder names fit for use,
 * works out window rectangles and writes pictures and bytes to disk. The names are built by
 * MitEndung, which drops the folder, so a method whose result needs one puts it in front itself.
 * Pictures are saved through SchreibeBild, which turns a failed step into a TDateiFehler with the
 * file name and the reason. The methods are static and keep no state between calls.
 */
#include "tools.h"

#include "picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace {

// Only the text after the last dot is exchanged, and the folder is lost: "a/N.1.ftv" with ".jpg"
// gives "N.1.jpg". A name without a dot just gets the extension added.
QString MitEndung(const QString &aName, const QString &aEndung)
{
    const QFileInfo fi(aName);
    const QString datei = fi.fileName();
    const int punkt = datei.lastIndexOf(QLatin1Char('.'));
    return (punkt < 0 ? datei : datei.left(punkt)) + aEndung;
}

// The result keeps its closing "/", so a file name can be appended directly; a name without a
// folder gives an empty string, which leaves the appended name as it is.
QString Ordner(const QString &aName)
{
    const int slash = aName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : aName.left(slash + 1);
}

// Written beside the destination and renamed over it: a program killed meanwhile
// leaves the old picture or the new one, never half of one.
void SchreibeBild(const QImage &aBild, const QString &aZiel, const char *aFormat, int aQualitaet = -1)
{
    // The file is declared before the writer that holds a pointer to it, so it is destroyed after
    // the writer. Leaving without commit() discards the temporary file and the destination stays
    // as it was.
    QSaveFile f(aZiel);
    QImageWriter w(&f, aFormat);
    // The default of -1 leaves the choice of quality to the image writer, as for bitmaps.
    if (aQualitaet >= 0)
        w.setQuality(aQualitaet);
    // The steps form a chain: the first one that fails stores its reason and the later ones are
    // not tried, so commit() runs only after a complete write.
    QString grund;
    if (!f.open(QIODevice::WriteOnly))
        grund = f.errorString();
    else if (!w.write(aBild))
        grund = w.errorString();
    else if (!f.commit())
        grund = f.errorString();
    if (!grund.isEmpty())
        throw TDateiFehler(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(aZiel, grund).toStdString());
}

} // namespace

TBildernamenRec TTools::Bildernamen(const QString &aDateiname)
{
    TBildernamenRec r;
    r.OrgName = aDateiname;
    r.FTV = MitEndung(aDateiname, QStringLiteral(".ftv"));
    r.Bild = MitEndung(r.FTV, QStringLiteral(".jpg"));
    r.Bmp = MitEndung(r.FTV, QStringLiteral(".bmp"));
    // The prefix goes before a bare file name, since r.Bmp has already lost its folder: "x/N.ftv"
    // gives "tmb_N.bmp".
    r.Thumb = QStringLiteral("tmb_") + r.Bmp;
    return r;
}

QString TTools::ThumbnailName(const QString &aOrdner, const QString &aDateiname)
{
    return aOrdner + QStringLiteral("tmb_") + MitEndung(aDateiname, QStringLiteral(".bmp"));
}

QString TTools::BildnameAusThumbnailname(const QString &aThumbnail, const QString &aOrdner)
{
    // Reverses ThumbnailName: mid(4) cuts off the four characters of "tmb_", so
    // "Thumbnail/tmb_N.bmp" becomes aOrdner + "N.jpg". The prefix is not checked, so the caller
    // must pass a real thumbnail name.
    return aOrdner + MitEndung(QFileInfo(aThumbnail).fileName().mid(4), QStringLiteral(".jpg"));
}

QString TTools::CheckVerzeichniss(const QString &aName, bool aAlsName)
{
    static const std::pair<QString, QString> kErsetzungen[] = {
        {QStringLiteral(" "), QStringLiteral("_")},   {QStringLiteral(","), QString()},
        {QStringLiteral(";"), QString()},             {QStringLiteral("ß"), QStringLiteral("ss")},
        {QStringLiteral("ä"), QStringLiteral("ae")},  {QStringLiteral("ö"), QStringLiteral("oe")},
        {QStringLiteral("ü"), QStringLiteral("ue")},  {QStringLiteral("Ä"), QStringLiteral("Ae")},
        {QStringLiteral("Ö"), QStringLiteral("Oe")},  {QStringLiteral("Ü"), QStringLiteral("Ue")},
    };
    QString s = aName;
    for (const auto &[von, nach] : kErsetzungen)
        s.replace(von, nach);
    // This has to follow the replacements, because they can remove characters and so produce a
    // leading dot or an empty name: ",.x" first becomes ".x" and only here "_x", and "," ends as
    // "_".
    s = SichererOrdnername(s);
    if (!aAlsName)
        s += QLatin1Char('/');
    return s;
}

QString TTools::SichererOrdnername(const QString &aName)
{
    // A name stays one folder inside its parent: no separators, nothing hidden or
    // pointing upwards, never the parent itself.
    QString s = aName;
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Only the leading run of dots is changed: ".." becomes "__", while "a.b" keeps its dot.
    for (int i = 0; i < s.size() && s[i] == QLatin1Char('.'); ++i)
        s[i] = QLatin1Char('_');
    if (s.isEmpty())
        s = QStringLiteral("_");
    return s;
}

void TTools::ResizePicture(QImage &aZiel, const QImage &aQuelle, QSize aBox)
{
    aZiel = ResizePictureToBox(aQuelle, aBox);
}

void TTools::ResizePicture(QPainter &aCanvas, const QImage &aQuelle, const QRect &aRect, QSize aBox)
{
    DrawPictureInBox(aCanvas, aQuelle, aRect, aBox);
}

void TTools::MakeThumbnail(const QImage &aBild, const QString &aZiel, bool aDoDelFile, QSize aBox)
{
    // An old file is replaced in one step, not deleted first: deleting would leave
    // no thumbnail at all when the program ends in between.
    Q_UNUSED(aDoDelFile);
    // RGB888 has no alpha channel, so the bitmap is saved as plain 24-bit colour.
    SchreibeBild(ResizePictureToBox(aBild, aBox).convertToFormat(QImage::Format_RGB888), aZiel, "bmp");
}

void TTools::Bmp2JPEG(const QString &aDateiname, const QImage &aBild, int aQualitaet)
{
    SchreibeJPEG(Ordner(aDateiname) + MitEndung(aDateiname, QStringLiteral(".jpg")), aBild, aQualitaet);
}

void TTools::SchreibeJPEG(const QString &aZiel, const QImage &aBild, int aQualitaet)
{
    SchreibeBild(aBild.convertToFormat(QImage::Format_RGB888), aZiel, "jpeg", aQualitaet);
}

void TTools::SchreibeDatei(const QString &aDatei, const QByteArray &aInhalt)
{
    QSaveFile f(aDatei);
    // The conditions are tried from left to right, so a failed open or write never reaches
    // commit() and the old file stays in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(aInhalt) < 0 || !f.commit())
        throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                               .arg(aDatei, f.errorString()).toStdString());
}

TBildFormat TTools::Bildformat(const QImage &aBild)
{
    // A null image has height 0; it counts as landscape here and the division below is avoided.
    // The overload for file names raises an error for an unreadable picture instead.
    if (aBild.height() <= 0)
        return bfQuer;
    // Only a width below the height is bfHoch; a square picture has the ratio 1 and counts as
    // bfQuer.
    return double(aBild.width()) / double(aBild.height()) < 1 ? bfHoch : bfQuer;
}

TBildFormat TTools::Bildformat(const QString &aDateiname)
{
    QImageReader r(aDateiname);
    // The size is asked of the reader, so the picture need not be loaded into a QImage just to
    // learn its orientation.
    const QSize s = r.size();
    if (!s.isValid())
        throw TDateiFehler(QStringLiteral("Das Bild \"%1\" kann nicht gelesen werden: %2")
                               .arg(aDateiname, r.errorString()).toStdString());
    return double(s.width()) / double(s.height()) < 1 ? bfHoch : bfQuer;
}

QRect TTools::ZentriertesRechteck(const QRect &aArbeitsbereich, QSize aGroesse)
{
    return QRect((aArbeitsbereich.width() - aGroesse.width()) / 2, (aArbeitsbereich.height() - aGroesse.height()) / 2,
                 aGroesse.width(), aGroesse.height());
}

QRect TTools::Fensterrechteck(const QRect &aArbeitsbereich, const QRect &aRect, bool aDoCheckPos)
{
    // Left and top both at -1 mark a window without a position of its own: it is centred and only
    // its size is used. A single -1 is an ordinary coordinate.
    if (aRect.left() == -1 && aRect.top() == -1)
        return ZentriertesRechteck(aArbeitsbereich, aRect.size());
    int l = aRect.left(), t = aRect.top(), w = aRect.width(), h = aRect.height();
    if (aDoCheckPos) {
        l = std::max(l, aArbeitsbereich.left());
        t = std::max(t, aArbeitsbereich.top());
        w = std::min(w, aArbeitsbereich.width());
        h = std::min(h, aArbeitsbereich.height());
        if (l + w > aArbeitsbereich.width())
            l = aArbeitsbereich.width() - w - 5;
        if (t + h > aArbeitsbereich.height())
            t = aArbeitsbereich.height() - h - 5;
    }
    return QRect(l, t, w, h);
}

QString TTools::GetCopyRightStr(const QDate &aHeute)
{
    return QStringLiteral("Copyright © %1 Lumadeck").arg(aHeute.year());
}
