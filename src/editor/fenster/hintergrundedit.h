#pragma once
// The dialog of the slide's background: a picture or a single colour, visibility and
// frame. It works on the element itself; the editor restores it on Cancel.
#include "elementdlg.h"

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;
class TFarbBox;
class THintergrundBild;

class THintergrundEdit : public TElementDlg {
    Q_OBJECT
public:
    explicit THintergrundEdit(QWidget *aEltern = nullptr);

    void setEditBild(THintergrundBild *aNode);
    void Aendern() override;
    QString NeuesBild() const { return fBild; }

    // The library picker in background mode; tests put a script here.
    using TBildwahl = std::function<QString(QWidget *)>;
    void setBildwahl(TBildwahl aWahl) { fBildwahl = std::move(aWahl); }
    void NimmBild(const QString &aDatei);

    QRadioButton *rbViewBild;
    QPushButton *btnBildAendern;
    QRadioButton *rbEinfarbig;
    TFarbBox *clrHintergrund;
    QCheckBox *cbVisible;
    QCheckBox *cbViewBorder;
    TFarbBox *clrBorder;

private:
    void Freigabe();
    void Geaendert();

    THintergrundBild *fEdit = nullptr;
    QString fBild;
    bool fHatBild = false; // the background had a picture when the dialog opened
    TBildwahl fBildwahl;
};

bool HintergrundBearbeiten(QWidget *aEltern, THintergrundBild *aNode);
