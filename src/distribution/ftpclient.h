#pragma once
// FTP client on QtNetwork with the operations the sender and the FTP browser need.
// Every call blocks its caller but waits in a local event loop, so windows keep
// painting; nothing spins while it waits. Errors raise TFtpFehler with a German
// text; the password never appears in a text of this class.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QEventLoop;
class QTcpServer;
class QTcpSocket;

class TFtpFehler : public std::runtime_error {
public:
    explicit TFtpFehler(const QString &aText, int aCode = 0)
        : std::runtime_error(aText.toStdString()), fCode(aCode) {}
    // The server's reply code, 0 when the error is not a reply.
    int Code() const { return fCode; }
    QString Text() const { return QString::fromStdString(what()); }

private:
    int fCode;
};

enum class TFtpEintragArt { Datei, Ordner, Anderes };

struct TFtpEintrag {
    QString Name;
    TFtpEintragArt Art = TFtpEintragArt::Anderes;
    qint64 Groesse = -1; // -1 when the listing gives none
};

enum TFtpTransferTyp { ftASCII, ftBinary };

class TFtpClient : public QObject {
    Q_OBJECT
public:
    explicit TFtpClient(QObject *aParent = nullptr);
    ~TFtpClient() override;

    QString Host() const { return fHost; }
    void setHost(const QString &a) { fHost = a; }
    int Port() const { return fPort; }
    void setPort(int a) { fPort = a; }
    QString Benutzer() const { return fBenutzer; }
    void setBenutzer(const QString &a) { fBenutzer = a; }
    // There is deliberately no getter: the password only goes to the server.
    void setPasswort(const QString &a) { fPasswort = a; }
    bool Passiv() const { return fPassiv; }
    void setPassiv(bool a) { fPassiv = a; }

    // Time-outs in milliseconds: establishing a connection, waiting for a reply,
    // a data transfer without progress, and waiting for the server's data
    // connection in active mode.
    int ConnectTimeout() const { return fConnectTimeout; }
    void setConnectTimeout(int a) { fConnectTimeout = a; }
    int ReadTimeout() const { return fReadTimeout; }
    void setReadTimeout(int a) { fReadTimeout = a; }
    int TransferTimeout() const { return fTransferTimeout; }
    void setTransferTimeout(int a) { fTransferTimeout = a; }
    int ListenTimeout() const { return fListenTimeout; }
    void setListenTimeout(int a) { fListenTimeout = a; }

    // Connects (IPv4), logs in, asks FEAT and sets the image type. Raises when the
    // server can't be reached, doesn't answer or refuses the login.
    void Connect();
    bool Connected() const;
    // QUIT and close; never raises. Waits at most the read time-out for the reply.
    void Disconnect();

    QString Pwd();
    void ChangeDir(const QString &aOrdner);
    void ChangeDirUp();
    void MakeDir(const QString &aOrdner);
    void Delete(const QString &aDatei);
    // Stores the local file aQuelle under aZielname (empty: the local file's name).
    void Put(const QString &aQuelle, const QString &aZielname = QString());
    // MLSD when the server announced MLST, else LIST. A 450 reply is an empty listing.
    std::vector<TFtpEintrag> List(const QString &aSpezifikation = QString());
    // The feature lines of FEAT (without the first and the last line of the reply).
    QStringList Feat();
    QStringList Features() const { return fFeatures; }
    bool MlstAngeboten() const;

    TFtpTransferTyp TransferType() const { return fTransferTyp; }
    // Sends TYPE A or TYPE I when connected; remembered for the next login otherwise.
    void setTransferType(TFtpTransferTyp aTyp);

    // Listing parsers; lines they don't understand are left out.
    static std::vector<TFtpEintrag> ParseListing(const QByteArray &aDaten, bool aMlsd);
    static bool ParseListZeile(const QString &aZeile, TFtpEintrag &aEintrag);
    static bool ParseMlsdZeile(const QString &aZeile, TFtpEintrag &aEintrag);

private slots:
    void Wecke();

private:
    struct TAntwort {
        int Code = 0;
        QString Text; // all lines of the reply, joined by line breaks
        QString Zeile() const;
    };

    bool Warte(const std::function<bool()> &aFertig, int aMs);
    void Beobachte(QObject *aQuelle);
    void SendeBefehl(const QString &aBefehl, const QString &aArgument);
    bool AntwortDa();
    TAntwort LeseAntwort(const QString &aWofuer, int aMs);
    TAntwort Befehl(const QString &aBefehl, const QString &aArgument = QString());
    // Raises unless the reply's code starts with one of aErlaubt's digits.
    TAntwort Erwarte(const QString &aBefehl, const QString &aArgument, const QString &aErlaubt);
    [[noreturn]] void Fehler(const QString &aWofuer, const TAntwort &aAntwort);
    [[noreturn]] void Abbruch(const QString &aText);
    QString Sauber(QString aText) const;
    void Schliesse();

    // Opens the data connection for aBefehl; null when the server answered 450
    // and a450Leer is set.
    std::unique_ptr<QTcpSocket> OeffneDaten(const QString &aBefehl, const QString &aArgument, bool a450Leer);
    std::unique_ptr<QTcpSocket> NimmDatenverbindung(QTcpServer &aServer);
    void BeendeDaten(const QString &aWofuer);

    QString fHost;
    int fPort = 21;
    QString fBenutzer;
    QString fPasswort;
    bool fPassiv = true;
    int fConnectTimeout = 5000;
    int fReadTimeout = 10000;
    int fTransferTimeout = 10000;
    int fListenTimeout = 60000;

    std::unique_ptr<QTcpSocket> fSteuer;
    QByteArray fEingang;
    QStringList fFeatures;
    TFtpTransferTyp fTransferTyp = ftBinary;
    QEventLoop *fSchleife = nullptr;
};
