/*
 * Asks for portrait or landscape and returns the answer as an optional value. Ausfuehren builds
 * the dialog, centres it and runs it; "Ok" stays disabled until a format is clicked, so an
 * accepted dialog has one to return.
 */
#include "bildformatdlg.h"

#include "dialograhmen.h"
#include "fenstertools.h"
#include "gradientpanel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TBildformatDlg::TBildformatDlg(QWidget *aEltern)
    : QDialog(aEltern)
{
    TDialogRahmen::Einrichten(this, 0);
    setFixedSize(253, 187);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Bildformat festlegen"));
    auto *g = new QGridLayout;
    g->setContentsMargins(10, 6, 10, 6);
    auto *text = new QLabel(QStringLiteral("Wählen Sie das Format des zu erstellenden Bildes aus:"), this);
    text->setWordWrap(true);
    g->addWidget(text, 0, 0, 1, 2);
    rbHoch = new QRadioButton(QStringLiteral("Hochformat"), this);
    rbQuer = new QRadioButton(QStringLiteral("Querformat"), this);
    // None chosen at first: the radio buttons are exclusive only through their group.
    auto *gruppe = new QButtonGroup(this);
    gruppe->addButton(rbHoch);
    gruppe->addButton(rbQuer);
    g->addWidget(rbHoch, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("(1020 x 1920 Pixel)"), this), 1, 1);
    g->addWidget(rbQuer, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("(1920 x 1020 Pixel)"), this), 2, 1);
    layout->addLayout(g, 1);
    const auto knoepfe = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Ok"), QStringLiteral("Abbrechen")});
    btnOk = knoepfe[0];
    btnOk->setEnabled(false);
    btnCancel = knoepfe[1];
    // buttonClicked comes from clicks, not from setChecked, so code that preselects a format must
    // enable "Ok" itself. Nothing disables it again, because an exclusive group cannot be clicked
    // back to no choice.
    connect(gruppe, &QButtonGroup::buttonClicked, btnOk, [this] { btnOk->setEnabled(true); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the buttons directly, so it also works before the dialog is closed; empty while neither is
// chosen.
std::optional<TBildFormat> TBildformatDlg::Format() const
{
    if (rbHoch->isChecked())
        return bfHoch;
    if (rbQuer->isChecked())
        return bfQuer;
    return std::nullopt;
}

std::optional<TBildFormat> TBildformatDlg::Ausfuehren(QWidget *aEltern)
{
    TBildformatDlg dlg(aEltern);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    // Cancelling returns nothing even if a format was already clicked.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.Format();
}
