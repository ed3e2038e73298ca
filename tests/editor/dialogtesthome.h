#pragma once
// A program folder for the dialog tests: settings read from a temporary folder, with
// library section files and pictures made on the spot.
#include "einstell.h"
#include "programmpfad.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

class TDialogTestHome {
public:
    TDialogTestHome()
    {
        fHome = MitTrenner(fDir.path());
        QDir().mkpath(fHome + QStringLiteral("Daten"));
        // The section files exist before the settings are read, so the accompanying
        // ones are not copied over them.
        Schreibe(QStringLiteral("Daten/Bib_Bilder.dat"), "Formen=Test/Formen\r\nLeer=Test/GibtEsNicht\r\n");
        Schreibe(QStringLiteral("Daten/Bib_Hintergrund.dat"), "Farben=Test/Farben\r\n");
        {
            QFile ini(fHome + QStringLiteral("Lumadeck.ini"));
            if (ini.open(QIODevice::WriteOnly))
                ini.write("[Main]\r\nFirstStart=0\r\n");
        }
        SetzeProgrammOrdner(fHome);
        delete Einstell;
        Einstell = new TEinstell();
    }
    ~TDialogTestHome()
    {
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());
    }

    QString Home() const { return fHome; }
    void Schreibe(const QString &aRelativ, const QByteArray &aInhalt) const
    {
        QDir().mkpath(QFileInfo(fHome + aRelativ).absolutePath());
        QFile f(fHome + aRelativ);
        if (f.open(QIODevice::WriteOnly))
            f.write(aInhalt);
    }
    // A picture file of the given size (format from the extension).
    static bool Bild(const QString &aDatei, QSize aGroesse = QSize(320, 180), QColor aFarbe = Qt::darkGreen)
    {
        QDir().mkpath(QFileInfo(aDatei).absolutePath());
        QImage b(aGroesse, QImage::Format_RGB32);
        b.fill(aFarbe);
        const QString endung = QFileInfo(aDatei).suffix().toLower();
        return b.save(aDatei, endung == QLatin1String("png") ? "PNG" : endung == QLatin1String("bmp") ? "BMP" : "JPG");
    }

private:
    QTemporaryDir fDir;
    QString fHome;
};
