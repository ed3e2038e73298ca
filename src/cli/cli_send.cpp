// lumadeck-cli send: sends the images of a branch to its targets without a window,
// with the same log lines as the send window. For scheduled jobs in the shops.
#include "kommando.h"

#include "einstell.h"
#include "filialen.h"
#include "ftpclient.h"
#include "kommandoeinstell.h"
#include "programmpfad.h"
#include "sende.h"
#include "sendelauf.h"
#include "zeitraum.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <memory>

namespace {

struct TSendeAufruf {
    bool Alle = false;
    QString Filiale;
    QString Ziel;
    QStringList Bilder;
    bool BilderGenannt = false;
    int Parallel = 0; // 0: the setting "Gleichzeitige Sendungen"
    QDate Datum = QDate::currentDate(); // whose valid slides are sent
    bool NurGeaendert = false;
};

// The options that take a value (the ones nimm() below knows).
const QStringList kMitWert{QStringLiteral("--filiale"), QStringLiteral("--ziel"), QStringLiteral("--bilder"),
                           QStringLiteral("--parallel"), QStringLiteral("--datum")};

// Reads "--filiale X [--ziel Y] [--bilder A B ...] [--parallel N] [--datum JJJJ-MM-TT]
// [--nur-geaendert]"; the values may also follow "=".
bool LeseAufruf(const QStringList &aArgumente, TSendeAufruf &aAufruf, QString &aFehler)
{
    QString offen; // the option whose values come next
    const auto nimm = [&](const QString &aWert) {
        if (offen == QLatin1String("--parallel")) {
            bool zahl = false;
            aAufruf.Parallel = aWert.toInt(&zahl);
            if (!zahl || aAufruf.Parallel < 1 || aAufruf.Parallel > 64)
                aAufruf.Parallel = -1; // refused below
        } else if (offen == QLatin1String("--filiale"))
            aAufruf.Filiale = aWert;
        else if (offen == QLatin1String("--datum"))
            aAufruf.Datum = TZeitraum::LeseDatum(aWert); // invalid: refused below
        else if (offen == QLatin1String("--ziel"))
            aAufruf.Ziel = aWert;
        else
            aAufruf.Bilder << aWert;
        if (offen != QLatin1String("--bilder")) // the only option with many values
            offen.clear();
    };
    for (const QString &arg : aArgumente) {
        if (arg == QLatin1String("--alle")) {
            aAufruf.Alle = true;
            offen.clear();
            continue;
        }
        if (arg == QLatin1String("--nur-geaendert")) {
            aAufruf.NurGeaendert = true;
            offen.clear();
            continue;
        }
        if (arg.startsWith(QLatin1String("--"))) {
            offen = arg.section(QLatin1Char('='), 0, 0);
            if (!kMitWert.contains(offen)) {
                aFehler = QStringLiteral("Unbekannte Option \"%1\".").arg(arg);
                return false;
            }
            if (offen == QLatin1String("--bilder"))
                aAufruf.BilderGenannt = true;
            if (arg.contains(QLatin1Char('=')))
                nimm(arg.section(QLatin1Char('='), 1));
        } else if (offen.isEmpty()) {
            aFehler = QStringLiteral("Unerwartetes Argument \"%1\".").arg(arg);
            return false;
        } else {
            nimm(arg);
        }
    }
    if (aAufruf.Parallel < 0) {
        aFehler = QStringLiteral("--parallel erwartet eine Zahl von 1 bis 64.");
        return false;
    }
    if (!aAufruf.Datum.isValid()) {
        aFehler = QStringLiteral("--datum erwartet einen Tag in der Form JJJJ-MM-TT.");
        return false;
    }
    if (aAufruf.Alle) {
        // Every branch sends its own images to its own active targets.
        if (!aAufruf.Filiale.isEmpty() || !aAufruf.Ziel.isEmpty() || aAufruf.BilderGenannt) {
            aFehler = QStringLiteral("--alle sendet jede Filiale an alle ihre aktiven Ziele; --filiale, --ziel und --bilder "
                                     "gehen nicht zusammen mit --alle.");
            return false;
        }
        return true;
    }
    if (aAufruf.Filiale.isEmpty()) {
        aFehler = QStringLiteral("Bitte die Filiale mit --filiale NAME oder --filiale NR angeben (oder --alle).");
        return false;
    }
    return true;
}

TFiliale *SucheFiliale(const QString &aName)
{
    for (const auto &f : Einstell->Filialen()->Filialen())
        if (f->Bezeichnung().compare(aName, Qt::CaseInsensitive) == 0)
            return f.get();
    bool zahl = false;
    const int nr = aName.toInt(&zahl);
    if (zahl)
        for (const auto &f : Einstell->Filialen()->Filialen())
            if (f->Nr() == nr)
                return f.get();
    return nullptr;
}

// A bare name means a file of the branch folder; a path is taken as given.
bool GenannteBilder(const TFiliale &aFiliale, const QStringList &aNamen, QStringList &aBilder, QString &aFehler)
{
    for (const QString &name : aNamen) {
        const QString pfad = name.contains(QLatin1Char('/')) ? QFileInfo(name).absoluteFilePath()
                                                             : MitTrenner(aFiliale.Bilderpfad()) + name;
        if (!QFileInfo(pfad).isFile()) {
            aFehler = QStringLiteral("Das Bild \"%1\" existiert nicht.").arg(pfad);
            return false;
        }
        aBilder << pfad;
    }
    return true;
}

// Prints every log line once it is complete: a line is done when the next one begins.
class TLogAusgabe {
public:
    TLogAusgabe(TSendeLog &aLog, QTextStream &aAus) : fLog(aLog), fAus(aAus)
    {
        QObject::connect(&aLog, &TSendeLog::ZeileAngefuegt, &aLog, [this](int aIndex) { Drucke(aIndex); });
    }
    void Drucke(int aBis)
    {
        for (; fGedruckt < aBis; ++fGedruckt)
            fAus << fLog.Zeile(fGedruckt) << "\n";
        fAus.flush();
    }
    void Rest() { Drucke(fLog.Anzahl()); }

private:
    TSendeLog &fLog;
    QTextStream &fAus;
    int fGedruckt = 0;
};

int Senden(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    TSendeAufruf aufruf;
    QString fehler;
    if (!LeseAufruf(aArgumente, aufruf, fehler)) {
        aFehler << fehler << "\n";
        return 2;
    }

    const TKommandoEinstell einstell;

    // The branches and their targets, as the send window lists them with their boxes checked.
    std::vector<TZielAuswahl> auswahlen;
    if (aufruf.Alle) {
        for (TZielAuswahl &a : TSendeLauf::AktiveZiele(*Einstell->Filialen()))
            if (!a.Ziele.empty())
                auswahlen.push_back(std::move(a));
        if (auswahlen.empty()) {
            aFehler << QStringLiteral("Keine aktive Filiale hat ein aktives Ziel.") << "\n";
            return 2;
        }
    } else {
        TFiliale *filiale = SucheFiliale(aufruf.Filiale);
        if (!filiale) {
            aFehler << QStringLiteral("Die Filiale \"%1\" gibt es nicht.").arg(aufruf.Filiale) << "\n";
            return 2;
        }
        TZielAuswahl auswahl{filiale, {}};
        for (const auto &z : filiale->Ziele()) {
            if (!aufruf.Ziel.isEmpty() && z->Bezeichnung().compare(aufruf.Ziel, Qt::CaseInsensitive) != 0)
                continue;
            if (!z->Aktiv()) {
                if (!aufruf.Ziel.isEmpty()) {
                    aFehler << QStringLiteral("Das Ziel \"%1\" ist nicht aktiv.").arg(z->Bezeichnung()) << "\n";
                    return 2;
                }
                continue;
            }
            auswahl.Ziele.push_back(z.get());
        }
        if (auswahl.Ziele.empty()) {
            aFehler << (aufruf.Ziel.isEmpty() ? QStringLiteral("Die Filiale \"%1\" hat kein aktives Ziel.").arg(filiale->Bezeichnung())
                                              : QStringLiteral("Die Filiale \"%1\" hat kein Ziel \"%2\".").arg(filiale->Bezeichnung(), aufruf.Ziel))
                    << "\n";
            return 2;
        }
        auswahlen.push_back(std::move(auswahl));
    }

    // A copy empties its folder first: a folder of the program's own data is refused
    // before anything is sent to any target.
    for (const TZielAuswahl &a : auswahlen) {
        for (TFilialZiel *z : a.Ziele) {
            if (z->ZielTyp() != ztDatei)
                continue;
            const QString verboten = TSende::PruefeZielordner(z->ZielPfadFull(), a.Filiale);
            if (!verboten.isEmpty()) {
                aFehler << QStringLiteral("Ziel \"%1\": %2").arg(z->Bezeichnung(), verboten) << "\n";
                return 2;
            }
        }
    }

    // The images of each branch: the named ones as named, else every JPEG of its
    // folder valid on the send date.
    QHash<const TFiliale *, QStringList> bilderJe;
    int ziele = 0;
    for (const TZielAuswahl &a : auswahlen) {
        const TFiliale &filiale = *a.Filiale;
        ziele += int(a.Ziele.size());
        QStringList bilder;
        if (aufruf.BilderGenannt) {
            if (!GenannteBilder(filiale, aufruf.Bilder, bilder, fehler)) {
                aFehler << fehler << "\n";
                return 2;
            }
        } else {
            bilder = TSendeLauf::GueltigeBilder(filiale.Bilderpfad(), aufruf.Datum);
        }
        if (filiale.MaxBilder() > 0 && bilder.size() > filiale.MaxBilder()) {
            aFehler << QStringLiteral("Hinweis: Die Filiale \"%1\" nimmt höchstens %2 Bilder; die ersten %2 werden gesendet.")
                           .arg(filiale.Bezeichnung())
                           .arg(filiale.MaxBilder())
                    << "\n";
            bilder = bilder.mid(0, filiale.MaxBilder());
        }
        bilderJe.insert(&filiale, bilder);
    }

    TFtpClient ftp; // the time-outs of the send window are the client's defaults
    TSendeLog log;
    TLogAusgabe ausgabe(log, aAus);
    TSendeLauf lauf(ftp, log);
    lauf.setParallel(aufruf.Parallel);
    lauf.setDatum(aufruf.Datum);
    lauf.setNurGeaendert(aufruf.NurGeaendert);
    try {
        lauf.SendeFilialen(auswahlen, [&](TFiliale &aFiliale, QStringList &aBilder) {
            aBilder = bilderJe.value(&aFiliale);
            return !aBilder.isEmpty();
        });
    } catch (...) {
        ausgabe.Rest(); // what was logged before the error, then main shows the error
        throw;
    }
    ausgabe.Rest();
    // A branch without images leaves its targets unserved: that is a failure too. One
    // whose slides are all out of their range, and a target that has its images
    // already (--nur-geaendert), are left alone on purpose.
    return lauf.Gesendet() + lauf.Ausgelassen() == ziele ? 0 : 1;
}

const TKommandoEintrag kEintrag(TKommando{QStringLiteral("send"),
                                          QStringLiteral("send --filiale NAME|NR [--ziel NAME] [--bilder DATEI ...] | send --alle  "
                                                         "[--parallel N] [--datum JJJJ-MM-TT] [--nur-geaendert]"),
                                          Senden});
} // namespace
