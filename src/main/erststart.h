#pragma once
// The first start: a dialog that asks for the company, the library name, the
// orientation of new images, the images per scale and UCTrans, and writes the first
// settings, the first branch and the library list when it is destroyed.
#include "typen.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What the dialog writes, below the program folder.
struct TErstStartDaten {
    QString Firma;
    QString Bibliothek = QStringLiteral("Standard");
    int BildFormat = bfQuer;   // -1: none chosen
    int MaxBilderWaage = 30;
    QString TransUC3;
    bool LumadeckAlt = false;

    // "Schließen" may close the dialog.
    bool Vollstaendig() const { return !Firma.isEmpty() && !Bibliothek.isEmpty() && BildFormat >= 0; }

    // Writes "Lumadeck.ini" keys, "Filialen/Filialen.dat" and the company line of
    // "Daten/Bib_Hintergrund.dat" in aProgrammOrdner; copies the sample image sets of
    // aBeispiele (when there are any) into the first branch's folder.
    void Schreibe(const QString &aProgrammOrdner, const QString &aBeispiele) const;
    // The image sets of aBeispiele copied into aZiel; their number.
    static int KopiereBeispiele(const QString &aBeispiele, const QString &aZiel);
};

class TErstStartDlg : public QDialog {
    Q_OBJECT
public:
    explicit TErstStartDlg(QWidget *aEltern = nullptr);

    // Shows the dialog modally and, once it is gone, writes its files.
    static void Ausfuehren(QWidget *aEltern);

    TErstStartDaten Daten() const;

    QLineEdit *edFirma;
    QLineEdit *edBibliothek;
    QComboBox *cbbBildFormat;
    QSpinBox *edMaxBilderWaage;
    QLineEdit *edTransUC3;
    QPushButton *btnTransUC3;
    QCheckBox *cbLumadeckAlt;
    QPushButton *btnClose;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void PruefeEingaben();
    void WaehleTransUC3();
    QString fTransUC3;
};
