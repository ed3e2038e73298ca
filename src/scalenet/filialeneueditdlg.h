#pragma once
// Creating or editing one branch: number, name, active state and the number of
// images its scales take.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TFiliale;
class TFilialen;

class TFilialeNeuEditDlg : public QDialog {
    Q_OBJECT
public:
    // aListe: the branch list (for the proposed number and the folder check);
    // aMaxBilderWaage: the upper bound of "Max. Bilder".
    TFilialeNeuEditDlg(const TFilialen &aListe, int aMaxBilderWaage, QWidget *aEltern = nullptr);

    // Loads aFiliale by its edit state (etNeu or etEdit).
    void Setze(TFiliale *aFiliale);
    // Opens the dialog on aFiliale; true when confirmed (the branch then holds the entries).
    static bool Ausfuehren(QWidget *aEltern, TFiliale *aFiliale, const TFilialen &aListe, int aMaxBilderWaage);

    // The branch of aListe (other than aAusser) whose image folder a new branch named
    // aName would share; nullptr when the name is free.
    static const TFiliale *OrdnerBelegtVon(const TFilialen &aListe, const QString &aName, const TFiliale *aAusser);

    QLineEdit *edFilialNr;
    QLineEdit *edName;
    QComboBox *cbbAktiv;
    QSpinBox *edMaxBilderWaage;
    QLineEdit *edNetz;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    QLabel *lblTitel;

    void accept() override;

private:
    void PruefeEingaben();
    bool Uebernimm();

    const TFilialen &fListe;
    TFiliale *fFiliale = nullptr;
};
