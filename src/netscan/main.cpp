// lumadeck-netscan -i<request.xml> -o<answer.xml> -n<UCTrans.ini>
#include "netscanner.h"
#include "version.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    if (argc == 2 && ZeigeVersion(argc, argv, "lumadeck-netscan"))
        return 0;
    // Pruefe needs it for its event loop and sockets.
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments();
    // The program name matches no option and would be refused.
    argumente.removeFirst();
    return TNetScanner::Ausfuehren(argumente);
}
