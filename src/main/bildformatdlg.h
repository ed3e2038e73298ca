#pragma once
// "Bildformat festlegen": portrait or landscape for a new image.
#include "typen.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QRadioButton;

class TBildformatDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBildformatDlg(QWidget *aEltern = nullptr);
    // bfHoch or bfQuer; none when cancelled.
    static std::optional<TBildFormat> Ausfuehren(QWidget *aEltern);
    std::optional<TBildFormat> Format() const;

    QRadioButton *rbHoch;
    QRadioButton *rbQuer;
    QPushButton *btnOk;
    QPushButton *btnCancel;
};
