#pragma once
// The configuration dialog: every branch with its targets in a tree; new, edit,
// copy, remove and move, the scale-network scan and the import of its devices.
// It works on the live branch list and marks it changed.
#include "colors.h"
#include "xmllumadeck.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class TFiliale;
class TFilialZiel;
class TFilialen;
class TKonfigBaum;
class TVirtualStringTree;

// What the dialog works with: the branch list and the settings it reads.
struct TKonfigUmgebung {
    TFilialen *Filialen = nullptr;
    QString TransUC3;      // the UCTrans program file
    QString ScriptPfad;    // the scripts folder, "/" at the end
    int MaxBilderWaage = 30;
    TColor AltClrListen = clWindow;
    TColor AltClrListen2 = clWindow;
    int NetzscanZeit = 120; // seconds

    // From the settings of the run (Einstell).
    static TKonfigUmgebung AusEinstell();
};

// The windows and questions the dialog opens; tests replace them.
struct TKonfigFenster {
    std::function<bool(TFiliale *)> FilialDialog;
    std::function<bool(TFilialZiel *)> ZielDialog;
    std::function<bool(const QString &aFrage)> Frage;
    std::function<std::optional<QString>(const QString &aVorschlag)> Adresse;
    std::function<bool(TNetzmapListe &)> Netzwerkuebersicht;
};

class TKonfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKonfigDlg(const TKonfigUmgebung &aUmgebung, QWidget *aEltern = nullptr);

    // The real windows; set before they are used.
    TKonfigFenster &Fenster() { return fFenster; }
    bool Geaendert() const;

    // Opens the dialog on the settings of the run; when the list changed it is
    // saved and the answer is true.
    static bool Ausfuehren(QWidget *aEltern);

    void FuelleBaum(const QString &aAuswahl = QString());
    TFiliale *SelFiliale() const { return fSelFiliale; }
    TFilialZiel *SelZiel() const { return fSelZiel; }

    QAction *acNeuFiliale;
    QAction *acNeuZiel;
    QAction *acEdit;
    QAction *acKopieren;
    QAction *acEntfernen;
    QAction *acAuf;
    QAction *acAb;
    QAction *acNetzScan;
    QAction *acNetzmap;
    QToolBar *ToolBar1;
    QToolButton *btnNeu;
    QMenu *PopupMenu1;
    TVirtualStringTree *vtFilialen;
    QPushButton *btnOk;
    QCheckBox *cbUseFilialen;

    void acNeuExecute(int aTag);
    void acEditExecute();
    void acKopierenExecute();
    void acEntfernenExecute();
    void acAufAbExecute(int aTag);
    void acNetzScanExecute();
    void acNetzmapExecute();

private:
    void vtFilialenChange();
    void WaehleEintrag(const QString &aBezeichnung);
    // Opens the target dialog on a new or copied target and, when confirmed, appends it.
    void FuegeZielHinzu(std::unique_ptr<TFilialZiel> aZiel);
    QString AntwortDatei() const;

    TKonfigUmgebung fUmgebung;
    TFilialen &fListe;
    TKonfigFenster fFenster;
    TKonfigBaum *fBaum;
    TFiliale *fSelFiliale = nullptr;
    TFilialZiel *fSelZiel = nullptr;
};
