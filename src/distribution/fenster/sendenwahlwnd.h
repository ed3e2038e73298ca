#pragma once
// The send window: the user checks targets in the tree of branches, starts the run
// and follows it in the log. In branch mode every branch sends its own images; in
// archive mode one choice from the archive goes to every checked target. The run
// itself is TSendeLauf; the window changes no stored data.
#include "ftpclient.h"
#include "sende.h"
#include "sendelauf.h"

#include <QDialog>
#include <QSet>
#include <QTimer>
#include <atomic>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TAblage;
class TFiliale;
class TFilialen;
class TSendenWahlModell;
class TVirtualStringTree;

class TSendenWahlWnd : public QDialog {
    Q_OBJECT
public:
    // How the images are chosen, shown over the send window (the parent): the
    // picker's branch and archive modes in the program, a script in tests. They
    // fill the full paths of the chosen JPEG files; false when the user cancels.
    struct TBilderWahl {
        std::function<bool(QWidget *aEltern, TFiliale *aFiliale, QStringList &aBilder)> Filiale;
        std::function<bool(QWidget *aEltern, TAblage *aAblage, QStringList &aBilder)> Ablage;
    };

    TSendenWahlWnd(TFilialen &aFilialen, TBilderWahl aWahl, QWidget *aEltern = nullptr);
    ~TSendenWahlWnd() override;

    // Opening in branch mode, and in archive mode for one archive.
    static void SendenFilialen(QWidget *aEltern, TFilialen &aFilialen, const TBilderWahl &aWahl);
    static void SendenAblage(QWidget *aEltern, TFilialen &aFilialen, TAblage &aAblage, const TBilderWahl &aWahl);

    TAblage *Ablage() const { return fAblage; }
    // Archive mode for aAblage, with its title.
    void setAblage(TAblage *aAblage);

    // Starts a run for the checked targets; refused while one runs.
    void btnSendenClick();
    // Sends again to the targets that failed in the last run, with the same images.
    void btnErneutClick();
    // Ends the run: no further target starts, those in progress stop after their
    // current file. Escape does the same while a run goes.
    void btnAbbrechenClick();
    bool Laeuft() const { return fLaeuft; }
    // Asked when the user wants to close during a run; true ends the run at the
    // next file. A message box in the program; tests answer it themselves.
    void setAbbruchFrage(std::function<bool()> aFrage) { fAbbruchFrage = std::move(aFrage); }

    TSendenWahlModell *Modell() const { return fModell; }
    TVirtualStringTree *Baum() const { return vtFilialen; }
    QLabel *Titel() const { return lblTitel; }
    QLabel *AnzMarkiert() const { return lblAnzMarkiert; }
    QCheckBox *AlleMarkieren() const { return cbAlleMarkieren; }
    QPlainTextEdit *Status() const { return memStatus; }
    QPushButton *Senden() const { return btnSenden; }
    QPushButton *Schliessen() const { return btnClose; }
    QPushButton *Abbrechen() const { return btnAbbrechen; }
    QPushButton *Erneut() const { return btnErneut; }
    QLabel *Fortschritt() const { return lblFortschritt; }
    // "gültig am": the day whose valid slides the choice starts from (today at first),
    // so a send can be prepared in advance.
    QDateEdit *Datum() const { return deDatum; }
    TSendeLog &Log() { return fLog; }
    TFtpClient &Client() { return fFTP; }
    const TSendeLauf &Lauf() const { return fLauf; }
    TSendeLauf &Lauf() { return fLauf; }

protected:
    void closeEvent(QCloseEvent *aEvent) override;

public slots:
    void reject() override;

private:
    void ZaehleMarkierte();
    void PasseSpaltenAn();
    // Runs aLauf with the buttons of a run; idle again afterwards, also after an error.
    template<typename F> void Laufe(F aLauf);
    // During a run: asks whether to end it; never closes the window at once.
    bool DarfSchliessen();
    // The log view follows the log at most every kLogTakt ms: a run rewrites its
    // progress line for every file, and painting each state would cost more than
    // the upload of a small file.
    void LogGeaendert(int aIndex, bool aNeu);
    void ZeigeLog();

    TBilderWahl fWahl;
    TFtpClient fFTP;
    TSendeLog fLog;
    TSendeLauf fLauf;
    TAblage *fAblage = nullptr;
    bool fLaeuft = false;
    std::atomic<bool> fAbbrechen{false};
    std::function<bool()> fAbbruchFrage;
    QTimer fLogTakt;
    int fLogGezeigt = 0;      // log lines the view holds
    QSet<int> fLogGeaendert;  // of those, the ones rewritten since

    TSendenWahlModell *fModell;
    QLabel *lblTitel = nullptr;
    TVirtualStringTree *vtFilialen;
    QLabel *lblAnzMarkiert;
    QCheckBox *cbAlleMarkieren;
    QPlainTextEdit *memStatus;
    QDateEdit *deDatum;
    QPushButton *btnSenden;
    QPushButton *btnErneut;
    QPushButton *btnAbbrechen;
    QLabel *lblFortschritt;
    QPushButton *btnClose;
};
