#pragma once
// What the slide show does each second, without a window: the command line, the
// folder list, the countdown, the switch and the update markers that the sender
// leaves in the working folder of a display stick.
#include <QDir>
#include <QString>
#include <QStringList>

// The settings that the command line gives; malformed values are named in Fehler
// and leave the default in place.
struct TDiashowStart {
    QString Verzeichnis;
    int ShowZeit = 10;
    bool ShowPanels = true;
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
    int ShowZeit() const { return fShowZeit; }

    // Reads the JPEG files lying directly in aVerzeichnis, sorted by name, and starts
    // again at the first one; the picture on screen stays until the next switch.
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
    QString AktuellesBild() const;

    QString NaechstesBildText() const;
    QString BilderText() const;

    static QString UpdateMarker() { return QStringLiteral("update.txt"); }
    static QString UpdateOkMarker() { return QStringLiteral("update_ok.txt"); }

private:
    QString Marker(const QString &aName) const;

    QString fMarkerOrdner;
    QStringList fBilder;
    int fZaehler = 0;
    int fAnzBilder = -1;
    int fSekunden = 0;
    int fShowZeit = 10;
    QString fVerzeichnis;
    bool fVerzeichnisFehlt = false;
};
