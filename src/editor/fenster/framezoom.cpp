/*
 * Combines a slider, two step buttons and a percentage label into a zoom control. The slider alone
 * holds value and limits, and the buttons and setters go through it. Each change of its value
 * arrives in Geaendert, which renews the label and emits OnZoomChanged, so a setZoom from the
 * program is reported like a move by the user.
 */
#include "framezoom.h"

#include <QLabel>
#include <QResizeEvent>
#include <QSlider>
#include <QToolButton>

namespace {
constexpr int kButtonSchritt = 10;
constexpr int kLabelBreite = 40;
}

TFrameZoom::TFrameZoom(QWidget *aOwner) : QWidget(aOwner)
{
    fLabel = new QLabel(QStringLiteral("100%"), this);
    fLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fMinus = new QToolButton(this);
    fMinus->setArrowType(Qt::NoArrow);
    fMinus->setIcon(QIcon());
    fMinus->setText(QStringLiteral("−"));
    fRegler = new QSlider(Qt::Horizontal, this);
    // The range comes before the value, because a new slider ends at 99 and would cut 100 down.
    // Both are set before the connect, so construction reports nothing and the label needs its own
    // starting text.
    fRegler->setRange(20, 200);
    fRegler->setPageStep(5);
    fRegler->setValue(100);
    fPlus = new QToolButton(this);
    fPlus->setText(QStringLiteral("+"));
    connect(fRegler, &QSlider::valueChanged, this, &TFrameZoom::Geaendert);
    connect(fMinus, &QToolButton::clicked, this, [this] { fRegler->setValue(fRegler->value() - kButtonSchritt); });
    // The slider clamps the sum: from 195 a click leads to 200, and a further click changes and
    // reports nothing.
    connect(fPlus, &QToolButton::clicked, this, [this] { fRegler->setValue(fRegler->value() + kButtonSchritt); });
    resize(218, 20);
}

int TFrameZoom::MaxZoom() const { return fRegler->maximum(); }
void TFrameZoom::setMaxZoom(int a)
{
    if (a != fRegler->maximum())
        fRegler->setMaximum(a);
}
int TFrameZoom::Zoom() const { return fRegler->value(); }
void TFrameZoom::setZoom(int a)
{
    if (a != fRegler->value())
        fRegler->setValue(a);
}
int TFrameZoom::MinZoom() const { return fRegler->minimum(); }
void TFrameZoom::setMinZoom(int a)
{
    if (a != fRegler->minimum())
        fRegler->setMinimum(a);
}
// Independent of the buttons, which keep to kButtonSchritt.
int TFrameZoom::Increment() const { return fRegler->singleStep(); }
void TFrameZoom::setIncrement(int a)
{
    if (a != fRegler->singleStep())
        fRegler->setSingleStep(a);
}

QString TFrameZoom::Prozenttext() const { return fLabel->text(); }

void TFrameZoom::Geaendert(int aPosition)
{
    fLabel->setText(QStringLiteral("%1%").arg(aPosition));
    emit OnZoomChanged(aPosition);
}

void TFrameZoom::resizeEvent(QResizeEvent *aEvent)
{
    QWidget::resizeEvent(aEvent);
    const int h = height();
    // Placed by hand from the right and left edges, the slider taking the rest. At 218 by 20 the
    // buttons are 18 wide, minus starts at 42 and plus at 195, so the slider runs from 60 with a
    // width of 135.
    const int seite = qMax(1, h - 2);
    fLabel->setGeometry(0, 0, kLabelBreite, qMax(1, h - 3));
    fMinus->setGeometry(kLabelBreite + 2, 1, seite, seite);
    fPlus->setGeometry(width() - 5 - seite, 1, seite, seite);
    const int links = fMinus->geometry().right() + 1;
    fRegler->setGeometry(links, 0, qMax(1, fPlus->x() - links), h);
}
