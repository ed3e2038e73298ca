/*
 * Keeps the validity ranges of one folder's image sets in a map, loaded from the folder's ini file
 * by the constructor and written back by Speichere. The static methods each load the plans they
 * need, change them in memory and save through SpeichereGemeldet, skipping the write when nothing
 * changes. The map holds only ranges with at least one end and with the end not before the start;
 * a set without an entry is valid "immer". Speichere relies on this when it takes an empty map to
 * mean that no file is needed.
 */
#include "zeitplan.h"

#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "tools.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
const QString kSektion = QStringLiteral("Zeitplan");
const QString kAnzahl = QStringLiteral("Anzahl");

// Builds the numbered keys of one entry: "Name1", "Ab1" and "Bis1" belong together, and the
// numbers run from 1 to the stored count.
QString Schluessel(const char *aName, int aNr) { return QString::fromLatin1(aName) + QString::number(aNr); }
} // namespace

TZeitplan::TZeitplan(const QString &aOrdner)
    : fOrdner(MitTrenner(aOrdner))
{
    // No folder is no plan, not the working folder's.
    if (fOrdner.isEmpty() || !QFileInfo::exists(Datei()))
        return;
    const TIniFile ini(Datei());
    const int anzahl = ini.ReadCount(kSektion, kAnzahl, 0);
    for (int i = 1; i <= anzahl; ++i) {
        const QString satz = ini.ReadString(kSektion, Schluessel("Name", i), QString());
        // The first readable range stored for a name wins; later ones with the same name are
        // ignored, as is an entry without a name.
        if (satz.isEmpty() || fEintraege.count(satz))
            continue;
        const TZeitraum z = TZeitraum::Lies(ini.ReadString(kSektion, Schluessel("Ab", i), QString()),
                                            ini.ReadString(kSektion, Schluessel("Bis", i), QString()));
        if (!z.Immer())
            fEintraege.emplace(satz, z);
    }
}

TZeitraum TZeitplan::Zeitraum(const QString &aSatz) const
{
    const auto it = fEintraege.find(aSatz);
    return it == fEintraege.end() ? TZeitraum() : it->second;
}

void TZeitplan::Setze(const QString &aSatz, const TZeitraum &aZeitraum)
{
    // A range whose end lies before its start is treated like "immer" and also removes an existing
    // entry, so the map never holds a range that no day could meet.
    if (aZeitraum.Immer() || !aZeitraum.Stimmig())
        fEintraege.erase(aSatz);
    else
        fEintraege[aSatz] = aZeitraum;
}

void TZeitplan::Speichere() const
{
    if (fOrdner.isEmpty())
        throw TDateiFehler("Der Zeitraum kann nicht gespeichert werden: kein Bilderordner.");
    // A missing file already means that everything is "immer", so an empty plan deletes the file.
    // If there is none, that is no error.
    if (fEintraege.empty()) {
        QFile datei(Datei());
        if (datei.exists() && !datei.remove())
            throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2")
                                   .arg(Datei(), datei.errorString()).toStdString());
        return;
    }
    TIniFile ini(Datei());
    // Without this the keys of a longer earlier plan would stay behind: after shrinking from three
    // entries to one, "Name2" and "Name3" would still be in the file.
    ini.EraseSection(kSektion);
    ini.WriteInteger(kSektion, kAnzahl, int(fEintraege.size()));
    int i = 0;
    for (const auto &[satz, zeitraum] : fEintraege) {
        ++i;
        ini.WriteString(kSektion, Schluessel("Name", i), satz);
        ini.WriteString(kSektion, Schluessel("Ab", i), TZeitraum::DatumText(zeitraum.Ab));
        ini.WriteString(kSektion, Schluessel("Bis", i), TZeitraum::DatumText(zeitraum.Bis));
    }
    if (!ini.UpdateFile())
        throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                               .arg(Datei(), ini.ErrorString()).toStdString());
}

void TZeitplan::SchreibeText(const QString &aDatei) const
{
    std::vector<std::pair<QString, TZeitraum>> bilder;
    // The ".ftv" is added first because Bildernamen cuts at the last dot. The set "Aktion 2.5"
    // thus gives "Aktion 2.5.jpg"; without it the name would shrink to "Aktion 2.jpg".
    for (const auto &[satz, zeitraum] : fEintraege)
        bilder.emplace_back(TTools::Bildernamen(satz + QStringLiteral(".ftv")).Bild, zeitraum);
    TTools::SchreibeDatei(aDatei, TZeitplanText::Schreibe(bilder));
}

// Only TDateiFehler becomes a message and false; other exceptions pass through to the caller.
bool TZeitplan::SpeichereGemeldet(const QString &aSatz) const
{
    try {
        Speichere();
        return true;
    } catch (const TDateiFehler &e) {
        MeldeFehler(QStringLiteral("Der Zeitraum des Bildes \"%1\" kann nicht gespeichert werden.\n%2")
                        .arg(aSatz, QString::fromUtf8(e.what())));
        return false;
    }
}

// Cuts at the last dot only, as MitEndung does, so dots inside a set's name survive and the key
// matches for all files of the set.
QString TZeitplan::Satzname(const QString &aDatei) { return QFileInfo(aDatei).completeBaseName(); }

bool TZeitplan::Kopiere(const QString &aQuelle, const QString &aZiel, const QString &aSatz, const QString &aNeuerSatz)
{
    // An empty aNeuerSatz means that the copy keeps its name.
    const QString neu = aNeuerSatz.isEmpty() ? aSatz : aNeuerSatz;
    const TZeitraum z = TZeitplan(aQuelle).Zeitraum(aSatz);
    TZeitplan ziel(aZiel);
    // A set that is valid "immer" may still meet a stale entry of the same name.
    if (ziel.Zeitraum(neu) == z)
        return true;
    ziel.Setze(neu, z);
    return ziel.SpeichereGemeldet(neu);
}

bool TZeitplan::Verschiebe(const QString &aQuelle, const QString &aZiel, const QString &aSatz)
{
    // In the same folder the copy would find the range already there and the removal would then
    // delete it, so the range would be lost.
    if (MitTrenner(aQuelle) == MitTrenner(aZiel))
        return true;
    // The copy first: a failure leaves the range where it was.
    return Kopiere(aQuelle, aZiel, aSatz) && Entferne(aQuelle, aSatz);
}

bool TZeitplan::Umbenenne(const QString &aOrdner, const QString &aAlt, const QString &aNeu)
{
    TZeitplan plan(aOrdner);
    const TZeitraum z = plan.Zeitraum(aAlt);
    // Nothing is written if neither name has a range. If only the new name has one, it is a
    // leftover, and Setze below drops it because z is "immer".
    if (aAlt == aNeu || (z.Immer() && plan.Zeitraum(aNeu).Immer()))
        return true;
    plan.Setze(aAlt, TZeitraum());
    plan.Setze(aNeu, z);
    return plan.SpeichereGemeldet(aNeu);
}

bool TZeitplan::Entferne(const QString &aOrdner, const QString &aSatz)
{
    return Entferne(aOrdner, QStringList{aSatz});
}

bool TZeitplan::Uebernimm(const QString &aQuelle, const QString &aZiel, const QStringList &aSaetze)
{
    const TZeitplan quelle(aQuelle);
    TZeitplan ziel(aZiel);
    // The first changed set serves two purposes: it tells that the target must be written, and it
    // names the set in the message if that fails.
    QString erster;
    for (const QString &satz : aSaetze) {
        const TZeitraum z = quelle.Zeitraum(satz);
        if (ziel.Zeitraum(satz) == z)
            continue;
        ziel.Setze(satz, z);
        if (erster.isEmpty())
            erster = satz;
    }
    return erster.isEmpty() || ziel.SpeichereGemeldet(erster);
}

bool TZeitplan::Entferne(const QString &aOrdner, const QStringList &aSaetze)
{
    TZeitplan plan(aOrdner);
    const QString erster = plan.Streiche(aSaetze);
    return erster.isEmpty() || plan.SpeichereGemeldet(erster);
}

QString TZeitplan::Streiche(const QStringList &aSaetze)
{
    QString erster;
    // Erasing a name without an entry does nothing, so unknown and repeated names in the list do
    // no harm.
    for (const QString &satz : aSaetze)
        if (fEintraege.erase(satz) && erster.isEmpty())
            erster = satz;
    return erster;
}

QStringList TZeitplan::Gueltige(const QStringList &aBilder, const QDate &aTag)
{
    // Each folder's plan is loaded once per call and then reused: three pictures from one folder
    // and one from another read two plans.
    QHash<QString, TZeitplan> plaene;
    QStringList r;
    for (const QString &bild : aBilder) {
        const QString ordner = MitTrenner(QFileInfo(bild).path());
        auto it = plaene.find(ordner);
        if (it == plaene.end())
            it = plaene.insert(ordner, TZeitplan(ordner));
        if (it->Zeitraum(Satzname(bild)).GiltAm(aTag))
            r << bild;
    }
    return r;
}
