#pragma once
// "Bild kopieren": into which branch or branches a copied image goes.
#include "mainwnddienste.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFiliale;

enum TFilialwahlStatus : int { fwsKeine = 0, fwsEinzeln, fwsAlle, fwsAlleOhneAktuell };

class TBildkopierenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBildkopierenDlg(QWidget *aEltern = nullptr);

    // Runs the window for the main window: aAktuell is the current branch's position.
    // None when cancelled; a single copy without a branch chosen goes to aAktuell.
    static std::optional<TKopierwahl> Kopierwahl(QWidget *aEltern, int aAktuell);

    void setFiliale(TFiliale *aFiliale);
    // The branch chosen in the list while "einzelne Filiale" is set, else none.
    TFiliale *Filiale() const;
    // Its position in the branch list, -1 for none.
    int FilialIndex() const;
    TFilialwahlStatus Status() const { return fStatus; }

    QRadioButton *rbEinzeln;
    QRadioButton *rbAlle;
    QRadioButton *rbAlleOhne;
    QLabel *lblFiliale;
    QComboBox *cbbFilialen;
    QPushButton *btnOk;
    QPushButton *btnCancel;

private:
    void rbClick();
    TFilialwahlStatus fStatus = fwsEinzeln;
};
