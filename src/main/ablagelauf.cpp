/*
 * Moves picture sets between a branch folder and an archive folder, and gives archives their
 * folders. Ablegen and Zurueckholen reduce the chosen files to base names and hand over to Bewege;
 * the two differ in source, target and the sign used for the counts. NimmAuf looks for a folder
 * conflict in the list before LegeOrdnerAn touches the disk, and Uebernimm does the same before
 * VerschiebeOrdner. In both, the disk work comes first and the list is changed last.
 */
#include "ablagelauf.h"

#include "bildsaetze.h"
#include "programmpfad.h"
#include "tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// A copy of the tree aQuelle in aZiel (which must not exist); false when a file or
// folder could not be made, the partial copy is removed again.
bool KopiereBaum(const QString &aQuelle, const QString &aZiel)
{
    bool ok = QDir().mkpath(aZiel);
    // Hidden entries are included because the caller deletes the source after the copy, and what
    // the iterator skipped would be lost. A folder is delivered before its contents, so it exists
    // in the target when its files follow.
    QDirIterator it(aQuelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString quelle = it.next();
        // aZiel must end in "/": with source "/a/alt/" and target "/a/neu/", "/a/alt/UC3S/x"
        // becomes "UC3S/x" and then "/a/neu/UC3S/x".
        const QString ziel = aZiel + QDir(aQuelle).relativeFilePath(quelle);
        ok = it.fileInfo().isDir() ? QDir().mkpath(ziel) : QFile::copy(quelle, ziel);
    }
    if (!ok)
        QDir(aZiel).removeRecursively();
    return ok;
}

// A plain file is not found under a path with a slash behind it, so checks for a file need the
// bare path. One slash is cut: "/a/b/" gives "/a/b".
QString OhneTrenner(const QString &aOrdner)
{
    return aOrdner.endsWith(QLatin1Char('/')) ? aOrdner.chopped(1) : aOrdner;
}

} // namespace

TLaufErgebnis TAblageLauf::Ablegen(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen, TAblage &aAblage,
                                   const QStringList &aBilder) const
{
    QStringList namen;
    for (const QString &b : aBilder)
        namen << TBildsaetze::Basisname(b);
    // Entry i of namen and of aBilder must be the same set, since Bewege reports the rest in the
    // caller's own file names. With -1 the branch loses sets and the archive gains them.
    return Bewege(aFilialen, aFiliale, aAblagen, aAblage, aFiliale.Bilderpfad(), aAblage.Pfade().Bilder, namen,
                  aBilder, -1);
}

TLaufErgebnis TAblageLauf::Zurueckholen(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen,
                                        TAblage &aAblage, const QStringList &aThumbnails) const
{
    QStringList namen;
    // Two steps lead to the set: from the thumbnail name to the picture name, and from there to
    // the base name.
    for (const QString &t : aThumbnails)
        namen << TBildsaetze::Basisname(TTools::BildnameAusThumbnailname(t, QString()));
    return Bewege(aFilialen, aFiliale, aAblagen, aAblage, aAblage.Pfade().Bilder, aFiliale.Bilderpfad(), namen,
                  aThumbnails, 1);
}

TLaufErgebnis TAblageLauf::Bewege(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen, TAblage &aAblage,
                                  const QString &aQuelle, const QString &aZiel, const QStringList &aNamen,
                                  const QStringList &aEintraege, int aRichtung) const
{
    TLaufErgebnis e;
    e.Gesamt = int(aNamen.size());
    // A move: renames within one file system under one journal, so a set is never in
    // both places nor split between them, even when the program is killed. A folder
    // that is missing is made; one that cannot be made is reported by the move.
    e.Verschoben = TBildsaetze::Verschiebe(aQuelle, aZiel, aNamen, [this, &e](int aNr) {
        // The callback is optional, and calling an empty std::function would throw.
        if (Fortschritt)
            Fortschritt(aNr + 1, e.Gesamt);
    });
    // Sets move in list order and the run stops at the first failure, so the count is also the
    // index of the first one left. With 5 entries and 3 moved, mid(3) keeps the last two; with all
    // moved it is empty.
    e.Offen = aEintraege.mid(e.Verschoben);
    if (e.Verschoben > 0) {
        // Three sets put into the archive (aRichtung -1) give -3 for the branch and +3 for the
        // archive.
        aFilialen.UpdateBilderanzahl(&aFiliale, aRichtung * e.Verschoben);
        aAblagen.UpdateBilderanzahl(&aAblage, -aRichtung * e.Verschoben);
    }
    // The counts are what the folders hold, whatever else changed them.
    TBildsaetze::GleicheAb(aFilialen, aFiliale);
    TBildsaetze::GleicheAb(aAblagen, aAblage);
    return e;
}

QString TAblageLauf::Ordner(const QString &aAblagePfad, const QString &aName)
{
    // Plain joining: without the closing slash on aAblagePfad the name would run into the last
    // folder name.
    return aAblagePfad + TTools::CheckVerzeichniss(aName, false);
}

QString TAblageLauf::OrdnerKonflikt(const TAblagen &aAblagen, const QString &aAblagePfad, const QString &aName,
                                    const TAblage *aAusser)
{
    // Both sides are cleaned, so a closing or doubled slash makes no difference: "/a//b/" equals
    // "/a/b". Only the list is compared; the disk is not looked at.
    const QString ordner = QDir::cleanPath(Ordner(aAblagePfad, aName));
    for (const auto &a : aAblagen.Ablagen())
        if (a.get() != aAusser && QDir::cleanPath(a->Pfad()) == ordner)
            return QStringLiteral("Der Ordner \"%1\" gehört bereits zur Ablage \"%2\".\r\nBitte vergeben Sie einen anderen Namen.")
                .arg(QDir::toNativeSeparators(ordner), a->Name());
    return QString();
}

bool TAblageLauf::LegeOrdnerAn(TAblage &aAblage, const QString &aAblagePfad, QString &aFehler)
{
    const QString ordner = Ordner(aAblagePfad, aAblage.Name());
    if (QFileInfo(OhneTrenner(ordner)).isFile()) {
        aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden, dort liegt eine Datei.")
                      .arg(QDir::toNativeSeparators(OhneTrenner(ordner)));
        return false;
    }
    if (!TBildsaetze::ErstelleOrdner(ordner)) {
        aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ordner));
        return false;
    }
    // The path is set once the folder exists, so a failure above leaves aAblage untouched.
    aAblage.setPfad(ordner);
    aAblage.setBilder(TBildsaetze::Anzahl(ordner));
    return true;
}

bool TAblageLauf::VerschiebeOrdner(TAblage &aAblage, const QString &aAblagePfad, const QString &aNeuerName,
                                   QString &aFehler)
{
    const QString alt = OhneTrenner(QDir::cleanPath(aAblage.Pfad()));
    const QString neu = OhneTrenner(QDir::cleanPath(Ordner(aAblagePfad, aNeuerName)));
    // The stored path keeps its spelling here, as only the cleaned forms were compared.
    if (alt == neu)
        return true;
    // This catches files as well as folders, before anything is created or renamed.
    if (QFileInfo::exists(neu)) {
        aFehler = QStringLiteral("Der Ordner \"%1\" existiert bereits; die Ablage kann nicht dorthin umbenannt werden.\r\n"
                                 "Bitte vergeben Sie einen anderen Namen.")
                      .arg(QDir::toNativeSeparators(neu));
        return false;
    }
    if (!QFileInfo(alt).isDir()) {
        // Nothing to move: the archive gets an empty folder of its new name.
        if (!TBildsaetze::ErstelleOrdner(neu)) {
            aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(neu));
            return false;
        }
    } else if (!QDir().rename(alt, neu)) {
        // Another file system: copy whole, then remove the old folder.
        if (!KopiereBaum(alt + QLatin1Char('/'), neu + QLatin1Char('/'))) {
            // KopiereBaum has already cleared its partial copy, and the old folder and the stored
            // path are still in place.
            aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht nach \"%2\" verschoben werden.")
                          .arg(QDir::toNativeSeparators(alt), QDir::toNativeSeparators(neu));
            return false;
        }
        QDir(alt).removeRecursively();
    }
    // The slash cut for comparing and renaming is put back.
    aAblage.setPfad(neu + QLatin1Char('/'));
    return true;
}

TAblage *TAblageLauf::NimmAuf(TAblagen &aAblagen, std::unique_ptr<TAblage> aNeu, const QString &aAblagePfad,
                              QString &aFehler)
{
    // This check must come first, because LegeOrdnerAn accepts an existing folder and would take
    // over one that another archive uses.
    aFehler = OrdnerKonflikt(aAblagen, aAblagePfad, aNeu->Name(), nullptr);
    if (!aFehler.isEmpty() || !LegeOrdnerAn(*aNeu, aAblagePfad, aFehler))
        return nullptr;
    aNeu->setEditTyp(etNone);
    // Taken before the move empties aNeu. Sorting rearranges the list's pointers, not the object,
    // so the address stays valid for the caller.
    TAblage *ablage = aNeu.get();
    aAblagen.Ablagen().push_back(std::move(aNeu));
    aAblagen.Sortiere(false);
    aAblagen.setGeaendert(true);
    return ablage;
}

bool TAblageLauf::Uebernimm(TAblagen &aAblagen, TAblage &aAblage, TAblage &aKopie, const QString &aAblagePfad,
                            QString &aFehler)
{
    if (aKopie.Name() != aAblage.Name()) {
        // aAblage itself is left out of the check, since the new name may clean to the folder it
        // already has.
        aFehler = OrdnerKonflikt(aAblagen, aAblagePfad, aKopie.Name(), &aAblage);
        if (!aFehler.isEmpty() || !VerschiebeOrdner(aKopie, aAblagePfad, aKopie.Name(), aFehler))
            return false;
    }
    aKopie.setEditTyp(etNone);
    // VerschiebeOrdner wrote the new path into the copy, and Assign brings it over together with
    // the other edits. Until here aAblage is unchanged.
    aAblage.Assign(aKopie);
    aAblagen.Sortiere(false);
    aAblagen.setGeaendert(true);
    return true;
}
