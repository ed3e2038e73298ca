/*
 * Asks for the name and active flag of one archive in a small modal dialog. Ausfuehren hands the
 * archive to setAblage, which fills the fields, and calls Ablage to write them back only after the
 * dialog was accepted. Input is checked in three stages: the validator drops characters while
 * typing, the Ok button waits for a minimum length, and accept refuses a name already taken.
 */
#include "ablageneueditdlg.h"

#include "ablagen.h"
#include "dialograhmen.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "meldung.h"
#include "symbole.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Letters are tested by range and not with QChar::isLetter, so "é" is refused while the umlauts in
// kSonst pass. Dot, slash and backslash are refused too, which keeps a typed name to a single path
// part.
bool TAblagenameValidator::Erlaubt(QChar aZeichen)
{
    static const QString kSonst = QStringLiteral(" ,;_ÄÖÜäöüß");
    const ushort c = aZeichen.unicode();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || kSonst.contains(aZeichen);
}

// Cleans the text instead of rejecting it, so pasted text loses only its forbidden characters. The
// cursor moves back by one for each character dropped before it: "Te.st" with the cursor at 3
// becomes "Test" with the cursor at 2. Even an empty text is Acceptable; the length is judged at
// the Ok button.
QValidator::State TAblagenameValidator::validate(QString &aText, int &aPos) const
{
    QString rein;
    int pos = aPos;
    for (int i = 0; i < aText.size(); ++i) {
        if (Erlaubt(aText[i]))
            rein += aText[i];
        else if (i < aPos)
            --pos;
    }
    aText = rein;
    aPos = pos;
    return Acceptable;
}

TAblageNeuEditDlg::TAblageNeuEditDlg(const TAblagen &aAblagen, QWidget *aEltern)
    : QDialog(aEltern)
    , fAblagen(aAblagen)
{
    TDialogRahmen::Einrichten(this, 221);
    setFixedSize(309, 149);
    const QIcon symbol = TSymbole::Ablage();
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QString(), &lblTitel, &symbol);

    auto *formular = new QFormLayout;
    formular->setContentsMargins(10, 8, 10, 4);
    edName = new QLineEdit(this);
    edName->setMaxLength(40);
    edName->setPlaceholderText(QStringLiteral("Name der Ablage"));
    edName->setValidator(new TAblagenameValidator(edName));
    formular->addRow(QStringLiteral("Name:"), edName);
    cbAktiv = new QCheckBox(QStringLiteral("Aktiv"), this);
    cbAktiv->setChecked(true);
    formular->addRow(QString(), cbAktiv);
    layout->addLayout(formular, 1);

    const auto knoepfe = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Ok"), QStringLiteral("Abbrechen")});
    btnOk = knoepfe[0];
    btnOk->setEnabled(false);
    btnCancel = knoepfe[1];
    btnCancel->setDefault(true);

    // Two characters leave Ok disabled, three enable it. textChanged also fires for setText, so an
    // existing name loaded by setAblage sets the button as well.
    connect(edName, &QLineEdit::textChanged, this, [this](const QString &aText) { btnOk->setEnabled(aText.size() > 2); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAblageNeuEditDlg::setAblage(TAblage *aAblage)
{
    fAblage = aAblage;
    const bool neu = aAblage->EditTyp() == etNeu;
    // For a new archive the constructor's state stands: empty name, active checked, Ok disabled.
    if (!neu) {
        edName->setText(aAblage->Name());
        cbAktiv->setChecked(aAblage->Aktiv());
    }
    lblTitel->setText(neu ? QStringLiteral("neue Ablage erstellen") : QStringLiteral("Ablage bearbeiten"));
}

// Needs an earlier setAblage, as the pointer is used unchecked.
TAblage *TAblageNeuEditDlg::Ablage()
{
    fAblage->setName(edName->text());
    fAblage->setAktiv(cbAktiv->isChecked());
    return fAblage;
}

void TAblageNeuEditDlg::accept()
{
    // Only a new archive is compared with the list; an edited one would otherwise be reported as a
    // duplicate of itself. The comparison is exact, including upper and lower case.
    if (fAblage && fAblage->EditTyp() == etNeu) {
        for (const auto &a : fAblagen.Ablagen()) {
            if (a->Name() == edName->text()) {
                MeldeFehler(QStringLiteral("Die Ablage \"%1\" existiert bereits und kann nicht doppelt vorkommen!\r\n"
                                           "Bitte vergeben Sie einen anderen Namen.")
                                .arg(edName->text()));
                edName->setFocus();
                // Returning without the base call keeps the dialog open for another name.
                return;
            }
        }
    }
    QDialog::accept();
}

bool TAblageNeuEditDlg::Ausfuehren(QWidget *aEltern, const TAblagen &aAblagen, TAblage &aAblage)
{
    TAblageNeuEditDlg dlg(aAblagen, aEltern);
    dlg.setAblage(&aAblage);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.Ablage();
    return true;
}
