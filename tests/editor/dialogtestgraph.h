#pragma once
// A slide canvas with one element of each kind for the element dialog tests, and the
// helpers to answer a modal dialog and compare the stored bytes.
#include "einstell.h"
#include "graphobjekte.h"
#include "simplegraph.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace dialogtest {

// Runs aAntwort on the next modal dialog once it is up.
inline void BeantworteModal(std::function<void(QDialog *)> aAntwort)
{
    QTimer::singleShot(0, [aAntwort] {
        if (auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            aAntwort(dlg);
    });
}

// Sets the editor setting that makes every change go into the element at once.
inline void SetzeAutoVorschau(bool aAn)
{
    if (Einstell && Einstell->Editor())
        Einstell->Editor()->setAutoVorschau(aAn);
}

} // namespace dialogtest
