#pragma once
// Asked when a new slide is made: it starts with a background, either a picture from
// the library or a single colour.
#include "editordialoge.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class TFarbBox;

class TBildNeuDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBildNeuDlg(QWidget *aEltern = nullptr);

    TBildNeuXfer Daten() const;
    void setDaten(const TBildNeuXfer &aDaten);
    // The picture chosen so far; empty while none was.
    QString Hintergrund() const { return fHintergrund; }

    // Opens the library picker in background mode; tests put a script here.
    using TBildwahl = std::function<QString(QWidget *)>;
    void setBildwahl(TBildwahl aWahl) { fBildwahl = std::move(aWahl); }

    QRadioButton *rbBild;
    QLabel *imgBild;
    QLabel *lblBild;
    QRadioButton *rbFarbe;
    TFarbBox *clrHintergrund;
    QPushButton *btnOk;
    QPushButton *btnAbbrechen;

    static inline const QString KeinBildText = QStringLiteral("kein Hintergrundbild gewählt...");

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *aObjekt, QEvent *aEvent) override;

private:
    void WaehleBild();
    void Aktualisiere();
    QString fHintergrund;
    TBildNeuXfer fDaten;
    TBildwahl fBildwahl;
};

// The dialog with aDaten; on OK aDaten receives the answer and the result is true.
bool BildNeuAbfragen(QWidget *aEltern, TBildNeuXfer &aDaten);
