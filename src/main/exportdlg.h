#pragma once
// Copies chosen images of a branch or an archive into a folder of the user's choice,
// under numbered names that carry the branch's or archive's name.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TAblage;
class TBrowseForFolder;
class TFiliale;

class TExportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TExportDlg(QWidget *aEltern = nullptr);

    static void Ausfuehren(QWidget *aEltern, TFiliale *aFiliale);

    void setFiliale(TFiliale *aFiliale);
    // The folder the images go to (with "/"), as the folder browser returns it.
    void setZiel(const QString &aOrdner);
    void setBilder(const QStringList &aBilder);
    const QStringList &Bilder() const { return fBilder; }
    TFiliale *Filiale() const { return fFiliale; }
    TAblage *Ablage() const { return fAblage; }

    // aOrdner + "Lumadeck_Filiale_<name>" or "Lumadeck_Ablage_<name>", the name made safe.
    static QString Praefix(const QString &aOrdner, const TFiliale *aFiliale, const TAblage *aAblage);
    // "<prefix>_BildNr_0001.jpg": number from 1 with at least four digits, the source's extension.
    static QString Exportname(const QString &aPraefix, int aNr, const QString &aQuelle);
    // Copies one file; with aUeberschreiben an existing file is replaced whole. The
    // message for the user when it fails, else empty.
    static QString KopiereExport(const QString &aQuelle, const QString &aZiel, bool aUeberschreiben);

    // Removes from aOrdner the temporaries an export left there when it was cut short
    // ("<export name>.teil"), nothing else. Returns how many went.
    static int RaeumeAuf(const QString &aOrdner);

    // The export run; false when it stopped at a file. Begins with RaeumeAuf.
    bool Exportiere();

    QRadioButton *rbFiliale;
    QRadioButton *rbAblage;
    QComboBox *cbbFilialen;
    QComboBox *cbbAblagen;
    QPushButton *btnBilderWahl;
    QLabel *lblAnzGewaehlt;
    QPushButton *btnZiel;
    QLabel *lblZiel;
    QPushButton *btnExport;
    QCheckBox *cbDateienUeberschreiben;
    QLabel *lblExportInfo;
    QPushButton *btnClose;
    TBrowseForFolder *bffExport;

private:
    void rbClick();
    void cbbClick(int aTag);
    void btnBilderWahlClick();
    void btnZielClick();
    void PruefeExport();
    void ZeigeAnzahl();
    void Sperre(bool aLaeuft);

    QStringList fBilder;
    TFiliale *fFiliale = nullptr;
    TAblage *fAblage = nullptr;
    QString fZiel;
    bool fLaeuft = false;
};
