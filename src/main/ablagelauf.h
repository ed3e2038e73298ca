#pragma once
// Moving image sets between a branch and an archive, and making and renaming
// archives. No window: the archive dialog shows what these report.
#include "ablagen.h"
#include "filialen.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What a run did: how many of the chosen sets moved, and which were left.
struct TLaufErgebnis {
    int Verschoben = 0;
    int Gesamt = 0;
    QStringList Offen; // the chosen entries not handled, in their order
    bool Vollstaendig() const { return Verschoben == Gesamt; }
};

class TAblageLauf {
public:
    // Called before each set with its position (from 1) and the number of sets.
    std::function<void(int aNr, int aAnzahl)> Fortschritt;

    // Moves the sets of aBilder (picture files in the branch folder) into the archive.
    // The first set that fails ends the run and stays whole in the branch. Both counts
    // change by the sets that moved and then follow the folders; the lists are marked
    // changed when a count changed.
    TLaufErgebnis Ablegen(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen, TAblage &aAblage,
                          const QStringList &aBilder) const;
    // Moves the sets of aThumbnails (thumbnails in the archive's "Thumbnail/") into the
    // branch; the first failure ends the run.
    TLaufErgebnis Zurueckholen(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen, TAblage &aAblage,
                               const QStringList &aThumbnails) const;

    // The folder an archive of that name gets below aAblagePfad (with "/").
    static QString Ordner(const QString &aAblagePfad, const QString &aName);
    // Why an archive named aName cannot have its own folder, empty when it can:
    // another archive than aAusser already uses that folder.
    static QString OrdnerKonflikt(const TAblagen &aAblagen, const QString &aAblagePfad, const QString &aName,
                                  const TAblage *aAusser);
    // Gives aAblage its folder (with "Thumbnail/" and "UC3S/") below aAblagePfad.
    // A folder left there without an archive is taken over with its sets counted.
    // False with the reason in aFehler.
    static bool LegeOrdnerAn(TAblage &aAblage, const QString &aAblagePfad, QString &aFehler);
    // Moves the archive's folder to the one of aNeuerName; a name that cleans to the
    // same folder keeps it. Refuses a folder that exists. The old folder goes only
    // after everything arrived. False with the reason in aFehler (nothing changed).
    static bool VerschiebeOrdner(TAblage &aAblage, const QString &aAblagePfad, const QString &aNeuerName,
                                 QString &aFehler);
    // Adds aNeu (named by the user) to the list with a folder of its own below
    // aAblagePfad; the list is sorted and marked changed. Null with the reason in
    // aFehler when that folder belongs to another archive or cannot be made: the list
    // stays as it was.
    static TAblage *NimmAuf(TAblagen &aAblagen, std::unique_ptr<TAblage> aNeu, const QString &aAblagePfad,
                            QString &aFehler);
    // Takes the edited copy aKopie over into aAblage, moving the folder first when the
    // name changed; the list is sorted and marked changed. False with the reason in
    // aFehler when the folder may not or cannot move: aAblage and the list stay as they were.
    static bool Uebernimm(TAblagen &aAblagen, TAblage &aAblage, TAblage &aKopie, const QString &aAblagePfad,
                          QString &aFehler);

private:
    // Moves the sets aNamen from aQuelle to aZiel; aRichtung +1 into the branch, -1 out
    // of it. aEintraege are the caller's entries, in the order of aNamen.
    TLaufErgebnis Bewege(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen, TAblage &aAblage,
                         const QString &aQuelle, const QString &aZiel, const QStringList &aNamen,
                         const QStringList &aEintraege, int aRichtung) const;
};
