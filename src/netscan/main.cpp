// lumadeck-netscan -i<request.xml> -o<answer.xml> -n<UCTrans.ini>
#include "netscanner.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    return TNetScanner::Ausfuehren(argumente);
}
