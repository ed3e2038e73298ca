#include "autosenden.h"
#include "inifile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Lets a plan be a QTest data column and be fetched by QFETCH.
Q_DECLARE_METATYPE(TAutoSendenPlan)

namespace {
// What systemctl was asked, answered by a script instead of this machine's systemd.
struct TSystemctl {
    // One entry per call, program first and then its arguments. The index of an entry is the
    // number that FehlerBei refers to, counted from 0.
    QList<QStringList> Aufrufe;
    bool Da = true;
    int FehlerBei = -1; // number of the call that fails
    // The returned function captures this, so the object must stay in place and outlive the
    // TAutoSenden that uses it. In return, fields changed later still take effect.
    TAutoSenden::TAufruf Aufruf()
    {
        return [this](const QString &aProgramm, const QStringList &aArgumente, QString &aAusgabe) {
            // Recorded before the answer is chosen, so failing calls are listed too and size() - 1
            // is the number of the current call.
            Aufrufe << (QStringList{aProgramm} + aArgumente);
            // The probe depends on Da alone. It still counts as a call, but FehlerBei cannot make
            // it fail.
            if (aArgumente.contains(QStringLiteral("show-environment")))
                return Da ? 0 : 1;
            if (Aufrufe.size() - 1 == FehlerBei) {
                aAusgabe = QStringLiteral("Failed to connect to bus");
                return 1;
            }
            return 0;
        };
    }
    // Drops the program name, so comparisons cover the arguments only.
    QStringList Befehle() const
    {
        QStringList r;
        for (const QStringList &a : Aufrufe)
            r << a.mid(1).join(QLatin1Char(' '));
        return r;
    }
};

// A file that cannot be opened gives an empty string, which makes the contains() checks on it
// fail.
QString Lies(const QString &aDatei)
{
    QFile f(aDatei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class TstAutoSenden : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fConfig;
    QString Units() const { return fConfig->path() + QStringLiteral("/systemd/user/"); }

private slots:
    // QTest runs this before every test function and every data row. Assigning the new directory
    // deletes the previous one with its contents.
    void init()
    {
        fConfig = std::make_unique<QTemporaryDir>();
        // Never the real ~/.config of this machine.
        qputenv("XDG_CONFIG_HOME", fConfig->path().toLocal8Bit());
    }

    void kalender_data()
    {
        QTest::addColumn<TAutoSendenPlan>("plan");
        QTest::addColumn<QString>("kalender");
        QTest::addColumn<QString>("cron");
        // An empty day list means every day: no weekday prefix for systemd, "*" for cron.
        QTest::newRow("every day") << TAutoSendenPlan{true, QTime(6, 30), {}} << "*-*-* 06:30:00" << "30 6 * * *";
        QTest::newRow("weekdays") << TAutoSendenPlan{true, QTime(23, 5), {1, 2, 3, 4, 5}} << "Mon,Tue,Wed,Thu,Fri *-*-* 23:05:00"
                                  << "5 23 * * 1,2,3,4,5";
        // Day 7 becomes 0 in the crontab while the order of the plan stays, so {6, 7} gives "6,0"
        // and not "0,6".
        QTest::newRow("sunday is 0 for cron") << TAutoSendenPlan{true, QTime(0, 0), {6, 7}} << "Sat,Sun *-*-* 00:00:00"
                                              << "0 0 * * 6,0";
    }

    void kalender()
    {
        QFETCH(TAutoSendenPlan, plan);
        QFETCH(QString, kalender);
        QFETCH(QString, cron);
        QCOMPARE(TAutoSenden::Kalender(plan), kalender);
        const TAutoSenden a(QStringLiteral("/usr/bin/lumadeck-cli"), QStringLiteral("/home/laden/Lumadeck/"));
        QCOMPARE(a.CrontabZeile(plan), cron + QStringLiteral(" '/usr/bin/lumadeck-cli' '--home' '/home/laden/Lumadeck/' "
                                                             "'send' '--alle' '--nur-geaendert'"));
        QVERIFY(a.TimerText(plan).contains(QStringLiteral("OnCalendar=") + kalender + QLatin1Char('\n')));
    }

    // Paths with blanks, quotes, "%" and "$" reach the program unchanged.
    void sonderzeichen()
    {
        const TAutoSenden a(QStringLiteral("/opt/Luma Deck/lumadeck-cli"), QStringLiteral("/daten/100% \"Laden\" $HOME/"));
        // systemd expands "%" and "$" in ExecStart, so both are doubled. Quotes inside the quoted
        // argument get a backslash.
        QVERIFY(a.ServiceText().contains(QStringLiteral("ExecStart=\"/opt/Luma Deck/lumadeck-cli\" \"--home\" "
                                                        "\"/daten/100%% \\\"Laden\\\" $$HOME/\" \"send\" \"--alle\" \"--nur-geaendert\"\n")));
        // cron turns a bare "%" into a line break even inside quotes, hence the backslash. The
        // single quotes already keep the shell away from "$" and the double quotes.
        QCOMPARE(a.CrontabZeile(TAutoSendenPlan{true, QTime(6, 0), {}}),
                 QStringLiteral("0 6 * * * '/opt/Luma Deck/lumadeck-cli' '--home' '/daten/100\\% \"Laden\" $HOME/' 'send' "
                                "'--alle' '--nur-geaendert'"));
        // A line break would end the ExecStart line in the middle of the path, so it is refused
        // with an exception.
        const TAutoSenden umbruch(QStringLiteral("/x"), QStringLiteral("/a\nb/"));
        QVERIFY_THROWS_EXCEPTION(std::exception, umbruch.ServiceText());
    }

    void einrichtenUndEntfernen()
    {
        TSystemctl systemctl;
        // systemd-analyze verify below complains about an ExecStart program that is missing, so
        // the test's own binary serves as one.
        const QString cli = QCoreApplication::applicationFilePath(); // a program that exists
        const TAutoSenden a(cli, QStringLiteral("/srv/lumadeck/"), systemctl.Aufruf());
        QCOMPARE(TAutoSenden::UnitOrdner(), Units());
        const TAutoSendenPlan plan{true, QTime(5, 45), {1, 3, 5}};
        QCOMPARE(a.Anwenden(plan), TAutoSenden::aeEingerichtet);
        // The order matters: the reload makes systemd read the new files before enable needs them,
        // and restart makes a timer that is already running take up the new time.
        QCOMPARE(systemctl.Befehle(), (QStringList{"--user show-environment", "--user daemon-reload",
                                                   "--user enable lumadeck-senden.timer", "--user restart lumadeck-senden.timer"}));
        const QString service = Lies(Units() + QStringLiteral("lumadeck-senden.service"));
        const QString timer = Lies(Units() + QStringLiteral("lumadeck-senden.timer"));
        QVERIFY(service.contains(QStringLiteral("Type=oneshot\n")));
        QVERIFY(service.contains(QStringLiteral("\"send\" \"--alle\" \"--nur-geaendert\"")));
        QVERIFY(timer.contains(QStringLiteral("OnCalendar=Mon,Wed,Fri *-*-* 05:45:00\n")));
        QVERIFY(timer.contains(QStringLiteral("WantedBy=timers.target\n")));

        // The files as systemd itself reads them, where it is installed.
        const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
        if (!analyze.isEmpty()) {
            QProcess p;
            // Warnings arrive on stderr; merged, they are part of what readAll() returns below.
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(analyze, {QStringLiteral("verify"), Units() + QStringLiteral("lumadeck-senden.timer"),
                              Units() + QStringLiteral("lumadeck-senden.service")});
            QVERIFY(p.waitForFinished(60000));
            const QString ausgabe = QString::fromLocal8Bit(p.readAll());
            QVERIFY2(p.exitCode() == 0, qPrintable(ausgabe));
            // verify can warn and still exit with 0, so output that names these units fails the
            // test as well. Remarks about other units are tolerated.
            QVERIFY2(!ausgabe.contains(QStringLiteral("lumadeck-senden")), qPrintable(ausgabe));
        } else {
            qInfo("systemd-analyze is not installed: the unit files are checked by their text only");
        }

        systemctl.Aufrufe.clear();
        QCOMPARE(a.Anwenden(TAutoSendenPlan{false, QTime(5, 45), {}}), TAutoSenden::aeEntfernt);
        // disable --now also stops the running timer; without --now it would stay active until the
        // session ends.
        QCOMPARE(systemctl.Befehle(), (QStringList{"--user show-environment", "--user disable --now lumadeck-senden.timer",
                                                   "--user daemon-reload"}));
        QVERIFY(!QFile::exists(Units() + QStringLiteral("lumadeck-senden.service")));
        QVERIFY(!QFile::exists(Units() + QStringLiteral("lumadeck-senden.timer")));
        // Off and nothing there: systemd is not bothered.
        systemctl.Aufrufe.clear();
        QCOMPARE(a.Anwenden(TAutoSendenPlan{}), TAutoSenden::aeEntfernt);
        QCOMPARE(systemctl.Befehle(), QStringList{"--user show-environment"});
    }

    void ohneSystemd()
    {
        TSystemctl systemctl;
        systemctl.Da = false;
        const TAutoSenden a(QStringLiteral("/usr/bin/lumadeck-cli"), QStringLiteral("/srv/l/"), systemctl.Aufruf());
        // When the probe fails, the result points to the crontab instead: no timer file is written
        // and no further command follows.
        QCOMPARE(a.Anwenden(TAutoSendenPlan{true, QTime(6, 0), {}}), TAutoSenden::aeCrontab);
        QVERIFY(!QFile::exists(Units() + QStringLiteral("lumadeck-senden.timer")));
        QCOMPARE(systemctl.Aufrufe.size(), 1);
    }

    void systemctlFehler()
    {
        TSystemctl systemctl;
        // Counted with the probe: show-environment is 0, daemon-reload 1, enable 2.
        systemctl.FehlerBei = 2; // enable
        const TAutoSenden a(QStringLiteral("/usr/bin/lumadeck-cli"), QStringLiteral("/srv/l/"), systemctl.Aufruf());
        try {
            a.Anwenden(TAutoSendenPlan{true, QTime(6, 0), {}});
            QFAIL("no error");
        } catch (const std::exception &e) {
            const QString text = QString::fromUtf8(e.what());
            // The error must carry both the failed command line and what systemctl printed.
            QVERIFY2(text.contains(QStringLiteral("systemctl --user enable lumadeck-senden.timer")), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Failed to connect to bus")));
        }
    }

    void ini()
    {
        QTemporaryDir dir;
        const QString datei = dir.path() + QStringLiteral("/Lumadeck.ini");
        {
            TIniFile ini(datei);
            TAutoSendenPlan{true, QTime(21, 15), {2, 4}}.Save2Ini(ini);
            QVERIFY(ini.UpdateFile());
        }
        TAutoSendenPlan gelesen;
        gelesen.LoadFromIni(TIniFile(datei));
        QCOMPARE(gelesen, (TAutoSendenPlan{true, QTime(21, 15), {2, 4}}));
        // Broken values: the defaults, days out of range dropped, all seven days = every day.
        QFile f(datei);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // "ja" does not count as on, and 25:99 is no time, so 06:00 applies. Of the days, 0, 8 and
        // x are dropped, the double 3 is kept once and the rest is sorted, giving {1, 3}. The plan
        // still holds 21:15 and {2, 4} from before, so loading has to replace old values.
        f.write("[AutoSenden]\r\nAktiv=ja\r\nUhrzeit=25:99\r\nTage=0,8,x,3,3,1\r\n");
        f.close();
        gelesen.LoadFromIni(TIniFile(datei));
        QCOMPARE(gelesen, (TAutoSendenPlan{false, QTime(6, 0), {1, 3}}));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[AutoSenden]\r\nAktiv=1\r\nTage=7,6,5,4,3,2,1\r\n");
        f.close();
        gelesen.LoadFromIni(TIniFile(datei));
        QVERIFY(gelesen.Tage.isEmpty());
    }
};

// Provides the QCoreApplication that applicationFilePath() needs, without requiring a display.
QTEST_GUILESS_MAIN(TstAutoSenden)
#include "tst_autosenden.moc"
