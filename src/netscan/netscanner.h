#pragma once
// The scanner that answers the scale-network scan on Linux: it takes UCTrans's
// command line, reads the address from the INI file it is given, looks for devices
// that greet like an FTP server ("220") and writes the answer and status files
// that UCTrans would write.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

struct TNetScanAuftrag {
    QString Anfrage; // -i: the request file
    QString Antwort; // -o: the answer file; the status file lies beside it
    QString Ini;     // -n: UCTrans.ini with the address
    // "antwort_networkmap.xml" -> "antwort_networkmap_Status.xml"
    QString StatusDatei() const;
};

struct TNetScanEinstellung {
    QString Adresse;       // as written into the INI file
    quint16 Port = 21;     // [Netscan] Port: only tests set it
    QString StoreNr;       // [Netscan] StoreNr: written as store_no of every device
    int TimeoutMs = 1000;  // [Netscan] TimeoutMs: connect plus greeting per address
};

class TNetScanner {
public:
    TNetScanner() = delete;

    // "-i<file>" or "-i <file>", likewise -o and -n; all three are required.
    static std::optional<TNetScanAuftrag> LeseKommandozeile(const QStringList &aArgumente, QString &aFehler);
    // The address of [Host] sNetmapHostAddress, else [Devices] IP Address00, and
    // the keys of [Netscan].
    static std::optional<TNetScanEinstellung> LeseIni(const QString &aIni, QString &aFehler);
    // One IPv4 address; "a.b.c.0" or "a.b.c.d/24" stand for a.b.c.1 to a.b.c.254.
    // Nothing wider is accepted.
    static std::optional<QList<QHostAddress>> Adressen(const QString &aText, QString &aFehler);
    // The addresses, in the given order, that accept a connection on aPort and
    // greet with "220" within aTimeoutMs; all are probed at once.
    static QList<QHostAddress> Pruefe(const QList<QHostAddress> &aAdressen, quint16 aPort, int aTimeoutMs);

    // The answer file (device_no counted from 1) and then, last, the status file;
    // both replaced atomically.
    static bool SchreibeAntwort(const TNetScanAuftrag &aAuftrag, const QList<QHostAddress> &aGefunden,
                                const QString &aStoreNr, QString &aFehler);
    static bool SchreibeFehler(const TNetScanAuftrag &aAuftrag, const QString &aText);

    // The whole run; the process's exit code (0 success, 1 failure with an error
    // status, 2 a command line without an answer file).
    static int Ausfuehren(const QStringList &aArgumente);
};
