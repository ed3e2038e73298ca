#include "lumadeckapp.h"

#include "anwendungstitel.h"
#include "hilfe.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <exception>

TLumadeckApp::TLumadeckApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Lumadeck"));
    // Not the display name: the window system would add that to every caption again.
    setProperty(kAnwendungstitelEigenschaft, QStringLiteral("BRENNWICK Factory - Lumadeck"));
    setApplicationVersion(QStringLiteral(LUMADECK_VERSION));
    installEventFilter(new THilfeTaste(this));
}

bool TLumadeckApp::notify(QObject *aEmpfaenger, QEvent *aEvent)
{
    try {
        return QApplication::notify(aEmpfaenger, aEvent);
    } catch (const std::exception &e) {
        ZeigeFehler(QString::fromStdString(e.what()));
    } catch (...) {
        ZeigeFehler(QStringLiteral("Ein unbekannter Fehler ist aufgetreten."));
    }
    return false;
}

void TLumadeckApp::ZeigeFehler(const QString &aText)
{
    QMessageBox::critical(QApplication::activeWindow(), Anwendungstitel(), aText);
}

void TLumadeckApp::LadeUebersetzung()
{
    auto *qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
    else
        delete qt;
}
