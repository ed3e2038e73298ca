#pragma once
// Names of image sets and their files, folder names, picture helpers. Operations on
// whole sets and lists live above these, in TBildsaetze.
#include "typen.h"

#include <QDate>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The file names of one image set; only OrgName carries a folder.
struct TBildernamenRec {
    QString OrgName;
    QString FTV;   // N.ftv
    QString Bild;  // N.jpg
    QString Bmp;   // N.bmp
    QString Thumb; // tmb_N.bmp
};

// The three folders of a branch or archive, each ending with "/".
struct TBildpfadeRec {
    QString Bilder;
    QString Thumbnail;
    QString UC3S;
};

constexpr QSize ThumbnailBox(288, 162);
constexpr QSize UC3SBox(384, 216);
inline const QString ThumbnailOrdner = QStringLiteral("Thumbnail/");
inline const QString UC3SOrdner = QStringLiteral("UC3S/");

class TTools {
public:
    TTools() = delete;

    static TBildernamenRec Bildernamen(const QString &aDateiname);
    static QString ThumbnailName(const QString &aOrdner, const QString &aDateiname);
    static QString BildnameAusThumbnailname(const QString &aThumbnail, const QString &aOrdner);

    // A name made fit for a folder name; with aAlsName false a trailing "/" is added.
    static QString CheckVerzeichniss(const QString &aName, bool aAlsName);
    // Only what keeps a name one folder inside its parent: separators and leading dots
    // become "_", an empty name "_".
    static QString SichererOrdnername(const QString &aName);

    static void ResizePicture(QImage &aZiel, const QImage &aQuelle, QSize aBox);
    static void ResizePicture(QPainter &aCanvas, const QImage &aQuelle, const QRect &aRect, QSize aBox);
    // Fits and saves as a Windows bitmap; an old destination is replaced in one step
    // (whether or not aDoDelFile asks for it), so it is never missing or torn. Raises on failure.
    static void MakeThumbnail(const QImage &aBild, const QString &aZiel, bool aDoDelFile, QSize aBox);
    // Saves as JPEG under aDateiname with the extension ".jpg", replacing an old file
    // in one step. Raises on failure.
    static void Bmp2JPEG(const QString &aDateiname, const QImage &aBild, int aQualitaet);
    // Saves as JPEG under exactly aZiel, replacing an old file in one step. Raises on failure.
    static void SchreibeJPEG(const QString &aZiel, const QImage &aBild, int aQualitaet);
    // Writes aInhalt to aDatei, replacing an old file in one step. Raises TDateiFehler.
    static void SchreibeDatei(const QString &aDatei, const QByteArray &aInhalt);
    static TBildFormat Bildformat(const QImage &aBild);
    static TBildFormat Bildformat(const QString &aDateiname); // raises when unreadable

    // Window placement without a window: the rectangle a window gets.
    static QRect ZentriertesRechteck(const QRect &aArbeitsbereich, QSize aGroesse);
    static QRect Fensterrechteck(const QRect &aArbeitsbereich, const QRect &aRect, bool aDoCheckPos);

    // The copyright line naming the maker, for the About dialog: the year is the current one.
    static QString GetCopyRightStr(const QDate &aHeute = QDate::currentDate());
};

// Errors of picture and file helpers that their callers let through to the
// application's general error display.
#include <stdexcept>
class TDateiFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
