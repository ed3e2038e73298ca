// UCTrans's answer "antwort_networkmap.xml" and its status file as they come from
// disk. Reading either raises TXMLFehler or yields entries named after their store
// number; anything else (another exception, a crash, a sanitizer report) is a find.
#include "fuzzumgebung.h"
#include "xmllumadeck.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QString Datei()
{
    static QTemporaryDir dir;
    return dir.path() + QStringLiteral("/antwort_networkmap.xml");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StarteFuzzUmgebung();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDaten, size_t aGroesse)
{
    QFile f(Datei());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char *>(aDaten), qint64(aGroesse)) != qint64(aGroesse))
        std::abort();
    f.close();

    TNetzmapListe liste;
    liste.push_back(std::make_unique<TFilialBasis>());
    try {
        TXMLLumadeck::Netmap(Datei(), liste);
    } catch (const TXMLFehler &) {
        // A refused answer leaves the list as it was.
        if (liste.size() != 1 || !liste.front()->Bezeichnung().isEmpty())
            std::abort();
        liste.clear();
    }
    for (const auto &e : liste)
        if (e->Nr() != e->StoreNr() || e->Bezeichnung() != QStringLiteral("Netscan %1").arg(e->StoreNr()))
            std::abort();
    TXMLLumadeck::StatusOk(Datei());
    return 0;
}
