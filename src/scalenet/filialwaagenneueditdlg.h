#pragma once
// Creating, editing or copying one target of a branch: a scale, a display stick or
// a folder, reached by file copy or by FTP.
#include "filialen.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// How a folder chosen with "..." is stored: a folder on a mounted drive share is
// split into the share's local mount point and the path below it.
struct TOrdnerWahl {
    QString Freigabe; // FreigabeIP: empty for a local folder
    QString Ordner;   // Zielpfad, ending with "/"
    bool Geaendert = true; // false: a network folder without a drive share leaves both fields
};

class TFilialWaagenNeuEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFilialWaagenNeuEditDlg(int aMaxBilderWaage, QWidget *aEltern = nullptr);

    // Loads aZiel by its edit state (etNeu, etEdit, etCopy); its Filiale is its branch.
    void Setze(TFilialZiel *aZiel);
    static bool Ausfuehren(QWidget *aEltern, TFilialZiel *aZiel, int aMaxBilderWaage);

    // The split of a chosen folder by its network name (aMountinfo: the mount table,
    // empty for the system's own).
    static TOrdnerWahl TeileOrdner(const QString &aOrdner, const QString &aMountinfo = QString());
    // What "Test" does with the entered account: the FTP browser, which raises when
    // it cannot connect (the button is enabled again all the same). Tests replace it;
    // an empty function restores the browser.
    using TFtpTest = std::function<void(QWidget *, const TFTP &)>;
    static void setFtpTest(TFtpTest aTest);

    QLabel *lblTitel;
    QLabel *lblFiliale;
    QLineEdit *edNr;
    QLineEdit *edBezeichnung;
    QComboBox *cbbTyp;
    QLineEdit *edSerienNr;
    QSpinBox *edMaxBilderWaage;
    QComboBox *cbbAktiv;
    QTabWidget *pcZiel;
    QWidget *tsDatei;
    QWidget *tsFTP;
    QLineEdit *edZiel;
    QPushButton *btnZiel;
    QLineEdit *edFreigabe;
    QLineEdit *edHost;
    QLineEdit *edPort;
    QLineEdit *edBenutzer;
    QLineEdit *edPwd;
    QCheckBox *cbPwdKlar;
    QLineEdit *edFTP_Dir;
    QCheckBox *cbPassiv;
    QPushButton *btnFTP;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    void accept() override;

    // The folder choice after the folder browser has answered (public for tests).
    void UebernimmOrdner(const TOrdnerWahl &aWahl);

private:
    void cbbTypClick();
    void PruefeEingaben();
    void WaehleOrdner();
    void btnFTPClick();
    TFTP Konto() const;

    TFilialZiel *fZiel = nullptr;
    bool fPwdGeaendert = false;
};
