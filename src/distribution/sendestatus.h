#pragma once
// Each target's last send: when, how many images, the result, and which images
// they were. Kept in a file of its own in the data folder ("Sendestatus.json"),
// written atomically after the targets of a run end, so a crash mid-run leaves the
// old file or the new one. The send window, the configuration tree and
// "lumadeck-cli status" show it; "send --nur-geaendert" compares Kennung with what
// it would send now and skips the targets whose last send succeeded with that.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <tuple>

class TFilialZiel;

struct TZielStatus {
    QDateTime Zeit;      // local time the target ended
    bool Erfolg = false; // sent (and checked, when the check is on)
    int Bilder = 0;      // files sent to the target
    int Geprueft = -1;   // files the check found whole; -1 when nothing was checked
    QString Grund;       // why it failed; empty after a success
    // The source images in send order, each "size|modified (ISO, UTC)|file name",
    // and a hash over them and the ranges sent with them: the same images with the
    // same ranges give the same Kennung.
    QStringList Quellen;
    QString Kennung;

    // "16.12. 18:03 — 30 von 30 geprüft", "16.12. 18:03 — 30 gesendet" or
    // "16.12. 18:03 — <reason>".
    QString Anzeige() const;
};

class TSendeStatus {
public:
    // aDatei empty: Standarddatei().
    explicit TSendeStatus(const QString &aDatei = QString());

    // The data folder's "Sendestatus.json".
    static QString Standarddatei();
    QString Datei() const { return fDatei; }

    // Reads the file; a missing or unreadable file is no status. False (with the
    // reason) when the file exists but can't be read.
    bool Lies(QString *aFehler = nullptr);
    // Writes every target's status atomically. False with the reason (a full disk,
    // no permission); the old file then stays as it was.
    bool Speichere(QString *aFehler = nullptr) const;

    // A target is known by its branch's name, its number and its name.
    const TZielStatus *Status(const QString &aFiliale, int aZielNr, const QString &aZiel) const;
    const TZielStatus *Status(const TFilialZiel &aZiel) const;
    void Setze(const TFilialZiel &aZiel, const TZielStatus &aStatus);
    void Setze(const QString &aFiliale, int aZielNr, const QString &aZiel, const TZielStatus &aStatus);
    int Anzahl() const { return int(fStatus.size()); }

    // The entries of Quellen for these image files (full paths), and the hash over
    // them and the "Zeitplan.txt" that went with them (a stick's; empty: none), so
    // that a range that changes what a device shows changes the Kennung too.
    static QStringList Quellen(const QStringList &aBilder);
    static QString Kennung(const QStringList &aQuellen, const QByteArray &aZeitplan = QByteArray());

private:
    using TSchluessel = std::tuple<QString, int, QString>;
    QString fDatei;
    std::map<TSchluessel, TZielStatus> fStatus;
};
