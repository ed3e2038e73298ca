#pragma once
// Starts the pyftpdlib server of the fixtures for one test: Debian's Python, a free
// port on 127.0.0.1 and a temporary root folder. The server ends with the object.
#include "pruefpfade.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class TFtpTestServer {
public:
    static inline const QString Benutzer = QStringLiteral("waage");
    static inline const QString Passwort = QStringLiteral("Geheim-7731");

    // aHost: a loopback address; aPort 0 takes a free one. aVerzoegerung holds every
    // reply that many ms; aBenutzer adds that many users "waage1" ... with login
    // folders of their own (each with a folder "in").
    explicit TFtpTestServer(const QStringList &aFehler = {}, const QString &aHost = QStringLiteral("127.0.0.1"),
                            int aPort = 0, int aVerzoegerung = 0, int aBenutzer = 0)
    {
        QStringList args{QStringLiteral(LUMADECK_FIXTURES_DIR "/ftpserver.py"), QStringLiteral("--root"), fRoot.path(),
                         QStringLiteral("--user"), Benutzer, QStringLiteral("--password"), Passwort,
                         QStringLiteral("--host"), aHost, QStringLiteral("--port"), QString::number(aPort)};
        for (const QString &f : aFehler)
            args << QStringLiteral("--fault") << f;
        if (aVerzoegerung > 0)
            args << QStringLiteral("--delay") << QString::number(aVerzoegerung);
        if (aBenutzer > 0)
            args << QStringLiteral("--users") << QString::number(aBenutzer);
        args << QStringLiteral("--journal") << Journaldatei();
        fProzess.setProcessChannelMode(QProcess::SeparateChannels);
        fProzess.start(QStringLiteral("/usr/bin/python3"), args);
        if (!fProzess.waitForStarted(10000))
            return;
        while (fPort == 0 && fProzess.state() == QProcess::Running) {
            if (!fProzess.canReadLine() && !fProzess.waitForReadyRead(10000))
                break;
            const QByteArray zeile = fProzess.readLine().trimmed();
            if (zeile.startsWith("PORT "))
                fPort = zeile.mid(5).toInt();
        }
    }
    ~TFtpTestServer()
    {
        fProzess.terminate();
        if (!fProzess.waitForFinished(3000)) {
            fProzess.kill();
            fProzess.waitForFinished(3000);
        }
    }
    TFtpTestServer(const TFtpTestServer &) = delete;
    TFtpTestServer &operator=(const TFtpTestServer &) = delete;

    bool Laeuft() const { return fPort != 0; }
    int Port() const { return fPort; }
    QString Fehlerausgabe() { return QString::fromLocal8Bit(fProzess.readAllStandardError()); }
    // The commands the server got, without USER and PASS, in order.
    QStringList Journal() const
    {
        QFile f(Journaldatei());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The server's root (the login folder), ending with "/".
    QString Root() const { return fRoot.path() + QLatin1Char('/'); }

private:
    QString Journaldatei() const { return fJournal.path() + QStringLiteral("/journal.txt"); }

    QTemporaryDir fRoot;
    QTemporaryDir fJournal;
    QProcess fProzess;
    int fPort = 0;
};
