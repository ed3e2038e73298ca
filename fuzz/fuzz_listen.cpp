// The branch list "Filialen.dat" and the archive list "Ablage.dat" as they come from
// disk. Reading never raises for bad contents, what was read can be saved, and the
// saved file reads back to the same branches and targets and saves unchanged (but
// for the freshly sealed passwords).
#include "ablagen.h"
#include "filialen.h"
#include "fuzzumgebung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
QString Ordner()
{
    static QTemporaryDir dir;
    return dir.path() + u'/';
}

void Schreibe(const QString &aDatei, const QByteArray &aDaten)
{
    QFile f(aDatei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(aDaten) != aDaten.size())
        std::abort();
}

// The file without its password lines: every save seals the passwords anew.
QByteArray OhnePasswoerter(const QString &aDatei)
{
    QFile f(aDatei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray r;
    for (const QByteArray &zeile : f.readAll().split('\n'))
        if (!zeile.startsWith("Pwd"))
            r += zeile + '\n';
    return r;
}

QStringList Namen(const TFilialen &aListe)
{
    QStringList r;
    for (const auto &f : aListe.Filialen()) {
        r << f->Bezeichnung();
        for (const auto &z : f->Ziele())
            r << z->Bezeichnung();
    }
    return r;
}
TFilialen Gelesen(const QString &aOrdner)
{
    TFilialen liste;
    liste.setDatenpfad(aOrdner);
    liste.setBilderpfad(aOrdner + QStringLiteral("Filialen/"));
    liste.LeseFilialen();
    return liste;
}

void Speichere(TFilialen &aListe)
{
    aListe.setGeaendert(true);
    if (!aListe.SpeichereFilialen())
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The password key goes into the temporary folder, never into the user's.
    qputenv("XDG_CONFIG_HOME", Ordner().toUtf8());
    StarteFuzzUmgebung();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDaten, size_t aGroesse)
{
    const QByteArray daten(reinterpret_cast<const char *>(aDaten), qsizetype(aGroesse));
    const QString ordner = Ordner() + QStringLiteral("listen/");
    QDir(ordner).removeRecursively();
    QDir().mkpath(ordner);

    Schreibe(ordner + QStringLiteral("Filialen.dat"), daten);
    // Whatever was read is saved; from then on the file is stable: reading and saving
    // again gives the same lists and the same file.
    TFilialen erste = Gelesen(ordner);
    Speichere(erste);
    TFilialen zweite = Gelesen(ordner);
    if (zweite.Anzahl() != erste.Anzahl())
        std::abort();
    const QByteArray einmal = OhnePasswoerter(ordner + QStringLiteral("Filialen.dat"));
    Speichere(zweite);
    if (OhnePasswoerter(ordner + QStringLiteral("Filialen.dat")) != einmal)
        std::abort();
    if (Namen(Gelesen(ordner)) != Namen(zweite))
        std::abort();

    Schreibe(ordner + QStringLiteral("Ablage.dat"), daten);
    TAblagen ablagen;
    ablagen.LeseAblagen(ordner);
    return 0;
}
