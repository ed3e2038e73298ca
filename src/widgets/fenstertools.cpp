#include "fenstertools.h"

#include "anwendungstitel.h"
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

namespace {
// Keeps a box's open list a fixed number of pixels wider than the box, also once the
// window's layout has given the box its width.
class TListenbreite : public QObject {
public:
    TListenbreite(QComboBox *aCombo, int aMehr)
        : QObject(aCombo)
        , fMehr(aMehr)
    {
    }
    int fMehr;
    void Setze()
    {
        auto *combo = static_cast<QComboBox *>(parent());
        TFensterTools::ComboDropdownWidth(combo, combo->width() + fMehr);
    }
    bool eventFilter(QObject *aObjekt, QEvent *aEvent) override
    {
        if (aObjekt == parent() && aEvent->type() == QEvent::Resize)
            Setze();
        return false;
    }
};
} // namespace

void TFensterTools::ComboDropdownBreiter(QComboBox *aCombo, int aMehr)
{
    // Found by name: the class has no meta object of its own to cast by.
    const QString name = QStringLiteral("lumadeck_listenbreite");
    auto *breite = static_cast<TListenbreite *>(aCombo->findChild<QObject *>(name, Qt::FindDirectChildrenOnly));
    if (!breite) {
        breite = new TListenbreite(aCombo, aMehr);
        breite->setObjectName(name);
        aCombo->installEventFilter(breite);
    }
    breite->fMehr = aMehr;
    breite->Setze();
}

namespace {
// Shortens a text to its widget's width again whenever the widget changes size: a
// field is often filled before its window is laid out and has its final width.
class TKuerzer : public QObject {
public:
    using QObject::QObject;
    QString Voll;
    QString Gezeigt;
    static QString Name() { return QStringLiteral("lumadeck_kuerzer"); }

    static TKuerzer *Von(QWidget *aWidget)
    {
        // Found by name: the class has no meta object of its own to cast by.
        auto *k = static_cast<TKuerzer *>(aWidget->findChild<QObject *>(Name(), Qt::FindDirectChildrenOnly));
        if (!k) {
            k = new TKuerzer(aWidget);
            k->setObjectName(Name());
            aWidget->installEventFilter(k);
        }
        return k;
    }
    void Zeige()
    {
        auto *w = static_cast<QWidget *>(parent());
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // Once the user typed, the field holds the user's text.
            if (edit->text() != Gezeigt && !Gezeigt.isNull())
                return;
            Gezeigt = TSystemTools::MinimizeName(Voll, edit->fontMetrics(), edit->width() - 10);
            edit->setText(Gezeigt);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            Gezeigt = label->fontMetrics().elidedText(Voll, Qt::ElideRight, label->contentsRect().width());
            label->setText(Gezeigt);
        }
        w->setToolTip(Voll);
    }
    bool eventFilter(QObject *aObjekt, QEvent *aEvent) override
    {
        if (aObjekt == parent() && aEvent->type() == QEvent::Resize)
            Zeige();
        return false;
    }
};
} // namespace

void TFensterTools::MinimizeName(const QString &aDateiname, QLineEdit *aEdit)
{
    TKuerzer *k = TKuerzer::Von(aEdit);
    k->Voll = aDateiname;
    k->Gezeigt = QString();
    k->Zeige();
}

void TFensterTools::KuerzeText(const QString &aText, QLabel *aLabel)
{
    // The shortened text must not decide how wide the label is laid out.
    aLabel->setSizePolicy(QSizePolicy::Ignored, aLabel->sizePolicy().verticalPolicy());
    TKuerzer *k = TKuerzer::Von(aLabel);
    k->Voll = aText;
    k->Zeige();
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
    const QString titel = Anwendungstitel();
    QWidget *eltern = QApplication::activeWindow();
    switch (aArt) {
    case TMeldungsArt::Fehler: QMessageBox::critical(eltern, titel, aText); break;
    case TMeldungsArt::Warnung: QMessageBox::warning(eltern, titel, aText); break;
    case TMeldungsArt::Information: QMessageBox::information(eltern, titel, aText); break;
    }
}
