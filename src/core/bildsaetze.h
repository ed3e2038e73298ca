#pragma once
// Image sets handled as units: moving, copying, deleting and writing the four files of
// a set (N.ftv, N.jpg, UC3S/N.bmp, Thumbnail/tmb_N.bmp) so that a program killed at
// any moment leaves each set whole, in one place. Every run writes a journal into the
// data folder first; the next start completes it (or takes it back) from what is on
// disk, removes temporaries and makes the image counts follow the folders.
//
// The rules the repair relies on:
// - moving renames each file into place; a set of which some file already arrived is
//   moved on, one of which none arrived stays where it was;
// - copying writes "<file>.teil" and renames it into place; a set of which some file
//   arrived is copied on, one of which none arrived gets its temporaries removed;
// - deleting a set of which some file is gone deletes the rest;
// - writing a set (the save) writes every file as "<file>.teil" first, marks the
//   journal ready and renames them into place; a ready journal is renamed on, any
//   other has its temporaries removed.
// Only sets whose destination held none of their files when the journal was written
// are named in it, so a file found there is always one the run put there.
#include <QString>
#include <QStringList>
#include <functional>

class TFiliale;
class TFilialen;
class TAblage;
class TAblagen;

class TBildsaetze {
public:
    TBildsaetze() = delete;

    // The ending of a file while it is written or copied.
    static inline const QString Teilendung = QStringLiteral(".teil");
    // The files of the set with base name aName, relative to its folder, in the order
    // they are handled: document, picture, UC3S copy, thumbnail (last, so a set is
    // listed only once it is whole).
    static QStringList Dateien(const QString &aName);
    // The base name of a set from its document's, picture's or UC3S copy's name (folder
    // and ending dropped), the name its range is kept under.
    static QString Basisname(const QString &aDatei);

    // Where journals go: the data folder. Unset, it is the one of the program folder's
    // "Lumadeck.ini" ([Pfade] Daten, else "Daten/").
    static void setJournalOrdner(const QString &aOrdner);
    static QString JournalOrdner();

    // Makes the set folder aOrdner with its "Thumbnail/" and "UC3S/" where missing; a
    // branch's or archive's folders are made as it is first written to, never by
    // reading its list. False when one cannot be made.
    static bool ErstelleOrdner(const QString &aOrdner);

    // Moves (copies) the sets aNamen (base names) from the folder aQuelle to aZiel, in
    // order, making aZiel's folders first where missing. A set with a file missing in
    // aQuelle or already in aZiel is reported and ends the run; it stays whole where it
    // was. aVorSatz is called before each set with its position from 0, also before the
    // one that ends the run. Returns the number of sets moved (copied).
    static int Verschiebe(const QString &aQuelle, const QString &aZiel, const QStringList &aNamen,
                          const std::function<void(int)> &aVorSatz = {});
    static int Kopiere(const QString &aQuelle, const QString &aZiel, const QStringList &aNamen,
                       const std::function<void(int)> &aVorSatz = {});
    // A whole copy of aQuelle under aZiel, replacing it: written as aZiel + ".teil" and
    // renamed over aZiel, so aZiel is never torn. The error text, or empty.
    static QString KopiereDatei(const QString &aQuelle, const QString &aZiel);
    // Deletes the set aName in aOrdner. A file already missing is reported (false), the
    // others are deleted all the same, so no part of the set is left behind.
    static bool Loesche(const QString &aOrdner, const QString &aName);
    // Deletes the set of the thumbnail aThumbnail from the branch's folders (Loesche).
    static bool LoescheBildDateien(const QString &aThumbnail, const TFiliale &aFiliale);
    // -1 copies the image aBild (full name) into every branch; a branch number moves it
    // out of that branch into all others. aNotCopy names a branch that only has its count
    // raised. Counts rise only where the set arrived; failures are reported (false), and
    // a set that did not reach every branch is not taken out of its own.
    static bool KopiereBildInAlleFilialen(TFilialen &aFilialen, const QString &aBild, int aFilialNr, int aNotCopy);

    // Writes one set as a unit: the caller writes every file to Teil(file), then
    // Uebernimm() puts them all in place. Destroyed before, the temporaries go and the
    // old set stays as it was.
    class TSchreiben {
    public:
        // aDateien: the full names of the files of the set that this write replaces or
        // makes; their folders are made where missing.
        explicit TSchreiben(const QStringList &aDateien);
        ~TSchreiben();
        TSchreiben(const TSchreiben &) = delete;
        TSchreiben &operator=(const TSchreiben &) = delete;
        static QString Teil(const QString &aDatei) { return aDatei + Teilendung; }
        // Raises TDateiFehler when a temporary is missing or a rename fails; what was
        // renamed stays, the start-up repair puts the rest in place.
        void Uebernimm();

    private:
        QStringList fDateien;
        QString fJournal;
        bool fFertig = false;
    };

    // Completes or takes back every journal left in the journal folder, then removes
    // temporaries ("*.teil") from the set folders aOrdner (each with its "Thumbnail/"
    // and "UC3S/"). Never raises and never asks; returns what it corrected, one line each.
    static QStringList Repariere(const QStringList &aOrdner);

    // The number of sets in a folder: its thumbnails.
    static int Anzahl(const QString &aOrdner);
    // Makes the count of a branch or archive what its folder holds; a count that
    // disagreed is corrected, logged and the list marked changed. True when corrected.
    static bool GleicheAb(TFilialen &aListe, TFiliale &aFiliale);
    static bool GleicheAb(TAblagen &aListe, TAblage &aAblage);
    // The same for every branch and archive; returns the corrections, one line each.
    static QStringList GleicheAlleAb(TFilialen &aFilialen, TAblagen &aAblagen);

    // The main program's start-up: Repariere over every branch and archive folder, then
    // GleicheAlleAb; logs each line with qWarning. Only the main program runs it, so a
    // command-line run never touches the journal of a run in progress.
    static void Startpruefung(TFilialen &aFilialen, TAblagen &aAblagen);

    // Called before every change on disk that a run makes. Tests install a function
    // that ends the process at a chosen call, to see what a kill leaves.
    static void setSchrittHaken(std::function<void()> aHaken);
    static void Schritt();
};
