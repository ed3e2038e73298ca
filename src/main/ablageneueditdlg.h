#pragma once
// Name and active flag of a new or edited archive.
#include <QDialog>
#include <QValidator>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAblage;
class TAblagen;

// Keeps only the characters an archive name may have: letters A-Z, a-z, German
// umlauts and ß, digits, blank, ",", ";" and "_". Typed and pasted text alike.
class TAblagenameValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &aText, int &aPos) const override;
    static bool Erlaubt(QChar aZeichen);
};

class TAblageNeuEditDlg : public QDialog {
    Q_OBJECT
public:
    // aAblagen: the names a new archive must not repeat.
    explicit TAblageNeuEditDlg(const TAblagen &aAblagen, QWidget *aEltern = nullptr);

    // Shows the archive (mode by its EditTyp); on "Ok" writes name and flag into it.
    static bool Ausfuehren(QWidget *aEltern, const TAblagen &aAblagen, TAblage &aAblage);

    void setAblage(TAblage *aAblage);
    // Writes the name field and the active flag into the archive and returns it.
    TAblage *Ablage();

    QLabel *lblTitel;
    QLineEdit *edName;
    QCheckBox *cbAktiv;
    QPushButton *btnOk;
    QPushButton *btnCancel;

    void accept() override;

private:
    const TAblagen &fAblagen;
    TAblage *fAblage = nullptr;
};
