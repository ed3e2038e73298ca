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
    // Only a last resort: every handler of ours catches in the general error display
    // (Fehlergrenze). What still gets here has already unwound through Qt's frames,
    // so it is written down for the developer, not shown as if all were well.
    try {
        return QApplication::notify(aEmpfaenger, aEvent);
    } catch (const std::exception &e) {
        qCritical("Ausnahme ohne Fehlergrenze bei Ereignis %d an %s: %s", int(aEvent->type()),
                  aEmpfaenger ? aEmpfaenger->metaObject()->className() : "?", e.what());
    } catch (...) {
        qCritical("Unbekannte Ausnahme ohne Fehlergrenze bei Ereignis %d", int(aEvent->type()));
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
