/*
 * Asks for the background of a new slide, either a picture from a replaceable picker or a single
 * colour. The two radio buttons decide which one counts, and Aktualisiere derives the file label,
 * the colour box and the Ok button from them and from fHintergrund. The answer goes into fDaten in
 * accept, so a cancelled dialog keeps what setDaten put there. BildNeuAbfragen runs the whole
 * sequence: hand in the data, show the dialog, copy the answer back on OK.
 */
#include "bildneudlg.h"

#include "anwendungstitel.h"
#include "auswahlbild.h"
#include "farbbox.h"
#include "fenstertools.h"
#include "gradientpanel.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

TBildNeuDlg::TBildNeuDlg(QWidget *aEltern)
    : QDialog(aEltern)
{
    setWindowTitle(Anwendungstitel());
    setProperty("HelpContext", 211);
    // The picker's result is read from datei alone; if it is still empty afterwards, WaehleBild
    // treats that as cancelled.
    fBildwahl = [](QWidget *aEltern) {
        QString datei;
        BildAuswaehlen(aEltern, awmHintergrund, datei);
        return datei;
    };
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(TFensterTools::Kopfleiste(this, QStringLiteral("neues Bild erstellen")));
    auto *inhalt = new QGridLayout;
    inhalt->setContentsMargins(12, 10, 12, 10);
    // The icon keeps a gap to the choice and its file label beside it.
    inhalt->setHorizontalSpacing(10);
    auto *text = new QLabel(
        QStringLiteral("Um ein neues Bild zu erstellen, müssen Sie zuerst einen Hintergrund auswählen:"), this);
    text->setWordWrap(true);
    inhalt->addWidget(text, 0, 0, 1, 3);
    imgBild = new QLabel(this);
    imgBild->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    rbBild = new QRadioButton(QStringLiteral("Hintergrund als Bild"), this);
    lblBild = new QLabel(KeinBildText, this);
    // The file label stands under the choice's text, not under its round button.
    lblBild->setIndent(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)
                       + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    imgBild->setFixedSize(32, 32);
    imgBild->setAlignment(Qt::AlignCenter);
    inhalt->addWidget(imgBild, 1, 0, 2, 1);
    inhalt->addWidget(rbBild, 1, 1, 1, 2);
    inhalt->addWidget(lblBild, 2, 1, 1, 2);
    rbFarbe = new QRadioButton(QStringLiteral("einfarbiger Hintergrund"), this);
    clrHintergrund = new TFarbBox(this);
    clrHintergrund->setSelected(clInfoBk);
    clrHintergrund->setEnabled(false);
    inhalt->addWidget(rbFarbe, 3, 1, 1, 2);
    inhalt->addWidget(new QLabel(QStringLiteral("Farbe:"), this), 4, 1);
    inhalt->addWidget(clrHintergrund, 4, 2);
    haupt->addLayout(inhalt, 1);

    auto *fuss = TFensterTools::Fussleiste(this);
    btnOk = new QPushButton(QStringLiteral("Ok"), fuss);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fuss);
    // With the focus on a radio button, Enter presses this button and so cancels.
    btnAbbrechen->setDefault(true);
    fuss->layout()->addWidget(btnOk);
    fuss->layout()->addWidget(btnAbbrechen);
    haupt->addWidget(fuss);

    // The filter is needed because QLabel has no click signal and the radio button has none for a
    // double-click.
    rbBild->installEventFilter(this);
    imgBild->installEventFilter(this);
    // clicked comes from the user, not from setChecked, so eventFilter has to call both steps
    // itself. The picker opens here only while no picture is chosen; a later click keeps the
    // picture, and a double-click changes it.
    connect(rbBild, &QRadioButton::clicked, this, [this] {
        Aktualisiere();
        if (fHintergrund.isEmpty())
            WaehleBild();
    });
    connect(rbFarbe, &QRadioButton::clicked, this, &TBildNeuDlg::Aktualisiere);
    connect(btnOk, &QPushButton::clicked, this, &TBildNeuDlg::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &TBildNeuDlg::reject);
    // At the start neither radio button is checked, so this switches off both the colour box and
    // Ok.
    Aktualisiere();
    // The keyboard starts on the first choice (arrow keys move to the other one).
    rbBild->setFocus();
    // Sized first, because the centring below uses the dialog's own rect().
    adjustSize();
    if (aEltern)
        move(aEltern->geometry().center() - rect().center());
}

bool TBildNeuDlg::eventFilter(QObject *aObjekt, QEvent *aEvent)
{
    // A double-click on the choice or its icon opens the picker again.
    if (aEvent->type() == QEvent::MouseButtonDblClick && (aObjekt == rbBild || aObjekt == imgBild)) {
        rbBild->setChecked(true);
        Aktualisiere();
        WaehleBild();
        return true;
    }
    return QDialog::eventFilter(aObjekt, aEvent);
}

void TBildNeuDlg::WaehleBild()
{
    // An empty result keeps the picture chosen earlier, so cancelling a second choice loses
    // nothing.
    const QString datei = fBildwahl ? fBildwahl(this) : QString();
    if (!datei.isEmpty())
        fHintergrund = datei;
    Aktualisiere();
}

void TBildNeuDlg::Aktualisiere()
{
    clrHintergrund->setEnabled(rbFarbe->isChecked());
    lblBild->setText(fHintergrund.isEmpty() ? KeinBildText : QFileInfo(fHintergrund).completeBaseName());
    // The colour choice is complete at once, as the box has a preset colour; the picture choice
    // needs a file as well.
    btnOk->setEnabled((rbBild->isChecked() && !fHintergrund.isEmpty()) || rbFarbe->isChecked());
}

TBildNeuXfer TBildNeuDlg::Daten() const
{
    return fDaten;
}

void TBildNeuDlg::setDaten(const TBildNeuXfer &aDaten)
{
    fDaten = aDaten;
}

void TBildNeuDlg::accept()
{
    // accept is a public slot and can be reached without the button, so the condition for Ok is
    // tested again.
    if (!btnOk->isEnabled())
        return;
    // The field of the other kind keeps its value from setDaten, so a reader of the data must look
    // at HatBild first.
    fDaten.HatBild = rbBild->isChecked();
    if (fDaten.HatBild)
        fDaten.Hintergrundbild = fHintergrund;
    else
        fDaten.Hintergrundfarbe = clrHintergrund->Selected();
    QDialog::accept();
}

bool BildNeuAbfragen(QWidget *aEltern, TBildNeuXfer &aDaten)
{
    TBildNeuDlg dlg(aEltern);
    dlg.setDaten(aDaten);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    aDaten = dlg.Daten();
    return true;
}
