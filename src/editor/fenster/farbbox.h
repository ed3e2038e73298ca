#pragma once
// A colour drop-down of the standard and extended named colours, each with a swatch
// and its name; a colour outside the list gets an entry of its own.
#include "colors.h"

#include <QComboBox>

class TFarbBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFarbBox(QWidget *aEltern = nullptr);
    TColor Selected() const;
    void setSelected(TColor aFarbe);
};
