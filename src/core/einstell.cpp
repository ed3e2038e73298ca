/*
 * Holds the program's settings: reads them from "Lumadeck.ini", derives the working folders from
 * them, and loads the lists of branches and archives that live in those folders. Construction does
 * all of this in a fixed order, because the lists need the paths and the paths need the settings
 * file. The lists are saved on destruction when they changed, whereas the settings reach the disk
 * only through Save2Ini. One object is shared through the global Einstell; the first start
 * destroys it, runs a dialog and builds a new one from what is then on disk.
 */
#include "einstell.h"

#include "bildsaetze.h"
#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "tools.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Null while the first-start dialog runs, see FuehreErstenStartAus.
TEinstell *Einstell = nullptr;

namespace {
const QString kMain = QStringLiteral("Main");
const QString kExtras = QStringLiteral("Extras");
const QString kDiashowName = QStringLiteral("Lumadeck_Diashow");
const QString kNetscanName = QStringLiteral("lumadeck-netscan");

// Makes missing parent folders too and is content with a folder that already exists. The result is
// dropped, so a failure shows only when something is written there.
void ErstelleOrdner(const QString &aPfad) { QDir().mkpath(aPfad); }
} // namespace

// Object and number of both targets are reset together, so that no number is left pointing to a
// target that is no longer set; -1 stands for no number.
void TFilialeAblage::Leeren()
{
    Filiale = nullptr;
    FilialId = -1;
    Ablage = nullptr;
    AblageId = -1;
    Typ = 0;
}

// Each value has its default beside its key. Keys and types must match Save2Ini, or a value is
// lost between two runs.
void TEditorEinstell::LoadFromIni(const TIniFile &aIni, const QString &aSection)
{
    fSize = TEinstell::LoadWndSize(aIni, aSection, QPoint(1280, 1024));
    fSplitter = aIni.ReadInteger(aSection, QStringLiteral("Splitter"), 240);
    fZoom = aIni.ReadInteger(aSection, QStringLiteral("Zoom"), 50);
    fRaster = aIni.ReadBool(aSection, QStringLiteral("Raster"), true);
    fRasterSize = aIni.ReadInteger(aSection, QStringLiteral("RasterSize"), 10);
    fRasterAnzeigen = aIni.ReadBool(aSection, QStringLiteral("RasterAnzeigen"), true);
    // The default 8388608 is 0x800000, which is clNavy in the 0x00BBGGRR layout.
    fTextfarbe = TColor(aIni.ReadInteger(aSection, QStringLiteral("Textfarbe"), 8388608));
    fTextgroesse = aIni.ReadInteger(aSection, QStringLiteral("Textgroesse"), 20);
    fFontname = aIni.ReadString(aSection, QStringLiteral("Fontname"), QStringLiteral("Arial"));
    fAskDelete = aIni.ReadBool(aSection, QStringLiteral("AskDelete"), true);
    fAutoVorschau = aIni.ReadBool(aSection, QStringLiteral("AutoVorschau"), false);
    fDlgHintergrund = QPoint(aIni.ReadInteger(aSection, QStringLiteral("HintergrundX"), -1),
                             aIni.ReadInteger(aSection, QStringLiteral("HintergrundY"), -1));
    fDlgBild = QPoint(aIni.ReadInteger(aSection, QStringLiteral("BildX"), -1),
                      aIni.ReadInteger(aSection, QStringLiteral("BildY"), -1));
    fDlgText = QPoint(aIni.ReadInteger(aSection, QStringLiteral("TextX"), -1),
                      aIni.ReadInteger(aSection, QStringLiteral("TextY"), -1));
    fDlgLinie = QPoint(aIni.ReadInteger(aSection, QStringLiteral("LinieX"), -1),
                       aIni.ReadInteger(aSection, QStringLiteral("LinieY"), -1));
}

// Changes only the TIniFile passed in; writing it to disk is left to the caller. The section is
// emptied first, so keys that are no longer written do not linger.
void TEditorEinstell::Save2Ini(TIniFile &aIni, const QString &aSection) const
{
    aIni.EraseSection(aSection);
    TEinstell::SaveWndSize(aIni, aSection, fSize);
    aIni.WriteInteger(aSection, QStringLiteral("Splitter"), fSplitter);
    aIni.WriteInteger(aSection, QStringLiteral("Zoom"), fZoom);
    aIni.WriteBool(aSection, QStringLiteral("Raster"), fRaster);
    aIni.WriteInteger(aSection, QStringLiteral("RasterSize"), fRasterSize);
    aIni.WriteBool(aSection, QStringLiteral("RasterAnzeigen"), fRasterAnzeigen);
    // A system colour has its top bit set and becomes a negative number here: clBtnFace,
    // 0xFF00000F, is written as -16777201. The cast back to TColor on loading restores the same
    // bits.
    aIni.WriteInteger(aSection, QStringLiteral("Textfarbe"), int(fTextfarbe));
    aIni.WriteInteger(aSection, QStringLiteral("Textgroesse"), fTextgroesse);
    aIni.WriteString(aSection, QStringLiteral("Fontname"), fFontname);
    aIni.WriteBool(aSection, QStringLiteral("AskDelete"), fAskDelete);
    aIni.WriteBool(aSection, QStringLiteral("AutoVorschau"), fAutoVorschau);
    aIni.WriteInteger(aSection, QStringLiteral("HintergrundX"), fDlgHintergrund.x());
    aIni.WriteInteger(aSection, QStringLiteral("HintergrundY"), fDlgHintergrund.y());
    aIni.WriteInteger(aSection, QStringLiteral("BildX"), fDlgBild.x());
    aIni.WriteInteger(aSection, QStringLiteral("BildY"), fDlgBild.y());
    aIni.WriteInteger(aSection, QStringLiteral("TextX"), fDlgText.x());
    aIni.WriteInteger(aSection, QStringLiteral("TextY"), fDlgText.y());
    aIni.WriteInteger(aSection, QStringLiteral("LinieX"), fDlgLinie.x());
    aIni.WriteInteger(aSection, QStringLiteral("LinieY"), fDlgLinie.y());
}

// The parts are created before the body runs because LoadFromIni already fills fEditor and fFirma.
TEinstell::TEinstell()
    : fFilialen(std::make_unique<TFilialen>())
    , fFirma(std::make_unique<TFirma>())
    , fEditor(std::make_unique<TEditorEinstell>())
    , fAblagen(std::make_unique<TAblagen>())
{
    // File and folder names are appended directly to this path, so it has to end with a separator.
    fProgrammPfad = ProgrammOrdner();
    fIniDatei = fProgrammPfad + QStringLiteral("Lumadeck.ini");
    LoadFromIni();
    // Limit and paths come from LoadFromIni and must be set before the lists are read, since
    // LeseFilialen takes no path of its own.
    fFilialen->setMaxBilder(fMaxBilderWaage);
    fFilialen->setBilderpfad(fFilialenPfad);
    fFilialen->setDatenpfad(fFilialenPfad);
    fFilialen->LeseFilialen();
    fAblagen->LeseAblagen(fAblagePfad);
    // Runs over image sets keep their journals in the data folder.
    TBildsaetze::setJournalOrdner(fDatenPfad);
}

// Writes only lists that are marked changed. Changed settings are not written here; that takes a
// call of Save2Ini beforehand.
TEinstell::~TEinstell()
{
    // Nothing may leave a destructor: a list that cannot be saved is reported and
    // its file stays as it was.
    try {
        if (fAblagen->Geaendert())
            fAblagen->SpeichereAblagen(fAblagePfad);
        if (fFilialen->Geaendert())
            fFilialen->SpeichereFilialen();
    } catch (const std::exception &e) {
        MeldeFehler(QString::fromStdString(e.what()));
    }
}

// aMin only supplies the size when none is stored; it does not limit a stored one. With aMin 800 x
// 600 and a stored "Breit" of 300 the width stays 300. A missing position is read as -1.
QRect TEinstell::LoadWndSize(const TIniFile &aIni, const QString &aSection, QPoint aMin)
{
    return QRect(aIni.ReadInteger(aSection, QStringLiteral("Links"), -1),
                 aIni.ReadInteger(aSection, QStringLiteral("Oben"), -1),
                 aIni.ReadInteger(aSection, QStringLiteral("Breit"), aMin.x()),
                 aIni.ReadInteger(aSection, QStringLiteral("Hoch"), aMin.y()));
}

// Stores width and height rather than the right and bottom edges, matching the QRect constructor
// used by LoadWndSize.
void TEinstell::SaveWndSize(TIniFile &aIni, const QString &aSection, const QRect &aSize)
{
    aIni.WriteInteger(aSection, QStringLiteral("Links"), aSize.left());
    aIni.WriteInteger(aSection, QStringLiteral("Oben"), aSize.top());
    aIni.WriteInteger(aSection, QStringLiteral("Breit"), aSize.width());
    aIni.WriteInteger(aSection, QStringLiteral("Hoch"), aSize.height());
}

// The two lists run in parallel: a position in aListe gives the type number at the same position
// in aTypen. Inactive types are skipped, so the position itself is not the type: with only types 0
// and 2 active, position 1 stands for type 2.
void TEinstell::WaagentypenText2Liste(QStringList &aListe, std::vector<int> &aTypen)
{
    aListe.clear();
    aTypen.clear();
    for (int t = 0; t < WaagentypenAnzahl; ++t) {
        const TWaagetypEinstellRec &rec = Waagetyp(TWaagentypen(t));
        if (rec.Aktiv) {
            aListe << rec.Name;
            aTypen.push_back(t);
        }
    }
}

// Put together anew at each call, so a changed company name takes effect at once. The folder is
// not made here.
QString TEinstell::FirmaBibliotheksPfadFull() const
{
    // The name comes from the settings file and was typed by a user: it stays one
    // folder inside the library.
    if (fBibliothekFirma.isEmpty())
        return fBibliotheksPfad;
    return MitTrenner(fBibliotheksPfad + TTools::SichererOrdnername(fBibliothekFirma));
}

// Expects fProgPfad to be set and fDatenPfad to hold the raw entry of the settings file, and
// replaces the latter with the full path. Library, temporary, branch and archive folders lie below
// the program folder wherever the data folder is; only the scripts follow the data folder.
void TEinstell::ErstelleVerzeichnisse()
{
    fDatenPfad = DatenOrdner(fProgPfad, fDatenPfad);
    // The program makes and fills only folders of its own. A data folder that the
    // settings put outside the program folder is used as it is: reading the settings
    // makes nothing there and copies nothing into it.
    const bool eigenerDatenOrdner = LiegtIn(fDatenPfad, fProgPfad);
    if (eigenerDatenOrdner)
        ErstelleOrdner(fDatenPfad);
    else if (!QFileInfo(fDatenPfad).isDir())
        Melde(TMeldungsArt::Warnung,
              QStringLiteral("Der Datenordner \"%1\" aus \"Lumadeck.ini\" existiert nicht; er wird nicht angelegt.")
                  .arg(QDir::toNativeSeparators(fDatenPfad)));
    fBibliotheksPfad = fProgPfad + QStringLiteral("Bibliothek/");
    ErstelleOrdner(fBibliotheksPfad);
    fTempPfad = fProgPfad + QStringLiteral("Temp/");
    ErstelleOrdner(fTempPfad);
    fFilialenPfad = fProgPfad + QStringLiteral("Filialen/");
    ErstelleOrdner(fFilialenPfad);
    fAblagePfad = fProgPfad + QStringLiteral("Ablagen/");
    ErstelleOrdner(fAblagePfad);
    // The path is set even where the folder is not made, so users of fScriptPfad cannot rely on
    // the folder being there.
    fScriptPfad = fDatenPfad + QStringLiteral("Scripte/");
    if (eigenerDatenOrdner)
        ErstelleOrdner(fScriptPfad);

    // The data that accompany the program, where they are missing.
    const QString share = ShareOrdner();
    if (!share.isEmpty()) {
        if (eigenerDatenOrdner)
            KopiereFehlende(share + QStringLiteral("Daten"), fDatenPfad);
        KopiereFehlende(share + QStringLiteral("Bibliothek"), fBibliotheksPfad);
    }
}

// With the program folder "/p/" an empty entry gives "/p/Daten/", "Eigene" gives "/p/Eigene/", and
// "/d/x/../y" gives "/d/y/".
QString TEinstell::DatenOrdner(const QString &aProgrammOrdner, const QString &aEintrag)
{
    if (aEintrag.isEmpty())
        return aProgrammOrdner + QStringLiteral("Daten/");
    // A relative entry lies below the program folder, never below the folder the
    // program happens to be started in.
    const QString pfad = QDir::isRelativePath(aEintrag) ? aProgrammOrdner + aEintrag : aEintrag;
    // cleanPath drops a trailing separator, so it is put back; callers append names directly.
    return MitTrenner(QDir::cleanPath(pfad));
}

// Compares the cleaned paths as text, so ".." steps cannot fake a place inside, but symbolic links
// are not followed. The separator at the end keeps "/p/DatenAlt" from counting as inside
// "/p/Daten". A folder counts as lying in itself.
bool TEinstell::LiegtIn(const QString &aPfad, const QString &aOrdner)
{
    return MitTrenner(QDir::cleanPath(aPfad)).startsWith(MitTrenner(QDir::cleanPath(aOrdner)));
}

// Decides whether the first start is due: yes without a settings file, otherwise as the stored
// number says, and with a missing or unreadable number only if no branch list exists.
// fFilialenPfad must already be set.
bool TEinstell::LeseFirstStart(const TIniFile &aIni)
{
    if (!QFileInfo::exists(fIniDatei))
        return true;
    const QString wert = aIni.ReadString(kMain, QStringLiteral("FirstStart"), QString());
    int zahl = 0;
    if (TIniFile::ParseInteger(wert, zahl))
        return zahl != 0;
    // A settings file that does not say what it is asked may be damaged: over a data
    // folder that already has its branches the first start would repoint and
    // recount them, so it runs only where there are none yet.
    const bool filialenDa = QFileInfo::exists(fFilialenPfad + QStringLiteral("Filialen.dat"));
    // A key that is merely missing passes silently; only a value that is there but is no number
    // brings the copy and the warning.
    if (!wert.isEmpty()) {
        QString kopie = fIniDatei + QStringLiteral(".defekt");
        // QFile::copy never overwrites, so a second damaged file needs a name of its own; the time
        // stamp also keeps the earlier copy.
        if (QFileInfo::exists(kopie))
            kopie += QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss"));
        const bool gesichert = QFile::copy(fIniDatei, kopie);
        QString text = QStringLiteral("Die Einstellungsdatei \"%1\" ist beschädigt: der Wert \"FirstStart\" ist nicht lesbar.")
                           .arg(QDir::toNativeSeparators(fIniDatei));
        text += gesichert ? QStringLiteral(" Eine Kopie liegt unter \"%1\".").arg(QDir::toNativeSeparators(kopie))
                          : QStringLiteral(" Eine Kopie unter \"%1\" konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(kopie));
        if (filialenDa)
            text += QStringLiteral(" Die vorhandenen Filialen bleiben unverändert; fehlende Einstellungen erhalten ihre Vorgaben.");
        Melde(TMeldungsArt::Warnung, text);
    }
    return !filialenDa;
}

// Fills every setting, with defaults for what the file does not hold. The folders come first
// because later steps look into them.
void TEinstell::LoadFromIni()
{
    const TIniFile ini(fIniDatei);
    fProgPfad = fProgrammPfad;
    fDatenPfad = ini.ReadString(QStringLiteral("Pfade"), QStringLiteral("Daten"), QString());
    ErstelleVerzeichnisse();

    // Needs fFilialenPfad, which ErstelleVerzeichnisse has just set.
    fFirstStart = LeseFirstStart(ini);
    fMainSize = LoadWndSize(ini, kMain, QPoint(1280, 1024));
    fDiashowZeit = ini.ReadInteger(kMain, QStringLiteral("DiashowZeit"), 5);
    fUseImport = ini.ReadBool(kMain, QStringLiteral("UseImport"), true);
    fFilialeWahl = ini.ReadInteger(kMain, QStringLiteral("FilialeWahl"), 0);
    fBibliothekFirma = ini.ReadString(kMain, QStringLiteral("BibliothekFirma"), QString());
    fUseBrennwickDB = ini.ReadBool(kMain, QStringLiteral("UseBrennwickDB"), true);
    fKleineTumbnails = ini.ReadBool(kMain, QStringLiteral("KleineTumbnails"), false);
    fMehrspaltig = ini.ReadBool(kMain, QStringLiteral("Mehrspaltig"), true);
    fBildbearbeitung = ini.ReadString(kMain, QStringLiteral("Bildbearbeitung"), QString());
    fDiashow = ini.ReadString(kMain, QStringLiteral("Diashow"), QString());
    fMaxBilderWaage = ini.ReadInteger(kMain, QStringLiteral("MaxBilderWaage"), 30);
    fTransUC3 = ini.ReadString(kMain, QStringLiteral("TransUC3"), QString());
    // These defaults are 0x00BBGGRR values in decimal: 14482135 is 0xDCFAD7, so red 215, green
    // 250, blue 220; the splitter's 10789024 is 0xA4A0A0, the same as clMedGray.
    fAltClrListen = TColor(ini.ReadInteger(kMain, QStringLiteral("AltClrListen"), 14482135));
    fAltClrListen2 = TColor(ini.ReadInteger(kMain, QStringLiteral("AltClrListen2"), 16772846));
    fSplitterFarbe = TColor(ini.ReadInteger(kMain, QStringLiteral("ClrSplitter"), 10789024));
    const int format = ini.ReadInteger(kMain, QStringLiteral("BildFormat"), bfQuer);
    // The range is checked before the cast, so a number outside the enumeration falls back to
    // bfQuer instead of becoming an invalid format.
    fBildFormat = format >= bfFragen && format <= bfAuto ? TBildFormat(format) : bfQuer;
    fSplitter1 = ini.ReadInteger(kMain, QStringLiteral("BildSplitter"), 150);
    fSplitter2 = ini.ReadInteger(kMain, QStringLiteral("Splitter2"), 315);
    fZeigeLauftext = ini.ReadBool(kMain, QStringLiteral("Lauftext"), true);

    if (fDiashow.isEmpty()) {
        // The player lies in the program folder of an installation; with --home it
        // stays beside the executable.
        fDiashow = fProgrammPfad + kDiashowName;
        // applicationDirPath needs an application object; without one the path in the program
        // folder stands. The path beside the executable is taken without checking that it exists.
        // Once Save2Ini has stored the result, it counts as an entry and this search is skipped.
        if (!QFileInfo::exists(fDiashow) && QCoreApplication::instance())
            fDiashow = MitTrenner(QCoreApplication::applicationDirPath()) + kDiashowName;
    }
    // An entry whose file has gone is cleared first, so that the search below can fill it again.
    if (!fTransUC3.isEmpty() && !QFileInfo(fTransUC3).isFile())
        fTransUC3.clear();
    // Without UCTrans the program's own scanner, shipped beside it, answers the scan.
    if (fTransUC3.isEmpty() && QCoreApplication::instance()) {
        const QString netscan = MitTrenner(QCoreApplication::applicationDirPath()) + kNetscanName;
        if (QFileInfo(netscan).isFile())
            fTransUC3 = netscan;
    }

    fBildwahlSize = LoadWndSize(ini, QStringLiteral("Bildwahl"), QPoint(800, 600));
    fBildwahlSize2 = LoadWndSize(ini, QStringLiteral("Bildwahl2"), QPoint(890, 470));
    fEditor->LoadFromIni(ini, QStringLiteral("Editor"));
    fFirma->LoadFromIni(ini, QStringLiteral("Firma"));

    fAbsender = ini.ReadString(kExtras, QStringLiteral("Absender"), QString());
    fWebLink = ini.ReadString(kExtras, QStringLiteral("WebLink"), QString());
    fPruefeNachSenden = ini.ReadBool(kExtras, QStringLiteral("NachSendenPruefen"), true);
    fNetzscanZeit = ini.ReadInteger(kExtras, QStringLiteral("NetzscanZeit"), 120);
}

// Collects everything in one TIniFile and writes it with UpdateFile at the end; a failure there is
// reported, not raised. "Main" is emptied first, so a key that LoadFromIni reads but this method
// omits would fall back to its default at the next start.
void TEinstell::Save2Ini()
{
    TIniFile ini(fIniDatei);
    ini.EraseSection(kMain);
    SaveWndSize(ini, kMain, fMainSize);
    ini.WriteInteger(kMain, QStringLiteral("DiashowZeit"), fDiashowZeit);
    ini.WriteBool(kMain, QStringLiteral("UseImport"), fUseImport);
    ini.WriteInteger(kMain, QStringLiteral("FilialeWahl"), fFilialeWahl);
    ini.WriteString(kMain, QStringLiteral("BibliothekFirma"), fBibliothekFirma);
    ini.WriteBool(kMain, QStringLiteral("UseBrennwickDB"), fUseBrennwickDB);
    ini.WriteBool(kMain, QStringLiteral("KleineTumbnails"), fKleineTumbnails);
    ini.WriteBool(kMain, QStringLiteral("Mehrspaltig"), fMehrspaltig);
    ini.WriteString(kMain, QStringLiteral("Bildbearbeitung"), fBildbearbeitung);
    ini.WriteString(kMain, QStringLiteral("Diashow"), fDiashow);
    ini.WriteInteger(kMain, QStringLiteral("MaxBilderWaage"), fMaxBilderWaage);
    ini.WriteString(kMain, QStringLiteral("TransUC3"), fTransUC3);
    ini.WriteInteger(kMain, QStringLiteral("AltClrListen"), int(fAltClrListen));
    ini.WriteInteger(kMain, QStringLiteral("AltClrListen2"), int(fAltClrListen2));
    ini.WriteInteger(kMain, QStringLiteral("ClrSplitter"), int(fSplitterFarbe));
    ini.WriteInteger(kMain, QStringLiteral("BildFormat"), fBildFormat);
    ini.WriteInteger(kMain, QStringLiteral("BildSplitter"), fSplitter1);
    ini.WriteInteger(kMain, QStringLiteral("Splitter2"), fSplitter2);
    ini.WriteBool(kMain, QStringLiteral("Lauftext"), fZeigeLauftext);
    ini.WriteBool(kMain, QStringLiteral("FirstStart"), fFirstStart);

    ini.EraseSection(QStringLiteral("Bildwahl"));
    SaveWndSize(ini, QStringLiteral("Bildwahl"), fBildwahlSize);
    ini.EraseSection(QStringLiteral("Bildwahl2"));
    SaveWndSize(ini, QStringLiteral("Bildwahl2"), fBildwahlSize2);
    // This is the resolved path, not the entry as read: an empty entry is stored as the full path
    // of "Daten/", so the data folder then stays fixed even if the program folder moves.
    ini.WriteString(QStringLiteral("Pfade"), QStringLiteral("Daten"), fDatenPfad);
    fEditor->Save2Ini(ini, QStringLiteral("Editor"));
    fFirma->Save2Ini(ini, QStringLiteral("Firma"));
    // "Extras", like "Pfade" above, is not emptied, so other keys in these sections are kept.
    ini.WriteString(kExtras, QStringLiteral("Absender"), fAbsender);
    ini.WriteString(kExtras, QStringLiteral("WebLink"), fWebLink);
    ini.WriteBool(kExtras, QStringLiteral("NachSendenPruefen"), fPruefeNachSenden);
    ini.WriteInteger(kExtras, QStringLiteral("NetzscanZeit"), fNetzscanZeit);
    if (!ini.UpdateFile())
        MeldeFehler(ini.ErrorString());
}

// Runs aDialog without a settings object: the old one is destroyed first, which saves its changed
// lists, and a new one then reads what the dialog left on disk. aDialog must not use Einstell, and
// pointers into the old object are invalid afterwards. An exception from aDialog is passed on once
// the new object exists.
void FuehreErstenStartAus(const std::function<void()> &aDialog)
{
    delete Einstell;
    Einstell = nullptr;
    try {
        aDialog();
    } catch (...) {
        // The run keeps its settings object whatever the dialog did.
        Einstell = new TEinstell();
        throw;
    }
    Einstell = new TEinstell();
    // The company name may have changed during the dialog, so its library folder is made from the
    // newly read settings.
    ErstelleOrdner(Einstell->FirmaBibliotheksPfadFull());
}
