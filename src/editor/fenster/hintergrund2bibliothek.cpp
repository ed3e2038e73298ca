/*
 * Asks in a modal dialog for the name under which a background goes into the library, and hands
 * back that name without writing a file itself. The typed text passes through Bildname, which
 * feeds the target path, the question about replacing and the result alike. Ok leads to accept,
 * which closes the dialog only when the name is long enough and an existing file may be replaced.
 */
#include "hintergrund2bibliothek.h"

#include "anwendungstitel.h"
#include "einstell.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "speichern.h"
#include "tools.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

THintergrund2Bibliothek::THintergrund2Bibliothek(QWidget *aEltern)
    : QDialog(aEltern)
{
    setWindowTitle(Anwendungstitel());
    setProperty("HelpContext", 331);
    // No is preselected, so a hasty Enter does not agree to replacing the file.
    fFrage = [](QWidget *aEltern, const QString &aText) {
        return QMessageBox::question(aEltern, Anwendungstitel(), aText,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    };
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(TFensterTools::Kopfleiste(this, QStringLiteral("Hintergrund in Bibliothek")));
    auto *inhalt = new QFormLayout;
    inhalt->setContentsMargins(12, 10, 12, 10);
    auto *text = new QLabel(QStringLiteral("Geben Sie eine Bezeichnung für den zu sichernden Hintergrund an:"), this);
    text->setWordWrap(true);
    inhalt->addRow(text);
    edBezeichnung = new QLineEdit(this);
    edBezeichnung->setMaxLength(80);
    edBezeichnung->setPlaceholderText(QStringLiteral("Bezeichnung eingeben"));
    inhalt->addRow(QStringLiteral("Bezeichnung:"), edBezeichnung);
    haupt->addLayout(inhalt, 1);
    auto *fuss = TFensterTools::Fussleiste(this);
    btnOk = new QPushButton(QStringLiteral("Ok"), fuss);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fuss);
    // Enter in the name field triggers this default button and so cancels instead of saving.
    btnAbbrechen->setDefault(true);
    btnOk->setEnabled(false);
    fuss->layout()->addWidget(btnOk);
    fuss->layout()->addWidget(btnAbbrechen);
    haupt->addWidget(fuss);
    // Counts the raw text, spaces included: "See" leaves Ok disabled, "Wald" enables it.
    connect(edBezeichnung, &QLineEdit::textChanged, this,
            [this](const QString &aText) { btnOk->setEnabled(aText.size() > 3); });
    connect(btnOk, &QPushButton::clicked, this, &THintergrund2Bibliothek::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &THintergrund2Bibliothek::reject);
    resize(420, sizeHint().height());
    // Comes after resize because rect() has to have its final size for the centring.
    if (aEltern)
        move(aEltern->geometry().center() - rect().center());
}

QString THintergrund2Bibliothek::Bildname() const
{
    return TTools::CheckVerzeichniss(edBezeichnung->text(), true);
}

// Without loaded settings the library path passed on is empty.
QString THintergrund2Bibliothek::Zieldatei() const
{
    return TSpeicherPipeline::HintergrundZiel(Bildname(), Einstell ? Einstell->FirmaBibliotheksPfadFull() : QString());
}

// Checks the length again, since this slot can also be reached without the button. Any answer but
// Yes returns to the open dialog with the text kept, so another name can be tried.
void THintergrund2Bibliothek::accept()
{
    if (edBezeichnung->text().size() <= 3)
        return;
    if (QFileInfo::exists(Zieldatei())) {
        const QString frage = QStringLiteral("Der Hintergrund mit der Bezeichnung \"%1\" ist bereits vorhanden.\r\n\r\n"
                                             "Soll die Datei ersetzt werden?")
                                  .arg(Bildname());
        if (fFrage(this, frage) != QMessageBox::Yes)
            return;
    }
    QDialog::accept();
}

// An empty string tells the caller that the dialog was cancelled.
QString Hintergrund2BibliothekAbfragen(QWidget *aEltern)
{
    THintergrund2Bibliothek dlg(aEltern);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.Bildname();
}
