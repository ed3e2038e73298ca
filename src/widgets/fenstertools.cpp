#include "fenstertools.h"

#include "systemtools.h"
#include "tools.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

QRect TFensterTools::Arbeitsbereich(const QWidget *aFenster)
{
    QScreen *screen = aFenster && aFenster->screen() ? aFenster->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

void TFensterTools::ZentriereFenster(QWidget *aFenster, QSize aGroesse)
{
    aFenster->setGeometry(TTools::ZentriertesRechteck(Arbeitsbereich(aFenster), aGroesse));
}

void TFensterTools::ZentriereFenster(QWidget *aFenster, int aBreite, int aHoehe)
{
    ZentriereFenster(aFenster, QSize(aBreite, aHoehe));
}

void TFensterTools::Fenstergroesse(QWidget *aFenster, const QRect &aRect, bool aDoCheckPos)
{
    aFenster->setGeometry(TTools::Fensterrechteck(Arbeitsbereich(aFenster), aRect, aDoCheckPos));
}

void TFensterTools::ComboDropdownWidth(QComboBox *aCombo, int aBreite)
{
    aCombo->view()->setMinimumWidth(aBreite);
}

void TFensterTools::MinimizeName(const QString &aDateiname, QLineEdit *aEdit)
{
    aEdit->setText(TSystemTools::MinimizeName(aDateiname, aEdit->fontMetrics(), aEdit->width() - 10));
    aEdit->setToolTip(aDateiname);
}

QAction *TFensterTools::UpdateSysMenue(QMenu *aMenu, int aId, const QString &aCaption)
{
    if (aCaption == QStringLiteral("Ü&ber..."))
        aMenu->addSeparator();
    QAction *a = aMenu->addAction(aCaption);
    a->setData(aId);
    return a;
}

void TMessageBoxMelder::Melde(TMeldungsArt aArt, const QString &aText)
{
    const QString titel = QApplication::applicationDisplayName();
    QWidget *eltern = QApplication::activeWindow();
    switch (aArt) {
    case TMeldungsArt::Fehler: QMessageBox::critical(eltern, titel, aText); break;
    case TMeldungsArt::Warnung: QMessageBox::warning(eltern, titel, aText); break;
    case TMeldungsArt::Information: QMessageBox::information(eltern, titel, aText); break;
    }
}
