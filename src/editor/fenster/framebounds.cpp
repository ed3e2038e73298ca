/*
 * Lays out four number fields with captions and keeps their ranges in step with the canvas limits
 * and the minimum size. Values go in and out through Wert and setWert, which the rectangle methods
 * use field by field. A report from a field runs through Gemeldet, which emits the single value
 * and then the whole rectangle.
 */
#include "framebounds.h"

#include "boundsfeld.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const char *const kCaptions[4] = {"Links:", "Oben:", "Breite:", "Höhe:"};
}

TFrameBounds::TFrameBounds(QWidget *aOwner) : QWidget(aOwner)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        fCaptions[size_t(i)] = new QLabel(QString::fromUtf8(kCaptions[i]), this);
        auto *feld = new TBoundsFeld(this);
        feld->setAlignment(Qt::AlignRight);
        feld->setProperty("tag", i);
        fFelder[size_t(i)] = feld;
        connect(feld, &TBoundsFeld::Gemeldet, this, [this, i] { Gemeldet(i); });
        // Two pairs of caption and field per row: index 2 lands in row 1, columns 0 and 1, index 3
        // in row 1, columns 2 and 3.
        layout->addWidget(fCaptions[size_t(i)], i / 2, (i % 2) * 2);
        layout->addWidget(feld, i / 2, (i % 2) * 2 + 1);
    }
    // The ranges have to stand before ClearGroesse, because they decide what a 0 turns into.
    SetzeBereiche();
    ClearGroesse();
    setIncrement(QRect(10, 10, 5, 5));
}

void TFrameBounds::SetzeBereiche()
{
    fFelder[0]->setRange(0, fMaxRechts);
    fFelder[1]->setRange(0, fMaxUnten);
    // qMin keeps the lower end from passing the upper one: a minimum of 50 with a limit of 30
    // gives the range 30 to 30.
    fFelder[2]->setRange(qMin(fMinBreitHoch.x(), fMaxRechts), fMaxRechts);
    fFelder[3]->setRange(qMin(fMinBreitHoch.y(), fMaxUnten), fMaxUnten);
}

int TFrameBounds::Wert(int aIndex) const { return fFelder[size_t(Index(aIndex))]->value(); }

void TFrameBounds::setWert(int aIndex, int aWert)
{
    TBoundsFeld *f = fFelder[size_t(Index(aIndex))];
    if (f->value() != aWert)
        f->setValue(aWert);
}

QRect TFrameBounds::Groesse() const { return QRect(Links(), Oben(), Breite(), Hoehe()); }

void TFrameBounds::setGroesse(const QRect &a)
{
    // Reading Groesse afterwards need not give the same rectangle: with the default minimum of 1 a
    // width of 0 comes back as 1.
    setLinks(a.x());
    setOben(a.y());
    setBreite(a.width());
    setHoehe(a.height());
}

void TFrameBounds::setIncrement(const QRect &a)
{
    fIncrement = a;
    fFelder[0]->setSingleStep(a.x());
    fFelder[1]->setSingleStep(a.y());
    fFelder[2]->setSingleStep(a.width());
    fFelder[3]->setSingleStep(a.height());
}

void TFrameBounds::setMinBreitHoch(QPoint a)
{
    fMinBreitHoch = a;
    SetzeBereiche();
}

void TFrameBounds::setGrenzen(int aMaxRechts, int aMaxUnten)
{
    // At least 1, so that a limit of 0 or below still leaves a valid range.
    fMaxRechts = qMax(1, aMaxRechts);
    fMaxUnten = qMax(1, aMaxUnten);
    SetzeBereiche();
}

void TFrameBounds::ClearGroesse()
{
    // The width and height fields show their lowest value when cleared to 0.
    for (TBoundsFeld *f : fFelder)
        f->setValue(0);
}

void TFrameBounds::Beschriftung(const QString &aText1, const QString &aText2, const QString &aText3,
                                const QString &aText4)
{
    const QString texte[4] = {aText1, aText2, aText3, aText4};
    for (int i = 0; i < 4; ++i)
        if (!texte[i].isEmpty())
            fCaptions[size_t(i)]->setText(texte[i]);
}

QString TFrameBounds::Caption(int aIndex) const { return fCaptions[size_t(Index(aIndex))]->text(); }

TBoundsFeld *TFrameBounds::Feld(int aIndex) const { return fFelder[size_t(Index(aIndex))]; }

void TFrameBounds::Gemeldet(int aIndex)
{
    emit OnValueChange(TChangeTyp(aIndex), fFelder[size_t(aIndex)]->value());
    // Groesse is read after the slots of OnValueChange have run, so field values they corrected
    // directly are already in this rectangle.
    emit OnBoundsChange(Groesse());
}
