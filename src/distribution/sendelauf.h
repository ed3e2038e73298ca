#pragma once
// A send run without its window: for each chosen branch (or for an archive) the
// choice of images, then the targets served up to K at a time, each by a job of
// its own on a worker thread (own FTP connection, own temporary folder, own log
// lines that join the run's log as one block when the target ends). At the end a
// summary and one message that lists every failed target. The send window drives
// it; lumadeck-cli send drives it from a script.
#include "sende.h"
#include "sendestatus.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TAblage;
class TFilialen;
class TFiliale;
class TFilialZiel;
class TFtpClient;
class QTemporaryDir;
class QThread;

// The checked targets of one branch, in the order the window lists them.
struct TZielAuswahl {
    TFiliale *Filiale = nullptr;
    std::vector<TFilialZiel *> Ziele;
};

// A target that did not get its images in the last run, and why.
struct TZielFehler {
    TFiliale *Filiale = nullptr;
    TFilialZiel *Ziel = nullptr;
    QString Grund;
};

class TSendeLauf {
public:
    // Asks for the images of a branch (full paths of its JPEG files); false when
    // the user cancels. When the source has validity ranges, aBilder holds on entry
    // the images valid on the send date, which the choice starts from; else it is
    // empty.
    using TFilialBilderWahl = std::function<bool(TFiliale &aFiliale, QStringList &aBilder)>;
    using TAblageBilderWahl = std::function<bool(TAblage &aAblage, QStringList &aBilder)>;
    // Asked before each target and, by the jobs on their threads, after each file
    // and before each step; true ends the run there. Must be safe to call from any
    // thread (read an atomic flag).
    using TAbbruchFrage = std::function<bool()>;
    // Told on the calling thread whenever a target ends: targets done, targets in the run.
    using TFortschritt = std::function<void(int aFertig, int aAlle)>;

    // aFTP lends its time-outs to the jobs' own connections.
    TSendeLauf(TFtpClient &aFTP, TSendeLog &aLog);
    ~TSendeLauf();

    // What can be sent to: every active branch with its active targets, in list
    // order; a branch without an active target is listed with none.
    static std::vector<TZielAuswahl> AktiveZiele(const TFilialen &aFilialen);

    // Branch mode: every branch with checked targets sends its own images. All
    // images are chosen first, then the targets are served.
    void SendeFilialen(const std::vector<TZielAuswahl> &aAuswahl, const TFilialBilderWahl &aWahl);
    // Archive mode: one choice from the archive goes to every checked target.
    void SendeAblage(TAblage &aAblage, const std::vector<TZielAuswahl> &aAuswahl, const TAblageBilderWahl &aWahl);
    // Sends the images set with setBilder to each target of aAuswahl; aUC3SOrdner
    // holds the UC3S copies of the source's image sets.
    void SendeZiele(const TZielAuswahl &aAuswahl, const QString &aUC3SOrdner);
    // Sends again to exactly the targets that failed in the last run, with the
    // images they had.
    void SendeFehlgeschlagene();
    // Prepares exactly aAnzahl bitmaps "Slide%d.bmp" in the temporary folder for a
    // UC3S target, repeating the chosen ones when fewer were chosen.
    void BereiteUC3SVor(const QString &aUC3SOrdner, int aAnzahl);

    // The day whose valid slides are sent (today unless set). A branch or archive
    // that has slides but none valid on it sends nothing, so its devices keep theirs.
    void setDatum(const QDate &aDatum) { fDatum = aDatum; }
    QDate Datum() const { return fDatum; }
    // Sends only to targets whose last send did not succeed with exactly what they
    // would get now (the Kennung in the send status); the others are left alone.
    void setNurGeaendert(bool aNurGeaendert) { fNurGeaendert = aNurGeaendert; }
    // The JPEG files of an image folder in name order, and those valid on aDatum.
    static QStringList BilderDesOrdners(const QString &aOrdner);
    static QStringList GueltigeBilder(const QString &aOrdner, const QDate &aDatum);

    void setAbbruch(TAbbruchFrage aFrage) { fAbbruch = std::move(aFrage); }
    void setFortschritt(TFortschritt aFortschritt) { fFortschritt = std::move(aFortschritt); }
    // Targets served at once; the setting "Gleichzeitige Sendungen" when not set.
    void setParallel(int aAnzahl) { fParallel = aAnzahl; }
    int Parallel() const;

    const TSendeBilderRec &SendeBilder() const { return fSendeBilder; }
    void setBilder(const QStringList &aBilder) { fSendeBilder.Bilder = aBilder; }
    // Targets whose job failed, and those that completed, since creation.
    int Fehlgeschlagen() const { return fFehlgeschlagen; }
    int Gesendet() const { return fGesendet; }
    // The targets that failed in the last run (not those the user cancelled).
    const std::vector<TZielFehler> &Fehler() const { return fFehler; }
    // The targets of the last run that the user's cancel left unsent.
    int NichtGesendet() const { return fNichtGesendet; }
    // Targets left alone on purpose since creation: their source had no slide valid
    // on the send date, or (setNurGeaendert) they already hold what they would get.
    int Ausgelassen() const { return fAusgelassen; }

private:
    struct TAuftrag;
    struct TQuelle {
        TFiliale *Filiale;
        std::vector<TFilialZiel *> Ziele;
        QStringList Bilder;
        QString UC3SOrdner;
    };

    // The job of aAuftrag, on its worker thread: writes its results into aAuftrag.
    static void Laufe(TAuftrag &aAuftrag, TAbbruchFrage aAbbruch, const TFtpClient &aVorlage, const QString &aKopf);
    static void LoescheSlideBitmaps(const QString &aOrdner);
    // For a source folder with ranges: logs the send date and how many slides are
    // valid on it, and gives those in aGueltige. False (logged) when it has slides
    // but none valid: then nothing goes to its targets.
    bool PruefeGueltige(const QString &aOrdner, const QString &aWas, QStringList &aGueltige);
    // Whether the target's last send succeeded with exactly aKennung.
    bool HatSchon(const TFilialZiel &aZiel, const QString &aKennung) const;
    // Copies the bitmaps of aBilder from aUC3SOrdner into aOrdner as exactly aAnzahl
    // "Slide%d.bmp", repeating them when fewer were chosen; gives the copies in order.
    static QStringList UC3SKopien(const QStringList &aBilder, const QString &aUC3SOrdner, int aAnzahl, const QString &aOrdner);
    // Serves every target of aQuellen, K at a time; returns when all have ended.
    void Fuehre(const std::vector<TQuelle> &aQuellen);
    bool Abbrechen() const;
    // Starts the next waiting jobs while fewer than K run.
    void StarteNaechste();
    void Beende(TAuftrag *aAuftrag);
    void Zusammenfassung();
    void SpeichereStatus();

    TFtpClient &fFTP;
    TSendeLog &fLog;
    TSendeBilderRec fSendeBilder;
    TAbbruchFrage fAbbruch;
    TFortschritt fFortschritt;
    mutable int fParallel = 0; // 0 until set or read from the settings
    int fFehlgeschlagen = 0;
    int fGesendet = 0;
    int fNichtGesendet = 0;
    int fAusgelassen = 0;
    bool fNurGeaendert = false;
    QDate fDatum = QDate::currentDate();
    std::vector<TZielFehler> fFehler;
    std::vector<TQuelle> fLetzte; // the last run's sources, for sending failures again

    // The run in progress.
    std::vector<std::unique_ptr<TAuftrag>> fAuftraege;
    size_t fNaechster = 0;
    int fLaufend = 0;
    int fFertig = 0;
    bool fMehrere = false; // more than one branch: each target block names its branch
    std::atomic<bool> fAbgebrochen{false};
    std::exception_ptr fLaufFehler;
    std::unique_ptr<TSendeStatus> fStatus;
    bool fStatusGeaendert = false;
    bool fStatusFehlerGemeldet = false;
    qint64 fStatusGeschrieben = 0;
    class QEventLoop *fSchleife = nullptr;
};
