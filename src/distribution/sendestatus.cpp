/*
 * Keeps the last send result of targets in a map and carries it to and from a JSON file. The key
 * is branch name, target number and target name, so a renamed or renumbered target has no status
 * until it is set again. Lies replaces the map with the file's content and Speichere writes the
 * whole map back, so a caller that wants to keep older entries must read before it sets and saves.
 * Quellen and Kennung turn an image list into text entries and a hash to compare with a stored
 * one.
 */
#include "sendestatus.h"

#include "einstell.h"
#include "filialen.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {
const QString kDatei = QStringLiteral("Sendestatus.json");
// A status file is a few hundred KB even for a large chain; a bigger one is not ours.
constexpr qint64 kMaxGroesse = 64 * 1024 * 1024;
} // namespace

QString TZielStatus::Anzeige() const
{
    const QString zeit = Zeit.toString(QStringLiteral("dd.MM. HH:mm"));
    // Time and reason go in with one arg call, so a "%1" inside the reason is not taken for a
    // place marker.
    if (!Erfolg)
        return QStringLiteral("%1 — %2").arg(zeit, Grund);
    if (Geprueft >= 0)
        return QStringLiteral("%1 — %2 von %3 geprüft").arg(zeit).arg(Geprueft).arg(Bilder);
    return QStringLiteral("%1 — %2 gesendet").arg(zeit).arg(Bilder);
}

TSendeStatus::TSendeStatus(const QString &aDatei) : fDatei(aDatei.isEmpty() ? Standarddatei() : aDatei) {}

// Without Einstell the path is empty, and Lies then finds no file and reports no status.
// DatenPfad() must end with a separator, since none is added here.
QString TSendeStatus::Standarddatei() { return Einstell ? Einstell->DatenPfad() + kDatei : QString(); }

bool TSendeStatus::Lies(QString *aFehler)
{
    // Cleared before anything can fail, so after a false return the map is empty and holds nothing
    // from an earlier read.
    fStatus.clear();
    QFile f(fDatei);
    if (!f.exists())
        return true;
    const auto fehler = [&](const QString &aGrund) {
        if (aFehler)
            *aFehler = QStringLiteral("Der Sendestatus \"%1\" kann nicht gelesen werden: %2").arg(fDatei, aGrund);
        return false;
    };
    if (f.size() > kMaxGroesse)
        return fehler(QStringLiteral("Die Datei ist zu groß."));
    if (!f.open(QIODevice::ReadOnly))
        return fehler(f.errorString());
    QJsonParseError p;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &p);
    if (p.error != QJsonParseError::NoError)
        return fehler(p.errorString());
    for (const QJsonValue &v : doc.object().value(QStringLiteral("Ziele")).toArray()) {
        const QJsonObject o = v.toObject();
        TZielStatus s;
        s.Zeit = QDateTime::fromString(o.value(QStringLiteral("Zeit")).toString(), Qt::ISODate);
        s.Erfolg = o.value(QStringLiteral("Erfolg")).toBool();
        s.Bilder = o.value(QStringLiteral("Bilder")).toInt();
        // An entry without this field reads as "not checked"; a default of 0 would show as "0 von
        // 30 geprüft".
        s.Geprueft = o.value(QStringLiteral("Geprueft")).toInt(-1);
        s.Grund = o.value(QStringLiteral("Grund")).toString();
        for (const QJsonValue &q : o.value(QStringLiteral("Quellen")).toArray())
            s.Quellen << q.toString();
        s.Kennung = o.value(QStringLiteral("Kennung")).toString();
        // Should two entries share a key, the later one wins.
        fStatus[{o.value(QStringLiteral("Filiale")).toString(), o.value(QStringLiteral("ZielNr")).toInt(),
                 o.value(QStringLiteral("Ziel")).toString()}] = s;
    }
    return true;
}

bool TSendeStatus::Speichere(QString *aFehler) const
{
    QJsonArray ziele;
    for (const auto &[schluessel, s] : fStatus) {
        QJsonObject o;
        o.insert(QStringLiteral("Filiale"), std::get<0>(schluessel));
        o.insert(QStringLiteral("ZielNr"), std::get<1>(schluessel));
        o.insert(QStringLiteral("Ziel"), std::get<2>(schluessel));
        o.insert(QStringLiteral("Zeit"), s.Zeit.toString(Qt::ISODate));
        o.insert(QStringLiteral("Erfolg"), s.Erfolg);
        o.insert(QStringLiteral("Bilder"), s.Bilder);
        o.insert(QStringLiteral("Geprueft"), s.Geprueft);
        o.insert(QStringLiteral("Grund"), s.Grund);
        o.insert(QStringLiteral("Quellen"), QJsonArray::fromStringList(s.Quellen));
        o.insert(QStringLiteral("Kennung"), s.Kennung);
        ziele.append(o);
    }
    QJsonObject wurzel;
    wurzel.insert(QStringLiteral("Ziele"), ziele);
    QSaveFile f(fDatei);
    const QByteArray bytes = QJsonDocument(wurzel).toJson(QJsonDocument::Indented);
    // commit runs only when all bytes were written. Otherwise the QSaveFile drops its temporary
    // file and the old status stays.
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (aFehler)
        *aFehler = QStringLiteral("Der Sendestatus \"%1\" kann nicht gespeichert werden: %2").arg(fDatei, f.errorString());
    return false;
}

const TZielStatus *TSendeStatus::Status(const QString &aFiliale, int aZielNr, const QString &aZiel) const
{
    // The pointer leads into the map: Setze for the same target changes what it shows, and Lies
    // makes it invalid.
    const auto it = fStatus.find({aFiliale, aZielNr, aZiel});
    return it == fStatus.end() ? nullptr : &it->second;
}

namespace {
QString FilialName(const TFilialZiel &aZiel) { return aZiel.Filiale() ? aZiel.Filiale()->Bezeichnung() : QString(); }
} // namespace

const TZielStatus *TSendeStatus::Status(const TFilialZiel &aZiel) const
{
    return Status(FilialName(aZiel), aZiel.Nr(), aZiel.Bezeichnung());
}

void TSendeStatus::Setze(const TFilialZiel &aZiel, const TZielStatus &aStatus)
{
    Setze(FilialName(aZiel), aZiel.Nr(), aZiel.Bezeichnung(), aStatus);
}

void TSendeStatus::Setze(const QString &aFiliale, int aZielNr, const QString &aZiel, const TZielStatus &aStatus)
{
    fStatus[{aFiliale, aZielNr, aZiel}] = aStatus;
}

QStringList TSendeStatus::Quellen(const QStringList &aBilder)
{
    QStringList r;
    r.reserve(aBilder.size());
    for (const QString &b : aBilder) {
        const QFileInfo fi(b);
        // The folder is left out and the time is in UTC, so neither a move that keeps the file
        // time nor a new time zone changes the entry. Any change to this format changes every
        // Kennung compared with stored ones.
        r << QStringLiteral("%1|%2|%3").arg(fi.size()).arg(fi.lastModified().toUTC().toString(Qt::ISODateWithMs), fi.fileName());
    }
    return r;
}

QString TSendeStatus::Kennung(const QStringList &aQuellen, const QByteArray &aZeitplan)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(aQuellen.join(QLatin1Char('\n')).toUtf8());
    // Without ranges the Kennung stays what it was before ranges were sent.
    if (!aZeitplan.isEmpty()) {
        // The length is given because the text holds a NUL, at which a C string would end: 1 + 1 +
        // 12 + 1 = 15 bytes. File names can't contain a NUL, so no image list can look like a list
        // with ranges.
        hash.addData(QByteArrayView("\n\0Zeitplan.txt\n", 15));
        hash.addData(aZeitplan);
    }
    return QString::fromLatin1(hash.result().toHex());
}
