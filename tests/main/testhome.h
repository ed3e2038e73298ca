/*
 * Writes to disk what the settings object finds when it starts: ini lists and the folders they
 * point to. Baue is the entry; for each branch and archive it makes the picture sets through
 * BildSatz, then records folder and count in the list, and it switches the program folder last. An
 * Einstell meant to see this folder is therefore created after Baue. BildSatz can also be called
 * later to add a set, but it touches no list, so the caller has to correct the stored count. Paths
 * are joined as plain strings, so folder arguments end in a slash.
 */
#pragma once
// A program folder for main-window tests and benchmarks: settings, branches with
// image sets, archives. Only what a test asks for is made.
#include "inifile.h"
#include "programmpfad.h"
#include "tools.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

namespace testhome {

// One image set "Bild<n>" in aOrdner: document, picture, thumbnail, UC3S copy.
inline void BildSatz(const QString &aOrdner, const QString &aName, const QColor &aFarbe)
{
    // mkpath also makes missing parents, so aOrdner itself need not exist yet.
    QDir().mkpath(aOrdner + ThumbnailOrdner);
    QDir().mkpath(aOrdner + UC3SOrdner);
    QImage bild(480, 270, QImage::Format_RGB32);
    bild.fill(aFarbe);
    {
        // The block ends the painter before the image is saved and scaled.
        QPainter p(&bild);
        p.setPen(Qt::white);
        p.drawText(bild.rect(), Qt::AlignCenter, aName);
    }
    bild.save(aOrdner + aName + QStringLiteral(".jpg"), "JPG", 90);
    bild.scaled(ThumbnailBox).save(aOrdner + ThumbnailOrdner + QStringLiteral("tmb_") + aName + QStringLiteral(".bmp"), "BMP");
    bild.scaled(UC3SBox).save(aOrdner + UC3SOrdner + aName + QStringLiteral(".bmp"), "BMP");
    // Four bytes are enough for checks that the document exists; there is nothing in it to load.
    QFile ftv(aOrdner + aName + QStringLiteral(".ftv"));
    if (ftv.open(QIODevice::WriteOnly))
        ftv.write("TPF0");
}

// The full names of the thumbnails in aOrdner (a "Thumbnail/" folder), by name.
inline QStringList Thumbnails(const QString &aOrdner)
{
    QStringList l;
    // A missing folder gives an empty list, not an error.
    for (const QString &n : QDir(aOrdner).entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name))
        l << aOrdner + n;
    return l;
}

struct TFilialDef {
    QString Name;
    int Bilder = 0;     // image sets made in its folder
    // A differing value makes list and folder disagree on purpose: Bilder 3 with Anzahl 5 stores 5
    // beside three sets.
    int Anzahl = -1;    // count stored in the list; -1: as many as made
};

// Writes "Lumadeck.ini" (first start done, plus aMain keys), "Filialen/Filialen.dat"
// and "Ablagen/Ablage.dat" below aHome and sets it as the program folder.
inline void Baue(const QString &aHome, const QList<TFilialDef> &aFilialen, const QList<TFilialDef> &aAblagen = {},
                 const QList<QPair<QString, QString>> &aMain = {})
{
    const QString home = MitTrenner(aHome);
    {
        TIniFile ini(home + QStringLiteral("Lumadeck.ini"));
        ini.WriteBool(QStringLiteral("Main"), QStringLiteral("FirstStart"), false);
        // Written after FirstStart, so a pair with that key replaces the false above.
        for (const auto &[k, v] : aMain)
            ini.WriteString(QStringLiteral("Main"), k, v);
        ini.UpdateFile();
    }
    QDir().mkpath(home + QStringLiteral("Filialen"));
    {
        TIniFile ini(home + QStringLiteral("Filialen/Filialen.dat"));
        ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Anzahl"), int(aFilialen.size()));
        for (int i = 0; i < aFilialen.size(); ++i) {
            const TFilialDef &f = aFilialen[i];
            const QString ordner = home + QStringLiteral("Filialen/") + f.Name + QLatin1Char('/');
            QDir().mkpath(ordner + ThumbnailOrdner);
            for (int b = 0; b < f.Bilder; ++b)
                BildSatz(ordner, QStringLiteral("Bild%1").arg(b + 1, 4, 10, QLatin1Char('0')),
                         QColor::fromHsv((b * 37 + i * 90) % 360, 160, 200));
            // Keys count from 1 while i counts from 0: the first branch gets "Nr1", "Bez1" and so
            // on.
            const QString n = QString::number(i + 1);
            ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Nr") + n, i + 1);
            ini.WriteString(QStringLiteral("Filialen"), QStringLiteral("Bez") + n, f.Name);
            ini.WriteString(QStringLiteral("Filialen"), QStringLiteral("BilderDir") + n, ordner);
            ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz") + n, f.Anzahl < 0 ? f.Bilder : f.Anzahl);
            ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Ziele") + n, 0);
        }
        ini.UpdateFile();
    }
    QDir().mkpath(home + QStringLiteral("Ablagen"));
    {
        TIniFile ini(home + QStringLiteral("Ablagen/Ablage.dat"));
        ini.WriteInteger(QStringLiteral("Ablage"), QStringLiteral("Anzahl"), int(aAblagen.size()));
        for (int i = 0; i < aAblagen.size(); ++i) {
            const TFilialDef &a = aAblagen[i];
            const QString ordner = home + QStringLiteral("Ablagen/") + a.Name + QLatin1Char('/');
            QDir().mkpath(ordner + ThumbnailOrdner);
            for (int b = 0; b < a.Bilder; ++b)
                BildSatz(ordner, QStringLiteral("Archiv%1").arg(b + 1), QColor::fromHsv(b * 50 % 360, 100, 150));
            // Archive sets are named "Archiv1" without padding, branch sets "Bild0001", so the two
            // kinds never meet as namesakes unless a test adds one.
            const QString n = QString::number(i + 1);
            ini.WriteString(QStringLiteral("Ablage"), QStringLiteral("Name") + n, a.Name);
            ini.WriteString(QStringLiteral("Ablage"), QStringLiteral("Pfad") + n, ordner);
            ini.WriteInteger(QStringLiteral("Ablage"), QStringLiteral("Bilder") + n, a.Anzahl < 0 ? a.Bilder : a.Anzahl);
        }
        ini.UpdateFile();
    }
    // Last, once the lists and folders are complete.
    SetzeProgrammOrdner(home);
}

} // namespace testhome
