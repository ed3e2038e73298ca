#pragma once
// Asks the name under which the current slide goes into the company's image library
// as a background. The name is made fit for a file name once, and that one name is
// both checked for an existing file and returned for writing.
#include <QDialog>
#include <QMessageBox>
#include <functional>

class QLineEdit;
class QPushButton;

class THintergrund2Bibliothek : public QDialog {
    Q_OBJECT
public:
    explicit THintergrund2Bibliothek(QWidget *aEltern = nullptr);

    // The entered name as it will be written (cleaned).
    QString Bildname() const;
    // The file the name stands for in the company library.
    QString Zieldatei() const;

    // Asks before replacing; tests put a script here.
    using TFrage = std::function<QMessageBox::StandardButton(QWidget *, const QString &)>;
    void setFrage(TFrage aFrage) { fFrage = std::move(aFrage); }

    QLineEdit *edBezeichnung;
    QPushButton *btnOk;
    QPushButton *btnAbbrechen;

public slots:
    void accept() override;

private:
    TFrage fFrage;
};

// The cleaned name on OK, empty otherwise.
QString Hintergrund2BibliothekAbfragen(QWidget *aEltern);
