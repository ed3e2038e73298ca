#include "fenstertools.h"

#include "gradientpanel.h"
#include "systemtools.h"
#include "tools.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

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

TPanel *TFensterTools::Kopfleiste(QWidget *aDialog, const QString &aText, QLabel **aTitel, const QIcon *aSymbol)
{
    auto *kopf = new TPanel(aDialog);
    kopf->setUseGradient(true);
    kopf->setShowCaption(false);
    kopf->setFixedHeight(41);
    auto *layout = new QHBoxLayout(kopf);
    layout->setContentsMargins(8, 4, 8, 4);
    auto *symbol = new QLabel(kopf);
    const QIcon icon = aSymbol ? *aSymbol : aDialog->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    symbol->setPixmap(icon.pixmap(24, 24));
    symbol->setFixedSize(24, 24);
    layout->addWidget(symbol);
    auto *titel = new QLabel(aText, kopf);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(16);
    f.setBold(true);
    titel->setFont(f);
    QPalette pal = titel->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    titel->setPalette(pal);
    layout->addWidget(titel, 1);
    if (aTitel)
        *aTitel = titel;
    return kopf;
}

TPanel *TFensterTools::Fussleiste(QWidget *aDialog)
{
    auto *fuss = new TPanel(aDialog);
    fuss->GradientVertical();
    fuss->setShowCaption(false);
    fuss->setFixedHeight(41);
    auto *layout = new QHBoxLayout(fuss);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addStretch(1);
    return fuss;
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
