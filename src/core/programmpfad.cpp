/*
 * Decides which folder the program writes to and which one its accompanying data are read from.
 * Both answers are worked out anew on each call from the executable's place and the file system;
 * the one thing remembered is gHome, which outranks the rest for ProgrammOrdner.
 * UebernimmHomeArgument therefore has to run before the first use of ProgrammOrdner, or early
 * callers get a different folder from later ones. KopiereFehlende can fill a folder from another
 * without losing what is already there.
 */
#include "programmpfad.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString gHome;
}

QString MitTrenner(const QString &aPfad)
{
    if (aPfad.isEmpty() || aPfad.endsWith(QLatin1Char('/')))
        return aPfad;
    return aPfad + QLatin1Char('/');
}

void SetzeProgrammOrdner(const QString &aOrdner)
{
    gHome = aOrdner.isEmpty() ? QString() : MitTrenner(QDir(aOrdner).absolutePath());
}

namespace {
// An installed program keeps its accompanying data in <prefix>/share/lumadeck.
QString InstallierteDaten(const QString &aExeOrdner)
{
    return aExeOrdner + QStringLiteral("/../share/lumadeck");
}

// The Daten subfolder is the mark of an installation; without it the executable counts as standing
// alone.
bool IstInstalliert(const QString &aExeOrdner)
{
    return QFileInfo(InstallierteDaten(aExeOrdner) + QStringLiteral("/Daten")).isDir();
}
} // namespace

QString ProgrammOrdner()
{
    if (!gHome.isEmpty())
        return gHome;
    // applicationDirPath needs a QCoreApplication, so before one exists the current directory
    // stands in for the executable's folder.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // An installed program never keeps user data beside itself, even where it could
    // write there (root and /usr/bin).
    if (!IstInstalliert(exe) && QFileInfo(exe).isWritable())
        return MitTrenner(exe);
    // Qt builds this path from the organization and application names, so it changes when those
    // are set later.
    return MitTrenner(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Only the first --home is taken out; on failure the list stays as it was. True also means that
// there was none.
bool UebernimmHomeArgument(QStringList &aArgumente, QString *aFehler)
{
    for (int i = 0; i < aArgumente.size(); ++i) {
        const QString &a = aArgumente[i];
        if (a == QLatin1String("--home")) {
            if (i + 1 >= aArgumente.size() || aArgumente[i + 1].isEmpty()) {
                if (aFehler)
                    *aFehler = QStringLiteral("--home braucht einen Ordner.");
                return false;
            }
            SetzeProgrammOrdner(aArgumente[i + 1]);
            aArgumente.remove(i, 2);
            return true;
        }
        if (a.startsWith(QLatin1String("--home="))) {
            // 7 is the length of "--home=", so "--home=/tmp/x" leaves "/tmp/x".
            const QString ordner = a.mid(7);
            if (ordner.isEmpty()) {
                if (aFehler)
                    *aFehler = QStringLiteral("--home braucht einen Ordner.");
                return false;
            }
            SetzeProgrammOrdner(ordner);
            aArgumente.removeAt(i);
            return true;
        }
    }
    return true;
}

QString ShareOrdner()
{
    // The order is the priority: the environment variable first, then the places relative to the
    // executable. The first folder that passes the test below wins.
    QStringList kandidaten;
    const QString env = qEnvironmentVariable("LUMADECK_SHARE");
    if (!env.isEmpty())
        kandidaten << env;
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        // Installed, then the build tree (<build>/bin/../share) or a folder beside the program.
        kandidaten << InstallierteDaten(exe) << exe + QStringLiteral("/../share") << exe + QStringLiteral("/share");
    }
    for (const QString &k : kandidaten) {
        // /usr/share exists on every system: only a folder with the program's data counts.
        const QFileInfo fi(k);
        if (fi.isDir() && QFileInfo(k + QStringLiteral("/Daten")).isDir())
            return MitTrenner(fi.canonicalFilePath());
    }
    return QString();
}

int KopiereFehlende(const QString &aQuelle, const QString &aZiel)
{
    int anzahl = 0;
    const QDir quelle(aQuelle);
    if (!quelle.exists())
        return 0;
    QDirIterator it(aQuelle, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        // The path relative to the source is kept below the target: with source /a and target /z,
        // /a/b/c.txt goes to /z/b/c.txt.
        const QString ziel = MitTrenner(aZiel) + quelle.relativeFilePath(datei);
        if (QFileInfo::exists(ziel))
            continue;
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        if (QFile::copy(datei, ziel)) {
            // QFile::copy carries the source's permissions over, so a copy from a read-only
            // installation could not be changed by its owner without this bit.
            QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner);
            ++anzahl;
        }
    }
    return anzahl;
}
