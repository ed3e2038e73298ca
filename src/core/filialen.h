#pragma once
// Branches ("Filialen"), their targets ("Ziele") with FTP accounts, the device type
// table and the branch list file "Filialen.dat".
#include "tools.h"
#include "typen.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TFiliale;

struct TWaagetypEinstellRec {
    QString Name;     // display name
    TWaagentypen Typ;
    QString Bilder;   // folder of the images on the device, as the device names it
    QString BildExt;
    QSize Size;
    bool Aktiv;
    QString Zielname; // printf pattern with the 1-based image position
    // Zielname filled with aNr ("Slide%d.jpg" -> "Slide3.jpg", "Bild%0.2d.jpg" -> "Bild03.jpg").
    QString ZielDateiname(int aNr) const;
};

// The constant device type table, indexed by TWaagentypen.
const TWaagetypEinstellRec &Waagetyp(TWaagentypen aTyp);
// Display names of TZielTyp: "Dateisystem", "FTP".
QString ZielTypName(TZielTyp aTyp);

class TFTP {
public:
    QString Passwort() const { return fPwd; }
    void setPasswort(const QString &a) { fPwd = a; fPwdUnlesbar.clear(); }
    QString Benutzer() const { return fBenutzer; }
    void setBenutzer(const QString &a) { fBenutzer = a; }
    int Port() const { return fPort; }
    void setPort(int a) { fPort = a; }
    QString Host() const { return fHost; }
    void setHost(const QString &a) { fHost = a; }
    bool Passiv() const { return fPassiv; }
    void setPassiv(bool a) { fPassiv = a; }

    void Assign(const TFTP &aQuelle);
    void SetFTP(const QString &aHost, const QString &aBenutzer, const QString &aPwd, int aPort, bool aPassiv);

    // A protected password that could not be opened: kept as stored so that saving
    // the list does not destroy it while nobody has typed a new one.
    QString PasswortUnlesbar() const { return fPwdUnlesbar; }
    void setPasswortUnlesbar(const QString &a) { fPwd.clear(); fPwdUnlesbar = a; }

private:
    QString fPwd;
    QString fBenutzer;
    int fPort = 21;
    QString fHost;
    bool fPassiv = true;
    QString fPwdUnlesbar;
};

class TFilialBasis {
public:
    virtual ~TFilialBasis() = default;

    int Nr() const { return fNr; }
    void setNr(int a) { fNr = a; }
    QString Bezeichnung() const { return fBez; }
    void setBezeichnung(const QString &a) { fBez = a; }
    QString IP() const { return fIP; }
    void setIP(const QString &a) { fIP = a; }
    int GeraeteNr() const { return fGeraeteNr; }
    void setGeraeteNr(int a) { fGeraeteNr = a; }
    QString SerienNr() const { return fSerienNr; }
    void setSerienNr(const QString &a) { fSerienNr = a; }
    TEditTyp EditTyp() const { return fEditTyp; }
    void setEditTyp(TEditTyp a) { fEditTyp = a; }
    bool Aktiv() const { return fAktiv; }
    void setAktiv(bool a) { fAktiv = a; }
    int MaxBilder() const { return fMaxBilder; }
    void setMaxBilder(int a) { fMaxBilder = a; }
    int StoreNr() const { return fStoreNr; }
    void setStoreNr(int a) { fStoreNr = a; }
    bool Standard() const { return fStandard; }
    void setStandard(bool a) { fStandard = a; }

    // Copies everything but Standard.
    void Assign(const TFilialBasis &aQuelle);

private:
    int fNr = 0;
    QString fBez;
    QString fIP;
    int fGeraeteNr = 0;
    QString fSerienNr;
    TEditTyp fEditTyp = etNone;
    bool fAktiv = false;
    int fMaxBilder = 0;
    int fStoreNr = 0;
    bool fStandard = false;
};

class TFilialZiel : public TFilialBasis {
public:
    explicit TFilialZiel(TFiliale *aFiliale);

    QString Zielpfad() const { return fZielpfad; }
    void setZielpfad(const QString &a) { fZielpfad = a; }
    TWaagentypen WaageTyp() const { return fWaageTyp; }
    void setWaageTyp(TWaagentypen a) { fWaageTyp = a; }
    TZielTyp ZielTyp() const { return fZielTyp; }
    void setZielTyp(TZielTyp a) { fZielTyp = a; }
    bool DoSenden() const { return fDoSenden; }
    void setDoSenden(bool a) { fDoSenden = a; }
    TFiliale *Filiale() const { return fFiliale; }
    void setFiliale(TFiliale *a) { fFiliale = a; }
    QString ZielFTP() const { return fZielFTP; }
    void setZielFTP(const QString &a) { fZielFTP = a; }
    QString FreigabeIP() const { return fFreigabeIP; }
    void setFreigabeIP(const QString &a) { fFreigabeIP = a; }
    TFTP &FTP() { return *fFTP; }
    const TFTP &FTP() const { return *fFTP; }
    int Gesendet() const { return fGesendet; }
    void setGesendet(int a) { fGesendet = a; }

    // The local folder the target's files go to. For a UC3M target it first sets
    // Zielpfad to the device's advertisement folder (so it is stored that way).
    QString ZielPfadFull();

    // Copies the base, then type, path, FTP account, target type, DoSenden, branch,
    // FTP folder and share; not Gesendet.
    void Assign(const TFilialZiel &aQuelle);

private:
    QString fZielpfad;
    TWaagentypen fWaageTyp = wtUC3M;
    TZielTyp fZielTyp = ztDatei;
    bool fDoSenden = false;
    TFiliale *fFiliale;
    QString fZielFTP;
    QString fFreigabeIP;
    std::unique_ptr<TFTP> fFTP;
    int fGesendet = 0;
};

class TFiliale : public TFilialBasis {
public:
    TFiliale();

    std::vector<std::unique_ptr<TFilialZiel>> &Ziele() { return fZiele; }
    const std::vector<std::unique_ptr<TFilialZiel>> &Ziele() const { return fZiele; }
    // Appends aZiel (taking ownership) and makes this branch its owner.
    TFilialZiel *AddZiel(std::unique_ptr<TFilialZiel> aZiel);

    QString Bilderpfad() const { return fPfade.Bilder; }
    void setBilderpfad(const QString &a) { fPfade.Bilder = a; }
    QString Thumbnailpfad() const { return fPfade.Thumbnail; }
    void setThumbnailpfad(const QString &a) { fPfade.Thumbnail = a; }
    QString UC3SPfad() const { return fPfade.UC3S; }
    void setUC3SPfad(const QString &a) { fPfade.UC3S = a; }
    const TBildpfadeRec &Pfade() const { return fPfade; }

    int Bilder() const { return fBilder; }
    void setBilder(int a) { fBilder = a; }
    QString Scriptdatei() const { return fScriptdatei; }
    void setScriptdatei(const QString &a) { fScriptdatei = a; }

    int AnzahlZiele() const { return int(fZiele.size()); }
    int MaxZielNr() const;

private:
    std::vector<std::unique_ptr<TFilialZiel>> fZiele;
    TBildpfadeRec fPfade;
    int fBilder = 0;
    QString fScriptdatei;
};

class TFilialen {
public:
    TFilialen() = default;

    std::vector<std::unique_ptr<TFiliale>> &Filialen() { return fFilialen; }
    const std::vector<std::unique_ptr<TFiliale>> &Filialen() const { return fFilialen; }
    bool UseFilialen() const { return fUseFilialen; }
    void setUseFilialen(bool a) { fUseFilialen = a; }
    int MaxBilder() const { return fMaxBilder; }
    void setMaxBilder(int a) { fMaxBilder = a; }
    QString Bilderpfad() const { return fBilderpfad; }
    void setBilderpfad(const QString &a) { fBilderpfad = a; }
    QString Datenpfad() const { return fDatenpfad; }
    void setDatenpfad(const QString &a) { fDatenpfad = a; }
    bool Geaendert() const { return fGeaendert; }
    void setGeaendert(bool a) { fGeaendert = a; }
    int Anzahl() const { return int(fFilialen.size()); }
    int MaxNr() const;

    // Replaces the list by "Filialen.dat". Passwords that cannot be opened load
    // empty; the user is told once per reading.
    void LeseFilialen();
    // Writes "Filialen.dat" if Geaendert. False (list stays changed, the file as it
    // was) when it cannot be written; the reason has been reported.
    bool SpeichereFilialen();
    // The last reading found a password stored in the clear (a file of the Windows
    // version): saving the list once protects it.
    bool KlartextGelesen() const { return fKlartextGelesen; }

    int AddFiliale(std::unique_ptr<TFiliale> aFiliale);
    void AddZieleFromImportListe(const std::vector<const TFilialBasis *> &aListe, TFiliale *aFiliale);
    void ErstelleFilialVerzeichnis(TFiliale *aFiliale);
    void UpdateBilderanzahl(TFiliale *aFiliale, int aAnzahl);
    // Names in list order, with the branches beside them.
    void Filialen2Liste(QStringList &aListe, std::vector<TFiliale *> &aObjekte) const;

    QString DateiName() const { return fDatenpfad + QStringLiteral("Filialen.dat"); }

private:
    bool SchreibeDatei();

    std::vector<std::unique_ptr<TFiliale>> fFilialen;
    bool fKlartextGelesen = false;
    bool fUseFilialen = true;
    int fMaxBilder = 30;
    QString fBilderpfad;
    QString fDatenpfad;
    bool fGeaendert = false;
};
