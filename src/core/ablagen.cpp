/*
 * Keeps the list of archives in memory and in "Ablage.dat", where the entries are numbered from 1.
 * Reading replaces the list, fills in default folders, sorts by name and writes the file back if
 * folders had to be created. The list owns the archives; the methods that fill selection lists
 * hand out plain pointers into it, which the next read makes invalid.
 */
#include "ablagen.h"

#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "tools.h"

#include <QDir>
#include <algorithm>

namespace {
const QString kAblage = QStringLiteral("Ablage");
}

// Copies the edit state too, which is not stored in the file. A new field of TAblage has to be
// added here as well.
void TAblage::Assign(const TAblage &aQuelle)
{
    fName = aQuelle.fName;
    fPfad = aQuelle.fPfad;
    fBilder = aQuelle.fBilder;
    fAktiv = aQuelle.fAktiv;
    fEdit = aQuelle.fEdit;
}

TBildpfadeRec TAblage::Pfade() const
{
    const QString ordner = MitTrenner(fPfad);
    return {ordner, ordner + ThumbnailOrdner, ordner + UC3SOrdner};
}

int TAblageComparer::Compare(const TAblage &aLinks, const TAblage &aRechts) const
{
    return QString::compare(aLinks.Name(), aRechts.Name(), Qt::CaseSensitive);
}

void TAblagen::LeseAblagen(const QString &aPfad)
{
    fAblagen.clear();
    bool neuSchreiben = false;
    {
        // The inner block ends the reader's life before SpeichereAblagen opens the same file for
        // writing.
        const TIniFile ini(aPfad + QStringLiteral("Ablage.dat"));
        const int anzahl = ini.ReadCount(kAblage, QStringLiteral("Anzahl"), 0);
        for (int i = 1; i <= anzahl; ++i) {
            auto a = std::make_unique<TAblage>();
            a->setName(ini.ReadString(kAblage, QStringLiteral("Name%1").arg(i), QString()));
            QString pfad = ini.ReadString(kAblage, QStringLiteral("Pfad%1").arg(i), QString());
            const bool ohnePfad = pfad.isEmpty();
            // An entry without a path gets a folder below aPfad, named after the archive.
            a->setPfad(ohnePfad ? aPfad + TTools::CheckVerzeichniss(a->Name(), false) : pfad);
            // Creating the two subfolders creates the archive folder along with them. The file is
            // rewritten only in this case; if the default folder exists already, the path is
            // simply derived again at the next read.
            if (ohnePfad && !QDir(a->Pfad()).exists()) {
                QDir().mkpath(a->Pfade().Thumbnail);
                QDir().mkpath(a->Pfade().UC3S);
                neuSchreiben = true;
            }
            a->setBilder(ini.ReadInteger(kAblage, QStringLiteral("Bilder%1").arg(i), 0));
            a->setAktiv(ini.ReadBool(kAblage, QStringLiteral("Aktiv%1").arg(i), true));
            fAblagen.push_back(std::move(a));
        }
    }
    Sortiere(false);
    // The list now matches what was read. Sorting alone does not count as a change.
    fGeaendert = false;
    if (neuSchreiben)
        SpeichereAblagen(aPfad);
}

bool TAblagen::SpeichereAblagen(const QString &aPfad)
{
    TIniFile ini(aPfad + QStringLiteral("Ablage.dat"));
    ini.WriteInteger(kAblage, QStringLiteral("Anzahl"), Anzahl());
    // List positions start at 0, keys at 1: the archive at position 0 is stored as Name1, Pfad1,
    // Bilder1 and Aktiv1.
    for (int i = 1; i <= Anzahl(); ++i) {
        const TAblage &a = *fAblagen[size_t(i - 1)];
        ini.WriteString(kAblage, QStringLiteral("Name%1").arg(i), a.Name());
        ini.WriteString(kAblage, QStringLiteral("Pfad%1").arg(i), a.Pfad());
        ini.WriteInteger(kAblage, QStringLiteral("Bilder%1").arg(i), a.Bilder());
        ini.WriteBool(kAblage, QStringLiteral("Aktiv%1").arg(i), a.Aktiv());
    }
    if (!ini.UpdateFile()) {
        MeldeFehler(ini.ErrorString());
        return false;
    }
    return true;
}

// With aReverse the present order is only turned round, not sorted: two such calls restore it. For
// descending names, call with false first, then with true.
void TAblagen::Sortiere(bool aReverse)
{
    if (aReverse) {
        std::reverse(fAblagen.begin(), fAblagen.end());
        return;
    }
    std::stable_sort(fAblagen.begin(), fAblagen.end(),
                     [this](const auto &l, const auto &r) { return fComparer.Compare(*l, *r) < 0; });
}

// aAnzahl is a difference, not the new count: 12 images and -3 give 9. Only the flag is set;
// saving is left to the caller.
void TAblagen::UpdateBilderanzahl(TAblage *aAblage, int aAnzahl)
{
    aAblage->setBilder(aAblage->Bilder() + aAnzahl);
    fGeaendert = true;
}

// Both lists are filled in step, so position n of aListe names the archive at position n of
// aObjekte.
void TAblagen::Ablagen2Liste(QStringList &aListe, std::vector<TAblage *> &aObjekte, bool aNurAktive) const
{
    aListe.clear();
    aObjekte.clear();
    for (const auto &a : fAblagen) {
        if (aNurAktive && !a->Aktiv())
            continue;
        aListe << a->Name();
        aObjekte.push_back(a.get());
    }
}

// Goes by the image count alone, so an inactive archive that still holds images is listed too.
void TAblagen::Ablagen2ListeMitBildern(QStringList &aListe, std::vector<TAblage *> &aObjekte) const
{
    aListe.clear();
    aObjekte.clear();
    for (const auto &a : fAblagen) {
        if (a->Bilder() > 0) {
            aListe << a->Name();
            aObjekte.push_back(a.get());
        }
    }
}
