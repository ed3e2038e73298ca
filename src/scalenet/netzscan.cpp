#include "netzscan.h"

#include "info.h"
#include "systemtools.h"
#include "uctrans.h"
#include "xmllumadeck.h"

#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace {
bool gLaeuft = false;

// Closes the info window and clears the running mark however the scan ends.
struct TScanKlammer {
    TScanKlammer() { gLaeuft = true; }
    ~TScanKlammer()
    {
        TInfo::Free();
        gLaeuft = false;
    }
};
} // namespace

TNetzScan::TNetzScan(const QString &aProgramm, const QString &aScriptPfad)
    : fProgramm(aProgramm)
    , fScriptPfad(aScriptPfad)
{
}

QString TNetzScan::IniDatei() const
{
    return TUCTrans(fScriptPfad).IniDatei();
}

QStringList TNetzScan::Argumente() const
{
    return {QStringLiteral("-i") + AnfrageDatei(), QStringLiteral("-o") + AntwortDatei(),
            QStringLiteral("-n") + IniDatei()};
}

bool TNetzScan::Laeuft()
{
    return gLaeuft;
}

namespace {
// The answer and status files of the scan before, moved aside while a new scan
// runs. They come back when the object ends, unless Behalte() took the new ones.
class TVorigeAntwort {
public:
    explicit TVorigeAntwort(const QStringList &aDateien)
    {
        for (const QString &datei : aDateien) {
            const QString sicherung = datei + QStringLiteral(".vorher");
            // A scan that was cut off (the program ended) left its files aside.
            if (QFileInfo::exists(sicherung) && !QFileInfo::exists(datei))
                QFile::rename(sicherung, datei);
            QFile::remove(sicherung);
            if (QFileInfo::exists(datei) && !QFile::rename(datei, sicherung))
                fFehler = true;
            fPaare.push_back({datei, sicherung});
        }
    }
    ~TVorigeAntwort()
    {
        for (const auto &[datei, sicherung] : fPaare) {
            if (fBehalten) {
                QFile::remove(sicherung);
            } else if (QFileInfo::exists(sicherung) || !fFehler) {
                QFile::remove(datei);
                QFile::rename(sicherung, datei);
            }
        }
    }
    // A file of the earlier scan could not be moved aside; it must not decide.
    bool Fehler() const { return fFehler; }
    void Behalte() { fBehalten = true; }

private:
    std::vector<std::pair<QString, QString>> fPaare;
    bool fFehler = false;
    bool fBehalten = false;
};

// The number of devices in the answer file; -1 when it cannot be read.
int Geraete(const QString &aAntwort)
{
    TNetzmapListe liste;
    try {
        TXMLLumadeck::Netmap(aAntwort, liste);
    } catch (const TXMLFehler &) {
        return -1;
    }
    return int(liste.size());
}
} // namespace

TNetzScan::TErgebnis TNetzScan::Scanne(const QString &aAdresse)
{
    if (gLaeuft)
        return TErgebnis::Fehler;
    TScanKlammer klammer;
    TVorigeAntwort vorige({AntwortDatei(), StatusDatei()});
    TInfo::Init(QStringLiteral("Netzwerkscan für Mettler-Waagen"),
                QStringLiteral("Bitte etwas Geduld, Adresse \"%1\" wird untersucht.\n\n"
                               "Diese Aktion wird einige Zeit in Anspruch nehmen...")
                    .arg(aAdresse));
    int code = 0;
    const bool gelaufen = !vorige.Fehler() && TSystemTools::ExecAndWait(fProgramm, Argumente(), code, fTimeoutMs);
    TInfo::UpdateText(QStringLiteral("Antwort-Status wird überprüft!"), fPauseStatus);
    const bool ok = gelaufen && QFileInfo::exists(StatusDatei()) && TXMLLumadeck::StatusOk(StatusDatei());
    // A map that breaks off or cannot be read has not arrived.
    const int geraete = ok ? Geraete(AntwortDatei()) : -1;
    if (geraete < 0) {
        TInfo::UpdateText(QStringLiteral("Es ist ein Fehler aufgetreten!\n  - Waagennetzwerk konnte nicht analysiert werden."),
                          fPauseFehler);
        return TErgebnis::Fehler;
    }
    if (geraete == 0)
        return TErgebnis::KeinGeraet;
    vorige.Behalte();
    return TErgebnis::Geraete;
}
