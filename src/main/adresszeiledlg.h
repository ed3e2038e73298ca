#pragma once
// "Adresszeile bearbeiten": the fields of the company's address line, their order
// and the separator. Changes reach the company at once.
#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TFirma;

class TAdresszeileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAdresszeileDlg(TFirma &aFirma, QWidget *aEltern = nullptr);

    static bool Ausfuehren(QWidget *aEltern, TFirma &aFirma);

    // The codes of a stored format that name a field; anything else is left out.
    static QList<int> Codes(const QString &aFormat);
    // The codes of the address list, in order.
    QList<int> AdressCodes() const;

    void Hinzufuegen();
    void Entfernen();
    void Verschiebe(int aRichtung);

    QListWidget *lbFelder;
    QListWidget *lbAdresse;
    QPushButton *btnAdd;
    QPushButton *btnDel;
    QPushButton *btnAuf;
    QPushButton *btnAb;
    QLineEdit *edTrenner;
    QLabel *lblVorschau;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    void accept() override;

private:
    void AdresseGeaendert();
    void TrennerGeaendert();
    void Pruefe();
    TFirma &fFirma;
};
