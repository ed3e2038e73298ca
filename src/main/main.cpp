// Lumadeck: the main program.
#include "fenstertools.h"
#include "lumadeckapp.h"
#include "mainwnd.h"
#include "programmpfad.h"

#include <QLocale>
#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char **argv)
{
    TLumadeckApp app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    app.LadeUebersetzung();

    QStringList argumente = app.arguments();
    QString fehler;
    if (!UebernimmHomeArgument(argumente, &fehler)) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 2;
    }

    TMessageBoxMelder melder;
    SetzeMelder(&melder);
    std::unique_ptr<TMainWnd> fenster;
    try {
        fenster = std::make_unique<TMainWnd>();
    } catch (const std::exception &e) {
        // The start itself failed: nothing to go on with.
        TLumadeckApp::ZeigeFehler(QString::fromStdString(e.what()));
        SetzeMelder(nullptr);
        return 1;
    }
    fenster->show();
    const int ergebnis = app.exec();
    fenster.reset();
    SetzeMelder(nullptr);
    return ergebnis;
}
