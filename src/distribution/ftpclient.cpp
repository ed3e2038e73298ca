#include "ftpclient.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr qint64 kBlock = 256 * 1024;     // read from the local file at a time
constexpr qint64 kPuffer = 1024 * 1024;   // at most this much waiting in the socket
// Far more than any server says in one reply (a long welcome text is a few KB); a
// peer that goes on beyond it is not speaking FTP.
constexpr qsizetype kMaxAntwort = 64 * 1024;
// A server answers each command once (a preliminary reply at most before that), so
// this much waiting unread is a flood, not replies.
constexpr qsizetype kMaxUngelesen = 4 * kMaxAntwort;

QString VerbindungGetrennt() { return QStringLiteral("Die Verbindung zum FTP-Server wurde getrennt."); }

QString TypArgument(TFtpTransferTyp aTyp) { return aTyp == ftASCII ? QStringLiteral("A") : QStringLiteral("I"); }

bool Verbunden(const QTcpSocket *aSocket) { return aSocket && aSocket->state() == QAbstractSocket::ConnectedState; }
} // namespace

QString TFtpAntwort::Zeile() const
{
    return Text.section(QLatin1Char('\n'), -1).trimmed();
}

TFtpClient::TFtpClient(QObject *aParent) : QObject(aParent) {}

TFtpClient::~TFtpClient() { Schliesse(); }

void TFtpClient::UebernimmZeiten(const TFtpClient &aVorlage)
{
    fConnectTimeout = aVorlage.fConnectTimeout;
    fReadTimeout = aVorlage.fReadTimeout;
    fTransferTimeout = aVorlage.fTransferTimeout;
    fListenTimeout = aVorlage.fListenTimeout;
    fFrist = aVorlage.fFrist;
}

void TFtpClient::UebernimmKonto(const TFtpClient &aVorlage)
{
    fHost = aVorlage.fHost;
    fPort = aVorlage.fPort;
    fBenutzer = aVorlage.fBenutzer;
    fPasswort = aVorlage.fPasswort;
    fPassiv = aVorlage.fPassiv;
    UebernimmZeiten(aVorlage);
}

void TFtpClient::Wecke()
{
    if (fSchleife)
        fSchleife->quit();
}

void TFtpClient::Beobachte(QObject *aQuelle)
{
    if (auto *s = qobject_cast<QAbstractSocket *>(aQuelle)) {
        connect(s, &QAbstractSocket::readyRead, this, &TFtpClient::Wecke);
        connect(s, &QAbstractSocket::bytesWritten, this, &TFtpClient::Wecke);
        connect(s, &QAbstractSocket::stateChanged, this, &TFtpClient::Wecke);
        connect(s, &QAbstractSocket::errorOccurred, this, &TFtpClient::Wecke);
    } else if (auto *server = qobject_cast<QTcpServer *>(aQuelle)) {
        connect(server, &QTcpServer::newConnection, this, &TFtpClient::Wecke);
        connect(server, &QTcpServer::acceptError, this, &TFtpClient::Wecke);
    }
}

// Waits in a local event loop until aFertig holds or aMs have passed; every event
// of the sockets wakes the loop to check again. True when aFertig held.
bool TFtpClient::Warte(const std::function<bool()> &aFertig, int aMs) { return Warte(aFertig, QDeadlineTimer(aMs)); }

bool TFtpClient::Warte(const std::function<bool()> &aFertig, const QDeadlineTimer &frist)
{
    while (!aFertig()) {
        if (frist.hasExpired())
            return false;
        QEventLoop schleife;
        QEventLoop *vorher = fSchleife;
        fSchleife = &schleife;
        QTimer::singleShot(std::max<qint64>(1, frist.remainingTime()), &schleife, &QEventLoop::quit);
        schleife.exec();
        fSchleife = vorher;
    }
    return true;
}

void TFtpClient::Schliesse()
{
    if (fSteuer) {
        fSteuer->disconnect(this);
        fSteuer->abort();
        fSteuer.reset();
    }
    fEingang.clear();
    fGeprueft = 0;
    fTypDerVerbindung.reset();
}

void TFtpClient::Abbruch(const QString &aText)
{
    Schliesse();
    throw TFtpFehler(aText);
}

void TFtpClient::Fehler(const QString &aWofuer, const TFtpAntwort &aAntwort)
{
    throw TFtpFehler(QStringLiteral("Der FTP-Server lehnt \"%1\" ab: %2").arg(aWofuer, aAntwort.Zeile()), aAntwort.Code);
}

bool TFtpClient::Connected() const { return Verbunden(fSteuer.get()); }

// A line break in a name would smuggle in a command of its own.
void TFtpClient::PruefeArgument(const QString &aBefehl, const QString &aArgument)
{
    if (aArgument.contains(QLatin1Char('\r')) || aArgument.contains(QLatin1Char('\n')))
        throw TFtpFehler(QStringLiteral("Ein Name mit Zeilenumbruch kann nicht an den FTP-Server gesendet werden (%1).").arg(aBefehl));
}

void TFtpClient::SendeBefehl(const QString &aBefehl, const QString &aArgument)
{
    PruefeArgument(aBefehl, aArgument);
    if (!Connected())
        Abbruch(VerbindungGetrennt());
    QByteArray zeile = aBefehl.toLatin1();
    if (!aArgument.isEmpty())
        zeile += ' ' + aArgument.toUtf8();
    zeile += "\r\n";
    fSteuer->write(zeile);
}

namespace {
bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

// "ddd" alone, or followed by a blank (last line) or a hyphen (more lines follow).
bool IstAntwortAnfang(QByteArrayView aZeile)
{
    return aZeile.size() >= 3 && IstZiffer(aZeile[0]) && IstZiffer(aZeile[1]) && IstZiffer(aZeile[2])
        && (aZeile.size() == 3 || aZeile[3] == ' ' || aZeile[3] == '-');
}

// Looks for the end of the reply at the start of aEingang, from the line at aPos on.
// aPos moves past every complete line that doesn't end the reply, so a caller that
// receives a reply in pieces scans each line once. Every decision is taken on the
// same lines, split at LF with a CR before it dropped, never trimmed: the first must
// open a reply, and a multi-line reply ends at the first line that starts with the
// same code and a blank.
TFtpAntwortStand SucheAntwortende(const QByteArray &aEingang, qsizetype &aPos, qsizetype &aLaenge)
{
    if (aEingang.size() >= kMaxUngelesen)
        return TFtpAntwortStand::Ungueltig;
    while (true) {
        const qsizetype ende = aEingang.indexOf('\n', aPos);
        if (ende >= kMaxAntwort || (ende < 0 && aEingang.size() >= kMaxAntwort))
            return TFtpAntwortStand::Ungueltig;
        if (ende < 0)
            return TFtpAntwortStand::Unvollstaendig;
        QByteArrayView zeile(aEingang.constData() + aPos, ende - aPos);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        bool fertig = false;
        if (aPos == 0) {
            if (!IstAntwortAnfang(zeile))
                return TFtpAntwortStand::Ungueltig;
            fertig = zeile.size() == 3 || zeile[3] == ' ';
        } else {
            fertig = zeile.startsWith(QByteArrayView(aEingang.constData(), 3)) && (zeile.size() == 3 || zeile[3] == ' ');
        }
        if (fertig) {
            aLaenge = ende + 1; // aPos stays on the last line, so asking again gives the same answer
            return TFtpAntwortStand::Vollstaendig;
        }
        aPos = ende + 1;
    }
}
} // namespace

TFtpAntwortStand TFtpClient::ParseAntwort(const QByteArray &aEingang, TFtpAntwort &aAntwort, qsizetype &aLaenge)
{
    qsizetype pos = 0;
    const TFtpAntwortStand stand = SucheAntwortende(aEingang, pos, aLaenge);
    if (stand != TFtpAntwortStand::Vollstaendig)
        return stand;
    QStringList zeilen;
    for (QByteArray zeile : aEingang.left(aLaenge - 1).split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        zeilen << QString::fromUtf8(zeile);
    }
    aAntwort.Code = aEingang.left(3).toInt();
    aAntwort.Text = zeilen.join(QLatin1Char('\n'));
    return stand;
}

bool TFtpClient::AntwortDa()
{
    if (fSteuer)
        fEingang += fSteuer->readAll();
    qsizetype laenge = 0;
    return SucheAntwortende(fEingang, fGeprueft, laenge) != TFtpAntwortStand::Unvollstaendig;
}

void TFtpClient::Zeitueberschreitung(const QString &aWofuer, int aMs)
{
    Abbruch(QStringLiteral("Zeitüberschreitung: Der FTP-Server hat auf \"%1\" nicht innerhalb von %2 ms geantwortet.")
                .arg(aWofuer)
                .arg(aMs));
}

TFtpAntwort TFtpClient::LeseAntwort(const QString &aWofuer, int aMs)
{
    return LeseAntwort(aWofuer, QDeadlineTimer(aMs), aMs);
}

TFtpAntwort TFtpClient::LeseAntwort(const QString &aWofuer, const QDeadlineTimer &aFrist, int aMs)
{
    if (!Warte([this] { return AntwortDa() || !Connected(); }, aFrist))
        Zeitueberschreitung(aWofuer, aMs);
    AntwortDa();
    TFtpAntwort antwort;
    qsizetype laenge = 0;
    switch (ParseAntwort(fEingang, antwort, laenge)) {
    case TFtpAntwortStand::Vollstaendig:
        fEingang.remove(0, laenge);
        fGeprueft = 0;
        return antwort;
    case TFtpAntwortStand::Ungueltig:
        // Whatever follows can't be trusted to be a reply either.
        Abbruch(QStringLiteral("Der FTP-Server hat auf \"%1\" keine gültige Antwort gegeben.").arg(aWofuer));
    case TFtpAntwortStand::Unvollstaendig:
        break;
    }
    Abbruch(VerbindungGetrennt());
}

TFtpAntwort TFtpClient::Befehl(const QString &aBefehl, const QString &aArgument)
{
    SendeBefehl(aBefehl, aArgument);
    return LeseAntwort(aBefehl, fReadTimeout);
}

TFtpAntwort TFtpClient::Erwarte(const QString &aBefehl, const QString &aArgument, const QString &aErlaubt)
{
    const TFtpAntwort a = Befehl(aBefehl, aArgument);
    if (!aErlaubt.contains(QString::number(a.Code / 100)))
        Fehler(aArgument.isEmpty() || aBefehl == QLatin1String("PASS") ? aBefehl : aBefehl + QLatin1Char(' ') + aArgument, a);
    return a;
}

void TFtpClient::Connect()
{
    Schliesse();
    fFeatures.clear();
    // Only the low 16 bits would reach the socket: 70000 would quietly become 4464.
    if (fPort < 1 || fPort > 65535)
        throw TFtpFehler(QStringLiteral("Der Port %1 des FTP-Servers \"%2\" ist ungültig (erlaubt sind 1 bis 65535).")
                             .arg(fPort)
                             .arg(fHost));
    fSteuer = std::make_unique<QTcpSocket>();
    fSteuer->setProxy(QNetworkProxy::NoProxy);
    Beobachte(fSteuer.get());
    const QString ziel = QStringLiteral("%1:%2").arg(fHost).arg(fPort);
    fSteuer->connectToHost(fHost, quint16(fPort), QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    const bool fertig = Warte([this] { return fSteuer->state() == QAbstractSocket::ConnectedState
                                              || fSteuer->state() == QAbstractSocket::UnconnectedState; },
                              fConnectTimeout);
    if (!Connected()) {
        const QString grund = fertig ? fSteuer->errorString()
                                     : QStringLiteral("Zeitüberschreitung nach %1 ms").arg(fConnectTimeout);
        Abbruch(QStringLiteral("Keine Verbindung zum FTP-Server \"%1\": %2").arg(ziel, grund));
    }
    // Commands are short; waiting for more to send them with would cost a round trip each.
    fSteuer->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    try {
        // One deadline for the whole greeting: a server that keeps saying "wait" (1xx)
        // must not hold the caller for longer than the read time-out.
        const QString gruss = QStringLiteral("Verbindungsaufbau");
        const QDeadlineTimer frist(fReadTimeout);
        TFtpAntwort a = LeseAntwort(gruss, frist, fReadTimeout);
        while (a.Code / 100 == 1) {
            // Also when the next one is already there: a fast peer never lets the wait run.
            if (frist.hasExpired())
                Zeitueberschreitung(gruss, fReadTimeout);
            a = LeseAntwort(gruss, frist, fReadTimeout);
        }
        if (a.Code / 100 != 2)
            Fehler(QStringLiteral("Verbindungsaufbau"), a);

        a = Befehl(QStringLiteral("USER"), fBenutzer);
        if (a.Code == 331)
            a = Befehl(QStringLiteral("PASS"), fPasswort);
        // The answer to PASS is left out of the text: a server may quote the
        // password in it. The code says enough.
        if (a.Code / 100 != 2)
            throw TFtpFehler(QStringLiteral("Der FTP-Server \"%1\" lehnt die Anmeldung als \"%2\" ab (Antwort %3).")
                                 .arg(ziel, fBenutzer)
                                 .arg(a.Code),
                             a.Code);
        Feat();
        setTransferType(ftBinary);
    } catch (...) {
        Schliesse(); // a half-made connection is not left open
        throw;
    }
}

void TFtpClient::Disconnect()
{
    // The reply to QUIT says nothing we use: once the command is on its way the
    // connection closes, which spares a round trip per target.
    if (Connected()) {
        fSteuer->write("QUIT\r\n");
        Warte([this] { return fSteuer->bytesToWrite() == 0 || !Connected(); }, fReadTimeout);
    }
    Schliesse();
}

QStringList TFtpClient::Feat()
{
    const TFtpAntwort a = Befehl(QStringLiteral("FEAT"));
    fFeatures.clear();
    if (a.Code == 211) {
        QStringList zeilen = a.Text.split(QLatin1Char('\n'));
        for (int i = 1; i + 1 < zeilen.size(); ++i)
            fFeatures << zeilen[i].trimmed();
    }
    return fFeatures;
}

bool TFtpClient::MlstAngeboten() const
{
    for (const QString &f : fFeatures)
        if (f.section(QLatin1Char(' '), 0, 0).compare(QLatin1String("MLST"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TFtpClient::setTransferType(TFtpTransferTyp aTyp)
{
    fTransferTyp = aTyp;
    if (!Connected() || fTypDerVerbindung == aTyp)
        return;
    fTypDerVerbindung.reset(); // unknown until the server has confirmed it
    Erwarte(QStringLiteral("TYPE"), TypArgument(aTyp), QStringLiteral("2"));
    fTypDerVerbindung = aTyp;
}

QString TFtpClient::Pwd()
{
    const TFtpAntwort a = Erwarte(QStringLiteral("PWD"), QString(), QStringLiteral("2"));
    // 257 "/der/ordner" is current; a quote inside the name is doubled.
    const QString z = a.Zeile();
    const qsizetype anfang = z.indexOf(QLatin1Char('"'));
    if (anfang < 0)
        return z.mid(4).trimmed();
    QString ordner;
    for (qsizetype i = anfang + 1; i < z.size(); ++i) {
        if (z[i] == QLatin1Char('"')) {
            if (i + 1 < z.size() && z[i + 1] == QLatin1Char('"')) {
                ordner += QLatin1Char('"');
                ++i;
                continue;
            }
            break;
        }
        ordner += z[i];
    }
    return ordner;
}

void TFtpClient::ChangeDir(const QString &aOrdner) { Erwarte(QStringLiteral("CWD"), aOrdner, QStringLiteral("2")); }
void TFtpClient::ChangeDirUp() { Erwarte(QStringLiteral("CDUP"), QString(), QStringLiteral("2")); }
void TFtpClient::MakeDir(const QString &aOrdner) { Erwarte(QStringLiteral("MKD"), aOrdner, QStringLiteral("2")); }
void TFtpClient::Delete(const QString &aDatei) { Erwarte(QStringLiteral("DELE"), aDatei, QStringLiteral("2")); }

std::unique_ptr<QTcpSocket> TFtpClient::NimmDatenverbindung(QTcpServer &aServer)
{
    if (!Warte([&] { return aServer.hasPendingConnections() || !Connected(); }, fListenTimeout))
        Abbruch(QStringLiteral("Zeitüberschreitung: Der FTP-Server hat die Datenverbindung nicht innerhalb von %1 ms aufgebaut.")
                    .arg(fListenTimeout));
    if (!aServer.hasPendingConnections())
        Abbruch(VerbindungGetrennt());
    std::unique_ptr<QTcpSocket> daten(aServer.nextPendingConnection());
    daten->setParent(nullptr);
    // Watched like a passive one, so that every wait on it wakes when it moves.
    Beobachte(daten.get());
    // Only the server we talk to may deliver or fetch our data.
    if (!daten->peerAddress().isEqual(fSteuer->peerAddress(), QHostAddress::TolerantConversion))
        Abbruch(QStringLiteral("Die Datenverbindung kommt nicht vom FTP-Server (%1).").arg(daten->peerAddress().toString()));
    return daten;
}

std::unique_ptr<QTcpSocket> TFtpClient::OeffneDaten(const QString &aBefehl, const QString &aArgument, bool a450Leer)
{
    const QString wofuer = aArgument.isEmpty() ? aBefehl : aBefehl + QLatin1Char(' ') + aArgument;
    PruefeArgument(aBefehl, aArgument); // before PASV or PORT: a refused name sends nothing
    std::unique_ptr<QTcpSocket> daten;
    std::unique_ptr<QTcpServer> server;
    if (fPassiv) {
        const TFtpAntwort a = Erwarte(QStringLiteral("PASV"), QString(), QStringLiteral("2"));
        const auto m = QRegularExpression(QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)")).match(a.Zeile());
        if (!m.hasMatch())
            Fehler(QStringLiteral("PASV"), a);
        const int port = m.captured(5).toInt() * 256 + m.captured(6).toInt();
        // The address of the reply is not used: a server behind NAT names one that
        // can't be reached, and a hostile one could aim us at another machine.
        daten = std::make_unique<QTcpSocket>();
        daten->setProxy(QNetworkProxy::NoProxy);
        Beobachte(daten.get());
        daten->connectToHost(fSteuer->peerAddress(), quint16(port));
        const QTcpSocket *d = daten.get();
        Warte([d] { return d->state() == QAbstractSocket::ConnectedState || d->state() == QAbstractSocket::UnconnectedState; },
              fConnectTimeout);
        if (!Verbunden(daten.get()))
            Abbruch(QStringLiteral("Die Datenverbindung zum FTP-Server kann nicht aufgebaut werden: %1")
                        .arg(daten->state() == QAbstractSocket::UnconnectedState ? daten->errorString()
                                                                                 : QStringLiteral("Zeitüberschreitung")));
    } else {
        server = std::make_unique<QTcpServer>();
        server->setProxy(QNetworkProxy::NoProxy);
        Beobachte(server.get());
        const QHostAddress hier = fSteuer->localAddress();
        if (!server->listen(hier, 0))
            throw TFtpFehler(QStringLiteral("Für die Datenverbindung kann kein Anschluss geöffnet werden: %1").arg(server->errorString()));
        const quint32 ip = hier.toIPv4Address();
        const quint16 port = server->serverPort();
        Erwarte(QStringLiteral("PORT"),
                QStringLiteral("%1,%2,%3,%4,%5,%6")
                    .arg(ip >> 24).arg((ip >> 16) & 0xFF).arg((ip >> 8) & 0xFF).arg(ip & 0xFF)
                    .arg(port >> 8).arg(port & 0xFF),
                QStringLiteral("2"));
    }

    const TFtpAntwort a = Befehl(aBefehl, aArgument);
    if (a450Leer && a.Code == 450)
        return nullptr;
    if (a.Code / 100 != 1)
        Fehler(wofuer, a);
    if (server)
        daten = NimmDatenverbindung(*server);
    daten->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return daten;
}

// The server's reply after the data connection has ended.
void TFtpClient::BeendeDaten(const QString &aWofuer)
{
    const TFtpAntwort a = LeseAntwort(aWofuer, fReadTimeout + fTransferTimeout);
    if (a.Code / 100 != 2)
        Fehler(aWofuer, a);
}

void TFtpClient::Put(const QString &aQuelle, const QString &aZielname, TFtpTransferTyp aTyp)
{
    const QString name = aZielname.isEmpty() ? QFileInfo(aQuelle).fileName() : aZielname;
    const QString wofuer = QStringLiteral("STOR ") + name;
    // The local file is opened first, so that a missing file leaves nothing on the server.
    QFile datei(aQuelle);
    if (!datei.open(QIODevice::ReadOnly))
        throw TFtpFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(aQuelle, datei.errorString()));
    PruefeArgument(QStringLiteral("STOR"), name);
    setTransferType(aTyp);

    std::unique_ptr<QTcpSocket> daten = OeffneDaten(QStringLiteral("STOR"), name, false);
    QTcpSocket *d = daten.get();
    const QString zeitUeberschritten = QStringLiteral("Zeitüberschreitung bei der Übertragung von \"%1\".").arg(name);
    const auto abgerissen = [&] {
        // The server may already have said why (disk full, no permission).
        if (AntwortDa()) {
            const TFtpAntwort a = LeseAntwort(wofuer, fReadTimeout);
            if (a.Code / 100 != 2)
                Fehler(wofuer, a);
        }
        throw TFtpFehler(QStringLiteral("Die Übertragung von \"%1\" wurde abgebrochen: Die Datenverbindung wurde getrennt.").arg(name));
    };

    // A server that takes a byte now and then must not hold the caller without end.
    const QDeadlineTimer frist(fFrist);
    while (!datei.atEnd()) {
        if (frist.hasExpired()
            || !Warte([&] { return d->bytesToWrite() < kPuffer || !Verbunden(d); }, fTransferTimeout))
            Abbruch(zeitUeberschritten);
        if (!Verbunden(d))
            abgerissen();
        const QByteArray block = datei.read(kBlock);
        if (block.isEmpty() && datei.error() != QFileDevice::NoError)
            throw TFtpFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(aQuelle, datei.errorString()));
        d->write(block);
    }
    if (!Warte([&] { return d->bytesToWrite() == 0 || !Verbunden(d); }, fTransferTimeout))
        Abbruch(zeitUeberschritten);
    if (!Verbunden(d))
        abgerissen();
    d->disconnectFromHost();
    if (!Warte([&] { return d->state() == QAbstractSocket::UnconnectedState; }, fTransferTimeout))
        Abbruch(zeitUeberschritten);
    BeendeDaten(wofuer);
}

std::vector<TFtpEintrag> TFtpClient::List(const QString &aSpezifikation)
{
    const bool mlsd = MlstAngeboten();
    const QString befehl = mlsd ? QStringLiteral("MLSD") : QStringLiteral("LIST");
    const QString wofuer = aSpezifikation.isEmpty() ? befehl : befehl + QLatin1Char(' ') + aSpezifikation;
    std::unique_ptr<QTcpSocket> daten = OeffneDaten(befehl, aSpezifikation, true);
    if (!daten)
        return {};
    QByteArray inhalt;
    QTcpSocket *d = daten.get();
    const QDeadlineTimer frist(fFrist);
    const auto lies = [&] {
        inhalt += d->read(MaxListing + 1 - inhalt.size());
        if (inhalt.size() > MaxListing)
            Abbruch(QStringLiteral("Das Verzeichnis auf dem FTP-Server ist zu groß (mehr als %1 MB).").arg(MaxListing / (1024 * 1024)));
    };
    while (true) {
        lies();
        if (d->state() == QAbstractSocket::UnconnectedState && d->bytesAvailable() == 0)
            break;
        // A byte now and then must not hold the caller without end.
        if (frist.hasExpired())
            Abbruch(QStringLiteral("Zeitüberschreitung beim Lesen des Verzeichnisses: nicht innerhalb von %1 ms vollständig.").arg(fFrist));
        const QDeadlineTimer warten(std::min<qint64>(fTransferTimeout, std::max<qint64>(1, frist.remainingTime())));
        if (!Warte([d] { return d->bytesAvailable() > 0 || d->state() == QAbstractSocket::UnconnectedState; }, warten)
            && !frist.hasExpired())
            Abbruch(QStringLiteral("Zeitüberschreitung beim Lesen des Verzeichnisses."));
    }
    BeendeDaten(wofuer);
    return ParseListing(inhalt, mlsd);
}

qint64 TFtpClient::Size(const QString &aDatei)
{
    setTransferType(ftBinary); // in text type the size would count converted line ends
    const TFtpAntwort a = Befehl(QStringLiteral("SIZE"), aDatei);
    if (a.Code != 213)
        return -1;
    bool ok = false;
    const qint64 g = a.Zeile().mid(4).trimmed().toLongLong(&ok);
    return ok && g >= 0 ? g : -1;
}

std::vector<TFtpEintrag> TFtpClient::ParseListing(const QByteArray &aDaten, bool aMlsd)
{
    std::vector<TFtpEintrag> r;
    for (const QByteArray &roh : aDaten.split('\n')) {
        QByteArray z = roh;
        if (z.endsWith('\r'))
            z.chop(1);
        if (z.trimmed().isEmpty())
            continue;
        TFtpEintrag e;
        const QString zeile = QString::fromUtf8(z);
        if (aMlsd ? ParseMlsdZeile(zeile, e) : ParseListZeile(zeile, e))
            r.push_back(e);
    }
    return r;
}

// A size field of a listing; -1 (unknown) for a negative or unreadable one, so that
// the check after sending counts such a file by name instead of calling it short.
namespace {
qint64 Groesse(QStringView aFeld)
{
    bool ok = false;
    const qint64 g = aFeld.toLongLong(&ok);
    return ok && g >= 0 ? g : -1;
}
} // namespace

// "type=file;size=12;modify=20260105101500; Slide1.jpg"
bool TFtpClient::ParseMlsdZeile(const QString &aZeile, TFtpEintrag &aEintrag)
{
    const qsizetype trenner = aZeile.indexOf(QLatin1Char(' '));
    if (trenner < 0)
        return false;
    aEintrag = TFtpEintrag();
    aEintrag.Name = aZeile.mid(trenner + 1);
    if (aEintrag.Name.isEmpty())
        return false;
    for (const QString &fakt : aZeile.left(trenner).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString schluessel = fakt.section(QLatin1Char('='), 0, 0).toLower();
        const QString wert = fakt.section(QLatin1Char('='), 1);
        if (schluessel == QLatin1String("type")) {
            const QString typ = wert.toLower();
            if (typ == QLatin1String("cdir") || typ == QLatin1String("pdir"))
                return false;
            aEintrag.Art = typ == QLatin1String("file") ? TFtpEintragArt::Datei
                         : typ == QLatin1String("dir")  ? TFtpEintragArt::Ordner
                                                        : TFtpEintragArt::Anderes;
        } else if (schluessel == QLatin1String("size")) {
            aEintrag.Groesse = Groesse(wert);
        }
    }
    return true;
}

// Unix: "-rw-r--r--   1 owner group    1234 Jan  5 10:15 Slide1.jpg" (group optional)
// DOS:  "01-05-26  10:15AM       <DIR>          Brennwick"
bool TFtpClient::ParseListZeile(const QString &aZeile, TFtpEintrag &aEintrag)
{
    static const QRegularExpression unixZeile(QStringLiteral(
        "^([-dlbcps])\\S{9,10}\\s+\\d+\\s+(?:\\S+\\s+){1,2}?(\\d+)\\s+"
        "[A-Za-z]{3}\\s+\\d{1,2}\\s+(?:\\d{1,2}:\\d{2}|\\d{4})\\s(.+)$"));
    static const QRegularExpression dos(QStringLiteral(
        "^\\d{1,2}-\\d{1,2}-\\d{2,4}\\s+\\d{1,2}:\\d{2}(?:\\s?[AaPp][Mm])?\\s+(<DIR>|\\d+)\\s+(.+)$"));
    aEintrag = TFtpEintrag();
    auto m = unixZeile.match(aZeile);
    if (m.hasMatch()) {
        const QChar art = m.captured(1).at(0);
        aEintrag.Art = art == QLatin1Char('-') ? TFtpEintragArt::Datei
                     : art == QLatin1Char('d') ? TFtpEintragArt::Ordner
                                               : TFtpEintragArt::Anderes;
        aEintrag.Groesse = Groesse(m.captured(2));
        aEintrag.Name = m.captured(3).trimmed();
        if (art == QLatin1Char('l')) {
            const qsizetype pfeil = aEintrag.Name.indexOf(QLatin1String(" -> "));
            if (pfeil >= 0)
                aEintrag.Name.truncate(pfeil);
        }
    } else if ((m = dos.match(aZeile)).hasMatch()) {
        if (m.captured(1) == QLatin1String("<DIR>")) {
            aEintrag.Art = TFtpEintragArt::Ordner;
        } else {
            aEintrag.Art = TFtpEintragArt::Datei;
            aEintrag.Groesse = Groesse(m.captured(1));
        }
        aEintrag.Name = m.captured(2).trimmed();
    } else {
        return false;
    }
    return !aEintrag.Name.isEmpty() && aEintrag.Name != QLatin1String(".") && aEintrag.Name != QLatin1String("..");
}
