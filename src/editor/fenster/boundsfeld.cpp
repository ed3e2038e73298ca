#include "boundsfeld.h"

#include <QKeyEvent>

void TBoundsFeld::stepBy(int aSchritte)
{
    const int alt = value();
    QSpinBox::stepBy(aSchritte);
    if (value() != alt)
        emit Gemeldet();
}

void TBoundsFeld::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        interpretText();
        aEvent->accept();
        emit Gemeldet();
        return;
    }
    QSpinBox::keyPressEvent(aEvent);
}
