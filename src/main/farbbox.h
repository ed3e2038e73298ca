#pragma once
// A colour drop-down: the named standard, extended and system colours under their
// pretty names, and a custom colour chosen in the colour dialog.
#include "colors.h"

#include <QComboBox>

class TFarbBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFarbBox(QWidget *aEltern = nullptr);

    TColor Farbe() const;
    // A colour without a name is shown as the custom entry.
    void setFarbe(TColor aFarbe);

    // "clMoneyGreen" -> "Money Green".
    static QString PrettyName(const QString &aName);

private:
    void Gewaehlt(int aIndex);
    int fLetzter = -1;
};
