#pragma once
// What the slide show does each second, without a window: the command line, the
// folder list, the countdown, the switch and the update markers that the sender
// leaves in the working folder of a display stick.
#include "zeitraum.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// The settings that the command line gives; malformed values are named in Fehler
// and leave the default in place.
struct TDiashowStart {
    QString Verzeichnis;
    int ShowZeit = 10;
    bool ShowPanels = true;
    // "/Zeitplan=": the ranges of the pictures, when they are not in the folder's
    // own "Zeitplan.txt" (the preview of a branch).
    QString Zeitplan;
    QStringList Fehler;
};

TDiashowStart LeseArgumente(const QStringList &aArgumente, const QString &aProgrammOrdner);

// Names compared so that digit runs count by value ("Bild2" before "Bild10", "Bild99"
// before "Bild100"); otherwise by character, ignoring case.
bool NameVor(const QString &aLinks, const QString &aRechts);

// The one-second steps of the show. Tick answers what the window has to do.
class TDiashowSteuerung {
public:
    // Markers are looked for in aMarkerOrdner; the player passes its working folder.
    explicit TDiashowSteuerung(const QString &aMarkerOrdner = QDir::currentPath());

    void setShowZeit(int aSekunden) { fShowZeit = aSekunden; }
    // Today's date, asked at every switch; the device's clock unless a test sets one.
    using TUhr = std::function<QDate()>;
    void setUhr(TUhr aUhr) { fUhr = std::move(aUhr); }
    // The ranges file read with the folder; empty: "Zeitplan.txt" in the folder.
    void setZeitplanDatei(const QString &aDatei) { fZeitplanDatei = aDatei; }
    int ShowZeit() const { return fShowZeit; }

    // Reads the JPEG files lying directly in aVerzeichnis, sorted by name, with their
    // ranges, and starts again at the first one valid today; the picture on screen
    // stays until the next switch. Without a ranges file every picture is valid.
    void LeseVerzeichnis(const QString &aVerzeichnis);

    struct TTakt {
        bool Zeigen = false;   // draw the image at Zaehler() now
        bool Gewechselt = false; // a switch time was reached (drawn or not)
        bool NeuGelesen = false; // update_ok.txt was found and the folder read again
    };
    TTakt Tick();

    // Reloads the folder when "update_ok.txt" exists, then removes both markers.
    bool PruefeUpdate();
    bool UpdateLaeuft() const;

    const QStringList &Bilder() const { return fBilder; }
    int Zaehler() const { return fZaehler; }
    int AnzBilder() const { return fAnzBilder; }
    int Sekunden() const { return fSekunden; }
    QString Verzeichnis() const { return fVerzeichnis; }
    bool VerzeichnisFehlt() const { return fVerzeichnisFehlt; }
    // Empty while no picture is valid today.
    QString AktuellesBild() const;
    // Whether picture aIndex is inside its range today.
    bool Gueltig(int aIndex) const;

    QString NaechstesBildText() const;
    QString BilderText() const;

    static QString UpdateMarker() { return QStringLiteral("update.txt"); }
    static QString UpdateOkMarker() { return QStringLiteral("update_ok.txt"); }

private:
    QString Marker(const QString &aName) const;
    // Whether picture aIndex is inside its range on aHeute: a look over several
    // pictures reads the clock once, so midnight cannot fall between them.
    bool Gueltig(int aIndex, const QDate &aHeute) const;
    // The first picture valid today from aAb on, going round; -1 when none is.
    int NaechstesGueltiges(int aAb) const;

    QString fMarkerOrdner;
    QStringList fBilder;
    int fZaehler = 0;
    int fAnzBilder = -1;
    int fSekunden = 0;
    int fShowZeit = 10;
    QString fVerzeichnis;
    bool fVerzeichnisFehlt = false;
    TUhr fUhr = [] { return QDate::currentDate(); };
    QString fZeitplanDatei;
    QHash<QString, TZeitraum> fZeitraeume; // by file name
};
