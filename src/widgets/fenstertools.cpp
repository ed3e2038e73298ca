/*
 * Places windows, fits texts and drop-down lists to their widgets, and builds the header and
 * footer bars of dialogs. Work that depends on a widget's width is done by a TBeiGroesse helper:
 * the public method fetches or creates it as a child of the widget, stores its data there and
 * calls Passe once; later Resize events reach Passe through the event filter. The window placement
 * methods take the work area from Arbeitsbereich and leave the arithmetic to TTools.
 * TMessageBoxMelder shows reported messages as modal boxes over the active window.
 */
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
    // A null window, or one without a screen, falls back to the primary screen; with no screen at
    // all a fixed 1920x1080 area is returned, so callers need no null check.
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
// A helper that a widget carries as its child and event filter, redoing its work
// whenever the widget changes size: a widget is often filled before its window is
// laid out and has its final width.
class TBeiGroesse : public QObject {
public:
    using QObject::QObject;
    // The widget's helper of class T under aName, made on first use. Found by name:
    // the classes have no meta object of their own to cast by.
    template <typename T>
    static T *Von(QWidget *aWidget, const QString &aName)
    {
        // The cast is unchecked, so aName must belong to T alone: a child of another type under
        // the same name would be used as a T.
        auto *b = static_cast<T *>(aWidget->findChild<QObject *>(aName, Qt::FindDirectChildrenOnly));
        if (!b) {
            b = new T(aWidget);
            b->setObjectName(aName);
            aWidget->installEventFilter(b);
        }
        return b;
    }
    virtual void Passe() = 0;
    bool eventFilter(QObject *aObjekt, QEvent *aEvent) override
    {
        // The widget already has its new size when the event is sent, so Passe can read it here;
        // returning false lets the widget handle the event itself.
        if (aObjekt == parent() && aEvent->type() == QEvent::Resize)
            Passe();
        return false;
    }
};

// Keeps a box's open list a fixed number of pixels wider than the box.
class TListenbreite : public TBeiGroesse {
public:
    using TBeiGroesse::TBeiGroesse;
    int fMehr = 0;
    void Passe() override
    {
        auto *combo = static_cast<QComboBox *>(parent());
        // With fMehr 80, a box 120 wide gets a list at least 200 wide.
        TFensterTools::ComboDropdownWidth(combo, combo->width() + fMehr);
    }
};

// Shortens a text to its widget's width.
class TKuerzer : public TBeiGroesse {
public:
    using TBeiGroesse::TBeiGroesse;
    QString Voll;
    // What Passe last put into the widget. A differing text in an edit field means the user typed;
    // null means nothing was shown yet, so the first run writes in any case.
    QString Gezeigt;
    static TKuerzer *Von(QWidget *aWidget) { return TBeiGroesse::Von<TKuerzer>(aWidget, QStringLiteral("lumadeck_kuerzer")); }
    void Passe() override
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
};
} // namespace

void TFensterTools::ComboDropdownBreiter(QComboBox *aCombo, int aMehr)
{
    auto *breite = TBeiGroesse::Von<TListenbreite>(aCombo, QStringLiteral("lumadeck_listenbreite"));
    breite->fMehr = aMehr;
    breite->Passe();
}

void TFensterTools::MinimizeName(const QString &aDateiname, QLineEdit *aEdit)
{
    TKuerzer *k = TKuerzer::Von(aEdit);
    k->Voll = aDateiname;
    // Null again, so a new name replaces the field's text even if the user has typed in it.
    k->Gezeigt = QString();
    k->Passe();
}

void TFensterTools::KuerzeText(const QString &aText, QLabel *aLabel)
{
    // The shortened text must not decide how wide the label is laid out.
    aLabel->setSizePolicy(QSizePolicy::Ignored, aLabel->sizePolicy().verticalPolicy());
    TKuerzer *k = TKuerzer::Von(aLabel);
    k->Voll = aText;
    k->Passe();
}

QAction *TFensterTools::UpdateSysMenue(QMenu *aMenu, int aId, const QString &aCaption)
{
    if (aCaption == QStringLiteral("Ü&ber..."))
        aMenu->addSeparator();
    QAction *a = aMenu->addAction(aCaption);
    // The id lets a handler of the menu tell which item was triggered.
    a->setData(aId);
    return a;
}

TPanel *TFensterTools::Kopfleiste(QWidget *aDialog, const QString &aText, QLabel **aTitel, const QIcon *aSymbol)
{
    auto *kopf = new TPanel(aDialog);
    kopf->setUseGradient(true);
    kopf->setShowCaption(false);
    // The fixed pixel sizes go together: 41 less the 4 pixel margins above and below leaves 33 for
    // the 24 pixel icon and the 16 pixel title font.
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
    // The stretch comes first and takes up the free width, so buttons added later stand at the
    // right edge.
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
