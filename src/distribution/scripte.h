#pragma once
// The job files that make a UC3 scale fetch its slides by FTP, and the small
// script "AnzBilder.js" that tells its display how many slides there are.
#include <QByteArray>
#include <QDate>
#include <QString>

class TFilialZiel;

class TScripte {
public:
    TScripte() = delete;

    // The job that makes the scale fetch "AnzBilder.js" from host aAdresse.
    static QString AnzBilder(const QString &aAdresse, const QDate &aHeute = QDate::currentDate());
    // Writes it to aOrdner (empty: TempPfad) + "Brennwick_Slideanzahl.j01"; returns the path. Raises on failure.
    static QString SaveAnzBilder(const QString &aAdresse, const QDate &aHeute = QDate::currentDate(),
                                 const QString &aOrdner = QString());
    // The job that makes the scale fetch aAnzahl slides, the ones uploaded to aZiel.
    static QString SlideData(const TFilialZiel &aZiel, int aAnzahl, const QDate &aHeute = QDate::currentDate());
    // Writes it to aOrdner (empty: TempPfad) + "Brennwick_Slidedata.j01"; returns the path. Raises on failure.
    static QString SaveSlideData(const TFilialZiel &aZiel, int aAnzahl, const QDate &aHeute = QDate::currentDate(),
                                 const QString &aOrdner = QString());

    // Content of "AnzBilder.js": "var AnzahlBilder=%d" and CR LF, 8-bit.
    static QByteArray AnzBilderScript(int aAnzahl);
    // A job text as the scale reads it: UTF-16LE with byte-order mark, CR LF after every line.
    static QByteArray JobBytes(const QString &aText);
    // Writes aText with JobBytes to aDatei, replacing an old file. Raises TDateiFehler.
    static void SchreibeJob(const QString &aDatei, const QString &aText);
    // Writes aInhalt to aDatei at once, replacing an old file. Raises TDateiFehler.
    static void SchreibeDatei(const QString &aDatei, const QByteArray &aInhalt);

    static QString JobDatum(const QDate &aHeute);

    static inline const QString SlideanzahlDatei = QStringLiteral("Brennwick_Slideanzahl.j01");
    static inline const QString SlidedataDatei = QStringLiteral("Brennwick_Slidedata.j01");
    static inline const QString AnzBilderDatei = QStringLiteral("AnzBilder.js");
    // The remote image folder below the login folder.
    static inline const QString BildOrdner = QStringLiteral("Brennwick");

private:
    static QString ErsetzePlatzhalter(QString aText, const QString &aAdresse, const QDate &aHeute);
};
