#pragma once
// Carries one send job to one target: empties the target's image folder, stores the
// chosen images under the names of its device type, and adds the scale job files or
// the stick's update markers and player program. By file copy (ToNetz) or FTP (ToFTP).
#include "ftpclient.h"

#include "typen.h"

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

// Raised when what arrived on a target does not match what was sent, also after
// one more upload of the files that failed.
class TPruefFehler : public std::runtime_error {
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
    // Asked after each file and before each step of a job; true ends the job there
    // with TSendeAbbruch. A job in a worker thread asks it there.
    void setAbbruch(std::function<bool()> aFrage) { fAbbruch = std::move(aFrage); }
    // Raises TSendeAbbruch when the question set by setAbbruch says so.
    void PruefeAbbruch() const;
    // The folder for the job's own local files (markers, job files); empty: the
    // program's temporary folder. Jobs that run at the same time need one each.
    void setTempOrdner(const QString &aOrdner) { fTempOrdner = aOrdner; }
    QString TempOrdner() const;
    // The "Zeitplan.txt" a stick gets beside its images (ZeitplanFuerZiel); empty:
    // none, and one left there by an earlier send is removed.
    void setZeitplan(const QByteArray &aText) { fZeitplan = aText; }

    // Copies into the target's folder. False when the folder is missing or may not
    // be used (PruefeZielordner), or the check after the copy failed; Grund() says
    // why. A failed deletion or copy raises TDateiFehler.
    bool ToNetz(TFilialZiel &aZiel);
    // Uploads by FTP; the caller has given the client the target's account. A
    // refused or timed-out connection raises; any later error is logged and gives
    // False with Grund(). The connection is closed in every case.
    bool ToFTP(TFilialZiel &aZiel);
    // Why the last job failed; empty after a success.
    QString Grund() const { return fGrund; }
    // Number of files the last job found in its folder that the sender did not put
    // there (left alone).
    int Fremde() const { return fFremde; }

    // Empty when a file-copy target may use aOrdner; else the message why not. The
    // folder must not be, or lie above, a folder of image sets (of aFiliale, of any
    // branch or archive), nor the program's, data or library folder.
    static QString PruefeZielordner(const QString &aOrdner, const TFiliale *aFiliale = nullptr);

    // Copies aQuelle to aZiel, never overwriting; a half-written copy is removed.
    // Raises TDateiFehler with the system's reason.
    static void KopiereDatei(const QString &aQuelle, const QString &aZiel);

    // Whether aName is a file the sender writes into the image folder of a target of
    // type aTyp: an image under the type's name pattern, for scales with the script
    // "AnzBilder.js" also that, for a stick its "Zeitplan.txt". Emptying a folder
    // deletes only these.
    static bool EigeneDatei(TWaagentypen aTyp, const QString &aName, bool aMitScript = false);

    // The ranges of the sets in aQuellen (full names, in send order) under the names
    // the images get on a stick, as its player reads them; empty for other device
    // types and when every one is valid "immer".
    static QByteArray ZeitplanFuerZiel(const TFilialZiel &aZiel, const QStringList &aQuellen);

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
    // and tells whether everything arrived. aFalsch (when given) receives the names
    // of the files missing or short.
    bool Vergleiche(const std::vector<TErwartet> &aErwartet, const std::vector<std::pair<QString, qint64>> &aDa,
                    QStringList *aFalsch = nullptr);

private:
    enum TMarker { mkUpdate, mkUpdateOk };

    static QString ZielDateiname(const TFilialZiel &aZiel, int aNr);
    // Deletes the sender's own files of the type in aOrdner; returns how many other
    // files it left.
    static int LeereZielordner(const QString &aOrdner, TWaagentypen aTyp);
    // FTP: deletes the sender's own files of the current folder that the upload will
    // not replace (aNeu); the others stay.
    void LeereZielordner(TWaagentypen aTyp, const QStringList &aNeu);
    void MeldeFremde();
    void PruefeOrdner();
    QString SchreibeMarker(TMarker aMarker) const;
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
    // Whether the job leaves a "Zeitplan.txt" beside the images.
    bool MitZeitplan(const TFilialZiel &aZiel) const;
    QString SchreibeZeitplan() const;
    // The image folder as the FTP server lists it, with sizes it has to ask for where
    // the listing gives none.
    std::vector<std::pair<QString, qint64>> LiesFTP(const std::vector<TErwartet> &aErwartet);
    // Reads the image folder back (the client stands in it) and compares; a file that
    // did not arrive whole is uploaded once more. Raises when it still fails.
    void PruefeFTP(const TFilialZiel &aZiel, const QStringList &aListe);
    // The reason of the check's last log line: what failed.
    QString LetzterGrund() const;
    [[noreturn]] void PruefungFehlgeschlagen();

    TFtpClient &fFTP;
    TSendeLog &fLog;
    TSendeBilderRec fSendeBilder;
    std::function<bool()> fAbbruch;
    QString fTempOrdner;
    QByteArray fZeitplan;
    QString fGrund;
    int fFremde = 0;
    bool fSpielerDa = false; // the login folder held the player program
};
