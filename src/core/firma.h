/*
 * Declares the company record and the helper that turns its fields into one line. The two refer to
 * each other: TFirma owns its TAdresse, and TAdresse points back to read the current fields. The
 * setters of TFirma only store a value, so the caller runs Adresse().FormatText() after changing
 * fields that the line shows.
 */
#pragma once
// The user's company and the address line built from its fields.
#include <QString>
#include <array>
#include <memory>

class TIniFile;
class TFirma;

// These numbers are what a format text contains, and formats are saved in INI files. Renumbering
// would change the meaning of saved formats. FormatText also loops from afName to afLeer, so the
// codes must stay without gaps.
enum TAdressFelder : int {
    afName = 0, afStrasse, afHausNr, afPLZ, afOrt, afTelefon, afInternet, afMail, afMobil, afTrenner, afLeer
};

// Display names indexed by the field code.
using TAdressFelderArr = std::array<QString, 11>;
const TAdressFelderArr &AdressFelderNamen();

class TAdresse {
public:
    explicit TAdresse(TFirma *aFirma);

    QString Format() const { return fFormat; }
    // Takes field codes separated by commas or blanks, for example "0,10,4" for name, blank, town.
    void setFormat(const QString &aFormat); // rebuilds the line when it differs
    QString Trenner() const { return fTrenner; }
    void setTrenner(const QString &aTrenner); // "[ x ]" gives " x " in use
    QString TrennerInUse() const { return fTrenner2; }
    QString FullText() const { return fFullText; }
    TFirma *Firma() const { return fFirma; }
    int Anordnung() const { return fAnordnung; }
    void setAnordnung(int a) { fAnordnung = a; }

    // Has to be called after a change of separator or company field, as neither rebuilds the line.
    void FormatText();
    QString FeldText(int aCode) const;
    void Assign(const TAdresse &aQuelle);

private:
    QString fFormat = QStringLiteral("0");
    // The separator as entered, with any brackets; this form is saved.
    QString fTrenner;
    // The separator as it goes into the line, derived from fTrenner in setTrenner.
    QString fTrenner2;
    QString fFullText;
    // Not owned, and may be null; FeldText checks for that.
    TFirma *fFirma;
    int fAnordnung = 0;
};

class TFirma {
public:
    TFirma();
    // A copy would own an address that points to another company, so copying is ruled out.
    TFirma(const TFirma &) = delete;
    TFirma &operator=(const TFirma &) = delete;

    QString Name() const { return fName; }
    void setName(const QString &a) { fName = a; }
    QString Logo() const { return fLogo; }
    void setLogo(const QString &a) { fLogo = a; }
    QString PLZ() const { return fPLZ; }
    void setPLZ(const QString &a) { fPLZ = a; }
    QString Ort() const { return fOrt; }
    void setOrt(const QString &a) { fOrt = a; }
    QString Strasse() const { return fStrasse; }
    void setStrasse(const QString &a) { fStrasse = a; }
    QString Telefon() const { return fTelefon; }
    void setTelefon(const QString &a) { fTelefon = a; }
    QString Mobil() const { return fMobil; }
    void setMobil(const QString &a) { fMobil = a; }
    QString HausNr() const { return fHausNr; }
    void setHausNr(const QString &a) { fHausNr = a; }
    TAdresse &Adresse() { return *fAdresse; }
    const TAdresse &Adresse() const { return *fAdresse; }
    QString Internet() const { return fInternet; }
    void setInternet(const QString &a) { fInternet = a; }
    QString Mail() const { return fMail; }
    void setMail(const QString &a) { fMail = a; }

    void LoadFromIni(const TIniFile &aIni, const QString &aSection);
    void Save2Ini(TIniFile &aIni, const QString &aSection) const;

private:
    QString fName;
    QString fLogo;
    QString fPLZ;
    QString fOrt;
    QString fStrasse;
    QString fTelefon;
    QString fMobil;
    QString fHausNr;
    // Created in the constructor while fInternet and fMail below do not exist yet, so TAdresse's
    // constructor may only store the pointer, not read fields.
    std::unique_ptr<TAdresse> fAdresse;
    QString fInternet;
    QString fMail;
};
