#pragma once
// FTP client on QtNetwork with the operations the sender and the FTP browser need.
// Every call blocks its caller but waits in a local event loop, so windows keep
// painting; nothing spins while it waits. Errors raise TFtpFehler with a German
// text; the password never goes into a text of this class, nor does the server's
// answer to it (which may quote it).
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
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

// One reply of the server: its code and its lines (without line ends).
struct TFtpAntwort {
    int Code = 0;
    QString Text; // all lines of the reply, joined by line breaks
    // The last line, trimmed: the one that says how the command ended.
    QString Zeile() const;
};

// What the start of the received bytes holds.
enum class TFtpAntwortStand { Unvollstaendig, Vollstaendig, Ungueltig };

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
    // The longest one upload or listing may take as a whole, however it trickles.
    int Frist() const { return fFrist; }
    void setFrist(int a) { fFrist = a; }
    // Takes the time-outs of aVorlage.
    void UebernimmZeiten(const TFtpClient &aVorlage);
    // Takes the account (host, port, login, passive mode) and the time-outs of
    // aVorlage: a second connection to the same server.
    void UebernimmKonto(const TFtpClient &aVorlage);

    // Connects (IPv4), logs in, asks FEAT and sets the image type: every session
    // starts in image type, whatever an earlier one was left in. Raises when the
    // server can't be reached, doesn't answer, doesn't speak FTP or refuses the login.
    void Connect();
    bool Connected() const;
    // Sends QUIT and closes without waiting for the reply; never raises.
    void Disconnect();

    QString Pwd();
    void ChangeDir(const QString &aOrdner);
    void ChangeDirUp();
    void MakeDir(const QString &aOrdner);
    void Delete(const QString &aDatei);
    // Stores the local file aQuelle under aZielname (empty: the local file's name) in
    // transfer type aTyp, which is stated on this connection before the upload when
    // the server has not confirmed it there yet.
    void Put(const QString &aQuelle, const QString &aZielname = QString(), TFtpTransferTyp aTyp = ftBinary);
    // MLSD when the server announced MLST, else LIST. A 450 reply is an empty listing.
    // A listing larger than MaxListing bytes, or one that takes longer than the
    // transfer deadline as a whole, raises.
    std::vector<TFtpEintrag> List(const QString &aSpezifikation = QString());
    // SIZE of a file in image type; -1 when the server does not tell it.
    qint64 Size(const QString &aDatei);

    // Far more than a folder of a scale or stick lists (10 000 entries take about
    // 700 KB); a server that sends more is not listing a folder.
    static constexpr qint64 MaxListing = 16 * 1024 * 1024;
    // The feature lines of FEAT (without the first and the last line of the reply).
    QStringList Feat();
    QStringList Features() const { return fFeatures; }
    bool MlstAngeboten() const;

    TFtpTransferTyp TransferType() const { return fTransferTyp; }
    // Sends TYPE A or TYPE I when connected and the connection is not in that type yet.
    void setTransferType(TFtpTransferTyp aTyp);

    // Finds the first complete reply in aEingang: a line "ddd text", or a line
    // "ddd-text" up to the line that starts with the same code and a blank. aLaenge
    // is the number of bytes the reply takes. Ungueltig when the bytes don't follow
    // the protocol, or the reply or all bytes waiting grow beyond any sane size.
    static TFtpAntwortStand ParseAntwort(const QByteArray &aEingang, TFtpAntwort &aAntwort, qsizetype &aLaenge);

    // Listing parsers; lines they don't understand are left out.
    static std::vector<TFtpEintrag> ParseListing(const QByteArray &aDaten, bool aMlsd);
    static bool ParseListZeile(const QString &aZeile, TFtpEintrag &aEintrag);
    static bool ParseMlsdZeile(const QString &aZeile, TFtpEintrag &aEintrag);

private slots:
    void Wecke();

private:
    bool Warte(const std::function<bool()> &aFertig, int aMs);
    bool Warte(const std::function<bool()> &aFertig, const QDeadlineTimer &aFrist);
    void Beobachte(QObject *aQuelle);
    static void PruefeArgument(const QString &aBefehl, const QString &aArgument);
    void SendeBefehl(const QString &aBefehl, const QString &aArgument);
    // True when the buffer holds a complete reply or bytes that can't become one.
    bool AntwortDa();
    TFtpAntwort LeseAntwort(const QString &aWofuer, int aMs);
    // As above, with a deadline shared by several replies; aMs is its length for the message.
    TFtpAntwort LeseAntwort(const QString &aWofuer, const QDeadlineTimer &aFrist, int aMs);
    TFtpAntwort Befehl(const QString &aBefehl, const QString &aArgument = QString());
    // Raises unless the reply's code starts with one of aErlaubt's digits.
    TFtpAntwort Erwarte(const QString &aBefehl, const QString &aArgument, const QString &aErlaubt);
    [[noreturn]] void Fehler(const QString &aWofuer, const TFtpAntwort &aAntwort);
    [[noreturn]] void Abbruch(const QString &aText);
    [[noreturn]] void Zeitueberschreitung(const QString &aWofuer, int aMs);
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
    int fFrist = 300000;

    std::unique_ptr<QTcpSocket> fSteuer;
    QByteArray fEingang;
    qsizetype fGeprueft = 0; // bytes of fEingang known to hold no end of the reply
    QStringList fFeatures;
    TFtpTransferTyp fTransferTyp = ftBinary;
    // The type the server has confirmed on the current connection; none before the
    // first TYPE and after a TYPE that failed.
    std::optional<TFtpTransferTyp> fTypDerVerbindung;
    QEventLoop *fSchleife = nullptr;
};
