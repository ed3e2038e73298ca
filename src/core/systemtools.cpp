/*
 * Helpers around processes, mounts, fonts, file icons and path display, with no state shared
 * between calls. The command-line form of ExecAndWait splits its text and hands over to the form
 * with an argument list, which does the waiting in a nested event loop. Slots and timers of the
 * program can thus run before ExecAndWait returns, and callers must cope with being re-entered.
 * GetUNCName works on the text of the kernel's mount table, which can be passed in instead of
 * being read.
 */
#include "systemtools.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

bool TSystemTools::ExecAndWait(const QString &aKommandozeile, int &aExitCode, bool aVersteckt)
{
    Q_UNUSED(aVersteckt) // processes started here have no window of their own to hide
    QStringList teile = QProcess::splitCommand(aKommandozeile);
    if (teile.isEmpty())
        return false;
    const QString programm = teile.takeFirst();
    // Collected in a local, so that aExitCode changes only on success.
    int code = 0;
    if (!ExecAndWait(programm, teile, code))
        return false;
    aExitCode = code;
    return true;
}

bool TSystemTools::ExecAndWait(const QString &aProgramm, const QStringList &aArgumente, int &aExitCode, int aTimeoutMs)
{
    if (aProgramm.isEmpty())
        return false;
    QProcess p;
    // The child's output goes straight to our own stdout and stderr; nothing is buffered here that
    // would have to be read.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(aProgramm, aArgumente);
    if (!p.waitForStarted(-1))
        return false;
    QElapsedTimer uhr;
    uhr.start();
    while (p.state() != QProcess::NotRunning) {
        // The limit is tested only between steps, so it is met late by up to one step: with 1200
        // ms the process is killed at about 1500 ms.
        if (aTimeoutMs > 0 && uhr.elapsed() >= aTimeoutMs) {
            p.kill();
            p.waitForFinished(5000);
            return false;
        }
        // One step: back as soon as the process ends, else after 500 ms; windows
        // keep painting meanwhile.
        QEventLoop schritt;
        // Connected before the state is tested again, so an end in between cannot be missed. Both
        // connections have schritt as receiver and vanish with it, so none pile up over a long
        // wait.
        QObject::connect(&p, &QProcess::finished, &schritt, &QEventLoop::quit);
        QTimer::singleShot(500, &schritt, &QEventLoop::quit);
        if (p.state() != QProcess::NotRunning)
            schritt.exec();
    }
    // A crashed process has no usable exit code and gives -1; the call still returns true, because
    // the process was started and has ended.
    aExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return true;
}

bool TSystemTools::ExecAndWaitHide(const QString &aKommandozeile, int &aExitCode)
{
    return ExecAndWait(aKommandozeile, aExitCode, true);
}

namespace {
// Octal escapes of mountinfo fields ("\040" for a blank).
QString Entschluessele(const QString &aFeld)
{
    QString s;
    for (int i = 0; i < aFeld.size(); ++i) {
        bool ok = false;
        // Needs three characters after the backslash: "\040" is octal 40 = 32, a blank. If they
        // are not an octal number, ok stays false and the backslash is copied as it stands.
        const int code = aFeld[i] == QLatin1Char('\\') && i + 3 < aFeld.size() ? aFeld.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok && code > 0) {
            s += QChar(code);
            // Skips the three digits; the loop's own step passes the backslash.
            i += 3;
            continue;
        }
        s += aFeld[i];
    }
    return s;
}
} // namespace

QString TSystemTools::GetUNCName(const QString &aPfad, bool aShowError, const QString &aMountinfo)
{
    QString info = aMountinfo;
    if (info.isEmpty()) {
        QFile f(QStringLiteral("/proc/self/mountinfo"));
        if (f.open(QIODevice::ReadOnly))
            info = QString::fromUtf8(f.readAll());
    }
    QString pfad = QFileInfo(aPfad).absoluteFilePath();
    // Links are resolved so that the path can be compared with real mount points.
    // canonicalFilePath is empty for a missing file, hence the test; such a path is only made
    // absolute.
    if (QFileInfo::exists(pfad))
        pfad = QFileInfo(pfad).canonicalFilePath();
    // The only case that raises: no mount table at all. A local path gives an empty result
    // whatever aShowError says.
    if (info.isEmpty()) {
        if (aShowError)
            throw TSystemFehler(QStringLiteral("Der Netzwerkname von \"%1\" kann nicht ermittelt werden.").arg(aPfad).toStdString());
        return QString();
    }
    // The mount with the longest mount point that holds the path wins.
    QString bestPunkt, bestTyp, bestQuelle;
    for (const QString &zeile : info.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList teile = zeile.split(QLatin1Char(' '));
        // The number of optional fields before the "-" varies, so type and source are counted from
        // it, while the mount point is always the fifth field. In "36 35 0:40 / /mnt/a rw shared:1
        // - cifs //srv/share rw" the dash has index 7, the type 8 and the source 9.
        const int trenn = teile.indexOf(QStringLiteral("-"));
        if (trenn < 0 || teile.size() < trenn + 3 || teile.size() < 5)
            continue;
        const QString punkt = Entschluessele(teile[4]);
        // The slash is added before comparing, so that /mnt/a does not claim /mnt/ab/x.
        const bool enthaelt = pfad == punkt || punkt == QLatin1String("/")
                              || pfad.startsWith(punkt.endsWith(QLatin1Char('/')) ? punkt : punkt + QLatin1Char('/'));
        // With equal length the later line wins, because a later mount on the same point covers
        // the earlier one.
        if (enthaelt && punkt.size() >= bestPunkt.size()) {
            bestPunkt = punkt;
            bestTyp = teile[trenn + 1];
            bestQuelle = Entschluessele(teile[trenn + 2]);
        }
    }
    // The prefix test takes in nfs4 as well. Any other type counts as local, as does an empty one
    // when no line matched.
    const bool netz = bestTyp == QLatin1String("cifs") || bestTyp == QLatin1String("smb3") || bestTyp.startsWith(QLatin1String("nfs"));
    if (!netz)
        return QString();
    // For /mnt/a/x/y on mount point /mnt/a the rest is /x/y, giving //srv/share/x/y. Below the
    // mount point "/" the cut removes the slash too, so it is put back.
    QString rest = pfad.mid(bestPunkt.size());
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/')))
        rest.prepend(QLatin1Char('/'));
    QString quelle = bestQuelle;
    if (quelle.endsWith(QLatin1Char('/')) && rest.startsWith(QLatin1Char('/')))
        quelle.chop(1);
    return quelle + rest;
}

QString TSystemTools::Schriftfamilie(const QString &aName)
{
    // Anchored at the end, so brackets in the middle of a name stay.
    static const QRegularExpression giesserei(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QString name = aName;
    name.remove(giesserei);
    return name;
}

void TSystemTools::GetFontNames(QStringList &aListe)
{
    // A family that several foundries supply is one family to the user and to the
    // slide file, which stores the name for other machines to resolve.
    QSet<QString> gesehen(aListe.begin(), aListe.end());
    for (const QString &f : QFontDatabase::families()) {
        const QString name = Schriftfamilie(f);
        if (name.contains(QLatin1String("Avery")) || name.contains(QLatin1Char('@')) || gesehen.contains(name))
            continue;
        gesehen.insert(name);
        aListe << name;
    }
}

QIcon TSystemTools::GetFileIcon(const QString &aDateiname, bool aGross)
{
    Q_UNUSED(aGross) // a QIcon carries every size; the caller picks one when it paints
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(aDateiname, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(typ.iconName());
    // The specific icon is often absent from a theme, so the generic one of the type is tried. The
    // result is still null if the theme has neither.
    if (icon.isNull())
        icon = QIcon::fromTheme(typ.genericIconName());
    return icon;
}

QString TSystemTools::MinimizeName(const QString &aDateiname, const QFontMetrics &aMetrics, int aBreite)
{
    if (aMetrics.horizontalAdvance(aDateiname) <= aBreite)
        return aDateiname;
    const QString trenner = QStringLiteral("/");
    QStringList teile = aDateiname.split(trenner);
    const QString datei = teile.takeLast();
    // Keep the root part (empty for "/x" or a drive-like first part) and drop the
    // folders after it one by one.
    const QString wurzel = teile.isEmpty() ? QString() : teile.takeFirst();
    // "/a/b/c/x.png" is tried as "/.../b/c/x.png", then "/.../c/x.png", then "/.../x.png"; the
    // first that fits is returned, so as many of the inner folders as possible stay.
    while (!teile.isEmpty()) {
        teile.removeFirst();
        QStringList kandidat{wurzel, QStringLiteral("...")};
        kandidat << teile << datei;
        const QString text = kandidat.join(trenner);
        if (aMetrics.horizontalAdvance(text) <= aBreite)
            return text;
    }
    const QString kurz = QStringList{wurzel, QStringLiteral("..."), datei}.join(trenner);
    if (aMetrics.horizontalAdvance(kurz) <= aBreite)
        return kurz;
    // Last resort, without the root and not measured: a long file name can make the result wider
    // than aBreite.
    return QStringLiteral(".../") + datei;
}
