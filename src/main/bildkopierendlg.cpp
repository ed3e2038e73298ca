/*
 * Asks where a copied image goes: one branch, all of them, or all but the current one. Kopierwahl
 * presets the current branch, runs the dialog and turns its state into a TKopierwahl. The radio
 * buttons set fStatus through rbClick, and branches are identified by their position in the
 * settings' list, so the combo box must keep that order.
 */
#include "bildkopierendlg.h"

#include "dialograhmen.h"
#include "einstell.h"
#include "fenstertools.h"
#include "gradientpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TBildkopierenDlg::TBildkopierenDlg(QWidget *aEltern)
    : QDialog(aEltern)
{
    TDialogRahmen::Einrichten(this, 213);
    setFixedSize(347, 275);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Bild kopieren"));
    auto *g = new QGridLayout;
    g->setContentsMargins(10, 8, 10, 8);
    auto *text = new QLabel(
        QStringLiteral("Wählen Sie die Filiale(n) aus, in die das gewählte Bild nach der Bearbeitung kopiert werden soll:"), this);
    text->setWordWrap(true);
    g->addWidget(text, 0, 0, 1, 2);
    rbEinzeln = new QRadioButton(QStringLiteral("einzelne Filiale"), this);
    rbEinzeln->setChecked(true);
    g->addWidget(rbEinzeln, 1, 0, 1, 2);
    lblFiliale = new QLabel(QStringLiteral("Filiale"), this);
    cbbFilialen = new QComboBox(this);
    lblFiliale->setBuddy(cbbFilialen);
    g->addWidget(lblFiliale, 2, 0);
    g->addWidget(cbbFilialen, 2, 1);
    rbAlle = new QRadioButton(QStringLiteral("alle Filialen"), this);
    g->addWidget(rbAlle, 3, 0, 1, 2);
    // The placeholder is literal text until setFiliale replaces the whole caption with the
    // branch's name.
    rbAlleOhne = new QRadioButton(QStringLiteral("alle Filialen ohne \"%s\""), this);
    g->addWidget(rbAlleOhne, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
    layout->addLayout(g, 1);
    const auto knoepfe = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Ok"), QStringLiteral("Abbrechen")});
    btnOk = knoepfe[0];
    btnCancel = knoepfe[1];
    // Enter cancels unless the user moves to "Ok", so no copy is started by accident.
    btnCancel->setDefault(true);

    QStringList namen;
    std::vector<TFiliale *> filialen;
    // Einstell must exist here; unlike in the image choice there is no check for null.
    Einstell->Filialen()->Filialen2Liste(namen, filialen);
    cbbFilialen->addItems(namen);

    for (QRadioButton *rb : {rbEinzeln, rbAlle, rbAlleOhne})
        connect(rb, &QRadioButton::toggled, this, &TBildkopierenDlg::rbClick);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A null or unknown branch leaves the combo box without a selection, which Kopierwahl later
// answers with the current position.
void TBildkopierenDlg::setFiliale(TFiliale *aFiliale)
{
    const QString name = aFiliale ? aFiliale->Bezeichnung() : QString();
    rbAlleOhne->setText(QStringLiteral("alle Filialen ohne \"%1\"").arg(name));
    // By position: the first branch may have no name, and names may repeat.
    int index = -1;
    const auto &filialen = Einstell->Filialen()->Filialen();
    for (size_t i = 0; i < filialen.size(); ++i)
        if (filialen[i].get() == aFiliale)
            index = int(i);
    cbbFilialen->setCurrentIndex(index);
}

// A selection left in the disabled combo box does not count: with "alle Filialen" set the result
// is -1.
int TBildkopierenDlg::FilialIndex() const
{
    return fStatus == fwsEinzeln ? cbbFilialen->currentIndex() : -1;
}

TFiliale *TBildkopierenDlg::Filiale() const
{
    const int i = FilialIndex();
    const auto &filialen = Einstell->Filialen()->Filialen();
    return i >= 0 && i < int(filialen.size()) ? filialen[size_t(i)].get() : nullptr;
}

// Runs for the button switched off as well as for the one switched on. It reads the buttons' state
// and not the sender, so the last run leaves the right status.
void TBildkopierenDlg::rbClick()
{
    const bool einzeln = rbEinzeln->isChecked();
    lblFiliale->setEnabled(einzeln);
    cbbFilialen->setEnabled(einzeln);
    fStatus = einzeln ? fwsEinzeln : rbAlle->isChecked() ? fwsAlle : fwsAlleOhneAktuell;
}

std::optional<TKopierwahl> TBildkopierenDlg::Kopierwahl(QWidget *aEltern, int aAktuell)
{
    const auto &filialen = Einstell->Filialen()->Filialen();
    TBildkopierenDlg dlg(aEltern);
    // A position outside the list becomes a null branch, so nothing is preselected.
    dlg.setFiliale(aAktuell >= 0 && aAktuell < int(filialen.size()) ? filialen[size_t(aAktuell)].get() : nullptr);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    switch (dlg.Status()) {
    case fwsAlle: return TKopierwahl{TKopierziel::Alle, -1};
    case fwsAlleOhneAktuell: return TKopierwahl{TKopierziel::AlleOhneAktuell, -1};
    default:
        // No branch chosen in the list: the current one.
        return TKopierwahl{TKopierziel::Einzeln, dlg.FilialIndex() >= 0 ? dlg.FilialIndex() : aAktuell};
    }
}
