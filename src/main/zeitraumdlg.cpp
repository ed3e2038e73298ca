/*
 * Lets the user set the first and last valid day of one picture in a modal dialog. Ausfuehren
 * builds the dialog with the range so far, runs it and, after Ok, reads the result through
 * Zeitraum(). An open end travels as an invalid QDate in both directions: the constructor turns it
 * into a ticked "immer" box, and Zeitraum() turns the tick back into an invalid date.
 */
#include "zeitraumdlg.h"

#include "dialograhmen.h"
#include "fenstertools.h"
#include "meldung.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QDateEdit *NeuesDatum(const QDate &aTag, QWidget *aEltern)
{
    // An open end has no date to show, so the field starts at today; that value counts only once
    // "immer" is unticked.
    auto *d = new QDateEdit(aTag.isValid() ? aTag : QDate::currentDate(), aEltern);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setMinimumDate(QDate(2000, 1, 1));
    d->setMaximumDate(QDate(9999, 12, 31));
    return d;
}
} // namespace

QString TZeitraumDlg::EndeVorAnfang()
{
    return QStringLiteral("Der letzte gültige Tag liegt vor dem ersten.\nBitte wählen Sie einen Zeitraum, "
                          "der nicht vor seinem Anfang endet.");
}

TZeitraumDlg::TZeitraumDlg(const QString &aSatz, const TZeitraum &aZeitraum, QWidget *aEltern)
    : QDialog(aEltern)
{
    TDialogRahmen::Einrichten(this, 0);
    setFixedSize(330, 200);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Zeitraum festlegen"));
    auto *g = new QGridLayout;
    g->setContentsMargins(10, 6, 10, 6);
    lblBild = new QLabel(QStringLiteral("Das Bild \"%1\" wird gezeigt:").arg(aSatz), this);
    lblBild->setWordWrap(true);
    g->addWidget(lblBild, 0, 0, 1, 3);
    deAb = NeuesDatum(aZeitraum.Ab, this);
    cbAbImmer = new QCheckBox(QStringLiteral("immer"), this);
    cbAbImmer->setChecked(!aZeitraum.Ab.isValid());
    auto *ab = new QLabel(QStringLiteral("gültig &ab:"), this);
    ab->setBuddy(deAb);
    g->addWidget(ab, 1, 0);
    g->addWidget(deAb, 1, 1);
    g->addWidget(cbAbImmer, 1, 2);
    deBis = NeuesDatum(aZeitraum.Bis, this);
    cbBisImmer = new QCheckBox(QStringLiteral("immer"), this);
    cbBisImmer->setChecked(!aZeitraum.Bis.isValid());
    auto *bis = new QLabel(QStringLiteral("gültig &bis:"), this);
    bis->setBuddy(deBis);
    g->addWidget(bis, 2, 0);
    g->addWidget(deBis, 2, 1);
    g->addWidget(cbBisImmer, 2, 2);
    g->setColumnStretch(1, 1);
    layout->addLayout(g, 1);
    const auto knoepfe = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Ok"), QStringLiteral("Abbrechen")});
    btnOk = knoepfe[0];
    btnCancel = knoepfe[1];
    btnOk->setDefault(true);
    // "immer" leaves the date aside.
    const auto schalte = [this] {
        deAb->setEnabled(!cbAbImmer->isChecked());
        deBis->setEnabled(!cbBisImmer->isChecked());
    };
    // toggled fires only on later changes, so this first call brings the date fields in line with
    // the boxes set above.
    schalte();
    connect(cbAbImmer, &QCheckBox::toggled, this, schalte);
    connect(cbBisImmer, &QCheckBox::toggled, this, schalte);
    connect(btnOk, &QPushButton::clicked, this, &TZeitraumDlg::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TZeitraum TZeitraumDlg::Zeitraum() const
{
    // The day still standing in a disabled field is dropped, so a ticked box wins over whatever
    // date was entered before.
    return TZeitraum{cbAbImmer->isChecked() ? QDate() : deAb->date(), cbBisImmer->isChecked() ? QDate() : deBis->date()};
}

void TZeitraumDlg::accept()
{
    // Returning without QDialog::accept keeps the dialog and its entries open, so exec() in
    // Ausfuehren ends with Accepted only for a range that passes Stimmig().
    if (!Zeitraum().Stimmig()) {
        MeldeFehler(EndeVorAnfang());
        return;
    }
    QDialog::accept();
}

std::optional<TZeitraum> TZeitraumDlg::Ausfuehren(QWidget *aEltern, const QString &aSatz, const TZeitraum &aZeitraum)
{
    TZeitraumDlg dlg(aSatz, aZeitraum, aEltern);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.Zeitraum();
}
