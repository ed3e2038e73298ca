#pragma once
// Image sets for send tests: N JPEG files with their UC3S copies in a branch-like
// folder, each file with content of its own so that the tests can tell them apart.
#include "testumgebung.h"

#include "filialen.h"
#include "ftpclient.h"
#include "ftptestserver.h"

#include <QDirIterator>
#include <QRegularExpression>

inline QByteArray JpegInhalt(int aNr) { return "JPEG-" + QByteArray::number(aNr) + QByteArray(1000 + aNr, char('a' + aNr % 26)); }
inline QByteArray BmpInhalt(int aNr) { return "BMP-" + QByteArray::number(aNr); }

// Writes aAnzahl image sets "Set01.jpg" ... with "UC3S/Set01.bmp" ... into aOrdner.
inline QStringList MacheBilder(const QString &aOrdner, int aAnzahl)
{
    QDir().mkpath(aOrdner + QStringLiteral("UC3S"));
    QStringList bilder;
    for (int i = 1; i <= aAnzahl; ++i) {
        const QString name = QString::asprintf("Set%02d", i);
        SchreibeDatei(aOrdner + name + QStringLiteral(".jpg"), JpegInhalt(i));
        SchreibeDatei(aOrdner + QStringLiteral("UC3S/") + name + QStringLiteral(".bmp"), BmpInhalt(i));
        bilder << aOrdner + name + QStringLiteral(".jpg");
    }
    return bilder;
}

// A branch named aName whose image folder (with its "UC3S/") lies in the test's folder.
inline std::unique_ptr<TFiliale> TestFiliale(TTestUmgebung &aUmgebung, const QString &aName)
{
    auto filiale = std::make_unique<TFiliale>();
    filiale->setBezeichnung(aName);
    const QString ordner = aUmgebung.Ordner(QStringLiteral("Filiale"));
    filiale->setBilderpfad(ordner);
    filiale->setUC3SPfad(ordner + QStringLiteral("UC3S/"));
    return filiale;
}

// A stand-in for the player program with the content aInhalt, made the setting
// Diashow; returns its path.
inline QString SetzeSpieler(TTestUmgebung &aUmgebung, const QString &aName, const QByteArray &aInhalt)
{
    const QString spieler = aUmgebung.Home() + aName;
    SchreibeDatei(spieler, aInhalt);
    Einstell->setDiashow(spieler);
    return spieler;
}

// Every file below aOrdner, relative and sorted.
inline QStringList Baum(const QString &aOrdner)
{
    QStringList r;
    QDirIterator it(aOrdner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(aOrdner).relativeFilePath(it.next());
    r.sort();
    return r;
}

inline void SetzeKonto(TFilialZiel &aZiel, const TFtpTestServer &aServer, bool aPassiv = true)
{
    aZiel.setZielTyp(ztFTP);
    aZiel.FTP().SetFTP(QStringLiteral("127.0.0.1"), TFtpTestServer::Benutzer, TFtpTestServer::Passwort, aServer.Port(), aPassiv);
}

// Short time-outs, so that every fault ends quickly.
inline void KurzeZeiten(TFtpClient &aFtp)
{
    aFtp.setConnectTimeout(2000);
    aFtp.setReadTimeout(1500);
    aFtp.setTransferTimeout(1500);
    aFtp.setListenTimeout(2000);
}

// The lines of a run's log before its summary ("n von m Zielen gesendet ...").
inline QStringList VorDerZusammenfassung(const QStringList &aLog)
{
    static const QRegularExpression zusammenfassung(QStringLiteral("^\\d+ von \\d+ Zielen gesendet"));
    QStringList r;
    for (const QString &z : aLog) {
        if (zusammenfassung.match(z).hasMatch())
            break;
        r << z;
    }
    return r;
}

// The lines of aLog from the header of target aZiel to the line before the next header or summary.
inline QStringList Block(const QStringList &aLog, const QString &aZiel)
{
    QStringList r;
    bool drin = false;
    for (const QString &z : aLog) {
        if (z.startsWith(QStringLiteral("  Bilder für Ziel \"%1\"").arg(aZiel))) {
            drin = true;
        } else if (drin && !z.startsWith(QStringLiteral("    "))) {
            break;
        }
        if (drin)
            r << z;
    }
    return r;
}
