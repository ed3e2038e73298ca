#pragma once
// The one settings object of a run of the main program: "Lumadeck.ini", the data
// folders, and the lists it owns (branches, archives, company, editor settings).
#include "ablagen.h"
#include "filialen.h"
#include "firma.h"
#include "typen.h"
#include "colors.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIniFile;

class TEditorEinstell {
public:
    int Textgroesse() const { return fTextgroesse; }
    void setTextgroesse(int a) { fTextgroesse = a; }
    QString Fontname() const { return fFontname; }
    void setFontname(const QString &a) { fFontname = a; }
    int RasterSize() const { return fRasterSize; }
    void setRasterSize(int a) { fRasterSize = a; }
    int Splitter() const { return fSplitter; }
    void setSplitter(int a) { fSplitter = a; }
    QRect Size() const { return fSize; }
    void setSize(const QRect &a) { fSize = a; }
    TColor Textfarbe() const { return fTextfarbe; }
    void setTextfarbe(TColor a) { fTextfarbe = a; }
    bool AskDelete() const { return fAskDelete; }
    void setAskDelete(bool a) { fAskDelete = a; }
    bool Raster() const { return fRaster; }
    void setRaster(bool a) { fRaster = a; }
    int Zoom() const { return fZoom; }
    void setZoom(int a) { fZoom = a; }
    QPoint DlgHintergrund() const { return fDlgHintergrund; }
    void setDlgHintergrund(QPoint a) { fDlgHintergrund = a; }
    QPoint DlgText() const { return fDlgText; }
    void setDlgText(QPoint a) { fDlgText = a; }
    QPoint DlgBild() const { return fDlgBild; }
    void setDlgBild(QPoint a) { fDlgBild = a; }
    QPoint DlgLinie() const { return fDlgLinie; }
    void setDlgLinie(QPoint a) { fDlgLinie = a; }
    bool AutoVorschau() const { return fAutoVorschau; }
    void setAutoVorschau(bool a) { fAutoVorschau = a; }
    bool RasterAnzeigen() const { return fRasterAnzeigen; }
    void setRasterAnzeigen(bool a) { fRasterAnzeigen = a; }

    void LoadFromIni(const TIniFile &aIni, const QString &aSection);
    void Save2Ini(TIniFile &aIni, const QString &aSection) const;

private:
    int fTextgroesse = 20;
    QString fFontname = QStringLiteral("Arial");
    int fRasterSize = 10;
    int fSplitter = 240;
    QRect fSize{-1, -1, 1280, 1024};
    TColor fTextfarbe = 8388608;
    bool fAskDelete = true;
    bool fRaster = true;
    int fZoom = 50;
    QPoint fDlgHintergrund{-1, -1};
    QPoint fDlgText{-1, -1};
    QPoint fDlgBild{-1, -1};
    QPoint fDlgLinie{-1, -1};
    bool fAutoVorschau = false;
    bool fRasterAnzeigen = true;
};

// Names the branch or archive a window works on.
struct TFilialeAblage {
    TFiliale *Filiale = nullptr;
    int FilialId = -1;
    TAblage *Ablage = nullptr;
    int AblageId = -1;
    int Typ = 0; // 0 = branch, 1 = archive
    TBildFormat Bildformat = bfQuer;
    TEditorEditTyp EditTyp = eetNeu;

    // The empty value; Bildformat and EditTyp stay as they were.
    void Leeren();
};

class TEinstell {
public:
    // Reads "Lumadeck.ini" of the program folder, makes the data folders and reads
    // the branch and archive lists.
    TEinstell();
    // Saves the archive and branch lists if they changed; does not write the settings file.
    ~TEinstell();
    TEinstell(const TEinstell &) = delete;
    TEinstell &operator=(const TEinstell &) = delete;

    void Save2Ini();

    static QRect LoadWndSize(const TIniFile &aIni, const QString &aSection, QPoint aMin);
    static void SaveWndSize(TIniFile &aIni, const QString &aSection, const QRect &aSize);
    // Display names of the offered device types in ordinal order, with their ordinals.
    static void WaagentypenText2Liste(QStringList &aListe, std::vector<int> &aTypen);
    QString FirmaBibliotheksPfadFull() const;

    QString IniDatei() const { return fIniDatei; }
    QString DatenPfad() const { return fDatenPfad; }
    QString BibliotheksPfad() const { return fBibliotheksPfad; }
    QRect MainSize() const { return fMainSize; }
    void setMainSize(const QRect &a) { fMainSize = a; }
    TFilialen *Filialen() const { return fFilialen.get(); }
    QString ProgrammPfad() const { return fProgrammPfad; }
    QRect BildwahlSize() const { return fBildwahlSize; }
    void setBildwahlSize(const QRect &a) { fBildwahlSize = a; }
    int DiashowZeit() const { return fDiashowZeit; }
    void setDiashowZeit(int a) { fDiashowZeit = a; }
    bool UseImport() const { return fUseImport; }
    void setUseImport(bool a) { fUseImport = a; }
    int FilialeWahl() const { return fFilialeWahl; }
    void setFilialeWahl(int a) { fFilialeWahl = a; }
    QString TempPfad() const { return fTempPfad; }
    TFirma *Firma() const { return fFirma.get(); }
    QString BibliothekFirma() const { return fBibliothekFirma; }
    void setBibliothekFirma(const QString &a) { fBibliothekFirma = a; }
    bool UseBrennwickDB() const { return fUseBrennwickDB; }
    void setUseBrennwickDB(bool a) { fUseBrennwickDB = a; }
    TEditorEinstell *Editor() const { return fEditor.get(); }
    bool KleineTumbnails() const { return fKleineTumbnails; }
    void setKleineTumbnails(bool a) { fKleineTumbnails = a; }
    QRect BildwahlSize2() const { return fBildwahlSize2; }
    void setBildwahlSize2(const QRect &a) { fBildwahlSize2 = a; }
    QString AblagePfad() const { return fAblagePfad; }
    QString Bildbearbeitung() const { return fBildbearbeitung; }
    void setBildbearbeitung(const QString &a) { fBildbearbeitung = a; }
    QString Diashow() const { return fDiashow; }
    void setDiashow(const QString &a) { fDiashow = a; }
    TColor AltClrListen() const { return fAltClrListen; }
    void setAltClrListen(TColor a) { fAltClrListen = a; }
    TColor AltClrListen2() const { return fAltClrListen2; }
    void setAltClrListen2(TColor a) { fAltClrListen2 = a; }
    TBildFormat BildFormat() const { return fBildFormat; }
    void setBildFormat(TBildFormat a) { fBildFormat = a; }
    TAblagen *Ablagen() const { return fAblagen.get(); }
    int BildSplitter() const { return fSplitter1; }
    void setBildSplitter(int a) { fSplitter1 = a; }
    int Splitter2() const { return fSplitter2; }
    void setSplitter2(int a) { fSplitter2 = a; }
    TColor ClrSplitter() const { return fSplitterFarbe; }
    void setClrSplitter(TColor a) { fSplitterFarbe = a; }
    int MaxBilderWaage() const { return fMaxBilderWaage; }
    void setMaxBilderWaage(int a) { fMaxBilderWaage = a; }
    bool Mehrspaltig() const { return fMehrspaltig; }
    void setMehrspaltig(bool a) { fMehrspaltig = a; }
    QString TransUC3() const { return fTransUC3; }
    void setTransUC3(const QString &a) { fTransUC3 = a; }
    QString ScriptPfad() const { return fScriptPfad; }
    bool FirstStart() const { return fFirstStart; }
    void setFirstStart(bool a) { fFirstStart = a; }
    bool ZeigeLauftext() const { return fZeigeLauftext; }
    void setZeigeLauftext(bool a) { fZeigeLauftext = a; }
    QString FilialenPfad() const { return fFilialenPfad; }
    // Sender address of the scale job files; empty by default.
    QString Absender() const { return fAbsender; }
    void setAbsender(const QString &a) { fAbsender = a; }
    // Web address of the About dialog.
    QString WebLink() const { return fWebLink; }
    void setWebLink(const QString &a) { fWebLink = a; }
    // After each target the sender reads the folder back and compares what it sent.
    bool PruefeNachSenden() const { return fPruefeNachSenden; }
    void setPruefeNachSenden(bool a) { fPruefeNachSenden = a; }
    // Seconds a network scan may run before it is ended as failed.
    int NetzscanZeit() const { return fNetzscanZeit; }
    void setNetzscanZeit(int a) { fNetzscanZeit = a; }
    // The data folder of the entry [Pfade] "Daten": empty means aProgrammOrdner +
    // "Daten/", a relative entry lies below aProgrammOrdner; ends with "/".
    static QString DatenOrdner(const QString &aProgrammOrdner, const QString &aEintrag);

private:
    void LoadFromIni();
    // Whether the first start is due: only without a settings file, or when the file
    // asks for it; a value that cannot be read is reported and the file kept as a copy.
    bool LeseFirstStart(const TIniFile &aIni);
    void ErstelleVerzeichnisse();
    // aPfad is aOrdner or lies below it (by their texts; both absolute).
    static bool LiegtIn(const QString &aPfad, const QString &aOrdner);

    QString fIniDatei;
    QString fProgPfad;
    QString fDatenPfad;
    QString fBibliotheksPfad;
    QRect fMainSize{-1, -1, 1280, 1024};
    std::unique_ptr<TFilialen> fFilialen;
    QString fProgrammPfad;
    QRect fBildwahlSize{-1, -1, 800, 600};
    int fDiashowZeit = 5;
    bool fUseImport = true;
    int fFilialeWahl = 0;
    QString fTempPfad;
    std::unique_ptr<TFirma> fFirma;
    QString fBibliothekFirma;
    bool fUseBrennwickDB = true;
    std::unique_ptr<TEditorEinstell> fEditor;
    bool fKleineTumbnails = false;
    QRect fBildwahlSize2{-1, -1, 890, 470};
    QString fAblagePfad;
    QString fBildbearbeitung;
    QString fDiashow;
    TColor fAltClrListen = 14482135;
    TColor fAltClrListen2 = 16772846;
    TBildFormat fBildFormat = bfQuer;
    std::unique_ptr<TAblagen> fAblagen;
    int fSplitter1 = 150;
    int fSplitter2 = 315;
    TColor fSplitterFarbe = 10789024;
    int fMaxBilderWaage = 30;
    bool fMehrspaltig = true;
    QString fTransUC3;
    QString fScriptPfad;
    bool fFirstStart = true;
    bool fZeigeLauftext = true;
    QString fFilialenPfad;
    QString fAbsender;
    QString fWebLink;
    bool fPruefeNachSenden = true;
    int fNetzscanZeit = 120;
};

// The one settings object of the run; unset before the main window is made and after it is gone.
extern TEinstell *Einstell;

// The first-start step without its window: frees Einstell, lets aDialog write its
// files, reads the settings anew and makes the company's library folder.
void FuehreErstenStartAus(const std::function<void()> &aDialog);
