#pragma once
// The window of the main program: branches or archives on the left with the
// thumbnails of the chosen one below, the preview on the right, the running text
// and the tool bar along the top. It owns the start and the end of the settings.
#include "einstell.h"
#include "mainwnddienste.h"
#include "mainwndregeln.h"
#include "tools.h"
#include "zeitplan.h"

#include <QMainWindow>
#include <QPoint>
#include <QStringList>

class QAction;
class QLabel;
class QListView;
class QMenu;
class QTabWidget;
class QToolBar;
class TListenModell;
class TSplitter;
class TStatusPanel;
class TThumbnailDelegate;
class TThumbnailModell;
class TVorschau;
class TLauftextAnzeige;

class TMainWnd : public QMainWindow {
    Q_OBJECT
public:
    // Creates Einstell (running the first start when it is due) and lays out the window.
    explicit TMainWnd(TMainWndDienste aDienste = {}, QWidget *aEltern = nullptr);
    // Stores the layout in Einstell, writes "Lumadeck.ini" and frees Einstell.
    ~TMainWnd() override;

    // Actions, by their names.
    QAction *acNeu, *acEdit, *acBildKopieren, *acImport, *acVorschauUC3S, *acLoeschen, *acAblage, *acExport,
        *acSendTo, *acKonfig, *acEinstell, *acDiaShow, *acHilfe, *acExit, *acUeber;
    QAction *acZeitraum = nullptr; // validity range of the chosen slide

    QTabWidget *Seiten() const { return pcBilderAblage; }
    QListView *FilialListe() const { return lbFilialen; }
    QListView *AblageListe() const { return lbAblagen; }
    QListView *Thumbnails() const { return lbThumbnails; }
    TThumbnailModell *ThumbnailModell() const { return fThumbModell; }
    TVorschau *Vorschau() const { return pbVorschau; }
    TStatusPanel *StatusPanel() const { return fStatusPanel; }
    // The status bar's text of the chosen slide's range.
    QLabel *ZeitraumAnzeige() const { return fZeitraumLabel; }
    TThumbnailDelegate *ThumbnailDelegate() const { return fThumbDelegate; }
    QWidget *ListenPanel() const { return plListe; }
    QWidget *FilialPanel() const { return plFilialen; }
    const TFilialeAblage &FilialeAblage() const { return fFilialeAblage; }
    const TBildpfadeRec &Pfade() const { return fPfade; }
    // Columns of the thumbnail list (0: an ordinary single-column list).
    int ThumbnailSpalten() const { return fSpalten; }
    TLauftextAnzeige *Lauftext() const { return rtmLauftext; }
    // The three items of the running text, as filled at start.
    QStringList LauftextEintraege() const { return fLauftextEintraege; }
    // The text a disabled action carries when its window is not part of this build.
    static QString FolgtHinweis(const QString &aHinweis);
    // The command line the slide show is started with (aPlan: the ranges of its folder).
    QStringList DiashowArgumente() const { return DiashowArgumente(TZeitplan(fDiashowPfad)); }
    QStringList DiashowArgumente(const TZeitplan &aPlan) const;
    // The ranges file the preview gets when the branch has ranges.
    QString DiashowZeitplan() const;

    // The actions' handlers, callable by tests.
    void NeuesBild();
    void BildBearbeiten();
    void BildKopieren();
    void BildImportieren();
    void VorschauUC3S();
    void ZeitraumFestlegen();
    void BildLoeschen();
    void Ablegen();
    void Exportieren();
    void Senden();
    void Konfigurieren();
    void Einstellungen();
    void DiashowStarten();
    void Hilfe();
    void Ueber();

protected:
    bool eventFilter(QObject *aObjekt, QEvent *aEvent) override;

private:
    void ErzeugeAktionen();
    void BaueFenster();
    QMenu *BildMenue(QWidget *aEltern);
    void Start();
    void ZeigeSeite();
    void LadeThumbnails(int aWahl = 0);
    void ZeigeVorschau();
    void AktualisiereAktionen();
    void ThumbnailLayout();
    void SplitterFarben();
    void SchalteLauftext();
    void FuelleLauftext();
    void MeldeLadefehler(const QString &aDatei);
    void ZeigeZeitraum();
    // The selected thumbnail's full name, empty when none is selected.
    QString GewaehlterThumbnail() const;
    // The file names of the image set a thumbnail belongs to; OrgName is its picture.
    TBildernamenRec Bildsatz(const QString &aThumbnail) const;
    int GewaehlteZeile(QListView *aListe) const;
    void WaehleZeile(QListView *aListe, int aZeile);
    void WaehleThumbnailVon(const QString &aDokument);
    // The count of the branch or archive of aFilialeAblage follows its folder.
    static void GleicheAnzahlAb(const TFilialeAblage &aFilialeAblage);

    TMainWndDienste fDienste;

    QWidget *plListe = nullptr;
    QWidget *plFilialen = nullptr;
    QLabel *plLogo = nullptr;
    TLauftextAnzeige *rtmLauftext = nullptr;
    QTabWidget *pcBilderAblage = nullptr;
    QListView *lbFilialen = nullptr;
    QListView *lbAblagen = nullptr;
    QListView *lbThumbnails = nullptr;
    TSplitter *spBilder = nullptr;
    TSplitter *Splitter2 = nullptr;
    TVorschau *pbVorschau = nullptr;
    TStatusPanel *fStatusPanel = nullptr;
    QAction *tbDel = nullptr;
    TListenModell *fFilialModell = nullptr;
    TListenModell *fAblageModell = nullptr;
    TThumbnailModell *fThumbModell = nullptr;
    TThumbnailDelegate *fThumbDelegate = nullptr;
    QLabel *fZeitraumLabel = nullptr;
    TZeitplan fZeitplan; // ranges of the folder shown

    TFilialeAblage fFilialeAblage;
    TBildpfadeRec fPfade;
    // Where the last press in the list was; x = -1 (no press yet) centres the UC3S view.
    QPoint fMausThumb{-1, -1};
    QString fDiashowPfad;      // image folder of the branch last shown on the branch page
    QStringList fLauftextEintraege;
    int fSpalten = 0;
    bool fAufbau = true;       // during the start, page changes wait for Start()
};
