// Lumadeck: the main program.
#include "fenstertools.h"
#include "graphobjekte.h"
#include "lumadeckapp.h"
#include "mainwnd.h"
#include "programmdienste.h"
#include "programmpfad.h"
#include "version.h"

#include <QLocale>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
#include <exception>
#include <memory>

namespace {
int gSignalPaar[2] = {-1, -1};

void BeiSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(gSignalPaar[0], &c, 1);
}

// A session that ends (or "kill") closes the window the normal way, so that the
// settings are written as at every end of the program.
void SchliesseBeiSignal(QWidget *aFenster)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPaar) != 0)
        return;
    auto *melder = new QSocketNotifier(gSignalPaar[1], QSocketNotifier::Read, aFenster);
    QObject::connect(melder, &QSocketNotifier::activated, aFenster, [aFenster] {
        char c;
        [[maybe_unused]] const auto n = ::read(gSignalPaar[1], &c, 1);
        aFenster->close();
    });
    std::signal(SIGTERM, BeiSignal);
    std::signal(SIGINT, BeiSignal);
    std::signal(SIGHUP, BeiSignal);
}
} // namespace

int main(int argc, char **argv)
{
    if (ZeigeVersion(argc, argv, "Lumadeck"))
        return 0;
    TLumadeckApp app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    app.LadeUebersetzung();

    QStringList argumente = app.arguments();
    QString fehler;
    if (!UebernimmHomeArgument(argumente, &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 2;
    }

    // The slide documents' element classes, by the names their files give.
    RegistriereBrennwickKlassen();
    TMessageBoxMelder melder;
    SetzeMelder(&melder);
    std::unique_ptr<TMainWnd> fenster;
    try {
        fenster = std::make_unique<TMainWnd>(ProgrammDienste());
    } catch (const std::exception &e) {
        // The start itself failed: nothing to go on with.
        TLumadeckApp::ZeigeFehler(QString::fromStdString(e.what()));
        SetzeMelder(nullptr);
        return 1;
    }
    SchliesseBeiSignal(fenster.get());
    fenster->show();
    const int ergebnis = app.exec();
    fenster.reset();
    SetzeMelder(nullptr);
    return ergebnis;
}
