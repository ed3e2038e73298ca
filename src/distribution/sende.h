#pragma once
// Carries one send job to one target: empties the target's image folder, stores the
// chosen images under the names of its device type, and adds the scale job files or
// the stick's update markers and player program. By file copy (ToNetz) or FTP (ToFTP).
#include "ftpclient.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

class TFiliale;
class TFilialZiel;

// The files of one send: the chosen JPEG files, and for a UC3S target the bitmaps
// prepared for it; full paths in send order.
struct TSendeBilderRec {
    QStringList Bilder;
    QStringList UC3S;
};

// Raised when the user ends a send run; the run stops at the next file boundary.
class TSendeAbbruch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The log of a send: plain lines; the sender appends lines and rewrites its
// progress line in place. A window shows it through the two signals.
class TSendeLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Appends a line; returns its position.
    int Add(const QString &aZeile);
    void Setze(int aIndex, const QString &aZeile);
    // Appends aText to the end of line aIndex.
    void Ergaenze(int aIndex, const QString &aText);
    void Leeren();

    int Anzahl() const { return int(fZeilen.size()); }
    QString Zeile(int aIndex) const { return fZeilen.value(aIndex); }
    const QStringList &Zeilen() const { return fZeilen; }

signals:
    void ZeileAngefuegt(int aIndex);
    void ZeileGeaendert(int aIndex);
    void Geleert();

private:
    QStringList fZeilen;
};

class TSende {
public:
    // Keeps both references; neither is owned.
    TSende(TFtpClient &aFTP, TSendeLog &aLog);
    TSende(const TSende &) = delete;
    TSende &operator=(const TSende &) = delete;

    const TSendeBilderRec &SendeBilder() const { return fSendeBilder; }
    void setSendeBilder(const TSendeBilderRec &a) { fSendeBilder = a; }
    // Asked after each file (and by the run before each branch and target); true
    // ends the job there with TSendeAbbruch.
    void setAbbruch(std::function<bool()> aFrage) { fAbbruch = std::move(aFrage); }
    // Raises TSendeAbbruch when the question set by setAbbruch says so.
    void PruefeAbbruch() const;

    // Copies into the target's folder. False (after a message) when the folder is
    // missing or may not be emptied (PruefeZielordner); a failed deletion or copy
    // raises TDateiFehler.
    bool ToNetz(TFilialZiel &aZiel);
    // Uploads by FTP; the caller has given the client the target's account. A
    // refused or timed-out connection raises; any later error is shown, logged and
    // gives False. The connection is closed in every case.
    bool ToFTP(TFilialZiel &aZiel);

    // Empty when a file-copy target may use aOrdner; else the message why not. A copy
    // deletes every file of its folder first, so the folder must not be, or lie
    // above, a folder of image sets (of aFiliale, of any branch or archive), nor the
    // program's, data or library folder.
    static QString PruefeZielordner(const QString &aOrdner, const TFiliale *aFiliale = nullptr);

    // Copies aQuelle to aZiel, never overwriting; a half-written copy is removed.
    // Raises TDateiFehler with the system's reason.
    static void KopiereDatei(const QString &aQuelle, const QString &aZiel);

    // The name of the player program on a stick.
    static inline const QString Spielerprogramm = QStringLiteral("Lumadeck_Diashow.exe");
    static inline const QString MarkerUpdate = QStringLiteral("update.txt");
    static inline const QString MarkerUpdateOk = QStringLiteral("update_ok.txt");

    // A file that must be on the target after the job: its name and size (-1: sent
    // as text, where line ends may change on the way, so only the name counts).
    struct TErwartet {
        QString Name;
        qint64 Groesse;
    };
    // Compares what the target's folder holds with what was sent; adds the log line
    // and tells whether everything arrived.
    bool Vergleiche(const std::vector<TErwartet> &aErwartet, const std::vector<std::pair<QString, qint64>> &aDa);

private:
    enum TMarker { mkUpdate, mkUpdateOk };

    static QString ZielDateiname(const TFilialZiel &aZiel, int aNr);
    static void LeereZielordner(const QString &aOrdner);
    void LeereZielordner();
    void PruefeOrdner();
    static QString SchreibeMarker(TMarker aMarker);
    QString SchreibeAnzBilder() const;
    void SendeScripte(const TFilialZiel &aZiel, int aAnzahl);
    void SendeStickVorher();
    void SendeStickNachher();
    // Uploads a local file made for this target under its own name (text files in ASCII
    // type), then deletes it (also on failure).
    void SendeTextdatei(const QString &aDatei, TFtpTransferTyp aTyp = ftASCII);
    QString SchreibeSpielerSignatur();
    // The images as stored on the target, with the sizes of their sources.
    std::vector<TErwartet> ErwarteteBilder(const TFilialZiel &aZiel, const QStringList &aQuellen, int aAnzahl) const;
    // Reads the target's folders back after an FTP job (the client stands where the
    // job ended) and compares.
    bool PruefeFTP(const TFilialZiel &aZiel, const QStringList &aListe);

    TFtpClient &fFTP;
    TSendeLog &fLog;
    TSendeBilderRec fSendeBilder;
    std::function<bool()> fAbbruch;
};
