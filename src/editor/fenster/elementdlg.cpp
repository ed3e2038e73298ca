/*
 * Builds the common frame of the element dialogs and holds the steps they share for writing values
 * into an element. A derived dialog puts its controls into Inhalt and implements Aendern, the one
 * place where values are written. OK runs it after the modal loop, while the preview button and
 * Vorschau run it behind an error guard. Both ways out, OK and cancel, pass through done, which
 * hands the dialog's position to fMerken.
 */
#include "elementdlg.h"

#include "anwendungstitel.h"
#include "boundsfeld.h"
#include "einstell.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "graphobjekte.h"
#include "meldung.h"
#include "simplegraph.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TElementDlg::TElementDlg(QWidget *aEltern, const QString &aTitel, int aHilfe, QPoint aPosition,
                         std::function<void(QPoint)> aMerken)
    : QDialog(aEltern)
    , fPosition(aPosition)
    , fMerken(std::move(aMerken))
{
    setWindowTitle(Anwendungstitel());
    setProperty("HelpContext", aHilfe);
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(TFensterTools::Kopfleiste(this, aTitel));
    fInhalt = new QVBoxLayout;
    fInhalt->setContentsMargins(8, 8, 8, 8);
    haupt->addLayout(fInhalt, 1);
    auto *fuss = TFensterTools::Fussleiste(this);
    // The cast is unchecked, so Fussleiste has to give its widget a QHBoxLayout.
    fFuss = static_cast<QHBoxLayout *>(fuss->layout());
    btnVorschau = new QPushButton(QStringLiteral("Vorschau"), fuss);
    btnOk = new QPushButton(QStringLiteral("Ok"), fuss);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fuss);
    fFuss->insertWidget(0, btnVorschau);
    fFuss->addWidget(btnOk);
    fFuss->addWidget(btnAbbrechen);
    btnOk->setDefault(true);
    // Decided once at construction; a setting changed while the dialog is open does not bring the
    // button back.
    btnVorschau->setVisible(!AutoVorschau());
    haupt->addWidget(fuss);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnVorschau, &QPushButton::clicked, this, MitFehlergrenze([this] { Aendern(); }));
}

bool TElementDlg::Ausfuehren()
{
    if (exec() != QDialog::Accepted)
        return false;
    // Here no error guard is around Aendern, so an exception goes on to the caller. After a cancel
    // nothing is written, but values that a preview has already written are not taken back here
    // either.
    Aendern();
    return true;
}

bool TElementDlg::AutoVorschau()
{
    // Without settings or without their editor part the preview counts as switched off.
    return Einstell && Einstell->Editor() && Einstell->Editor()->AutoVorschau();
}

QString TElementDlg::FuerMemo(const QString &aText)
{
    QString t = aText;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString TElementDlg::AusMemo(const QString &aText)
{
    QString t = aText;
    // Expects lone line feeds, as FuerMemo yields them; a CR LF already in the text would become
    // CR CR LF.
    return t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

TBoundsFeld *TElementDlg::Zahlfeld(QWidget *aEltern, int aVon, int aBis, int aSchritt)
{
    auto *f = new TBoundsFeld(aEltern);
    f->setRange(aVon, aBis);
    f->setSingleStep(aSchritt);
    f->setAlignment(Qt::AlignRight);
    return f;
}

QRect TElementDlg::Geaendert(const QRect &aAktuell, const QRect &aGefuellt, const QRect &aFelder)
{
    // Example: an element at x = -5 in a field that starts at 0 shows 0. If nobody touches it,
    // aGefuellt and aFelder both say 0 and the element keeps -5. moveLeft and moveTop keep the
    // size, so a new position does not alter width or height.
    QRect neu = aAktuell;
    if (aFelder.x() != aGefuellt.x())
        neu.moveLeft(aFelder.x());
    if (aFelder.y() != aGefuellt.y())
        neu.moveTop(aFelder.y());
    if (aFelder.width() != aGefuellt.width())
        neu.setWidth(aFelder.width());
    if (aFelder.height() != aGefuellt.height())
        neu.setHeight(aFelder.height());
    return neu;
}

void TElementDlg::SetzeBildOderFarbe(TBildNode *aNode, bool aBild, QString &aNeuesBild, bool aRahmen, TColor aFarbe)
{
    if (aBild) {
        if (!aNeuesBild.isEmpty()) {
            // Remembered first, because a new background may bring other bounds with it; they are
            // put back below.
            const QRect bounds = aNode->BoundsRect();
            aNode->setBackground(TGraphPicture::AusDatei(aNeuesBild));
            if (aNode->BoundsRect() != bounds)
                aNode->setBoundsRect(bounds);
            // Emptied so that OK after a preview does not load the same file a second time.
            aNeuesBild.clear();
        }
        if (aNode->Brush().Style() != bsClear)
            aNode->setBrushStyle(bsClear);
        if (aNode->ShowBorder() != aRahmen)
            aNode->setShowBorder(aRahmen);
        return;
    }
    if (!aNode->Background().Leer())
        aNode->setBackground(TGraphPicture());
    // The brush is compared and replaced as a whole, so its other properties go back to their
    // defaults too.
    TGraphBrush pinsel;
    pinsel.setColor(aFarbe);
    pinsel.setStyle(bsSolid);
    if (!(aNode->Brush() == pinsel))
        aNode->setBrush(pinsel);
    if (!aNode->ShowBorder())
        aNode->setShowBorder(true);
}

void TElementDlg::Vorschau()
{
    // A preview that fails (a picture that cannot be read) is reported; the dialog stays.
    if (AutoVorschau() && !fSetData)
        Fehlergrenze([this] { Aendern(); });
}

void TElementDlg::Platziere()
{
    // The size comes from the layout, so call this after the dialog's controls have been added.
    adjustSize();
    TFensterTools::Fenstergroesse(this, QRect(fPosition, size()), true);
}

void TElementDlg::done(int aErgebnis)
{
    // Read before QDialog::done hides the window. An empty fMerken means that nobody wants the
    // position.
    if (fMerken)
        fMerken(pos());
    QDialog::done(aErgebnis);
}

void TElementDlg::InUpdate(TSimpleGraph *aGraph, const std::function<void()> &aSchritt)
{
    if (!aGraph) {
        aSchritt();
        return;
    }
    // The bracket lasts until the function is left, also when aSchritt throws.
    TUpdateKlammer update(*aGraph);
    aSchritt();
}

QGroupBox *TElementDlg::RahmenGruppe(QWidget *aEltern, QCheckBox *&aAnzeigen, TFarbBox *&aFarbe,
                                     TFarbBox::TFarbStile aStile)
{
    auto *gruppe = new QGroupBox(QStringLiteral(" Rahmen: "), aEltern);
    auto *rahmen = new QHBoxLayout(gruppe);
    aAnzeigen = new QCheckBox(QStringLiteral("Anzeigen"), gruppe);
    aFarbe = new TFarbBox(gruppe, aStile);
    rahmen->addWidget(aAnzeigen);
    rahmen->addWidget(new QLabel(QStringLiteral("Farbe:"), gruppe));
    rahmen->addWidget(aFarbe, 1);
    return gruppe;
}
