#pragma once
// The wait cursor for the lifetime of the guard, given back also when the work
// fails. Without a GUI application (command line) it does nothing.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

class TWarteCursor {
public:
    TWarteCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            fAktiv = true;
        }
    }
    ~TWarteCursor()
    {
        if (fAktiv)
            QGuiApplication::restoreOverrideCursor();
    }
    TWarteCursor(const TWarteCursor &) = delete;
    TWarteCursor &operator=(const TWarteCursor &) = delete;

private:
    bool fAktiv = false;
};
