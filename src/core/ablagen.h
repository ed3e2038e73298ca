#pragma once
// Archives ("Ablagen"): named folders of image sets, and the list file "Ablage.dat".
#include "tools.h"
#include "typen.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TAblage {
public:
    QString Name() const { return fName; }
    void setName(const QString &a) { fName = a; }
    int Bilder() const { return fBilder; }
    void setBilder(int a) { fBilder = a; }
    bool Aktiv() const { return fAktiv; }
    void setAktiv(bool a) { fAktiv = a; }
    TEditTyp EditTyp() const { return fEdit; }
    void setEditTyp(TEditTyp a) { fEdit = a; }
    QString Pfad() const { return fPfad; }
    void setPfad(const QString &a) { fPfad = a; }
    // The three folders of the archive's image sets, as a branch has them.
    TBildpfadeRec Pfade() const;

    void Assign(const TAblage &aQuelle);

private:
    QString fName;
    int fBilder = 0;
    bool fAktiv = false;
    TEditTyp fEdit = etNone;
    QString fPfad;
};

// Orders archives by name, comparing the characters' codes (upper case before lower case).
class TAblageComparer {
public:
    int Compare(const TAblage &aLinks, const TAblage &aRechts) const;
};

class TAblagen {
public:
    std::vector<std::unique_ptr<TAblage>> &Ablagen() { return fAblagen; }
    const std::vector<std::unique_ptr<TAblage>> &Ablagen() const { return fAblagen; }
    bool Geaendert() const { return fGeaendert; }
    void setGeaendert(bool a) { fGeaendert = a; }
    int Anzahl() const { return int(fAblagen.size()); }

    void LeseAblagen(const QString &aPfad);
    // Writes aPfad + "Ablage.dat" whether or not the list changed; keys of positions
    // beyond the count stay in the file. False (reported) when it cannot be written.
    bool SpeichereAblagen(const QString &aPfad);
    void Sortiere(bool aReverse);
    void UpdateBilderanzahl(TAblage *aAblage, int aAnzahl);
    void Ablagen2Liste(QStringList &aListe, std::vector<TAblage *> &aObjekte, bool aNurAktive) const;
    void Ablagen2ListeMitBildern(QStringList &aListe, std::vector<TAblage *> &aObjekte) const;

private:
    std::vector<std::unique_ptr<TAblage>> fAblagen;
    TAblageComparer fComparer;
    bool fGeaendert = false;
};
