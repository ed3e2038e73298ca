#include "netzscan.h"

#include "info.h"
#include "systemtools.h"
#include "uctrans.h"
#include "xmllumadeck.h"

#include <QFile>
#include <QFileInfo>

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

bool TNetzScan::Scanne(const QString &aAdresse)
{
    if (gLaeuft)
        return false;
    TScanKlammer klammer;
    // Files of an earlier scan would otherwise decide this one when the program
    // writes nothing.
    QFile::remove(StatusDatei());
    QFile::remove(AntwortDatei());
    TInfo::Init(QStringLiteral("Netzwerkscan für Mettler-Waagen"),
                QStringLiteral("Bitte etwas Geduld, Adresse \"%1\" wird untersucht.\n\n"
                               "Diese Aktion wird einige Zeit in Anspruch nehmen...")
                    .arg(aAdresse));
    int code = 0;
    const bool gelaufen = TSystemTools::ExecAndWait(fProgramm, Argumente(), code, fTimeoutMs);
    TInfo::UpdateText(QStringLiteral("Antwort-Status wird überprüft!"), fPauseStatus);
    const bool ok = gelaufen && QFileInfo::exists(StatusDatei()) && TXMLLumadeck::StatusOk(StatusDatei());
    if (!ok)
        TInfo::UpdateText(QStringLiteral("Es ist ein Fehler aufgetreten!\n  - Waagennetzwerk konnte nicht analysiert werden."),
                          fPauseFehler);
    return ok;
}
