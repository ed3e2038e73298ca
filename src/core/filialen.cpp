/*
 * Keeps the branch list: it looks up device types, builds target paths and moves branches with
 * their targets between memory and the list file. LeseFilialen and SchreibeDatei use the same
 * numbered keys, so a key added to one belongs in the other too. Each TFiliale owns its targets
 * and each target owns its FTP account; the pointers handed out elsewhere are only borrowed.
 * Datenpfad and Bilderpfad must be set before reading, because the file name and the branch
 * folders are built from them. Saving depends on one changed flag, which the setters of branches
 * and targets do not touch.
 */
#include "filialen.h"

#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "secretstore.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace {

const QString kFilialen = QStringLiteral("Filialen");
// Kept in the device's notation with backslashes; ZielPfadFull sends it through LokalerPfad before
// using it as a local path.
const QString kWerbung = QStringLiteral("\\Speicherkarte\\Unicorn\\images\\display\\advertisement\\");

const std::array<TWaagetypEinstellRec, WaagentypenAnzahl> &Tabelle()
{
    // Waagetyp indexes these rows by ordinal, so they must stand in the order of TWaagentypen; a
    // row in the wrong place gives one device the folder, size and file names of another. The
    // table is built on the first call and lives until the program ends, so references to its rows
    // stay valid.
    static const std::array<TWaagetypEinstellRec, WaagentypenAnzahl> kTabelle{{
        {QStringLiteral("UC3M"), wtUC3M, kWerbung, QStringLiteral(".jpg"), QSize(1920, 1080), true, QStringLiteral("Slide%d.jpg")},
        {QStringLiteral("UC3S"), wtUC3S, kWerbung, QStringLiteral(".bmp"), QSize(384, 216), true, QStringLiteral("Slide%d.bmp")},
        {QStringLiteral("Freshbase"), wtFreshbase, kWerbung, QStringLiteral(".jpg"), QSize(1920, 1080), true, QStringLiteral("Slide%d.jpg")},
        {QStringLiteral("Freshway"), wtFreshway, kWerbung, QStringLiteral(".jpg"), QSize(1920, 1080), true, QStringLiteral("Slide%d.jpg")},
        {QStringLiteral("PC-Stick"), wtStick, QString(), QStringLiteral(".jpg"), QSize(1920, 1080), true, QStringLiteral("Bild%0.2d.jpg")},
        {QStringLiteral("Dateisystem"), wtNetz, QString(), QStringLiteral(".jpg"), QSize(1920, 1080), true, QStringLiteral("Bild%d.jpg")},
    }};
    return kTabelle;
}

// Device folders are written as the device names them ("\a\b\"); locally they are
// joined to a path with "/".
QString LokalerPfad(const QString &aPfad)
{
    QString p = aPfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// Only avoids a doubled "/": "a/" and "/b" give "a/b". It adds no missing one, so "a" and "b" give
// "ab", and one of the two parts has to bring the separator.
QString Verbinde(const QString &aVorne, const QString &aHinten)
{
    if (aVorne.endsWith(QLatin1Char('/')) && aHinten.startsWith(QLatin1Char('/')))
        return aVorne + aHinten.mid(1);
    return aVorne + aHinten;
}

// Keys such as "Nr%d" and "Host%d_%d"; built by hand because the lists have
// hundreds of thousands of them and general formatting dominated reading.
char *SchreibeZahl(char *aZiel, int aZahl)
{
    // Ten digits are the most a 32-bit value needs; the sign goes straight to aZiel and takes no
    // room here.
    char puffer[12];
    int n = 0;
    // Negating after the conversion to unsigned also works for the smallest int, -2147483648,
    // whose positive value does not fit in an int.
    unsigned rest = aZahl < 0 ? 0u - unsigned(aZahl) : unsigned(aZahl);
    do {
        puffer[n++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (aZahl < 0)
        *aZiel++ = '-';
    // The digits were collected from the last to the first, so they are copied backwards: 120 lies
    // in puffer as "021".
    while (n > 0)
        *aZiel++ = puffer[--n];
    return aZiel;
}

// A key on the stack: reading looks up hundreds of thousands of them.
struct TSchluessel {
    // Holds no terminating zero; Laenge alone marks the end. The view points into this object, so
    // a key made inside a call is valid for that call but must not be kept as a view beyond it.
    char16_t Zeichen[48];
    qsizetype Laenge = 0;
    operator QStringView() const { return QStringView(Zeichen, Laenge); }
};

// Branch 3 gives "Nr3", and its second target gives "Nr3_2". The underscore keeps the two levels
// apart: without it, target 2 of branch 3 would share a key with branch 32.
TSchluessel Schluessel(const char *aName, int i, std::optional<int> j = std::nullopt)
{
    char puffer[48];
    // The cap makes the longest key fit: 24 characters of name, 11 for a number with sign, the
    // underscore and 11 more make 47 of the 48 places.
    const size_t laenge = std::min(std::strlen(aName), size_t(24));
    std::memcpy(puffer, aName, laenge);
    char *ende = SchreibeZahl(puffer + laenge, i);
    if (j) {
        *ende++ = '_';
        ende = SchreibeZahl(ende, *j);
    }
    TSchluessel k;
    // Widens character by character, which is correct only for ASCII names.
    for (const char *c = puffer; c != ende; ++c)
        k.Zeichen[k.Laenge++] = char16_t(*c);
    return k;
}

} // namespace

// The pattern comes from the constant table and must hold exactly one int placeholder. The
// precision in "%0.2d" is a minimum, so 12 gives "Bild12.jpg" and 100 gives "Bild100.jpg".
QString TWaagetypEinstellRec::ZielDateiname(int aNr) const
{
    return QString::asprintf(Zielname.toLatin1().constData(), aNr);
}

const TWaagetypEinstellRec &Waagetyp(TWaagentypen aTyp)
{
    // An ordinal outside the table gets the nearest row instead of reading past the array: -1
    // gives the first row, a too large one the last.
    const int i = std::clamp(int(aTyp), 0, WaagentypenAnzahl - 1);
    return Tabelle()[size_t(i)];
}

QString ZielTypName(TZielTyp aTyp)
{
    return aTyp == ztFTP ? QStringLiteral("FTP") : QStringLiteral("Dateisystem");
}

// Copies the fields directly, because setPasswort would clear the unreadable stored password; that
// has to travel with the copy or saving the copy would lose it.
void TFTP::Assign(const TFTP &aQuelle)
{
    fPwd = aQuelle.fPwd;
    fBenutzer = aQuelle.fBenutzer;
    fPort = aQuelle.fPort;
    fHost = aQuelle.fHost;
    fPassiv = aQuelle.fPassiv;
    fPwdUnlesbar = aQuelle.fPwdUnlesbar;
}

void TFTP::SetFTP(const QString &aHost, const QString &aBenutzer, const QString &aPwd, int aPort, bool aPassiv)
{
    fHost = aHost;
    fBenutzer = aBenutzer;
    // Goes through the setter so that an unreadable password kept from the previous account is
    // dropped and not written back for the new one.
    setPasswort(aPwd);
    fPort = aPort;
    fPassiv = aPassiv;
}

void TFilialBasis::Assign(const TFilialBasis &aQuelle)
{
    fNr = aQuelle.fNr;
    fBez = aQuelle.fBez;
    fIP = aQuelle.fIP;
    fGeraeteNr = aQuelle.fGeraeteNr;
    fSerienNr = aQuelle.fSerienNr;
    fStoreNr = aQuelle.fStoreNr;
    fEditTyp = aQuelle.fEditTyp;
    fAktiv = aQuelle.fAktiv;
    fMaxBilder = aQuelle.fMaxBilder;
}

// The account is created here and never replaced, so FTP() can dereference it without a check.
TFilialZiel::TFilialZiel(TFiliale *aFiliale)
    : fFiliale(aFiliale)
    , fFTP(std::make_unique<TFTP>())
{
}

// For UC3S, Zielpfad is the root and the device's image folder is appended; the share is not used.
// The other types start from the share and append Zielpfad: "//pc/bilder" and "\werbung" give
// "//pc/bilder/werbung/". With an empty Zielpfad the share comes back as entered.
QString TFilialZiel::ZielPfadFull()
{
    if (fWaageTyp == wtUC3S)
        return Verbinde(LokalerPfad(fZielpfad), LokalerPfad(Waagetyp(wtUC3S).Bilder));
    QString result = LokalerPfad(fFreigabeIP);
    // Replaces whatever Zielpfad held, which is why the method is not const. The list is not
    // marked as changed by this.
    if (fWaageTyp == wtUC3M)
        fZielpfad = Waagetyp(wtUC3M).Bilder;
    if (!fZielpfad.isEmpty())
        result = MitTrenner(Verbinde(result, LokalerPfad(fZielpfad)));
    return result;
}

void TFilialZiel::Assign(const TFilialZiel &aQuelle)
{
    TFilialBasis::Assign(aQuelle);
    fWaageTyp = aQuelle.fWaageTyp;
    fZielpfad = aQuelle.fZielpfad;
    // Copies the account's values, not the pointer, so both targets keep separate accounts.
    fFTP->Assign(*aQuelle.fFTP);
    fZielTyp = aQuelle.fZielTyp;
    fDoSenden = aQuelle.fDoSenden;
    // The copy names the source's branch but is not in that branch's list; AddZiel sets the right
    // owner when the copy is added.
    fFiliale = aQuelle.fFiliale;
    fZielFTP = aQuelle.fZielFTP;
    fFreigabeIP = aQuelle.fFreigabeIP;
}

TFiliale::TFiliale() { setEditTyp(etNone); }

// aZiel must not be null. The returned pointer stays valid when the list grows, because the vector
// moves only the owning pointers and not the targets.
TFilialZiel *TFiliale::AddZiel(std::unique_ptr<TFilialZiel> aZiel)
{
    aZiel->setFiliale(this);
    fZiele.push_back(std::move(aZiel));
    return fZiele.back().get();
}

// Gives 0 for a branch without targets, so adding one yields 1 as the first free number.
int TFiliale::MaxZielNr() const
{
    int m = 0;
    for (const auto &z : fZiele)
        m = std::max(m, z->Nr());
    return m;
}

int TFilialen::MaxNr() const
{
    int m = 0;
    for (const auto &f : fFilialen)
        m = std::max(m, f->Nr());
    return m;
}

void TFilialen::LeseFilialen()
{
    // Destroys the branches of the previous reading; pointers to them or their targets, such as
    // those from Filialen2Liste, must not be used afterwards.
    fFilialen.clear();
    fKlartextGelesen = false;
    const TIniFile ini(DateiName());
    const TSecretStore tresor;
    int unlesbar = 0;
    fUseFilialen = ini.ReadBool(kFilialen, QStringLiteral("UseFilialen"), true);
    const int anzahl = ini.ReadCount(kFilialen, QStringLiteral("Anzahl"), 1);
    // All targets together stand on no more lines than the section has (one more for
    // the target a branch without "Ziele" gets).
    int zielRest = ini.KeyCount(kFilialen) + 1;
    for (int i = 1; i <= anzahl; ++i) {
        auto f = std::make_unique<TFiliale>();
        f->setNr(ini.ReadInteger(kFilialen, Schluessel("Nr", i), 1));
        f->setBezeichnung(ini.ReadString(kFilialen, Schluessel("Bez", i), QString()));
        f->setAktiv(ini.ReadBool(kFilialen, Schluessel("Aktiv", i), true));
        f->setBilder(ini.ReadInteger(kFilialen, Schluessel("BilderAnz", i), 0));
        // A branch without this entry takes the limit of the list, while a target without one gets
        // a fixed 15.
        f->setMaxBilder(ini.ReadInteger(kFilialen, Schluessel("MaxBilder", i), fMaxBilder));
        f->setIP(ini.ReadString(kFilialen, Schluessel("IP", i), QString()));
        f->setGeraeteNr(ini.ReadInteger(kFilialen, Schluessel("Geraet", i), 0));
        f->setSerienNr(ini.ReadString(kFilialen, Schluessel("SerienNr", i), QString()));
        f->setStandard(ini.ReadBool(kFilialen, Schluessel("Standard", i), false));

        QString ordner = ini.ReadString(kFilialen, Schluessel("BilderDir", i), QString());
        // A branch without folder and name (a list not written yet) takes the folder
        // of the first branch, not one named "_".
        if (ordner.isEmpty())
            ordner = fBilderpfad
                     + (f->Bezeichnung().isEmpty() ? QStringLiteral("Standard") : TTools::SichererOrdnername(f->Bezeichnung()))
                     + QLatin1Char('/');
        else if (QDir::isRelativePath(ordner))
            // Below the list's own folder, never below the folder the program was
            // started in (a folder of a Windows installation, "C:\...", is relative here).
            ordner = fDatenpfad + ordner;
        // The subfolder names are appended directly below, so the path has to end with a
        // separator.
        ordner = MitTrenner(ordner);
        // Reading makes no folder: a branch's folders are made when the branch is
        // created or first written to, so a list naming folders elsewhere leaves them be.
        f->setBilderpfad(ordner);
        f->setUC3SPfad(ordner + UC3SOrdner);
        f->setThumbnailpfad(ordner + ThumbnailOrdner);
        f->setEditTyp(etNone);

        // With 10 keys in the section, 11 targets may be created in all: if the first branch
        // claims 8, a second one claiming 5 gets 3.
        const int ziele = std::min(ini.ReadInteger(kFilialen, Schluessel("Ziele", i), 1), zielRest);
        // A negative count creates no target and must not enlarge the rest for later branches.
        zielRest -= std::max(ziele, 0);
        for (int j = 1; j <= ziele; ++j) {
            auto z = std::make_unique<TFilialZiel>(f.get());
            z->setNr(ini.ReadInteger(kFilialen, Schluessel("Nr", i, j), 0));
            z->setBezeichnung(ini.ReadString(kFilialen, Schluessel("Bez", i, j), QString()));
            const int typ = ini.ReadInteger(kFilialen, Schluessel("Typ", i, j), wtUC3M);
            // The range is checked before the cast, so an unknown number in the file becomes
            // wtUC3M and not an invalid enum value.
            z->setWaageTyp(typ >= 0 && typ < WaagentypenAnzahl ? TWaagentypen(typ) : wtUC3M);
            z->setAktiv(ini.ReadBool(kFilialen, Schluessel("Aktiv", i, j), true));
            z->setIP(ini.ReadString(kFilialen, Schluessel("IP", i, j), QString()));
            z->setGeraeteNr(ini.ReadInteger(kFilialen, Schluessel("Geraet", i, j), 0));
            z->setSerienNr(ini.ReadString(kFilialen, Schluessel("SerienNr", i, j), QString()));
            const int zieltyp = ini.ReadInteger(kFilialen, Schluessel("Zieltyp", i, j), ztDatei);
            z->setZielTyp(zieltyp == ztFTP ? ztFTP : ztDatei);
            z->setZielpfad(ini.ReadString(kFilialen, Schluessel("Zielpfad", i, j), QString()));
            TFTP &ftp = z->FTP();
            ftp.setHost(ini.ReadString(kFilialen, Schluessel("Host", i, j), QString()));
            ftp.setPort(ini.ReadInteger(kFilialen, Schluessel("Port", i, j), 21));
            ftp.setBenutzer(ini.ReadString(kFilialen, Schluessel("User", i, j), QString()));
            const QString pwd = ini.ReadString(kFilialen, Schluessel("Pwd", i, j), QString());
            // Unset means the password could not be opened; a set but empty text is a valid empty
            // password.
            std::optional<QString> klartext;
            // Caught for each target, so one unreadable password does not end the reading of the
            // list.
            try {
                klartext = tresor.Oeffne(pwd);
            } catch (const TSecretStoreError &) {
                klartext.reset();
            }
            if (klartext) {
                ftp.setPasswort(*klartext);
                if (!klartext->isEmpty() && !TSecretStore::IstGeschuetzt(pwd))
                    fKlartextGelesen = true;
            } else {
                ftp.setPasswortUnlesbar(pwd);
                ++unlesbar;
            }
            ftp.setPassiv(ini.ReadBool(kFilialen, Schluessel("Passiv", i, j), true));
            z->setZielFTP(ini.ReadString(kFilialen, Schluessel("ZielDir", i, j), QString()));
            z->setFreigabeIP(ini.ReadString(kFilialen, Schluessel("FreigabeIP", i, j), QString()));
            z->setMaxBilder(ini.ReadInteger(kFilialen, Schluessel("MaxBilder", i, j), 15));
            z->setGesendet(ini.ReadInteger(kFilialen, Schluessel("Gesendet", i, j), 0));
            z->setEditTyp(etNone);
            f->AddZiel(std::move(z));
        }
        fFilialen.push_back(std::move(f));
    }
    // The list counts as unchanged even if defaults filled gaps or a password was found in the
    // clear. To have such a password protected, the caller must set Geaendert before saving.
    fGeaendert = false;
    if (unlesbar > 0)
        Melde(TMeldungsArt::Warnung,
              QStringLiteral("Das FTP-Kennwort von %1 Ziel(en) konnte nicht entschlüsselt werden. "
                             "Bitte geben Sie es in der Konfiguration neu ein.")
                  .arg(unlesbar));
}

bool TFilialen::SpeichereFilialen()
{
    if (!fGeaendert)
        return true;
    try {
        // SchreibeDatei has already reported the reason when it returns false.
        if (!SchreibeDatei())
            return false;
    } catch (const TSecretStoreError &e) {
        // Without a usable key no password can be protected: the list stays as it
        // was on disk, rather than half written or with passwords in the clear.
        MeldeFehler(QStringLiteral("Die Filialliste \"%1\" wurde nicht gespeichert: %2")
                        .arg(DateiName(), QString::fromStdString(e.what())));
        return false;
    }
    // Cleared only after a successful write, so a later call tries again after a failure.
    fGeaendert = false;
    fKlartextGelesen = false;
    return true;
}

bool TFilialen::SchreibeDatei()
{
    // The file object lives only here: when a step raises, it is gone before
    // anybody catches, and its half-made changes with it.
    TIniFile ini(DateiName());
    const TSecretStore tresor;
    // Without this, keys of removed entries would stay: after going from three branches to two,
    // "Nr3" and its targets would remain in the file.
    ini.EraseSection(kFilialen);
    ini.WriteBool(kFilialen, QStringLiteral("UseFilialen"), fUseFilialen);
    ini.WriteInteger(kFilialen, QStringLiteral("Anzahl"), Anzahl());
    for (int i = 1; i <= Anzahl(); ++i) {
        TFiliale &f = *fFilialen[size_t(i - 1)];
        ini.WriteInteger(kFilialen, Schluessel("Nr", i), f.Nr());
        ini.WriteString(kFilialen, Schluessel("Bez", i), f.Bezeichnung());
        // Writes the resolved folder: an entry read as relative comes back with Datenpfad in
        // front.
        ini.WriteString(kFilialen, Schluessel("BilderDir", i), f.Bilderpfad());
        ini.WriteBool(kFilialen, Schluessel("Aktiv", i), f.Aktiv());
        ini.WriteInteger(kFilialen, Schluessel("BilderAnz", i), f.Bilder());
        ini.WriteString(kFilialen, Schluessel("IP", i), f.IP());
        ini.WriteInteger(kFilialen, Schluessel("Geraet", i), f.GeraeteNr());
        ini.WriteString(kFilialen, Schluessel("SerienNr", i), f.SerienNr());
        ini.WriteBool(kFilialen, Schluessel("Standard", i), f.Standard());
        ini.WriteInteger(kFilialen, Schluessel("MaxBilder", i), f.MaxBilder());
        f.setEditTyp(etNone);
        ini.WriteInteger(kFilialen, Schluessel("Ziele", i), f.AnzahlZiele());
        for (int j = 1; j <= f.AnzahlZiele(); ++j) {
            TFilialZiel &z = *f.Ziele()[size_t(j - 1)];
            ini.WriteInteger(kFilialen, Schluessel("Nr", i, j), z.Nr());
            ini.WriteString(kFilialen, Schluessel("Bez", i, j), z.Bezeichnung());
            ini.WriteInteger(kFilialen, Schluessel("Typ", i, j), z.WaageTyp());
            ini.WriteBool(kFilialen, Schluessel("Aktiv", i, j), z.Aktiv());
            ini.WriteString(kFilialen, Schluessel("IP", i, j), z.IP());
            ini.WriteInteger(kFilialen, Schluessel("Geraet", i, j), z.GeraeteNr());
            ini.WriteString(kFilialen, Schluessel("SerienNr", i, j), z.SerienNr());
            ini.WriteInteger(kFilialen, Schluessel("Zieltyp", i, j), z.ZielTyp());
            ini.WriteString(kFilialen, Schluessel("Zielpfad", i, j), z.Zielpfad());
            ini.WriteString(kFilialen, Schluessel("Host", i, j), z.FTP().Host());
            ini.WriteInteger(kFilialen, Schluessel("Port", i, j), z.FTP().Port());
            ini.WriteString(kFilialen, Schluessel("User", i, j), z.FTP().Benutzer());
            // A newly entered password wins over the unreadable one, which is written back
            // unchanged only while no new one exists. Schuetze can raise; that happens before
            // UpdateFile, and SpeichereFilialen reports it.
            const QString pwd = z.FTP().Passwort().isEmpty() && !z.FTP().PasswortUnlesbar().isEmpty()
                                    ? z.FTP().PasswortUnlesbar()
                                    : tresor.Schuetze(z.FTP().Passwort());
            ini.WriteString(kFilialen, Schluessel("Pwd", i, j), pwd);
            ini.WriteBool(kFilialen, Schluessel("Passiv", i, j), z.FTP().Passiv());
            ini.WriteString(kFilialen, Schluessel("ZielDir", i, j), z.ZielFTP());
            ini.WriteString(kFilialen, Schluessel("FreigabeIP", i, j), z.FreigabeIP());
            ini.WriteInteger(kFilialen, Schluessel("MaxBilder", i, j), z.MaxBilder());
            ini.WriteInteger(kFilialen, Schluessel("Gesendet", i, j), z.Gesendet());
            z.setEditTyp(etNone);
        }
    }
    if (!ini.UpdateFile()) {
        MeldeFehler(ini.ErrorString());
        return false;
    }
    return true;
}

// Returns the index counted from 0, while the file counts from 1: the third branch gives 2 here
// and has the key "Nr3".
int TFilialen::AddFiliale(std::unique_ptr<TFiliale> aFiliale)
{
    fFilialen.push_back(std::move(aFiliale));
    fGeaendert = true;
    return int(fFilialen.size()) - 1;
}

// Turns each imported device into a UC3M target reached by anonymous FTP at its own IP. Numbers
// are taken over as they are and not compared with existing targets, so importing the same list
// twice adds the targets twice.
void TFilialen::AddZieleFromImportListe(const std::vector<const TFilialBasis *> &aListe, TFiliale *aFiliale)
{
    for (const TFilialBasis *b : aListe) {
        auto z = std::make_unique<TFilialZiel>(aFiliale);
        z->setNr(b->Nr());
        z->setBezeichnung(b->Bezeichnung());
        z->setIP(b->IP());
        z->setGeraeteNr(b->GeraeteNr());
        z->setSerienNr(b->SerienNr());
        z->setStoreNr(b->StoreNr());
        z->setZielTyp(ztFTP);
        z->FTP().SetFTP(b->IP(), QStringLiteral("anonymous"), QString(), 21, true);
        z->setWaageTyp(wtUC3M);
        z->setMaxBilder(aFiliale->MaxBilder());
        z->setGesendet(0);
        // Marks the target as new until SchreibeDatei resets it to etNone.
        z->setEditTyp(etNeu);
        z->setAktiv(true);
        aFiliale->AddZiel(std::move(z));
    }
    fGeaendert = true;
}

// The name must be set beforehand, because the folder is derived from it. The list is not marked
// as changed here; AddFiliale does that for a new branch.
void TFilialen::ErstelleFilialVerzeichnis(TFiliale *aFiliale)
{
    const QString ordner = fDatenpfad + TTools::CheckVerzeichniss(aFiliale->Bezeichnung(), false);
    // mkpath also creates missing parent folders, so the branch folder itself needs no call of its
    // own.
    QDir().mkpath(ordner + ThumbnailOrdner);
    QDir().mkpath(ordner + UC3SOrdner);
    aFiliale->setBilderpfad(ordner);
    aFiliale->setThumbnailpfad(ordner + ThumbnailOrdner);
    aFiliale->setUC3SPfad(ordner + UC3SOrdner);
}

// aAnzahl is a difference, not the new total: 12 images and -2 give 10.
void TFilialen::UpdateBilderanzahl(TFiliale *aFiliale, int aAnzahl)
{
    aFiliale->setBilder(aFiliale->Bilder() + aAnzahl);
    fGeaendert = true;
}

// Both lists share their positions, so a selected row leads to its branch even when two branches
// have the same name. The pointers stay owned by this list.
void TFilialen::Filialen2Liste(QStringList &aListe, std::vector<TFiliale *> &aObjekte) const
{
    aListe.clear();
    aObjekte.clear();
    for (const auto &f : fFilialen) {
        aListe << f->Bezeichnung();
        aObjekte.push_back(f.get());
    }
}
