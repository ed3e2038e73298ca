/*
 * Lets the user create or edit one TFiliale in a modal dialog. Setze fills the fields from the
 * branch by its edit state, changes in the visible fields run PruefeEingaben, which switches "Ok",
 * and accept hands over to Uebernimm, which writes the fields back. Until then the branch is left
 * as it was, so a cancelled dialog changes nothing in it. The list is held by reference and has to
 * outlive the dialog.
 */
#include "filialeneueditdlg.h"

#include "dialograhmen.h"
#include "filialen.h"
#include "meldung.h"
#include "okabbrechen.h"
#include "tools.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

TFilialeNeuEditDlg::TFilialeNeuEditDlg(const TFilialen &aListe, int aMaxBilderWaage, QWidget *aEltern)
    : QDialog(aEltern)
    , fListe(aListe)
{
    TDialogRahmen::Einrichten(this, 0); // the help topic follows the mode in Setze
    setFixedSize(473, 173);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QString(), &lblTitel);

    auto *formular = new QFormLayout;
    formular->setContentsMargins(10, 6, 10, 6);
    formular->setVerticalSpacing(3);
    edFilialNr = new QLineEdit(this);
    edFilialNr->setToolTip(QStringLiteral("Filialnummer"));
    // Nine digits always fit the number; more could not be stored.
    edFilialNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edFilialNr));
    edName = new QLineEdit(this);
    edName->setToolTip(QStringLiteral("Filialbezeichnung eingeben"));
    cbbAktiv = new QComboBox(this);
    cbbAktiv->addItems({QStringLiteral("Nein"), QStringLiteral("Ja")});
    cbbAktiv->setCurrentIndex(1);
    edMaxBilderWaage = new QSpinBox(this);
    edMaxBilderWaage->setRange(1, std::max(1, aMaxBilderWaage));
    // Starts at 30, or at the upper bound if that is lower: a bound of 12 gives 12, a bound of 50
    // gives 30.
    edMaxBilderWaage->setValue(std::min(30, edMaxBilderWaage->maximum()));
    edNetz = new QLineEdit(this);
    edNetz->setMaxLength(15);
    edNetz->hide(); // kept for the branch's address, which the scan proposes
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(edFilialNr);
    zeile->addWidget(new QLabel(QStringLiteral("Aktiv"), this));
    zeile->addWidget(cbbAktiv);
    zeile->addWidget(new QLabel(QStringLiteral("Max. Bilder:"), this));
    zeile->addWidget(edMaxBilderWaage);
    formular->addRow(QStringLiteral("Nummer:"), zeile);
    formular->addRow(QStringLiteral("Bezeichnung:"), edName);
    layout->addLayout(formular, 1);

    TOkAbbrechen::Fuss(this, layout, &btnOk, &btnCancel);

    // Connected after the footer is built, since PruefeEingaben uses btnOk; the start values set
    // above would otherwise reach it before the button exists.
    connect(edFilialNr, &QLineEdit::textChanged, this, &TFilialeNeuEditDlg::PruefeEingaben);
    connect(edName, &QLineEdit::textChanged, this, &TFilialeNeuEditDlg::PruefeEingaben);
    connect(cbbAktiv, &QComboBox::currentIndexChanged, this, &TFilialeNeuEditDlg::PruefeEingaben);
    connect(edMaxBilderWaage, &QSpinBox::valueChanged, this, &TFilialeNeuEditDlg::PruefeEingaben);
}

void TFilialeNeuEditDlg::Setze(TFiliale *aFiliale)
{
    fFiliale = aFiliale;
    const bool neu = aFiliale->EditTyp() == etNeu;
    lblTitel->setText(neu ? QStringLiteral("neue Filiale anlegen") : QStringLiteral("Filiale bearbeiten"));
    setProperty("HelpContext", neu ? 251 : 252);
    if (neu) {
        // One above what MaxNr() reports: 7 gives 8.
        edFilialNr->setText(QString::number(fListe.MaxNr() + 1));
    } else {
        edFilialNr->setText(QString::number(aFiliale->Nr()));
        edName->setText(aFiliale->Bezeichnung());
        cbbAktiv->setCurrentIndex(aFiliale->Aktiv() ? 1 : 0);
        edNetz->setText(aFiliale->IP());
        edMaxBilderWaage->setValue(aFiliale->MaxBilder());
    }
    // The default branch always stays active.
    cbbAktiv->setEnabled(!aFiliale->Standard());
    // Filling the fields has fired PruefeEingaben and may have enabled "Ok"; switching it off last
    // means that an unchanged branch cannot be confirmed.
    btnOk->setEnabled(false);
}

void TFilialeNeuEditDlg::PruefeEingaben()
{
    btnOk->setEnabled(!edFilialNr->text().isEmpty() && !edName->text().isEmpty());
}

// A branch blocks two folders: the one in its image path, or the one its name gives if no path is
// set, and the one its present name cleans to. The two can differ: a branch named "Nord" with an
// image path ending in "Ost" blocks "Ost" as well as the folder that "Nord" cleans to.
const TFiliale *TFilialeNeuEditDlg::OrdnerBelegtVon(const TFilialen &aListe, const QString &aName, const TFiliale *aAusser)
{
    const QString ordner = TTools::CheckVerzeichniss(aName, true);
    for (const auto &f : aListe.Filialen()) {
        // aAusser is compared by address, so a branch already in the list does not collide with
        // itself.
        if (f.get() == aAusser)
            continue;
        const QString belegt = f->Bilderpfad().isEmpty() ? TTools::CheckVerzeichniss(f->Bezeichnung(), true)
                                                           : QDir(f->Bilderpfad()).dirName();
        if (belegt == ordner || TTools::CheckVerzeichniss(f->Bezeichnung(), true) == ordner)
            return f.get();
    }
    return nullptr;
}

bool TFilialeNeuEditDlg::Uebernimm()
{
    // Read before setEditTyp(etNone) below wipes the state. The folder check comes ahead of the
    // first setter, so a refusal leaves the branch untouched.
    const bool neu = fFiliale->EditTyp() == etNeu;
    // A new branch gets a folder named after it; two names that clean to the same
    // folder ("Süd" and "Sued") would mix their images.
    if (neu) {
        if (const TFiliale *andere = OrdnerBelegtVon(fListe, edName->text(), fFiliale)) {
            Melde(TMeldungsArt::Warnung,
                                 QStringLiteral("Die Bezeichnung \"%1\" ergibt denselben Bilderordner wie die Filiale "
                                                "\"%2\". Bitte wählen Sie eine andere Bezeichnung.")
                                     .arg(edName->text(), andere->Bezeichnung()));
            edName->setFocus();
            return false;
        }
    }
    fFiliale->setNr(edFilialNr->text().toInt());
    fFiliale->setBezeichnung(edName->text());
    fFiliale->setAktiv(cbbAktiv->currentIndex() == 1);
    fFiliale->setIP(edNetz->text());
    fFiliale->setMaxBilder(edMaxBilderWaage->value());
    if (neu)
        fFiliale->setStandard(false);
    fFiliale->setEditTyp(etNone);
    return true;
}

void TFilialeNeuEditDlg::accept()
{
    // Returning without QDialog::accept keeps the dialog open, so the user can correct the name
    // after the warning.
    if (!btnOk->isEnabled() || !Uebernimm())
        return;
    QDialog::accept();
}

bool TFilialeNeuEditDlg::Ausfuehren(QWidget *aEltern, TFiliale *aFiliale, const TFilialen &aListe, int aMaxBilderWaage)
{
    TFilialeNeuEditDlg dlg(aListe, aMaxBilderWaage, aEltern);
    dlg.Setze(aFiliale);
    return dlg.exec() == QDialog::Accepted;
}
