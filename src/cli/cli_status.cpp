// lumadeck-cli status: every target's last send, as the send window shows it. For
// the monitoring of a chain: exit code 0 only when every active target's last send
// succeeded.
#include "kommando.h"

#include "einstell.h"
#include "filialen.h"
#include "kommandoeinstell.h"
#include "sendestatus.h"

namespace {

// Prints each branch with its targets, inactive ones included. Returns 1 when an active target
// lacks a successful send, 2 for a wrong call or an unreadable status.
int Status(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    if (!aArgumente.isEmpty()) {
        aFehler << QStringLiteral("Unerwartetes Argument \"%1\".").arg(aArgumente.first()) << "\n";
        return 2;
    }
    // Has to live until the return: the loop below reaches the branches through the global
    // Einstell, which this object sets and clears.
    const TKommandoEinstell einstell;

    TSendeStatus status;
    QString fehler;
    if (!status.Lies(&fehler)) {
        aFehler << fehler << "\n";
        return 2;
    }
    // With no active target at all this stays true and the exit code is 0.
    bool alleGut = true;
    for (const auto &filiale : Einstell->Filialen()->Filialen()) {
        aAus << QStringLiteral("Filiale \"%1\"%2:").arg(filiale->Bezeichnung(), filiale->Aktiv() ? QString() : QStringLiteral(" (inaktiv)"))
             << "\n";
        for (const auto &ziel : filiale->Ziele()) {
            const TZielStatus *s = status.Status(*ziel);
            // A target in an inactive branch counts as inactive even if its own flag is set; it is
            // listed, but cannot spoil the exit code.
            const bool aktiv = filiale->Aktiv() && ziel->Aktiv();
            // No record means the target was never sent to, which counts as a failure, so a newly
            // added active target gives 1 until its first successful send.
            if (aktiv && (!s || !s->Erfolg))
                alleGut = false;
            aAus << QStringLiteral("  %1%2: %3")
                        .arg(ziel->Bezeichnung(), aktiv ? QString() : QStringLiteral(" (inaktiv)"),
                             s ? s->Anzeige() : QStringLiteral("noch nicht gesendet"))
                 << "\n";
        }
    }
    return alleGut ? 0 : 1;
}

const TKommandoEintrag kEintrag(TKommando{QStringLiteral("status"), QStringLiteral("status"), Status});
} // namespace
