#pragma once
// "Programmeinstellungen": company data, program settings, the editor settings and
// the automatic send.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TAutoSendenSeite;
class TFarbBox;
class TFrameBild;
class TFrameEditorEinstell;

// A program file in an edit field with a "..." button: the field shows the name
// shortened; only the file dialog sets it, emptying the field clears it.
class TProgrammFeld : public QObject {
    Q_OBJECT
public:
    TProgrammFeld(QLineEdit *aEdit, QPushButton *aKnopf, QObject *aEltern);
    QString Datei() const { return fDatei; }
    void setDatei(const QString &aDatei);
    void Waehle();

private:
    void Bearbeitet(const QString &aText);
    QLineEdit *fEdit;
    QPushButton *fKnopf;
    QString fDatei;
};

class TEinstellDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEinstellDlg(QWidget *aEltern = nullptr);

    // True when closed with "Ok" (the settings are then written into Einstell).
    static bool Ausfuehren(QWidget *aEltern);

    // Writes every control into the settings object.
    void GetDaten();
    // Writes the company fields (and a first library name) into the settings object.
    void SchreibeFirma();
    void AdresszeileBearbeiten();

    QTabWidget *pcSeiten;
    QLineEdit *edFirma;
    QLineEdit *edLogo;
    QPushButton *btnLogo;
    TFrameBild *frmLogo;
    QLabel *lblBibliothek;
    QLineEdit *edBibliothek;
    QLineEdit *edPLZ;
    QLineEdit *edOrt;
    QLineEdit *edStrasse;
    QLineEdit *edHausNr;
    QLineEdit *edTelefon;
    QLineEdit *edMobil;
    QLineEdit *edInternet;
    QLineEdit *edMail;
    QLabel *lblAdresszeile;
    QPushButton *btnAdresszeile;
    QSpinBox *edDiashowIntervall;
    QComboBox *cbbBildFormat;
    QSpinBox *edMaxBilderWaage;
    QCheckBox *cbLauftext;
    QCheckBox *cbPruefeNachSenden;
    QCheckBox *cbMehrspaltig;
    QCheckBox *cbKleineThumbnails;
    TFarbBox *clrAltListe;
    TFarbBox *clrAltListe2;
    TFarbBox *clrSplitter;
    QLineEdit *edBildbearbeitung;
    QPushButton *btnBildbearbeitung;
    QLineEdit *edTransUC3;
    QPushButton *btnTransUC3;
    TFrameEditorEinstell *frmEditor;
    TAutoSendenSeite *frmSenden;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    TProgrammFeld *Bildbearbeitung() const { return fBildbearbeitung; }
    TProgrammFeld *TransUC3() const { return fTransUC3; }
    void setLogo(const QString &aDatei);

private:
    void SetDaten();
    void ZeigeAdresszeile();
    void WaehleLogo();

    QString fLogo;
    int fMaxBilderWaage = 0;
    TProgrammFeld *fBildbearbeitung;
    TProgrammFeld *fTransUC3;
};
