/*
 * Shows the editor settings as controls in a grid of three columns and copies them in both
 * directions. SetDaten fills the controls and GetDaten writes them back; in between the settings
 * object is not touched, so the owner decides whether changes count. Call SetDaten first,
 * otherwise GetDaten writes the initial state of the controls. RasterFreigeben ties the grid size
 * to its check box.
 */
#include "frameeditoreinstell.h"

#include "einstell.h"
#include "farbbox.h"
#include "fenstertools.h"
#include "schriftliste.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
QSpinBox *Zahlfeld(QWidget *aEltern, int aMin, int aMax)
{
    auto *f = new QSpinBox(aEltern);
    // A stored value outside the range is clamped when shown, and GetDaten then writes the clamped
    // one: a grid size of 3 comes back as 5.
    f->setRange(aMin, aMax);
    f->setAlignment(Qt::AlignRight);
    return f;
}
} // namespace

TFrameEditorEinstell::TFrameEditorEinstell(QWidget *aOwner) : QWidget(aOwner)
{
    auto *l = new QGridLayout(this);
    cbRasterAnzeigen = new QCheckBox(QStringLiteral("Raster anzeigen"), this);
    cbRaster = new QCheckBox(QStringLiteral("am Raster ausrichen"), this);
    lblRaster = new QLabel(QStringLiteral("Rastergröße:"), this);
    edRaster = Zahlfeld(this, 5, 100);
    clrTextfarbe = new TFarbBox(this, TFarbBox::cbStandardColors | TFarbBox::cbExtendedColors | TFarbBox::cbPrettyNames);
    edTextgroesse = Zahlfeld(this, 6, 255);
    cbbFontNamen = new TSchriftListe(this);
    cbbFontNamen->setMinimumHeight(TSchriftListe::Zeilenhoehe + 4);
    cbAutoVorschau = new QCheckBox(QStringLiteral("Änderungen automatisch anzeigen"), this);
    cbEditorAskDelete = new QCheckBox(QStringLiteral("löschen bestätigen"), this);

    // z is the current grid row, and the last widget of a row moves it on. Label and field of the
    // grid size both use row 2, and "Pixel" takes row 2 as well before z becomes 3.
    int z = 0;
    l->addWidget(cbRasterAnzeigen, z++, 0, 1, 3);
    l->addWidget(cbRaster, z++, 0, 1, 3);
    l->addWidget(lblRaster, z, 0);
    l->addWidget(edRaster, z, 1);
    l->addWidget(new QLabel(QStringLiteral("Pixel"), this), z++, 2);
    l->addWidget(new QLabel(QStringLiteral("Textfarbe:"), this), z, 0);
    l->addWidget(clrTextfarbe, z++, 1, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Textgröße:"), this), z, 0);
    l->addWidget(edTextgroesse, z, 1);
    l->addWidget(new QLabel(QStringLiteral("Pixel"), this), z++, 2);
    l->addWidget(new QLabel(QStringLiteral("Fontname:"), this), z, 0);
    l->addWidget(cbbFontNamen, z++, 1, 1, 2);
    l->addWidget(cbAutoVorschau, z++, 0, 1, 3);
    l->addWidget(cbEditorAskDelete, z++, 0, 1, 3);
    // z now names the first free row, which takes all spare height and keeps the controls together
    // at the top.
    l->setRowStretch(z, 1);

    // clicked comes from the user and not from setChecked, which is why SetDaten has to call
    // RasterFreigeben itself.
    connect(cbRaster, &QCheckBox::clicked, this, &TFrameEditorEinstell::RasterFreigeben);
    connect(cbRasterAnzeigen, &QCheckBox::clicked, this, &TFrameEditorEinstell::RasterFreigeben);
}

void TFrameEditorEinstell::SetDaten(const TEditorEinstell &aEinstell)
{
    cbRasterAnzeigen->setChecked(aEinstell.RasterAnzeigen());
    cbRaster->setChecked(aEinstell.Raster());
    edRaster->setValue(aEinstell.RasterSize());
    clrTextfarbe->setSelected(aEinstell.Textfarbe());
    edTextgroesse->setValue(aEinstell.Textgroesse());
    cbbFontNamen->setSchriftname(aEinstell.Fontname());
    cbAutoVorschau->setChecked(aEinstell.AutoVorschau());
    cbEditorAskDelete->setChecked(aEinstell.AskDelete());
    RasterFreigeben();
}

void TFrameEditorEinstell::GetDaten(TEditorEinstell &aEinstell) const
{
    aEinstell.setRasterAnzeigen(cbRasterAnzeigen->isChecked());
    aEinstell.setRaster(cbRaster->isChecked());
    // Written even while the field is disabled, so the size is kept for the next time the grid is
    // used.
    aEinstell.setRasterSize(edRaster->value());
    aEinstell.setTextfarbe(clrTextfarbe->Selected());
    aEinstell.setTextgroesse(edTextgroesse->value());
    // A font that is not installed here stays as it was, so the setting survives a
    // visit on another machine.
    aEinstell.setFontname(cbbFontNamen->Schriftname(aEinstell.Fontname()));
    aEinstell.setAutoVorschau(cbAutoVorschau->isChecked());
    aEinstell.setAskDelete(cbEditorAskDelete->isChecked());
}

void TFrameEditorEinstell::DropDownWidth(int aDelta)
{
    // Both widths start from the current width of the boxes, so call this once the layout has
    // given them their size.
    TFensterTools::ComboDropdownWidth(clrTextfarbe, clrTextfarbe->width() + 50);
    TFensterTools::ComboDropdownWidth(cbbFontNamen, cbbFontNamen->width() + aDelta);
}

void TFrameEditorEinstell::RasterFreigeben()
{
    // Only cbRaster decides; a grid that is merely shown leaves the size field locked.
    const bool an = cbRaster->isChecked();
    lblRaster->setEnabled(an);
    edRaster->setEnabled(an);
}
