/*
 * Probes one IPv4 address or a /24 network for hosts that greet with "220" and records the finds
 * as XML. Ausfuehren drives the steps in order: command line, INI settings, address list, probing,
 * answer. A step that fails returns an empty optional or false and fills aFehler, which ends the
 * run. Once the command line is understood, a failure also goes to the status file next to the
 * answer. Pruefe starts one TProbe per address and waits in a local event loop, so a
 * QCoreApplication must exist before.
 */
#include "netscanner.h"

#include "inifile.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One probe: connect, read the first reply line, done.
class TProbe : public QObject {
public:
    // Starts the probe at once; its end is reported through aFertig, whether it comes by greeting,
    // error, disconnect or timeout. The one timer starts before connecting, so aTimeoutMs covers
    // connection and greeting together.
    TProbe(const QHostAddress &aAdresse, quint16 aPort, int aTimeoutMs, std::function<void()> aFertig)
        : fFertig(std::move(aFertig))
    {
        connect(&fSocket, &QTcpSocket::readyRead, this, [this] { Lies(); });
        connect(&fSocket, &QTcpSocket::errorOccurred, this, [this] { Ende(); });
        connect(&fSocket, &QTcpSocket::disconnected, this, [this] { Ende(); });
        fUhr.setSingleShot(true);
        connect(&fUhr, &QTimer::timeout, this, [this] { Ende(); });
        fUhr.start(aTimeoutMs);
        fSocket.connectToHost(aAdresse, aPort);
    }
    bool Gefunden() const { return fGefunden; }

private:
    // A greeting may come in pieces, so they are gathered until a line end or 512 bytes: "22"
    // waits, and "0 ready" with a line end after it completes the match. The limit ends the wait
    // for peers that send no line end.
    void Lies()
    {
        fPuffer += fSocket.readAll();
        const qsizetype zeile = fPuffer.indexOf('\n');
        if (zeile < 0 && fPuffer.size() < 512)
            return;
        fGefunden = fPuffer.startsWith("220");
        if (fGefunden)
            fSocket.write("QUIT\r\n");
        Ende();
    }
    void Ende()
    {
        // Several signals can report the end of one probe; the flag lets only the first through,
        // since Pruefe counts each call as one finished address.
        if (fFertigGemeldet)
            return;
        fFertigGemeldet = true;
        fUhr.stop();
        // abort() can itself emit disconnected, so the socket's signals to this object are cut
        // first.
        fSocket.disconnect(this);
        fSocket.abort();
        fFertig();
    }

    QTcpSocket fSocket;
    QTimer fUhr;
    QByteArray fPuffer;
    std::function<void()> fFertig;
    bool fGefunden = false;
    bool fFertigGemeldet = false;
};

bool SchreibeAtomar(const QString &aDatei, const QByteArray &aInhalt, QString &aFehler)
{
    // QSaveFile writes to a temporary file and commit() puts it in place of aDatei, so a reader
    // sees either the old or the complete new content. If one of the three steps fails, the old
    // file stays.
    QSaveFile f(aDatei);
    if (f.open(QIODevice::WriteOnly) && f.write(aInhalt) == aInhalt.size() && f.commit())
        return true;
    aFehler = QStringLiteral("\"%1\" kann nicht geschrieben werden: %2").arg(aDatei, f.errorString());
    return false;
}

} // namespace

QString TNetScanAuftrag::StatusDatei() const
{
    // Everything up to the last dot is kept: "a.b.xml" gives "a.b_Status.xml", and "antwort"
    // without a suffix gives "antwort_Status.xml".
    const QFileInfo info(Antwort);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_Status.")
           + (info.suffix().isEmpty() ? QStringLiteral("xml") : info.suffix());
}

std::optional<TNetScanAuftrag> TNetScanner::LeseKommandozeile(const QStringList &aArgumente, QString &aFehler)
{
    TNetScanAuftrag auftrag;
    for (int i = 0; i < aArgumente.size(); ++i) {
        const QString &a = aArgumente[i];
        QString *ziel = nullptr;
        if (a.startsWith(QLatin1String("-i")))
            ziel = &auftrag.Anfrage;
        else if (a.startsWith(QLatin1String("-o")))
            ziel = &auftrag.Antwort;
        else if (a.startsWith(QLatin1String("-n")))
            ziel = &auftrag.Ini;
        if (!ziel) {
            aFehler = QStringLiteral("Unbekanntes Argument \"%1\".").arg(a);
            return std::nullopt;
        }
        QString wert = a.mid(2);
        // A lone "-i" takes the following argument as its file name and moves i past it, so that
        // argument is not read as an option.
        if (wert.isEmpty() && i + 1 < aArgumente.size())
            wert = aArgumente[++i];
        if (wert.isEmpty()) {
            aFehler = QStringLiteral("Zu \"%1\" fehlt der Dateiname.").arg(a);
            return std::nullopt;
        }
        *ziel = wert;
    }
    if (auftrag.Anfrage.isEmpty() || auftrag.Antwort.isEmpty() || auftrag.Ini.isEmpty()) {
        aFehler = QStringLiteral("Aufruf: lumadeck-netscan -i<Anfrage.xml> -o<Antwort.xml> -n<UCTrans.ini>");
        return std::nullopt;
    }
    return auftrag;
}

std::optional<TNetScanEinstellung> TNetScanner::LeseIni(const QString &aIni, QString &aFehler)
{
    if (!QFileInfo(aIni).isFile()) {
        aFehler = QStringLiteral("Die Datei \"%1\" fehlt.").arg(aIni);
        return std::nullopt;
    }
    const TIniFile ini(aIni);
    TNetScanEinstellung e;
    e.Adresse = ini.ReadString(QStringLiteral("Host"), QStringLiteral("sNetmapHostAddress"), QString());
    if (e.Adresse.isEmpty())
        e.Adresse = ini.ReadString(QStringLiteral("Devices"), QStringLiteral("IP Address00"), QString());
    if (e.Adresse.isEmpty()) {
        aFehler = QStringLiteral("In \"%1\" ist keine Adresse eingetragen.").arg(aIni);
        return std::nullopt;
    }
    const int port = ini.ReadInteger(QStringLiteral("Netscan"), QStringLiteral("Port"), 21);
    // Checked as int before the narrowing: 65557 cast to quint16 would turn into 21.
    if (port < 1 || port > 65535) {
        aFehler = QStringLiteral("Port %1 in \"%2\" ist ungültig.").arg(port).arg(aIni);
        return std::nullopt;
    }
    e.Port = quint16(port);
    e.StoreNr = ini.ReadString(QStringLiteral("Netscan"), QStringLiteral("StoreNr"), QString());
    e.TimeoutMs = std::clamp(ini.ReadInteger(QStringLiteral("Netscan"), QStringLiteral("TimeoutMs"), 1000), 50, 60000);
    return e;
}

std::optional<QList<QHostAddress>> TNetScanner::Adressen(const QString &aText, QString &aFehler)
{
    QString text = aText.trimmed();
    bool netz24 = false;
    if (const qsizetype schraeg = text.indexOf(QLatin1Char('/')); schraeg >= 0) {
        if (text.mid(schraeg + 1) != QLatin1String("24")) {
            aFehler = QStringLiteral("\"%1\": nur einzelne Adressen oder ein /24-Netz werden untersucht.").arg(aText);
            return std::nullopt;
        }
        netz24 = true;
        text.truncate(schraeg);
    }
    const QStringList teile = text.split(QLatin1Char('.'));
    quint32 wert = 0;
    bool gueltig = teile.size() == 4;
    for (const QString &t : teile) {
        bool ok = false;
        const int n = t.toInt(&ok);
        // Digits only: "1e2", "+1" or " 1" are no part of a dotted address.
        const bool ziffern = !t.isEmpty() && t.size() <= 3 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        gueltig = gueltig && ok && ziffern && n >= 0 && n <= 255;
        wert = (wert << 8) | quint32(n & 0xFF);
    }
    if (!gueltig) {
        aFehler = QStringLiteral("\"%1\" ist keine gültige IPv4-Adresse.").arg(aText);
        return std::nullopt;
    }
    if ((wert & 0xFF) == 0)
        netz24 = true;
    QList<QHostAddress> liste;
    if (!netz24) {
        liste << QHostAddress(wert);
        return liste;
    }
    const quint32 netz = wert & 0xFFFFFF00u;
    for (quint32 host = 1; host <= 254; ++host)
        liste << QHostAddress(netz | host);
    return liste;
}

QList<QHostAddress> TNetScanner::Pruefe(const QList<QHostAddress> &aAdressen, quint16 aPort, int aTimeoutMs)
{
    QEventLoop schleife;
    int offen = int(aAdressen.size());
    // Declared after schleife and offen, which the callbacks hold by reference, so the probes are
    // destroyed before them.
    std::vector<std::unique_ptr<TProbe>> proben;
    proben.reserve(size_t(aAdressen.size()));
    for (const QHostAddress &a : aAdressen)
        proben.push_back(std::make_unique<TProbe>(a, aPort, aTimeoutMs, [&] {
            if (--offen == 0)
                schleife.quit();
        }));
    // With no addresses, or when every probe has already ended while being started, no callback is
    // left to call quit(), and exec() would wait forever.
    if (offen > 0)
        schleife.exec();
    QList<QHostAddress> gefunden;
    for (size_t i = 0; i < proben.size(); ++i)
        if (proben[i]->Gefunden())
            gefunden << aAdressen[qsizetype(i)];
    return gefunden;
}

bool TNetScanner::SchreibeAntwort(const TNetScanAuftrag &aAuftrag, const QList<QHostAddress> &aGefunden,
                                  const QString &aStoreNr, QString &aFehler)
{
    QByteArray antwort;
    {
        QXmlStreamWriter w(&antwort);
        w.setAutoFormatting(true);
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("scaledata"));
        w.writeStartElement(QStringLiteral("network_maps"));
        w.writeStartElement(QStringLiteral("network_map"));
        int nr = 0;
        for (const QHostAddress &a : aGefunden) {
            w.writeStartElement(QStringLiteral("device_map"));
            w.writeTextElement(QStringLiteral("device_no"), QString::number(++nr));
            w.writeTextElement(QStringLiteral("address"), a.toString());
            w.writeTextElement(QStringLiteral("store_no"), aStoreNr);
            w.writeTextElement(QStringLiteral("serial_no"), QString());
            w.writeEndElement();
        }
        // Also closes network_map, network_maps and scaledata, which are still open. Without finds
        // network_map stays empty and the run still counts as a success.
        w.writeEndDocument();
    }
    // If the answer cannot be written, no empty status follows, so a waiting reader is not told of
    // a success; Ausfuehren then writes the error status.
    if (!SchreibeAtomar(aAuftrag.Antwort, antwort, aFehler))
        return false;
    return SchreibeAtomar(aAuftrag.StatusDatei(), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<status/>\n"),
                          aFehler);
}

bool TNetScanner::SchreibeFehler(const TNetScanAuftrag &aAuftrag, const QString &aText)
{
    QByteArray status;
    {
        QXmlStreamWriter w(&status);
        w.writeStartDocument();
        w.writeTextElement(QStringLiteral("error"), aText);
        w.writeEndDocument();
    }
    QString fehler;
    return SchreibeAtomar(aAuftrag.StatusDatei(), status, fehler);
}

int TNetScanner::Ausfuehren(const QStringList &aArgumente)
{
    QString fehler;
    const auto auftrag = LeseKommandozeile(aArgumente, fehler);
    if (!auftrag) {
        std::fprintf(stderr, "lumadeck-netscan: %s\n", qPrintable(fehler));
        return 2;
    }
    // Uses *auftrag, so it may be called only after the command line was accepted. The exit code
    // stays 1 even if the status file cannot be written.
    auto scheitere = [&](const QString &aText) {
        std::fprintf(stderr, "lumadeck-netscan: %s\n", qPrintable(aText));
        SchreibeFehler(*auftrag, aText);
        return 1;
    };
    // Only the presence of the request file is checked; its content does not affect the scan.
    if (!QFileInfo(auftrag->Anfrage).isFile())
        return scheitere(QStringLiteral("Die Anfragedatei \"%1\" fehlt.").arg(auftrag->Anfrage));
    const auto einstellung = LeseIni(auftrag->Ini, fehler);
    if (!einstellung)
        return scheitere(fehler);
    const auto adressen = Adressen(einstellung->Adresse, fehler);
    if (!adressen)
        return scheitere(fehler);
    const QList<QHostAddress> gefunden = Pruefe(*adressen, einstellung->Port, einstellung->TimeoutMs);
    if (!SchreibeAntwort(*auftrag, gefunden, einstellung->StoreNr, fehler))
        return scheitere(fehler);
    return 0;
}
