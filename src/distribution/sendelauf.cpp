/*
 * Turns chosen image sets into one job per target, runs the jobs on worker threads up to a limit,
 * and gathers the outcomes in the log, the send status and a summary. The public send calls build
 * a list of sources and hand it to Fuehre, which waits in a local event loop until no job runs any
 * more. StarteNaechste fills the free slots, Laufe does one transfer on its worker thread, and
 * Beende books the result on the run's thread and starts the next. Beende is queued to the thread
 * of fLog, so a run has to be started on that thread. A cancel, once noticed, is kept in
 * fAbgebrochen and seen by waiting and running jobs alike.
 */
#include "sendelauf.h"

#include "ablagen.h"
#include "einstell.h"
#include "filialen.h"
#include "ftpclient.h"
#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "tools.h"
#include "zeitplan.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {
const QString kWaehlen = QStringLiteral("  Zu sendende Bilder wählen: ");
const QString kKeineBilder = QStringLiteral("keine Bilder gewählt...");
const QString kAbgebrochen = QStringLiteral("Senden wurde vom Benutzer abgebrochen!");
// The status file is written at most this often while targets end (and at the end).
constexpr qint64 kStatusTakt = 1000;
// A server that says "421" (too many connections) is tried once more, later in the run.
constexpr int kAusgelastet = 421;
// Targets served at once when the settings say nothing else.
constexpr int kGleichzeitig = 8;

QString Gewaehlt(int aAnzahl) { return QString::asprintf("%d Bilder gewählt", aAnzahl); }

// Checked before a branch is dereferenced or the user is asked for images, so an entry without
// targets passes through silently.
bool HatZiele(const TZielAuswahl &aAuswahl) { return aAuswahl.Filiale && !aAuswahl.Ziele.empty(); }
} // namespace

// One target's job. The worker thread writes the results; the run reads them only
// after the thread has finished.
struct TSendeLauf::TAuftrag {
    // Not owned, like Ziel: both must outlive the run, and also a later SendeFehlgeschlagene,
    // which finds the source again by this pair of pointers.
    TFiliale *Filiale = nullptr;
    TFilialZiel *Ziel = nullptr;            // the live target: read on the run's thread only
    // Taken in Fuehre before any thread starts, because the event loop lets the program go on
    // working with the live target while the worker sends.
    std::unique_ptr<TFilialZiel> Kopie;      // what the job works on
    QStringList Bilder;
    QString UC3SOrdner;
    QByteArray Zeitplan; // a stick's "Zeitplan.txt"; empty: none
    QStringList Quellen; // what the send status notes, taken when the job was made
    // Computed from Quellen and Zeitplan; HatSchon compares it with the one noted at the target's
    // last send.
    QString Kennung;
    // Built from Bilder when the job starts; for a UC3S target it holds the bitmap copies too and
    // may list fewer images than Bilder.
    TSendeBilderRec Senden;
    // Exists only from the job's start to its end, so waiting jobs take no disk space and running
    // ones can't mix up their equally named files.
    std::unique_ptr<QTemporaryDir> Temp;
    // Null unless the job is running; the destructor relies on that.
    QThread *Thread = nullptr;
    // Counts the starts. Beende repeats a job only at 1, so there are at most two.
    int Versuche = 0;

    // Reach the shared log in one block when the job ends, so the lines of targets served at the
    // same time don't interleave.
    QStringList Zeilen;
    // With Abgebrochen this gives three outcomes: sent, cancelled, and failed when both are false.
    bool Ok = false;
    bool Abgebrochen = false;
    QString Grund;
    int Code = 0; // the FTP server's reply code of the failure, 0 when none
    int Dateien = 0;
};

// The job on its own thread: an own connection, an own log, nothing shared but the
// read-only settings and the cancel question. Nothing escapes it.
void TSendeLauf::Laufe(TAuftrag &aAuftrag, TAbbruchFrage aAbbruch, const TFtpClient &aVorlage, const QString &aKopf)
{
    TFtpClient ftp;
    // Every worker reads the same template, possibly at the same moment, so it must not be changed
    // while a run is going.
    ftp.UebernimmZeiten(aVorlage);
    TSendeLog log;
    TSende sende(ftp, log);
    sende.setTempOrdner(MitTrenner(aAuftrag.Temp->path()));
    sende.setSendeBilder(aAuftrag.Senden);
    sende.setZeitplan(aAuftrag.Zeitplan);
    sende.setAbbruch(std::move(aAbbruch));
    // Has to come first: the check for an unlogged reason below takes the last log line, which
    // needs a log that isn't empty.
    log.Add(aKopf);
    TFilialZiel &ziel = *aAuftrag.Kopie;
    // The code decides about a second attempt in Beende; 0 rules one out.
    const auto fehler = [&](const QString &aText, int aFtpCode) {
        aAuftrag.Grund = aText;
        aAuftrag.Code = aFtpCode;
        log.Add(QStringLiteral("    - ") + aText);
    };
    try {
        // The user may have cancelled between the start of the thread and this point; then no
        // connection is opened.
        sende.PruefeAbbruch();
        if (ziel.ZielTyp() == ztDatei) {
            aAuftrag.Ok = sende.ToNetz(ziel);
        } else {
            const TFTP &konto = ziel.FTP();
            ftp.setHost(konto.Host());
            ftp.setPort(konto.Port());
            ftp.setBenutzer(konto.Benutzer());
            ftp.setPasswort(konto.Passwort());
            ftp.setPassiv(konto.Passiv());
            aAuftrag.Ok = sende.ToFTP(ziel);
        }
        if (!aAuftrag.Ok) {
            aAuftrag.Grund = sende.Grund();
            // A reason the job has not logged yet goes under its target.
            if (!log.Zeilen().last().endsWith(aAuftrag.Grund))
                log.Add(QStringLiteral("    - ") + aAuftrag.Grund);
        }
    } catch (const TSendeAbbruch &e) {
        // This handler must stand before the one for std::exception, from which TSendeAbbruch
        // derives; otherwise a cancel would be booked as a failure.
        aAuftrag.Abgebrochen = true;
        aAuftrag.Grund = QString::fromUtf8(e.what());
        log.Add(QStringLiteral("    - ") + aAuftrag.Grund);
    } catch (const TFtpFehler &e) {
        // One scale that can't be reached or refuses the login must not keep
        // the others from their images.
        fehler(e.Text(), e.Code());
    } catch (const std::exception &e) {
        fehler(QString::fromUtf8(e.what()), 0); // a full or write-protected target folder, likewise
    } catch (...) {
        // An exception leaving the thread's function would end the whole program, so even unknown
        // types stop here.
        fehler(QStringLiteral("Unbekannter Fehler beim Senden."), 0);
    }
    aAuftrag.Zeilen = log.Zeilen();
}

TSendeLauf::TSendeLauf(TFtpClient &aFTP, TSendeLog &aLog) : fFTP(aFTP), fLog(aLog) {}

TSendeLauf::~TSendeLauf()
{
    // A run is always waited for before it returns; nothing runs any more here.
    for (auto &a : fAuftraege)
        if (a->Thread) {
            // Deleting a QThread that still runs would crash, hence the wait before it.
            a->Thread->wait();
            delete a->Thread;
        }
}

// The settings value is kept as read and limited on each call: 0 or less gives 8, 200 gives 64.
int TSendeLauf::Parallel() const
{
    if (fParallel <= 0) {
        // "Gleichzeitige Sendungen" in [Extras] of the settings file, read once.
        fParallel = Einstell ? TIniFile(Einstell->IniDatei()).ReadInteger(QStringLiteral("Extras"), QStringLiteral("Gleichzeitige Sendungen"),
                                                                          kGleichzeitig)
                             : kGleichzeitig;
        if (fParallel <= 0)
            fParallel = kGleichzeitig;
    }
    return std::clamp(fParallel, 1, 64);
}

// An active branch without active targets still gets an entry, with an empty list; the send calls
// skip it through HatZiele. The pointers belong to aFilialen.
std::vector<TZielAuswahl> TSendeLauf::AktiveZiele(const TFilialen &aFilialen)
{
    std::vector<TZielAuswahl> r;
    for (const auto &filiale : aFilialen.Filialen()) {
        if (!filiale->Aktiv())
            continue;
        TZielAuswahl a{filiale.get(), {}};
        for (const auto &ziel : filiale->Ziele())
            if (ziel->Aktiv())
                a.Ziele.push_back(ziel.get());
        r.push_back(std::move(a));
    }
    return r;
}

// aOrdner must end with a separator, since the file name is appended directly.
void TSendeLauf::LoescheSlideBitmaps(const QString &aOrdner)
{
    for (const QString &name : QDir(aOrdner).entryList({QStringLiteral("Slide*.bmp")}, QDir::Files))
        QFile::remove(aOrdner + name);
}

// Full paths sorted by name without regard to case. An empty folder name is turned away first
// because QDir would take it for the current directory. A file that matches both patterns is
// listed once.
QStringList TSendeLauf::BilderDesOrdners(const QString &aOrdner)
{
    QStringList r;
    if (aOrdner.isEmpty())
        return r;
    for (const QString &name : QDir(aOrdner).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files,
                                                        QDir::Name | QDir::IgnoreCase))
        r << MitTrenner(aOrdner) + name;
    return r;
}

QStringList TSendeLauf::GueltigeBilder(const QString &aOrdner, const QDate &aDatum)
{
    return TZeitplan::Gueltige(BilderDesOrdners(aOrdner), aDatum);
}

// False only when the folder has ranges and images but none is valid on fDatum; the caller must
// then leave the targets alone. True with an empty list means there are no ranges or no images,
// and the choice simply starts with nothing selected.
bool TSendeLauf::PruefeGueltige(const QString &aOrdner, const QString &aWas, QStringList &aGueltige)
{
    // Without ranges the choice starts empty and the log reads as it always did.
    aGueltige.clear();
    if (aOrdner.isEmpty() || TZeitplan(MitTrenner(aOrdner)).Eintraege().empty())
        return true;
    const QStringList alle = BilderDesOrdners(aOrdner);
    aGueltige = TZeitplan::Gueltige(alle, fDatum);
    const QString tag = fDatum.toString(QStringLiteral("dd.MM.yyyy"));
    fLog.Add(QStringLiteral("  Gültig am %1: %2 von %3 Bildern").arg(tag).arg(aGueltige.size()).arg(alle.size()));
    if (!aGueltige.isEmpty() || alle.isEmpty())
        return true;
    // Sending none would empty the devices: they keep what they show.
    fLog.Add(QStringLiteral("  Am %1 ist kein Bild %2 gültig: an die Ziele wird nichts gesendet, sie behalten ihre Bilder.")
                 .arg(tag, aWas));
    return false;
}

// Works on the images already set in fSendeBilder and on the program's temporary folder, whereas
// the jobs of a run make their own copies. Old bitmaps go first because KopiereDatei doesn't
// overwrite and would raise on a leftover name.
void TSendeLauf::BereiteUC3SVor(const QString &aUC3SOrdner, int aAnzahl)
{
    const QString temp = Einstell->TempPfad();
    LoescheSlideBitmaps(temp);
    fSendeBilder.UC3S = UC3SKopien(fSendeBilder.Bilder, aUC3SOrdner, aAnzahl, temp);
}

// Fills all aAnzahl places of the target, repeating the images in order when there are too few. No
// images give an empty list. aOrdner must end with a separator; a copy that fails raises and
// leaves the earlier ones in place.
QStringList TSendeLauf::UC3SKopien(const QStringList &aBilder, const QString &aUC3SOrdner, int aAnzahl, const QString &aOrdner)
{
    const int anzahl = std::max(0, aAnzahl);
    QStringList r;
    r.reserve(anzahl);
    const TWaagetypEinstellRec &uc3s = Waagetyp(wtUC3S);
    // More images than the target takes: the first ones are sent, the rest left out.
    const int gewaehlt = std::min(int(aBilder.size()), anzahl);
    for (int i = 1; i <= gewaehlt; ++i) {
        // The bitmap is found by the name of its JPEG file, so it must already lie in the UC3S
        // folder.
        const QString quelle = MitTrenner(aUC3SOrdner) + TTools::Bildernamen(QFileInfo(aBilder[i - 1]).fileName()).Bmp;
        const QString kopie = aOrdner + uc3s.ZielDateiname(i);
        TSende::KopiereDatei(quelle, kopie);
        r << kopie;
    }
    // With 3 images and 8 places, j runs from 4 to 8 and takes r[0], r[1], r[2], r[0], r[1], so
    // the device shows 1 2 3 1 2 3 1 2. The test on gewaehlt keeps the remainder from dividing by
    // zero.
    for (int j = gewaehlt + 1; gewaehlt > 0 && j <= anzahl; ++j) {
        const QString kopie = aOrdner + uc3s.ZielDateiname(j);
        TSende::KopiereDatei(r[(j - gewaehlt - 1) % gewaehlt], kopie);
        r << kopie;
    }
    return r;
}

// Only asks; StarteNaechste and the question given to the workers are what store the answer in
// fAbgebrochen.
bool TSendeLauf::Abbrechen() const { return fAbgebrochen || (fAbbruch && fAbbruch()); }

// Takes just the JPEG list from fSendeBilder; bitmaps for UC3S targets are made anew from
// aUC3SOrdner when each job starts.
void TSendeLauf::SendeZiele(const TZielAuswahl &aAuswahl, const QString &aUC3SOrdner)
{
    Fuehre({TQuelle{aAuswahl.Filiale, aAuswahl.Ziele, fSendeBilder.Bilder, aUC3SOrdner}});
}

// Looks up the source of each failed target in the last run and sends the same images again,
// without asking or checking ranges anew. Cancelled targets are not in fFehler and stay out. Since
// Fuehre replaces fLetzte and fFehler, a further call repeats only what failed this time.
void TSendeLauf::SendeFehlgeschlagene()
{
    std::vector<TQuelle> quellen;
    for (const TZielFehler &f : fFehler)
        for (const TQuelle &q : fLetzte)
            if (q.Filiale == f.Filiale && std::find(q.Ziele.begin(), q.Ziele.end(), f.Ziel) != q.Ziele.end()) {
                quellen.push_back(TQuelle{q.Filiale, {f.Ziel}, q.Bilder, q.UC3SOrdner});
                break;
            }
    if (quellen.empty())
        return;
    fLog.Add(QString());
    fLog.Add(QStringLiteral("Fehlgeschlagene erneut senden:"));
    Fuehre(quellen);
}

// Collects the choices for all branches first and then sends them in one run, so targets of
// different branches are served side by side.
void TSendeLauf::SendeFilialen(const std::vector<TZielAuswahl> &aAuswahl, const TFilialBilderWahl &aWahl)
{
    fLog.Add(QString());
    std::vector<TQuelle> quellen;
    for (const TZielAuswahl &auswahl : aAuswahl) {
        if (!HatZiele(auswahl))
            continue;
        if (Abbrechen()) {
            // Leaves before Fuehre: a cancel during the choices sends nothing, not even for
            // branches already chosen.
            fLog.Add(QStringLiteral("  ") + kAbgebrochen);
            return;
        }
        TFiliale &filiale = *auswahl.Filiale;
        fLog.Add(QStringLiteral("Verarbeite Filiale \"%1\":").arg(filiale.Bezeichnung()));
        QStringList bilder;
        if (!PruefeGueltige(filiale.Bilderpfad(), QStringLiteral("der Filiale \"%1\"").arg(filiale.Bezeichnung()), bilder)) {
            fAusgelassen += int(auswahl.Ziele.size());
            continue;
        }
        const int zeile = fLog.Add(kWaehlen);
        // The valid images go in as the preselection. A refusal and an empty choice both drop this
        // branch alone; the others go on.
        if (aWahl(filiale, bilder) && !bilder.isEmpty()) {
            fLog.Ergaenze(zeile, Gewaehlt(int(bilder.size())));
            quellen.push_back(TQuelle{&filiale, auswahl.Ziele, bilder, filiale.UC3SPfad()});
        } else {
            fLog.Ergaenze(zeile, kKeineBilder);
            fLog.Add(QStringLiteral("  Senden für Filiale \"%1\" wurde abgebrochen!").arg(filiale.Bezeichnung()));
        }
    }
    Fuehre(quellen);
}

// One choice serves the targets of all given branches; each source gets the same images and the
// UC3S folder of the Ablage.
void TSendeLauf::SendeAblage(TAblage &aAblage, const std::vector<TZielAuswahl> &aAuswahl, const TAblageBilderWahl &aWahl)
{
    if (std::none_of(aAuswahl.begin(), aAuswahl.end(), HatZiele))
        return;
    QStringList bilder;
    if (!PruefeGueltige(aAblage.Pfad(), QStringLiteral("der Ablage \"%1\"").arg(aAblage.Name()), bilder)) {
        for (const TZielAuswahl &auswahl : aAuswahl)
            fAusgelassen += HatZiele(auswahl) ? int(auswahl.Ziele.size()) : 0;
        return;
    }
    if (!aWahl(aAblage, bilder) || bilder.isEmpty()) {
        // A line of this run's own: the log's first line belongs to an older run
        // once the window has sent before.
        fLog.Add(kWaehlen + kKeineBilder);
        fLog.Add(QStringLiteral("  Senden für Ablage \"%1\" wurde abgebrochen!").arg(aAblage.Name()));
        return;
    }
    fLog.Add(QStringLiteral("Verarbeite Filiale \"%1\":").arg(aAblage.Name()));
    fLog.Add(kWaehlen + Gewaehlt(int(bilder.size())));
    fLog.Add(QString());
    std::vector<TQuelle> quellen;
    for (const TZielAuswahl &auswahl : aAuswahl)
        if (HatZiele(auswahl))
            quellen.push_back(TQuelle{auswahl.Filiale, auswahl.Ziele, bilder, aAblage.Pfade().UC3S});
    Fuehre(quellen);
}

namespace {
// The branch is named only when the run covers several, where a target's name alone might not tell
// which one is meant.
QString ZielName(const TFilialZiel &aZiel, const TFiliale *aFiliale, bool aMitFiliale)
{
    if (aMitFiliale && aFiliale)
        return QStringLiteral("Ziel \"%1\" der Filiale \"%2\"").arg(aZiel.Bezeichnung(), aFiliale->Bezeichnung());
    return QStringLiteral("Ziel \"%1\"").arg(aZiel.Bezeichnung());
}
} // namespace

// Returns only when no worker runs any more. What is cleared here belongs to one run; fGesendet,
// fFehlgeschlagen and fAusgelassen are left alone and go on counting.
void TSendeLauf::Fuehre(const std::vector<TQuelle> &aQuellen)
{
    fFehler.clear();
    fNichtGesendet = 0;
    fAbgebrochen = false;
    fLaufFehler = nullptr;
    fLetzte = aQuellen;
    fAuftraege.clear();
    fNaechster = 0;
    fLaufend = 0;
    fFertig = 0;
    // Counts different branches that have targets: two sources of the same branch count as one,
    // and the messages then leave out its name.
    std::vector<const TFiliale *> filialen;
    for (const TQuelle &q : aQuellen)
        if (!q.Ziele.empty() && std::find(filialen.begin(), filialen.end(), q.Filiale) == filialen.end())
            filialen.push_back(q.Filiale);
    fMehrere = filialen.size() > 1;
    if (filialen.empty())
        return;

    fStatus = std::make_unique<TSendeStatus>();
    fStatusGeaendert = false;
    fStatusFehlerGemeldet = false;
    fStatusGeschrieben = 0;
    QString fehler;
    if (fStatus->Datei().isEmpty() || !fStatus->Lies(&fehler)) {
        // A status file that can't be read is not overwritten with this run's part;
        // without it every target counts as changed.
        if (!fehler.isEmpty())
            fLog.Add(fehler);
        fStatus.reset();
    }

    int unveraendert = 0;
    for (const TQuelle &q : aQuellen) {
        // What a target gets depends on its source only, and for a stick on the ranges
        // that go with the images: both are worked out once per source.
        const QStringList quellen = TSendeStatus::Quellen(q.Bilder);
        QByteArray stickZeitplan;
        bool stickGelesen = false;
        for (TFilialZiel *ziel : q.Ziele) {
            auto a = std::make_unique<TAuftrag>();
            a->Filiale = q.Filiale;
            a->Ziel = ziel;
            a->Kopie = std::make_unique<TFilialZiel>(ziel->Filiale());
            a->Kopie->Assign(*ziel);
            a->Bilder = q.Bilder;
            a->UC3SOrdner = q.UC3SOrdner;
            if (ziel->WaageTyp() == wtStick && !stickGelesen) {
                stickZeitplan = TSende::ZeitplanFuerZiel(*ziel, q.Bilder);
                stickGelesen = true;
            }
            a->Zeitplan = ziel->WaageTyp() == wtStick ? stickZeitplan : QByteArray();
            a->Quellen = quellen;
            a->Kennung = TSendeStatus::Kennung(quellen, a->Zeitplan);
            // A skipped target never enters fAuftraege, so it is missing from the progress and
            // from the totals of the summary; it shows up in fAusgelassen.
            if (fNurGeaendert && HatSchon(*ziel, a->Kennung)) {
                fLog.Add(QStringLiteral("  %1 hat die gültigen Bilder schon: nichts gesendet.").arg(ZielName(*ziel, q.Filiale, fMehrere)));
                ++unveraendert;
                continue;
            }
            fAuftraege.push_back(std::move(a));
        }
    }
    fAusgelassen += unveraendert;
    // At least one target existed at this point, so an empty list means that every one was skipped
    // as unchanged.
    if (fAuftraege.empty()) {
        fLog.Add(QStringLiteral("Kein Ziel hat sich geändert: nichts gesendet."));
        fStatus.reset();
        return;
    }
    if (fFortschritt)
        fFortschritt(0, int(fAuftraege.size()));

    QEventLoop schleife;
    fSchleife = &schleife;
    StarteNaechste();
    // When nothing could be started, StarteNaechste has already called quit, which has no effect
    // on a loop not yet running; exec would then wait forever.
    if (fLaufend > 0)
        schleife.exec();
    fSchleife = nullptr;
    // Writes the results that arrived within kStatusTakt of the last write, or whose write failed.
    if (fStatusGeaendert)
        SpeichereStatus();
    Zusammenfassung();
    fAuftraege.clear();
    fStatus.reset();
    // Raised only now, so that the running jobs have ended, their results are saved and the
    // summary is logged before the caller sees the error.
    if (fLaufFehler)
        std::rethrow_exception(std::exchange(fLaufFehler, nullptr));
}

bool TSendeLauf::HatSchon(const TFilialZiel &aZiel, const QString &aKennung) const
{
    // Until a target has a record of a successful send, it gets its images; a failed
    // last send may have left anything on the device.
    const TZielStatus *s = fStatus ? fStatus->Status(aZiel) : nullptr;
    // Two empty marks don't count as equal: a record without one leads to a send.
    return s && s->Erfolg && !s->Kennung.isEmpty() && s->Kennung == aKennung;
}

// fNaechster divides fAuftraege: jobs before it have been started, those from it on are waiting.
// With 20 jobs and 8 slots the first call starts 8, and each job that ends makes room for one
// more.
void TSendeLauf::StarteNaechste()
{
    // Called from the run's own event loop: nothing may leave it but through fLaufFehler.
    while (fLaufend < Parallel() && fNaechster < fAuftraege.size() && !fLaufFehler) {
        if (Abbrechen()) {
            fAbgebrochen = true;
            break;
        }
        // The plain pointer stays good when Beende moves the job within the list, because only the
        // owning pointer changes place.
        TAuftrag *a = fAuftraege[fNaechster++].get();
        try {
            // QTemporaryDir replaces the six X with characters that make the name unique, so each
            // job gets a folder of its own.
            const QString muster = Einstell ? Einstell->TempPfad() + QStringLiteral("Sendung-XXXXXX") : QString();
            a->Temp = std::make_unique<QTemporaryDir>(muster);
            if (!a->Temp->isValid())
                throw TDateiFehler(QStringLiteral("Der temporäre Ordner \"%1\" kann nicht angelegt werden: %2")
                                       .arg(muster, a->Temp->errorString()).toStdString());
            TSendeBilderRec bilder{a->Bilder, {}};
            if (a->Kopie->WaageTyp() == wtUC3S) {
                bilder.UC3S = UC3SKopien(a->Bilder, a->UC3SOrdner, a->Kopie->MaxBilder(), MitTrenner(a->Temp->path()));
                // With 12 images chosen and room for 8 there are 8 bitmaps, and the JPEG list is
                // cut to the same 8. With 3 chosen it keeps its 3 beside 8 bitmaps.
                if (bilder.Bilder.size() > bilder.UC3S.size())
                    bilder.Bilder = bilder.Bilder.mid(0, bilder.UC3S.size());
            }
            a->Senden = bilder;
            // Counts files, not different images: 3 images repeated to fill 8 places count as 8.
            a->Dateien = int((a->Kopie->WaageTyp() == wtUC3S ? bilder.UC3S : bilder.Bilder).size());
        } catch (...) {
            // A failed preparation ends the whole run, not just this job: nothing more is started,
            // and fAbgebrochen stops the running jobs at their next question. The exception waits
            // in fLaufFehler for Fuehre.
            a->Temp.reset();
            fLaufFehler = std::current_exception();
            fAbgebrochen = true;
            break;
        }
        ++a->Versuche;
        const QString kopf = QStringLiteral("  Bilder für %1 werden gesendet").arg(ZielName(*a->Ziel, a->Filiale, fMehrere));
        // Runs on the worker threads, several at a time, so fAbbruch must bear being called there.
        // One yes is remembered and holds for all jobs.
        TAbbruchFrage abbruch = [this] {
            if (fAbgebrochen)
                return true;
            if (fAbbruch && fAbbruch())
                fAbgebrochen = true;
            return bool(fAbgebrochen);
        };
        // Clears what a first attempt left behind; its log lines are dropped and only the second
        // attempt is shown.
        a->Zeilen.clear();
        a->Ok = a->Abgebrochen = false;
        a->Grund.clear();
        a->Code = 0;
        a->Thread = QThread::create([a, abbruch, kopf, this] { Laufe(*a, abbruch, fFTP, kopf); });
        // Queued with fLog as receiver, so Beende runs in the event loop and not on the worker.
        // Even a thread that ends at once is booked only after this function has returned.
        QObject::connect(a->Thread, &QThread::finished, &fLog, [this, a] { Beende(a); }, Qt::QueuedConnection);
        ++fLaufend;
        a->Thread->start();
    }
    // Nothing runs and nothing was started: all jobs are done, or a cancel or an error holds back
    // the rest.
    if (fLaufend == 0 && fSchleife)
        fSchleife->quit();
}

void TSendeLauf::Beende(TAuftrag *a)
{
    // The finished signal comes shortly before the thread has really ended; only after the wait
    // may it be deleted and its results be read.
    a->Thread->wait();
    delete a->Thread;
    a->Thread = nullptr;
    a->Temp.reset();
    --fLaufend;
    if (!a->Ok && !a->Abgebrochen && a->Code == kAusgelastet && a->Versuche == 1 && !fAbgebrochen) {
        // Too many connections now: once more when the others have made room.
        auto eigen = std::find_if(fAuftraege.begin(), fAuftraege.end(), [a](const auto &p) { return p.get() == a; });
        // Moved out before the erase, which would otherwise delete the job.
        auto verschoben = std::move(*eigen);
        fAuftraege.erase(eigen);
        // The erased job stood before fNaechster, so the waiting ones have moved down by one. With
        // 10 jobs and 8 started, fNaechster goes from 8 to 7 and the refused job becomes the last,
        // at index 9.
        --fNaechster;
        fAuftraege.push_back(std::move(verschoben));
        StarteNaechste();
        return;
    }
    ++fFertig;
    for (const QString &z : std::as_const(a->Zeilen))
        fLog.Add(z);
    a->Zeilen.clear();
    if (a->Ok)
        ++fGesendet;
    else if (a->Abgebrochen)
        ++fNichtGesendet;
    else {
        ++fFehlgeschlagen;
        fFehler.push_back(TZielFehler{a->Filiale, a->Ziel, a->Grund});
    }
    // Cancelled jobs are noted as unsuccessful too, so a later send of changed targets only
    // doesn't skip them.
    if (fStatus) {
        TZielStatus s;
        s.Zeit = QDateTime::currentDateTime();
        s.Erfolg = a->Ok;
        s.Bilder = a->Dateien;
        // -1 stands for not checked, which includes every job that failed or was cancelled.
        s.Geprueft = a->Ok && Einstell && Einstell->PruefeNachSenden() ? a->Dateien : -1;
        s.Grund = a->Ok ? QString() : a->Grund;
        s.Quellen = a->Quellen;
        s.Kennung = a->Kennung;
        fStatus->Setze(*a->Ziel, s);
        fStatusGeaendert = true;
        // The first result is written at once, as the time starts at 0. After a write, jobs ending
        // 300, 600 and 900 ms later only mark the status as changed; one at 1200 ms writes them
        // all.
        if (QDateTime::currentMSecsSinceEpoch() - fStatusGeschrieben >= kStatusTakt)
            SpeichereStatus();
    }
    if (fFortschritt)
        fFortschritt(fFertig, int(fAuftraege.size()));
    StarteNaechste();
}

void TSendeLauf::SpeichereStatus()
{
    if (!fStatus)
        return;
    // Set before the write, so that a failing file is also tried again only after kStatusTakt.
    // fStatusGeaendert then stays true and Fuehre makes a last attempt.
    fStatusGeschrieben = QDateTime::currentMSecsSinceEpoch();
    QString fehler;
    if (fStatus->Speichere(&fehler)) {
        fStatusGeaendert = false;
        return;
    }
    // Said once per run; the file keeps what it held before.
    if (!fStatusFehlerGemeldet)
        fLog.Add(fehler);
    fStatusFehlerGemeldet = true;
}

void TSendeLauf::Zusammenfassung()
{
    // Counted from the job list because fGesendet may include earlier runs.
    int ok = 0;
    for (const auto &a : fAuftraege)
        ok += a->Ok ? 1 : 0;
    // Targets the cancel kept from starting count as not sent too.
    fNichtGesendet += int(fAuftraege.size() - fNaechster);
    const bool pruefen = Einstell && Einstell->PruefeNachSenden();
    fLog.Add(pruefen ? QStringLiteral("%1 von %2 Zielen gesendet und geprüft.").arg(ok).arg(fAuftraege.size())
                     : QStringLiteral("%1 von %2 Zielen gesendet.").arg(ok).arg(fAuftraege.size()));
    QStringList box;
    for (const TZielFehler &f : fFehler) {
        const QString zeile = ZielName(*f.Ziel, f.Filiale, fMehrere) + QStringLiteral(": ") + f.Grund;
        fLog.Add(QStringLiteral("  Fehlgeschlagen: ") + zeile);
        box << zeile;
    }
    for (size_t i = 0; i < fAuftraege.size(); ++i) {
        const TAuftrag &a = *fAuftraege[i];
        // Covers the jobs that were never started and those stopped midway. They appear in the log
        // only; the message below lists just the failures.
        if (i >= fNaechster || a.Abgebrochen)
            fLog.Add(QStringLiteral("  Nicht gesendet (abgebrochen): ") + ZielName(*a.Ziel, a.Filiale, fMehrere));
    }
    if (!box.isEmpty())
        MeldeFehler(QStringLiteral("%1 von %2 Zielen haben ihre Bilder nicht bekommen:\n\n%3")
                        .arg(box.size())
                        .arg(fAuftraege.size())
                        .arg(box.join(QLatin1Char('\n'))));
}
