/*
 * Gives dialogs a common frame: window title and F1 help, a column headed by the title bar, and a
 * footer with buttons. Aufbau makes the column and Fuss appends to it, so what a dialog adds
 * between the two calls lies between header and footer.
 */
#include "dialograhmen.h"

#include "fenstertools.h"
#include "gradientpanel.h"
#include "hilfe.h"

#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

void TDialogRahmen::Einrichten(QWidget *aDialog, int aHilfethema)
{
    aDialog->setWindowTitle(Anwendungstitel());
    // Without a positive help topic F1 stays unbound.
    if (aHilfethema <= 0)
        return;
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), aDialog);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, aDialog, [aDialog, aHilfethema] { THilfe::Zeige(aHilfethema, aDialog); });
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
    // The list keeps the order of the texts, so callers can pick buttons by index.
    for (const QString &text : aKnoepfe) {
        knoepfe << new QPushButton(text, fuss);
        fuss->layout()->addWidget(knoepfe.last());
    }
    aLayout->addWidget(fuss);
    return knoepfe;
}
