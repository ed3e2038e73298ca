/*
 * Builds a dialog's common parts in a vertical layout that stacks widgets as they are added, so
 * Aufbau must come first, then the caller's content, and Fuss last.
 */
#include "dialograhmen.h"

#include "fenstertools.h"
#include "gradientpanel.h"

#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

void TDialogRahmen::Einrichten(QWidget *aDialog, int aHilfethema)
{
    aDialog->setWindowTitle(Anwendungstitel());
    // Without a topic the property stays unset, rather than being set to 0.
    if (aHilfethema > 0)
        aDialog->setProperty("HelpContext", aHilfethema);
}

QVBoxLayout *TDialogRahmen::Aufbau(QWidget *aDialog, const QString &aTitel, QLabel **aTitelLabel, const QIcon *aSymbol)
{
    auto *layout = new QVBoxLayout(aDialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TFensterTools::Kopfleiste(aDialog, aTitel, aTitelLabel, aSymbol));
    return layout;
}

QList<QPushButton *> TDialogRahmen::Fuss(QWidget *aDialog, QVBoxLayout *aLayout, const QStringList &aKnoepfe)
{
    auto *fuss = TFensterTools::Fussleiste(aDialog);
    QList<QPushButton *> knoepfe;
    // The footer, as parent, owns the buttons the returned list points to.
    for (const QString &text : aKnoepfe) {
        knoepfe << new QPushButton(text, fuss);
        fuss->layout()->addWidget(knoepfe.last());
    }
    aLayout->addWidget(fuss);
    return knoepfe;
}
