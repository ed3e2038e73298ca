/*
 * Fills a dialog's footer with "Ok" and "Abbrechen", connects them to accept and reject and hands
 * both buttons to the caller.
 */
#include "okabbrechen.h"

#include "dialograhmen.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *TOkAbbrechen::Fuss(QDialog *aDialog, QVBoxLayout *aLayout, QPushButton **aOk, QPushButton **aAbbrechen)
{
    const QList<QPushButton *> knoepfe =
        TDialogRahmen::Fuss(aDialog, aLayout, {QStringLiteral("Ok"), QStringLiteral("Abbrechen")});
    QPushButton *ok = knoepfe[0];
    QPushButton *abbrechen = knoepfe[1];
    // In a QDialog an auto-default button takes Enter while it has the focus; "Ok" gives that up.
    ok->setAutoDefault(false);
    abbrechen->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, aDialog, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, aDialog, &QDialog::reject);
    *aOk = ok;
    *aAbbrechen = abbrechen;
    // The cast holds only while the footer bar uses a QHBoxLayout.
    return static_cast<QHBoxLayout *>(ok->parentWidget()->layout());
}
