#pragma once
// Automatic sends: a systemd timer of the user that runs "lumadeck-cli send --alle
// --nur-geaendert" at a time of day on chosen days of the week, so scales get the
// slides that became valid without anyone sending. Where the user has no systemd
// session, the one crontab line that does the same is offered instead.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class TIniFile;

// What the user chose; kept in the section "AutoSenden" of "Lumadeck.ini".
struct TAutoSendenPlan {
    bool Aktiv = false;
    QTime Uhrzeit{6, 0};
    QList<int> Tage; // 1 = Monday ... 7 = Sunday, ascending; empty: every day

    void LoadFromIni(const TIniFile &aIni);
    void Save2Ini(TIniFile &aIni) const;
    bool operator==(const TAutoSendenPlan &a) const { return Aktiv == a.Aktiv && Uhrzeit == a.Uhrzeit && Tage == a.Tage; }
};

class TAutoSenden {
public:
    // Runs a program and waits: its exit code (-1 when it could not be started) and
    // what it printed. Tests put a recorder here; nothing on this machine is enabled.
    using TAufruf = std::function<int(const QString &aProgramm, const QStringList &aArgumente, QString &aAusgabe)>;

    static inline const QString ServiceName = QStringLiteral("lumadeck-senden.service");
    static inline const QString TimerName = QStringLiteral("lumadeck-senden.timer");

    // aCli: the lumadeck-cli program; aHome: the program folder it is to work on.
    TAutoSenden(const QString &aCli, const QString &aHome, TAufruf aAufruf = {});

    // $XDG_CONFIG_HOME/systemd/user/, else ~/.config/systemd/user/.
    static QString UnitOrdner();
    // The command that is run, each argument on its own.
    QStringList Befehl() const;
    QString ServiceText() const;
    QString TimerText(const TAutoSendenPlan &aPlan) const;
    // For the user's crontab ("crontab -e").
    QString CrontabZeile(const TAutoSendenPlan &aPlan) const;
    // The systemd calendar of the plan: "Mon,Fri *-*-* 06:30:00".
    static QString Kalender(const TAutoSendenPlan &aPlan);

    // Whether the user's systemd instance answers.
    bool SystemdDa() const;

    enum TErgebnis { aeEingerichtet, aeEntfernt, aeCrontab };
    // Installs and enables the timer (Aktiv) or disables and removes it. Without a
    // systemd user session nothing is written and aeCrontab is returned: the caller
    // shows CrontabZeile. Raises TDateiFehler when a file or systemctl fails.
    TErgebnis Anwenden(const TAutoSendenPlan &aPlan) const;

private:
    void Systemctl(const QStringList &aArgumente) const;

    QString fCli;
    QString fHome;
    TAufruf fAufruf;
};
