#pragma once
// The picture picker: the pictures of one folder as a grid of thumbnails. Single
// choice from the image library (backgrounds, element pictures, the logo) for the
// editor, or marking the images of a branch or archive to send, with a limit.
#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class TAblage;
class TFiliale;
class TThumbnailModell;
class TAuswahlDelegate;

enum TAuswahlModus : int { awmHintergrund = 0, awmBild, awmLogo, awmFiliale, awmAblage };

// One line of a library section file: "display name=folder".
struct TBibAbschnitt {
    QString Name;
    QString Ordner; // below the library folder, or a full folder for branch and archive
};

class TAuswahlBild : public QDialog {
    Q_OBJECT
public:
    explicit TAuswahlBild(QWidget *aEltern = nullptr);

    // Branch or archive switch the grid to multiple choice; set them before the mode.
    void setFiliale(TFiliale *aFiliale);
    void setAblage(TAblage *aAblage);
    // Fills the section list for the mode and loads its first section. Raises
    // TDateiFehler when the library's section file cannot be read.
    void setModus(TAuswahlModus aModus);
    TAuswahlModus Modus() const { return fModus; }
    bool Mehrfachwahl() const { return fFiliale || fAblage; }

    // The full name of the selected picture; empty when none is selected.
    QString Datei() const;
    // Shows the pictures of aPfad: "*.jpg", and in single choice "*.png" too.
    void LoadImages(const QString &aPfad);
    // The full names of the marked pictures in grid order; true when there is one.
    bool GetListe(QStringList &aListe) const;
    // Marks the pictures named (full names), at most Limit() of them in grid order.
    void MarkiereBilder(const QStringList &aBilder);
    // The most pictures that may be marked (multiple choice).
    int Limit() const;

    // Section file lines; raises TDateiFehler when the file cannot be read.
    static std::vector<TBibAbschnitt> LeseAbschnitte(const QString &aDatei);
    // Columns of a grid aBreite pixels wide for pictures aBildbreite wide.
    static int Spalten(int aBreite, int aBildbreite, int aAbstand);
    // Picture and cell sizes of single and multiple choice.
    static QSize Bildgroesse(bool aMehrfach) { return aMehrfach ? QSize(192, 108) : QSize(96, 54); }
    static QSize Zellgroesse(bool aMehrfach) { return aMehrfach ? QSize(200, 112) : QSize(100, 60); }
    static constexpr int Zellabstand = 4;
    int AktuelleSpalten() const { return fSpalten; }

    // Tells the user something with an OK button; tests put a recorder here.
    using TMeldung = std::function<void(QWidget *, const QString &)>;
    void setMeldung(TMeldung aMeldung) { fMeldung = std::move(aMeldung); }

    TThumbnailModell *Modell() const { return fModell; }

    QGroupBox *gbBibliothek;
    QListWidget *lbAbschnitte;
    QLabel *lblKopf;
    QListView *ivBilder;
    QLabel *lblFuss;
    QPushButton *btnOK;
    QPushButton *btnAbbrechen;
    QCheckBox *cbAlleMarkieren;
    QAction *acAlleMarkieren;
    QAction *acKeineMarkieren;

public slots:
    void accept() override;
    void done(int aErgebnis) override;

protected:
    void resizeEvent(QResizeEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aObjekt, QEvent *aEvent) override;

private:
    // Branch or archive: marking several pictures, bigger cells.
    void RichteMehrfachwahlEin(const QString &aTitel);
    void LadeAbschnitt(int aZeile);
    void AktualisiereFuss();
    void Markiere(bool aAlle);
    void Rasterlayout();
    int Markiert() const;

    TFiliale *fFiliale = nullptr;
    TAblage *fAblage = nullptr;
    TAuswahlModus fModus = awmHintergrund;
    std::vector<TBibAbschnitt> fAbschnitte;
    TThumbnailModell *fModell;
    TAuswahlDelegate *fDelegate;
    TMeldung fMeldung;
    int fSpalten = 1;
};

// Single choice of a library picture; aDatei is emptied first and receives the
// chosen file on OK. True on OK.
bool BildAuswaehlen(QWidget *aEltern, TAuswahlModus aModus, QString &aDatei);
// Marking the images of a branch or an archive to send; the images in aListe are
// marked at first (those valid on the send date), and on OK aListe gets the marked
// ones' full names in grid order. True on OK with at least one marked.
bool BilderAuswaehlenFiliale(QWidget *aEltern, TFiliale *aFiliale, QStringList &aListe);
bool BilderAuswaehlenAblage(QWidget *aEltern, TAblage *aAblage, QStringList &aListe);
