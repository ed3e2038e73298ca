/*
 * Runs one command of the command line tool and turns its result into the exit code. The commands
 * enter a shared list from static objects before main starts; main then takes the --home option
 * out of the arguments, looks up the first remaining one by name and hands the rest to that
 * command. Wrong calls end with 2, exceptions with 1.
 */
#include "kommando.h"

#include "programmpfad.h"
#include "version.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <vector>

namespace {
// Static inside the function, so the list is built at the first registration. The order in which
// static objects of different files are constructed is not fixed; a global vector might not exist
// yet when an entry registers.
std::vector<TKommando> &Register()
{
    static std::vector<TKommando> r;
    return r;
}

void ZeigeAufruf(QTextStream &aAus)
{
    aAus << "Aufruf: lumadeck-cli KOMMANDO [ARGUMENTE] [--home ORDNER]\n";
    for (const TKommando &k : Kommandos())
        aAus << "  lumadeck-cli " << k.Aufruf << "\n";
}
} // namespace

void RegistriereKommando(TKommando aKommando) { Register().push_back(std::move(aKommando)); }
const std::vector<TKommando> &Kommandos() { return Register(); }

int main(int argc, char *argv[])
{
    if (argc == 2 && ZeigeVersion(argc, argv, "lumadeck-cli"))
        return 0;
    // Rendering needs fonts and painting but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform plugin while this is constructed, so the variable above has to be
    // set earlier.
    QGuiApplication app(argc, argv);
    QTextStream aus(stdout);
    QTextStream fehler(stderr);
    QStringList argumente = app.arguments().mid(1);
    QString homeFehler;
    // Must come before the command name is taken, because --home may stand in front of it, as in
    // the scheduled call "--home ORDNER send --alle".
    if (!UebernimmHomeArgument(argumente, &homeFehler)) {
        fehler << homeFehler << "\n";
        return 2;
    }
    // Requested help goes to stdout with 0; a call without arguments is a mistake and gets the
    // same text on stderr with 2.
    if (argumente.isEmpty() || argumente.first() == QLatin1String("--help") || argumente.first() == QLatin1String("-h")) {
        ZeigeAufruf(argumente.isEmpty() ? fehler : aus);
        return argumente.isEmpty() ? 2 : 0;
    }
    const QString name = argumente.takeFirst();
    for (const TKommando &k : Kommandos()) {
        if (k.Name != name)
            continue;
        // Every command answers a request for help the same way, whatever else it was given.
        if (argumente.contains(QLatin1String("--help")) || argumente.contains(QLatin1String("-h"))) {
            aus << "Aufruf: lumadeck-cli " << k.Aufruf << " [--home ORDNER]\n";
            return 0;
        }
        try {
            return k.Ausfuehren(argumente, aus, fehler);
        } catch (const std::exception &e) {
            fehler << QString::fromUtf8(e.what()) << "\n";
            return 1;
        }
    }
    fehler << "Unbekanntes Kommando: " << name << "\n";
    ZeigeAufruf(fehler);
    return 2;
}
