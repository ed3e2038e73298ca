// lumadeck-cli schluessel / pruefe-signatur: the signature of the player program that a
// send puts on a display stick. The office PC prints its public key once; the stick's
// start script proves an uploaded player with it before installing it.
#include "kommando.h"

#include "signatur.h"

#include <QFile>
#include <QSaveFile>

namespace {
// Prints the public key alone on one line of aAus, so a caller can take the output as it is. The
// exit codes are 0 for the key or the help and 2 for a call with arguments.
int Schluessel(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    if (aArgumente == QStringList{QStringLiteral("--help")}) {
        aAus << "Aufruf: lumadeck-cli schluessel\n";
        return 0;
    }
    if (!aArgumente.isEmpty()) {
        aFehler << "Aufruf: lumadeck-cli schluessel\n";
        return 2;
    }
    aAus << TSignatur().OeffentlicherSchluessel() << "\n";
    return 0;
}

// Signs the whole content of one file and writes the result beside it: "player" gives
// "player.sig". A wrong call returns 2, a file that cannot be read or written returns 1.
int Signiere(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    const QString aufruf = QStringLiteral("Aufruf: lumadeck-cli signiere DATEI   (schreibt DATEI.sig)\n");
    if (aArgumente == QStringList{QStringLiteral("--help")}) {
        aAus << aufruf;
        return 0;
    }
    if (aArgumente.size() != 1) {
        aFehler << aufruf;
        return 2;
    }
    QFile datei(aArgumente[0]);
    if (!datei.open(QIODevice::ReadOnly)) {
        aFehler << "Die Datei \"" << aArgumente[0] << "\" kann nicht gelesen werden.\n";
        return 1;
    }
    const QString ziel = aArgumente[0] + QStringLiteral(".sig");
    QSaveFile sig(ziel);
    // The steps stop at the first failure. QSaveFile writes to a temporary file and puts it in
    // place only at commit(), so a failed run leaves an earlier .sig as it was.
    if (!sig.open(QIODevice::WriteOnly) || sig.write(TSignatur().Signiere(datei.readAll())) < 0 || !sig.commit()) {
        aFehler << "Die Datei \"" << ziel << "\" kann nicht geschrieben werden.\n";
        return 1;
    }
    return 0;
}

// Returns 0 only for a valid signature, so a script can go by the exit code alone; an invalid
// signature and an unreadable file both give 1.
int PruefeSignatur(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    const QString aufruf = QStringLiteral("Aufruf: lumadeck-cli pruefe-signatur --schluessel SCHLUESSEL DATEI SIGNATUR\n");
    if (aArgumente == QStringList{QStringLiteral("--help")}) {
        aAus << aufruf;
        return 0;
    }
    // The order is fixed: option, key, file, signature. The form "--schluessel=KEY" is refused
    // here, as it makes three arguments instead of four.
    if (aArgumente.size() != 4 || aArgumente[0] != QLatin1String("--schluessel")) {
        aFehler << aufruf;
        return 2;
    }
    QFile datei(aArgumente[2]);
    QFile signatur(aArgumente[3]);
    if (!datei.open(QIODevice::ReadOnly) || !signatur.open(QIODevice::ReadOnly)) {
        // The signature file is opened only after the data file, so if the data file is open, the
        // signature file is the one that failed.
        aFehler << "Die Datei \"" << (datei.isOpen() ? aArgumente[3] : aArgumente[2]) << "\" kann nicht gelesen werden.\n";
        return 1;
    }
    if (!TSignatur::Pruefe(aArgumente[1], datei.readAll(), signatur.read(1024))) {
        aFehler << "Die Signatur ist ungültig.\n";
        return 1;
    }
    aAus << "Die Signatur ist gültig.\n";
    return 0;
}

const TKommandoEintrag kSchluessel{{QStringLiteral("schluessel"), QStringLiteral("schluessel"), Schluessel}};
const TKommandoEintrag kSigniere{{QStringLiteral("signiere"), QStringLiteral("signiere DATEI"), Signiere}};
const TKommandoEintrag kPruefe{{QStringLiteral("pruefe-signatur"),
                                QStringLiteral("pruefe-signatur --schluessel SCHLUESSEL DATEI SIGNATUR"),
                                PruefeSignatur}};
} // namespace
