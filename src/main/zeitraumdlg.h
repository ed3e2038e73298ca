#pragma once
// "Zeitraum festlegen": the first and the last day on which a slide is shown, each
// either a date or "immer".
#include "zeitraum.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

class TZeitraumDlg : public QDialog {
    Q_OBJECT
public:
    // aSatz names the slide in the dialog; aZeitraum is its range so far.
    TZeitraumDlg(const QString &aSatz, const TZeitraum &aZeitraum, QWidget *aEltern = nullptr);
    // The new range; none when cancelled.
    static std::optional<TZeitraum> Ausfuehren(QWidget *aEltern, const QString &aSatz, const TZeitraum &aZeitraum);
    TZeitraum Zeitraum() const;
    // The message that refuses a range ending before its start.
    static QString EndeVorAnfang();

    QLabel *lblBild;
    QDateEdit *deAb;
    QCheckBox *cbAbImmer;
    QDateEdit *deBis;
    QCheckBox *cbBisImmer;
    QPushButton *btnOk;
    QPushButton *btnCancel;

public slots:
    // Refuses a range whose end lies before its start, with a message.
    void accept() override;
};
