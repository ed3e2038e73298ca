#pragma once
// "Ablage verwalten": moves chosen image sets of a branch into an archive and back,
// and makes and edits archives.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QAction;
class TAblage;
class TAblagen;
class TFiliale;
class TVirtualStringTree;
struct TLaufErgebnis;

class TAblageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAblageDlg(QWidget *aEltern = nullptr);
    // Saves the archive list when it changed.
    ~TAblageDlg() override;

    // Runs the window for aFiliale; true when something was moved, made or edited.
    static bool Ausfuehren(QWidget *aEltern, TFiliale *aFiliale);

    void setFiliale(TFiliale *aFiliale);
    bool Geaendert() const { return fGeaendert; }

    // The choices as the image choice dialog returns them.
    const QStringList &Bilder1() const { return fBilder1; }
    void setBilder1(const QStringList &aBilder);
    const QStringList &Bilder2() const { return fBilder2; }
    void setBilder2(const QStringList &aThumbnails);
    TAblage *Ablage1() const { return fAblage1; }
    TAblage *Ablage2() const { return fAblage2; }
    TFiliale *Filiale() const { return fFiliale; }
    TFiliale *FilZurueck() const { return fFilZurueck; }
    // Chooses the tree row of aAblage (none: no row).
    void WaehleAblage1(TAblage *aAblage);

    // The actions behind the buttons.
    void Ablegen();
    void Zurueckholen();
    void NeueAblage();
    void BearbeiteAblage();

    QTabWidget *pcSeiten;
    QComboBox *cbbQuellFilialen;
    QPushButton *btnBilderwahlFiliale;
    QLabel *lblAnzGewaehlt;
    TVirtualStringTree *vtAblagen;
    QAction *acNeuAblage;
    QAction *acEditAblage;
    QAction *acViewBilder;
    QLabel *lblAblageZiel;
    QPushButton *btnAblegen;
    QLabel *lblAblegenProgress;
    QComboBox *cbbAblagen;
    QPushButton *btnBilderwahlAblage;
    QLabel *lblAnzZurueck;
    QComboBox *cbbZielFilialen;
    QPushButton *btnRueckAblegen;
    QLabel *lblRueckprogress;
    QPushButton *btnClose;

signals:
    // Each progress text of a run, as it is shown.
    void Fortschritt(const QString &aText);

private:
    void ZeigeFortschritt(QLabel *aLabel, const QString &aText);
    void FuelleAblagen();
    void FuelleBaum();
    void BaumGewaehlt();
    void QuellFilialeGewaehlt(int aIndex);
    void ZielFilialeGewaehlt(int aIndex);
    void AblageGewaehlt(int aIndex);
    void WaehleBilderFiliale();
    void WaehleBilderAblage();
    void ZeigeBilder();
    void Pruefe();
    void Sperre(bool aLaeuft);
    // After a run: lists and flag when something moved, inputs back, the message.
    void LaufEnde(const TLaufErgebnis &aErgebnis, const QString &aFertig, const QString &aWas, const QString &aWohin);
    QString AnzahlText1() const;
    QString AnzahlText2() const;

    TAblagen *fAblagen;
    TFiliale *fFiliale = nullptr;
    TFiliale *fFilZurueck = nullptr;
    TAblage *fAblage1 = nullptr;
    TAblage *fAblage2 = nullptr;
    QStringList fBilder1;
    QStringList fBilder2;
    bool fGeaendert = false;
    bool fLaeuft = false;
    QStandardItemModel *fBaumModell;
};
