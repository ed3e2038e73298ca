#pragma once
// Notes the end of the first paint of a widget: install it as the event filter of the
// viewport, start the clock, and process events until Fertig.
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>

class TErsterPaint : public QObject {
public:
    bool Fertig = false;
    qint64 Zeit = 0;
    QElapsedTimer *Uhr = nullptr;
    bool eventFilter(QObject *, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Paint && !Fertig) {
            // After this paint event has been handled.
            QTimer::singleShot(0, this, [this] {
                if (!Fertig) {
                    Fertig = true;
                    Zeit = Uhr->elapsed();
                }
            });
        }
        return false;
    }
};
