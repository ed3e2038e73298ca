/*
 * Sets up the daily or weekly unattended send as a systemd user timer, or supplies a crontab line
 * where systemd does not answer. A plan is loaded from and saved to the settings; Anwenden turns
 * it into a service and a timer file and has systemctl load them, or removes both. The service and
 * the crontab line run the same command and differ only in quoting. An empty day list means every
 * day throughout.
 */
#include "autosenden.h"

#include "inifile.h"
#include "programmpfad.h"
#include "tools.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QString kSektion = QStringLiteral("AutoSenden");

// One argument of an ExecStart line: quoted, with what systemd would expand escaped.
QString SystemdWort(const QString &aWort)
{
    QString w = aWort;
    // Backslashes have to come first. If quotes were escaped before, their new backslashes would
    // be doubled and the quote would end the word after all.
    w.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    w.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    w.replace(QLatin1Char('%'), QStringLiteral("%%"));
    w.replace(QLatin1Char('$'), QStringLiteral("$$"));
    return QLatin1Char('"') + w + QLatin1Char('"');
}

// One argument for /bin/sh in a crontab line; "%" ends a cron command unless escaped.
QString ShellWort(const QString &aWort)
{
    QString w = aWort;
    // Inside single quotes the shell takes everything literally but the quote itself, so the word
    // is closed, an escaped quote added and the word reopened: it's becomes 'it'\''s'.
    w.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    w.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    return QLatin1Char('\'') + w + QLatin1Char('\'');
}

// Runs a program and blocks until it ends, for up to 5 seconds to start and 30 to finish. Returns
// its exit code, or -1 if it did not start, took too long or crashed, so 0 always means success.
// Error output is merged into aAusgabe, where Systemctl finds the text for its message.
int StarteUndWarte(const QString &aProgramm, const QStringList &aArgumente, QString &aAusgabe)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(aProgramm, aArgumente);
    if (!p.waitForStarted(5000))
        return -1;
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Waits for the killed process to go, as a QProcess should not be destroyed while its
        // process is running.
        p.waitForFinished(1000);
        return -1;
    }
    aAusgabe = QString::fromLocal8Bit(p.readAll()).trimmed();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
} // namespace

void TAutoSendenPlan::LoadFromIni(const TIniFile &aIni)
{
    Aktiv = aIni.ReadBool(kSektion, QStringLiteral("Aktiv"), false);
    const QTime zeit = QTime::fromString(aIni.ReadString(kSektion, QStringLiteral("Uhrzeit"), QString()), QStringLiteral("HH:mm"));
    // A missing or unreadable time falls back to 06:00.
    Uhrzeit = zeit.isValid() ? zeit : QTime(6, 0);
    Tage.clear();
    for (const QString &t : aIni.ReadString(kSektion, QStringLiteral("Tage"), QString()).split(QLatin1Char(','))) {
        bool ok = false;
        const int tag = t.trimmed().toInt(&ok);
        // Days run from 1 for Monday to 7 for Sunday; anything else and repeats are dropped. "7,
        // 3,9,3" becomes 3 and 7 after sorting.
        if (ok && tag >= 1 && tag <= 7 && !Tage.contains(tag))
            Tage << tag;
    }
    std::sort(Tage.begin(), Tage.end());
    // All seven days are stored as the empty list, so "every day" has a single form.
    if (Tage.size() == 7)
        Tage.clear();
}

void TAutoSendenPlan::Save2Ini(TIniFile &aIni) const
{
    // Clears the section first, so keys that are no longer written do not linger.
    aIni.EraseSection(kSektion);
    aIni.WriteBool(kSektion, QStringLiteral("Aktiv"), Aktiv);
    aIni.WriteString(kSektion, QStringLiteral("Uhrzeit"), Uhrzeit.toString(QStringLiteral("HH:mm")));
    QStringList tage;
    for (const int t : Tage)
        tage << QString::number(t);
    aIni.WriteString(kSektion, QStringLiteral("Tage"), tage.join(QLatin1Char(',')));
}

// aAufruf replaces the real process call, for instance to run without systemctl; an empty one
// selects StarteUndWarte.
TAutoSenden::TAutoSenden(const QString &aCli, const QString &aHome, TAufruf aAufruf)
    : fCli(aCli)
    , fHome(aHome)
    , fAufruf(aAufruf ? std::move(aAufruf) : TAufruf(StarteUndWarte))
{
}

QString TAutoSenden::UnitOrdner()
{
    QString basis = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules say that a relative path in this variable is to be ignored, so the default is
    // used then too.
    if (basis.isEmpty() || !QDir::isAbsolutePath(basis))
        basis = QDir::homePath() + QStringLiteral("/.config");
    return MitTrenner(basis) + QStringLiteral("systemd/user/");
}

// The single source of the command for both systemd and cron. It stays a list of raw words,
// because each of them needs its own quoting.
QStringList TAutoSenden::Befehl() const
{
    return {fCli, QStringLiteral("--home"), fHome, QStringLiteral("send"), QStringLiteral("--alle"),
            QStringLiteral("--nur-geaendert")};
}

QString TAutoSenden::ServiceText() const
{
    QStringList worte;
    for (const QString &w : Befehl()) {
        // A line break would end the line in the unit file.
        if (w.contains(QLatin1Char('\n')) || w.contains(QLatin1Char('\r')))
            throw TDateiFehler(QStringLiteral("Der Pfad \"%1\" enthält einen Zeilenumbruch.").arg(w).toStdString());
        worte << SystemdWort(w);
    }
    return QStringLiteral("[Unit]\n"
                          "Description=Lumadeck: gültige Bilder an die Waagen senden\n"
                          "\n"
                          "[Service]\n"
                          "Type=oneshot\n"
                          "ExecStart=%1\n")
        .arg(worte.join(QLatin1Char(' ')));
}

// Builds the OnCalendar value: days 1 and 3 at 06:30 give "Mon,Wed *-*-* 06:30:00"; without days
// only "*-*-* 06:30:00" remains.
QString TAutoSenden::Kalender(const TAutoSendenPlan &aPlan)
{
    static const char *const kTage[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    QStringList tage;
    for (const int t : aPlan.Tage)
        if (t >= 1 && t <= 7)
            tage << QString::fromLatin1(kTage[t - 1]);
    const QString zeit = QStringLiteral("*-*-* ") + aPlan.Uhrzeit.toString(QStringLiteral("HH:mm:00"));
    return tage.isEmpty() ? zeit : tage.join(QLatin1Char(',')) + QLatin1Char(' ') + zeit;
}

// The [Install] part is what "systemctl enable" acts on: it links the timer to timers.target, so
// that it starts with the user's session.
QString TAutoSenden::TimerText(const TAutoSendenPlan &aPlan) const
{
    // Persistent: a run missed while the computer was off follows at the next start.
    return QStringLiteral("[Unit]\n"
                          "Description=Lumadeck: automatisch senden\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=%1\n"
                          "Persistent=true\n"
                          "Unit=%2\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n")
        .arg(Kalender(aPlan), ServiceName);
}

// Cron wants the minute before the hour: Monday and Sunday at 06:30 give "30 6 * * 1,0" followed
// by the command. No days give "*".
QString TAutoSenden::CrontabZeile(const TAutoSendenPlan &aPlan) const
{
    QStringList tage;
    for (const int t : aPlan.Tage)
        tage << QString::number(t % 7); // cron counts Sunday as 0
    QStringList worte;
    for (const QString &w : Befehl())
        worte << ShellWort(w);
    return QStringLiteral("%1 %2 * * %3 %4")
        .arg(aPlan.Uhrzeit.minute())
        .arg(aPlan.Uhrzeit.hour())
        .arg(tage.isEmpty() ? QStringLiteral("*") : tage.join(QLatin1Char(',')), worte.join(QLatin1Char(' ')));
}

// Asks the user's service manager itself, since an installed systemctl is of no use when no
// manager is running for this user.
bool TAutoSenden::SystemdDa() const
{
    QString ausgabe;
    return fAufruf(QStringLiteral("systemctl"), {QStringLiteral("--user"), QStringLiteral("show-environment")}, ausgabe) == 0;
}

// Runs systemctl for the user's own units and throws TDateiFehler with its output on any failure,
// so the steps in Anwenden stop at the first one that fails.
void TAutoSenden::Systemctl(const QStringList &aArgumente) const
{
    QString ausgabe;
    const QStringList argumente = QStringList{QStringLiteral("--user")} + aArgumente;
    if (fAufruf(QStringLiteral("systemctl"), argumente, ausgabe) != 0)
        throw TDateiFehler(QStringLiteral("\"systemctl %1\" ist fehlgeschlagen: %2")
                               .arg(argumente.join(QLatin1Char(' ')), ausgabe.isEmpty() ? QStringLiteral("keine Antwort") : ausgabe)
                               .toStdString());
}

// Returns aeEingerichtet when the timer runs, aeEntfernt when the plan is off, and aeCrontab when
// the plan is on but systemd does not answer; in that last case nothing is written or removed.
// Failures of systemctl, and of deleting files while systemd answers, are thrown.
TAutoSenden::TErgebnis TAutoSenden::Anwenden(const TAutoSendenPlan &aPlan) const
{
    const QString ordner = UnitOrdner();
    const bool vorhanden = QFile::exists(ordner + TimerName) || QFile::exists(ordner + ServiceName);
    if (!SystemdDa()) {
        if (aPlan.Aktiv)
            return aeCrontab;
        // Switched off: nothing of ours may stay behind, even unloaded.
        QFile::remove(ordner + TimerName);
        QFile::remove(ordner + ServiceName);
        return aeEntfernt;
    }
    if (!aPlan.Aktiv) {
        if (vorhanden) {
            // Comes before the deletion, because systemctl needs the unit file to undo its links;
            // --now also stops the running timer.
            Systemctl({QStringLiteral("disable"), QStringLiteral("--now"), TimerName});
            for (const QString &name : {TimerName, ServiceName}) {
                QFile f(ordner + name);
                if (f.exists() && !f.remove())
                    throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2")
                                           .arg(f.fileName(), f.errorString()).toStdString());
            }
            // Makes systemd forget the deleted units, which it otherwise keeps in memory.
            Systemctl({QStringLiteral("daemon-reload")});
        }
        return aeEntfernt;
    }
    if (!QDir().mkpath(ordner))
        throw TDateiFehler(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(ordner).toStdString());
    TTools::SchreibeDatei(ordner + ServiceName, ServiceText().toUtf8());
    TTools::SchreibeDatei(ordner + TimerName, TimerText(aPlan).toUtf8());
    // systemd works with the copy it has loaded, so both files must be written before this, and it
    // must run before enable and restart.
    Systemctl({QStringLiteral("daemon-reload")});
    // "restart" so that a changed time takes effect at once.
    Systemctl({QStringLiteral("enable"), TimerName});
    // Also starts a timer that is not running yet; enable alone only arranges for later starts.
    Systemctl({QStringLiteral("restart"), TimerName});
    return aeEingerichtet;
}
