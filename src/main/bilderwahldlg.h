#pragma once
// Choosing images of a branch or an archive in a grid of their thumbnails; also shows
// an archive's images without choosing.
#include <QAbstractListModel>
#include <QDialog>
#include <QListView>
#include <QStringList>
#include <QStyledItemDelegate>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QAction;
class TAblage;
class TFiliale;
class TThumbnailModell;
class TFrameBild;

enum TTitelTyp : int { ttExport = 0, ttSenden, ttAblage, ttAblageView, ttAblageSelect };

// A cell of 164 x 101 pixels: the thumbnail fitted into the 144 x 81 box in its middle.
class TBilderwahlDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TBilderwahlDelegate(const TThumbnailModell *aModell, QObject *aEltern);
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;

private:
    const TThumbnailModell *fModell;
};

// The grid: as many columns as fit, never fewer than one.
class TBilderListe : public QListView {
    Q_OBJECT
public:
    explicit TBilderListe(QWidget *aEltern = nullptr);
    int Spalten() const { return fSpalten; }
    // Columns of a freshly filled list of client width aBreite, and after a resize to aBreite.
    static int SpaltenBeimFuellen(int aBreite);
    static int SpaltenNachGroesse(int aBreite);
    void setSpalten(int aSpalten);

protected:
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    int fSpalten = 1;
};

class TBilderwahlDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBilderwahlDlg(QWidget *aEltern = nullptr);
    // Keeps the window's place and size in the settings.
    ~TBilderwahlDlg() override;

    // On "Ok" aBilder gets the choice and the result is true; otherwise aBilder stays.
    static bool WaehleFiliale(QWidget *aEltern, QStringList &aBilder, TFiliale *aFiliale, TTitelTyp aTyp);
    static bool WaehleAblage(QWidget *aEltern, QStringList &aBilder, TAblage *aAblage, TTitelTyp aTyp);

    void setFiliale(TFiliale *aFiliale);
    void setAblage(TAblage *aAblage);
    void setViewDir(const QString &aOrdner);
    void setTyp(TTitelTyp aTyp);
    // Marks the rows of a previous choice (picture paths, or thumbnails in the modes
    // that return thumbnails).
    void SetBilder(const QStringList &aBilder);
    QStringList GetBilder() const;
    // The rows shown: full thumbnail paths.
    const QStringList &Bilder() const;

    void MarkiereAlle(bool aAn);
    void ZeigeVorschau(int aZeile);
    void ZeigeListe();

    QLabel *lblTitel;
    TBilderListe *lbBilder;
    TFrameBild *frmVorschau;
    QStackedWidget *pcSeiten;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QCheckBox *cbMarkieren;
    QLabel *lblMarkiertTxt;
    QLabel *lblMarkiert;
    QAction *acAlleMarkieren;
    QAction *acKeineMarkieren;

private:
    static bool Waehle(QWidget *aEltern, QStringList &aBilder, TFiliale *aFiliale, TAblage *aAblage, TTitelTyp aTyp);
    void Lade(const QString &aOrdner);
    void Aktualisiere();
    void SetzeTitel();
    QString Ordner() const;
    QString Name() const;

    TThumbnailModell *fModell;
    TFiliale *fFiliale = nullptr;
    TAblage *fAblage = nullptr;
    QString fViewDir;
    TTitelTyp fTyp = ttExport;
};
