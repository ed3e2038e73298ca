/*
 * Edits one picture element of a slide: its picture or plain fill colour, its frame, name,
 * position and size. setEditBild() copies the element into the fields; the field handlers then
 * keep width, height and percentage consistent and ask for a preview, and Aendern() writes the
 * fields back to the element. The handlers share the picture's and the element's aspect ratios, a
 * flag for whether there is a picture, and the field values last loaded or written, against which
 * changes are measured. A flag set during loading keeps the size coupling from altering values
 * just read.
 */
#include "bildedit.h"

#include "auswahlbild.h"
#include "boundsfeld.h"
#include "canvasgrenzen.h"
#include "einstell.h"
#include "farbbox.h"
#include "framebild.h"
#include "graphobjekte.h"
#include "meldung.h"
#include "simplegraph.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
const QString kBildPraefix = QStringLiteral("Bild: ");
} // namespace

// For example 12.5 becomes 12 and 37.5 becomes 38.
int TBildEdit::Runde(double aWert)
{
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return int(std::nearbyint(aWert));
}

TBildEdit::TBildEdit(QWidget *aEltern)
    : TElementDlg(aEltern, QStringLiteral("Bild bearbeiten"), 313,
                  Einstell && Einstell->Editor() ? Einstell->Editor()->DlgBild() : QPoint(-1, -1),
                  [](QPoint p) {
                      // Einstell is tested again here because this runs later than the
                      // constructor, when the position is reported.
                      if (Einstell && Einstell->Editor())
                          Einstell->Editor()->setDlgBild(p);
                  })
{
    // An empty result means cancelled. The return value of BildAuswaehlen() can be dropped because
    // it leaves datei empty in that case.
    fBildwahl = [](QWidget *aEltern, bool aBibliothek) -> QString {
        if (aBibliothek) {
            QString datei;
            BildAuswaehlen(aEltern, awmBild, datei);
            return datei;
        }
        return QFileDialog::getOpenFileName(aEltern, QStringLiteral("Bild laden"), QString(),
                                            QStringLiteral("Bilder (*.jpg *.jpeg *.png *.bmp *.gif)"));
    };
    pcSeiten = new QTabWidget(this);
    Inhalt()->addWidget(pcSeiten);

    // Page "Bild".
    auto *seiteBild = new QWidget(pcSeiten);
    auto *bild = new QGridLayout(seiteBild);
    edBildname = new QLineEdit(seiteBild);
    bild->addWidget(new QLabel(QStringLiteral("Name:"), seiteBild), 0, 0);
    bild->addWidget(edBildname, 0, 1, 1, 2);
    rbViewBild = new QRadioButton(QStringLiteral("Bild"), seiteBild);
    btnBildAendern = new QPushButton(QStringLiteral("Bild ändern..."), seiteBild);
    pmBildAendern = new QMenu(btnBildAendern);
    acBibliothek = pmBildAendern->addAction(QStringLiteral("aus Bibliothek..."));
    acBibliothek->setToolTip(QStringLiteral("Bild aus Bibliothek laden"));
    acBibliothek->setStatusTip(acBibliothek->toolTip());
    acDatei = pmBildAendern->addAction(QStringLiteral("aus Datei..."));
    acDatei->setToolTip(QStringLiteral("Bild vom Datenträgen laden"));
    acDatei->setStatusTip(acDatei->toolTip());
    bild->addWidget(rbViewBild, 1, 0);
    bild->addWidget(btnBildAendern, 1, 1);
    FrameBild1 = new TFrameBild(seiteBild);
    FrameBild1->setMinimumSize(161, 91);
    bild->addWidget(FrameBild1, 2, 0, 1, 3);
    rbEinfarbig = new QRadioButton(QStringLiteral("Einfarbig"), seiteBild);
    clrHintergrund = new TFarbBox(seiteBild, TFarbBox::cbStandardColors | TFarbBox::cbSystemColors | TFarbBox::cbPrettyNames);
    bild->addWidget(rbEinfarbig, 3, 0);
    bild->addWidget(new QLabel(QStringLiteral("Farbe:"), seiteBild), 3, 1);
    bild->addWidget(clrHintergrund, 3, 2);
    auto *gbRahmen = RahmenGruppe(seiteBild, cbViewBorder, clrBorder, TFarbBox::cbStandardColors | TFarbBox::cbSystemColors | TFarbBox::cbPrettyNames);
    bild->addWidget(gbRahmen, 4, 0, 1, 3);
    pcSeiten->addTab(seiteBild, QStringLiteral("Bild"));

    // Page "Mehr".
    auto *seiteMehr = new QWidget(pcSeiten);
    auto *mehrLayout = new QVBoxLayout(seiteMehr);
    auto *gbGroesse = new QGroupBox(QStringLiteral(" Position + Größe: "), seiteMehr);
    auto *groesse = new QGridLayout(gbGroesse);
    const int raster = Einstell && Einstell->Editor() ? Einstell->Editor()->RasterSize() : 10;
    lblOriginal = new QLabel(gbGroesse);
    // The upper limits are start values for a 1920 x 1080 canvas; setEditBild() adapts those of
    // position and size to the element's real canvas.
    edLinks = Zahlfeld(gbGroesse, 0, 1920, raster);
    edOben = Zahlfeld(gbGroesse, 0, 1080, raster);
    rbProzent = new QRadioButton(QStringLiteral("Prozentual:"), gbGroesse);
    // The range 5 to 400 has to match the qBound() in setEditBild().
    edProzent = Zahlfeld(gbGroesse, 5, 400, 1);
    edProzent->setSuffix(QStringLiteral(" %"));
    rbAbsolut = new QRadioButton(QStringLiteral("Absolut:"), gbGroesse);
    cbSeitenverhaeltnis = new QCheckBox(QStringLiteral("Seitenverhältnis beibehalten"), gbGroesse);
    cbSeitenverhaeltnis->setChecked(true);
    edBreit = Zahlfeld(gbGroesse, 0, 1920, 5);
    edHoch = Zahlfeld(gbGroesse, 0, 1080, 5);
    groesse->addWidget(new QLabel(QStringLiteral("Originalgröße:"), gbGroesse), 0, 0);
    groesse->addWidget(lblOriginal, 0, 1, 1, 3);
    groesse->addWidget(new QLabel(QStringLiteral("Links:"), gbGroesse), 1, 0);
    groesse->addWidget(edLinks, 1, 1);
    groesse->addWidget(new QLabel(QStringLiteral("Oben:"), gbGroesse), 1, 2);
    groesse->addWidget(edOben, 1, 3);
    groesse->addWidget(rbProzent, 2, 0);
    groesse->addWidget(edProzent, 2, 1);
    groesse->addWidget(rbAbsolut, 3, 0);
    groesse->addWidget(cbSeitenverhaeltnis, 3, 1, 1, 3);
    groesse->addWidget(new QLabel(QStringLiteral("Breit:"), gbGroesse), 4, 0);
    groesse->addWidget(edBreit, 4, 1);
    groesse->addWidget(new QLabel(QStringLiteral("Hoch:"), gbGroesse), 4, 2);
    groesse->addWidget(edHoch, 4, 3);
    mehrLayout->addWidget(gbGroesse);
    mehrLayout->addStretch(1);
    pcSeiten->addTab(seiteMehr, QStringLiteral("Mehr"));
    pcSeiten->setCurrentIndex(0);

    connect(btnBildAendern, &QPushButton::clicked, this, [this] {
        // Opens the menu at the button's lower left corner, in screen coordinates as popup()
        // expects.
        pmBildAendern->popup(btnBildAendern->mapToGlobal(QPoint(0, btnBildAendern->height())));
    });
    connect(acBibliothek, &QAction::triggered, this, MitFehlergrenze([this] { NimmBild(fBildwahl(this, true), true); }));
    connect(acDatei, &QAction::triggered, this, MitFehlergrenze([this] { NimmBild(fBildwahl(this, false), false); }));
    // clicked is not emitted by setChecked(), so filling the fields in setEditBild() does not run
    // these handlers.
    connect(rbViewBild, &QRadioButton::clicked, this, &TBildEdit::ModusUpdate);
    connect(rbEinfarbig, &QRadioButton::clicked, this, &TBildEdit::ModusUpdate);
    // Only a new fill colour of a single-coloured element names it; the frame colour does not.
    connect(clrHintergrund, &TFarbBox::FarbeGewaehlt, this, [this] {
        if (rbEinfarbig->isChecked())
            edBildname->setText(clrHintergrund->Farbname());
        Vorschau();
    });
    connect(clrBorder, &TFarbBox::FarbeGewaehlt, this, &TBildEdit::Vorschau);
    connect(cbViewBorder, &QCheckBox::clicked, this, &TBildEdit::Vorschau);
    connect(cbSeitenverhaeltnis, &QCheckBox::clicked, this, &TBildEdit::Vorschau);
    connect(edLinks, &TBoundsFeld::Gemeldet, this, &TBildEdit::Vorschau);
    connect(edOben, &TBoundsFeld::Gemeldet, this, &TBildEdit::Vorschau);
    // The dependent fields are set before the preview, so that it sees width and height that
    // belong together; the two handlers below keep the same order.
    connect(edProzent, &TBoundsFeld::Gemeldet, this, [this] {
        Prozentual();
        Vorschau();
    });
    connect(edBreit, &TBoundsFeld::Gemeldet, this, [this] {
        Groessenkopplung(true);
        Vorschau();
    });
    connect(edHoch, &TBoundsFeld::Gemeldet, this, [this] {
        Groessenkopplung(false);
        Vorschau();
    });
    for (QRadioButton *rb : {rbProzent, rbAbsolut})
        connect(rb, &QRadioButton::clicked, this, [this] {
            // Changing to percent recomputes the size at once from the percentage; changing to
            // absolute keeps the numbers and only unlocks their fields.
            Freigabe();
            if (rbProzent->isChecked())
                Prozentual();
            Vorschau();
        });
    Platziere();
}

// The size that 100 percent stands for: a newly chosen picture comes first, then the element's own
// picture, then the element itself, and 1 x 1 without an element. fBild is tested too because
// fNeueGroesse keeps its old value when the choice is dropped.
QSize TBildEdit::Bildgroesse() const
{
    if (!fBild.isEmpty() && fNeueGroesse.isValid())
        return fNeueGroesse;
    if (fEdit && fEdit->Background().Width() > 0)
        return QSize(fEdit->Background().Width(), fEdit->Background().Height());
    return fEdit ? QSize(fEdit->Width(), fEdit->Height()) : QSize(1, 1);
}

// Compares shapes for ModusUpdate(): a picture of 1600 x 900 and an element of 800 x 450 both give
// 1.777..., an element of 800 x 600 gives 1.333... A height of 0 gives 1.0 instead of a division
// by zero.
void TBildEdit::Faktoren(QSize aBild)
{
    lblOriginal->setText(QStringLiteral("%1 x %2 Pixel").arg(aBild.width()).arg(aBild.height()));
    fOrgFakt = aBild.height() > 0 ? double(aBild.width()) / aBild.height() : 1.0;
    fBildFakt = fEdit && fEdit->Height() > 0 ? double(fEdit->Width()) / fEdit->Height() : 1.0;
}

// Loads the element into the fields. A null node is stored, but the fields stay as they are. aNode
// is not owned and must live as long as the dialog works on it.
void TBildEdit::setEditBild(TBildNode *aNode)
{
    fEdit = aNode;
    if (!aNode)
        return;
    fSetData = true;
    // Must come before Bildgroesse() below, which would otherwise measure a picture chosen for an
    // earlier element.
    fBild.clear();
    fHatBild = aNode->Background().Width() > 0;
    const QString name = aNode->Name();
    // The prefix "Bild: " has six characters, so "Bild: Haus" is shown as "Haus"; NimmBild() and
    // Aendern() put it in front again when they set a name.
    fName = name.contains(QLatin1String("Bild:")) ? name.mid(6) : name;
    edBildname->setText(fName);
    const QSize groesse = Bildgroesse();
    Faktoren(groesse);
    FrameBild1->setBild(fHatBild ? aNode->Background().Bild() : QImage());
    // The fields reach as far as the canvas does, so no value is cut when it is shown.
    const QSize grenzen = TCanvasGrenzen::Von(aNode->Owner());
    // An element reaching beyond the canvas widens the range: a canvas of 1920 with Left 1800 and
    // Width 400 gives 2200.
    const int rechts = qMax(grenzen.width(), aNode->Left() + aNode->Width());
    const int unten = qMax(grenzen.height(), aNode->Top() + aNode->Height());
    edLinks->setMaximum(rechts);
    edOben->setMaximum(unten);
    edBreit->setMaximum(rechts);
    edHoch->setMaximum(unten);
    edLinks->setValue(aNode->Left());
    edOben->setValue(aNode->Top());
    // Taken from the width alone and cut to a whole number: 500 of 1600 pixels is 31.25 and shows
    // as 31. The divisor is above 0, because fHatBild here means that the element's picture has a
    // width.
    edProzent->setValue(fHatBild ? qBound(5, int(double(aNode->Width()) / groesse.width() * 100), 400) : 100);
    edBreit->setValue(aNode->Width());
    edHoch->setValue(aNode->Height());
    // Read back from the fields, not from the element, so a value that a field had to limit does
    // not look like a change by the user.
    fBounds = QRect(edLinks->value(), edOben->value(), edBreit->value(), edHoch->value());
    cbViewBorder->setChecked(aNode->ShowBorder());
    clrHintergrund->setSelected(aNode->Brush().Color());
    clrBorder->setSelected(aNode->Pen().Color);
    rbViewBild->setChecked(fHatBild);
    rbEinfarbig->setChecked(!fHatBild);
    // Runs while fSetData is still true, so that ModusUpdate() takes the frame setting from the
    // element and the size fields keep the values just loaded.
    ModusUpdate();
    fSetData = false;
}

void TBildEdit::Freigabe()
{
    // A percentage refers to the picture's size, so it needs a picture.
    rbProzent->setEnabled(fHatBild);
    edProzent->setEnabled(rbProzent->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{cbSeitenverhaeltnis, edBreit, edHoch})
        w->setEnabled(rbAbsolut->isChecked());
    // A picture that is to be shown needs a picture: OK waits until there is one.
    btnOk->setEnabled(!rbViewBild->isChecked() || fHatBild);
    btnVorschau->setEnabled(btnOk->isEnabled());
}

// Derives the locked and unlocked controls from the two radio buttons. It also chooses between
// percent and absolute anew, so a choice made by the user there is replaced when the picture or
// colour button is clicked.
void TBildEdit::ModusUpdate()
{
    btnBildAendern->setEnabled(rbViewBild->isChecked());
    clrHintergrund->setEnabled(rbEinfarbig->isChecked());
    // Percent sizing keeps the picture's shape, so it is preset only when the element has exactly
    // that shape; one pixel of difference already leads to absolute.
    const bool absolut = fOrgFakt != fBildFakt || !fHatBild;
    rbAbsolut->setChecked(absolut);
    rbProzent->setChecked(!absolut);
    const bool mitBild = rbViewBild->isChecked() && fHatBild;
    cbViewBorder->setEnabled(mitBild);
    // Without a visible picture the frame box is checked and locked. Returning to the picture
    // later unlocks it but leaves it checked, since the element's own setting is read only while
    // loading.
    if (!mitBild)
        cbViewBorder->setChecked(true);
    else if (fSetData && fEdit)
        cbViewBorder->setChecked(fEdit->ShowBorder());
    Freigabe();
    Vorschau();
}

// Both sides come from the picture's size, so errors do not add up over several changes: 150 x 50
// at 25 percent gives 37.5 and 12.5, thus 38 x 12. While loading it must do nothing: an element
// 500 wide shown as 31 percent of 1600 would shrink to 496.
void TBildEdit::Prozentual()
{
    if (fSetData || !rbProzent->isChecked())
        return;
    const QSize b = Bildgroesse();
    edBreit->setValue(Runde(b.width() * edProzent->value() / 100.0));
    edHoch->setValue(Runde(b.height() * edProzent->value() / 100.0));
}

// Follows the picture's ratio, not that of the current fields: for 1600 x 900 a width of 800 sets
// the height to 450, and a height of 300 sets the width to 533. Without a picture, fOrgFakt is the
// element's own ratio from loading.
void TBildEdit::Groessenkopplung(bool aBreiteGeaendert)
{
    if (fSetData || !rbAbsolut->isChecked() || !cbSeitenverhaeltnis->isChecked() || fOrgFakt <= 0)
        return;
    if (aBreiteGeaendert)
        edHoch->setValue(Runde(edBreit->value() / fOrgFakt));
    else
        edBreit->setValue(Runde(edHoch->value() * fOrgFakt));
}

// An empty name is a cancelled choice; from the file dialog it changes nothing. An unreadable file
// gives a warning and leaves the earlier choice in place.
void TBildEdit::NimmBild(const QString &aDatei, bool aBibliothek)
{
    if (aDatei.isEmpty()) {
        // A cancelled library choice forgets a picture chosen before; the element keeps its own.
        if (aBibliothek && !fBild.isEmpty()) {
            fBild.clear();
            fHatBild = fEdit && fEdit->Background().Width() > 0;
            Faktoren(Bildgroesse());
            FrameBild1->setBild(fHatBild ? fEdit->Background().Bild() : QImage());
            Freigabe();
        }
        return;
    }
    // Asks the reader for the size without decoding the picture; an invalid size also covers
    // formats that do not report one.
    QImageReader leser(aDatei);
    const QSize groesse = leser.size();
    if (!groesse.isValid() || !leser.canRead()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Das Bild \"%1\" kann nicht geladen werden.").arg(QDir::toNativeSeparators(aDatei)));
        return;
    }
    // Name and size change together, because Bildgroesse() trusts fNeueGroesse as soon as fBild is
    // set.
    fBild = aDatei;
    fNeueGroesse = groesse;
    fHatBild = true;
    const QString name = QFileInfo(aDatei).completeBaseName();
    edBildname->setText(name);
    if (fEdit)
        fEdit->setName(kBildPraefix + name);
    // The element already carries this name, so Aendern() must not take it for an edit by the
    // user.
    fName = name;
    rbProzent->setEnabled(true);
    Freigabe();
    Vorschau();
    // With automatic preview the image is taken from the element, so this has to follow
    // Vorschau(); otherwise it is read from the file.
    if (AutoVorschau() && fEdit && fEdit->Background().Width() > 0)
        FrameBild1->setBild(fEdit->Background().Bild());
    else
        FrameBild1->setBildname(aDatei);
    Faktoren(groesse);
}

// Writes the fields to the element inside one InUpdate() on its owner; without an element it does
// nothing.
void TBildEdit::Aendern()
{
    if (!fEdit)
        return;
    InUpdate(fEdit->Owner(), [this] {
        // Only the fields the user changed are written back.
        const QRect felder(edLinks->value(), edOben->value(), edBreit->value(), edHoch->value());
        const QRect neu = Geaendert(fEdit->BoundsRect(), fBounds, felder);
        if (neu != fEdit->BoundsRect())
            fEdit->setBoundsRect(neu);
        // The new base for comparison, so that another run measures only what changed since this
        // one.
        fBounds = felder;

        if (fEdit->Pen().Color != clrBorder->Selected())
            fEdit->setPenColor(clrBorder->Selected());
        // The picture is stretched into the bounds the element has now.
        SetzeBildOderFarbe(fEdit, rbViewBild->isChecked(), fBild, cbViewBorder->isChecked(), clrHintergrund->Selected());
        // Freigabe() then holds OK back when the user returns to the picture view, until there is
        // a picture again.
        if (!rbViewBild->isChecked())
            fHatBild = false;
        // An unedited name is not written, so a name without the prefix stays as it is.
        if (edBildname->text() != fName) {
            fEdit->setName(kBildPraefix + edBildname->text());
            fName = edBildname->text();
        }
    });
}

// The element is loaded before the dialog runs, and the caller gets the result of Ausfuehren().
bool BildElementBearbeiten(QWidget *aEltern, TBildNode *aNode)
{
    TBildEdit dlg(aEltern);
    dlg.setEditBild(aNode);
    return dlg.Ausfuehren();
}
