/*
 * An integer field that lets a number beyond its range be typed and clamps it afterwards, and that
 * sends Gemeldet for Enter and for a step that really changes the value.
 */
#include "boundsfeld.h"

#include <QKeyEvent>

TBoundsFeld::TBoundsFeld(QWidget *aEltern) : QSpinBox(aEltern)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

QValidator::State TBoundsFeld::validate(QString &aText, int &aPos) const
{
    const QValidator::State s = QSpinBox::validate(aText, aPos);
    if (s != QValidator::Invalid)
        return s;
    // In a range of 0 to 100, QSpinBox calls 250 invalid and drops the key; as Intermediate it
    // stays, and fixup turns it into 100.
    bool zahl = false;
    locale().toLongLong(aText.trimmed(), &zahl);
    return zahl ? QValidator::Intermediate : s;
}

void TBoundsFeld::fixup(QString &aText) const
{
    bool zahl = false;
    const qlonglong n = locale().toLongLong(aText.trimmed(), &zahl);
    if (zahl)
        aText = QString::number(qBound(qlonglong(minimum()), n, qlonglong(maximum())));
    else
        QSpinBox::fixup(aText);
}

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
        // The typed text must become the value before Gemeldet is sent. Accepting the key keeps it
        // from the dialog's default button.
        interpretText();
        aEvent->accept();
        emit Gemeldet();
        return;
    }
    QSpinBox::keyPressEvent(aEvent);
}
