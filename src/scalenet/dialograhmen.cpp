/*
 * Builds the outer parts of a dialog: Kopf puts a new layout with the header bar on it, and
 * OkAbbrechen appends the footer to the layout it is given and wires its buttons to accept and
 * reject. Kopf therefore comes first, and the content goes in between.
 */
#include "dialograhmen.h"

#include "fenstertools.h"
#include "gradientpanel.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QVBoxLayout *TDialogRahmen::Kopf(QDialog *aDialog, QSize aGroesse, const QString &aTitel, QLabel **aTitelLabel)
{
    aDialog->setWindowTitle(QApplication::applicationDisplayName());
    aDialog->setFixedSize(aGroesse);
    auto *layout = new QVBoxLayout(aDialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TFensterTools::Kopfleiste(aDialog, aTitel, aTitelLabel));
    return layout;
}

QHBoxLayout *TDialogRahmen::OkAbbrechen(QDialog *aDialog, QVBoxLayout *aLayout, QPushButton **aOk, QPushButton **aAbbrechen)
{
    TPanel *fuss = TFensterTools::Fussleiste(aDialog);
    auto *ok = new QPushButton(QStringLiteral("Ok"), fuss);
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), fuss);
    // A dialog's push buttons are auto-default unless told otherwise, and then Enter on a focused
    // "Ok" would press it instead of "Abbrechen".
    ok->setAutoDefault(false);
    abbrechen->setDefault(true);
    auto *fussLayout = static_cast<QHBoxLayout *>(fuss->layout());
    fussLayout->addWidget(ok);
    fussLayout->addWidget(abbrechen);
    aLayout->addWidget(fuss);
    QObject::connect(ok, &QPushButton::clicked, aDialog, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, aDialog, &QDialog::reject);
    *aOk = ok;
    *aAbbrechen = abbrechen;
    return fussLayout;
}
