#pragma once
// The program's title for window captions and message boxes. It is not Qt's
// application display name: the window system would append that name to every
// caption, so that "Lumadeck: Bilddatei bearbeiten" carried it twice.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QVariant>

inline const char *const kAnwendungstitelEigenschaft = "Anwendungstitel";

inline QString Anwendungstitel()
{
    const QVariant titel = QCoreApplication::instance()
                               ? QCoreApplication::instance()->property(kAnwendungstitelEigenschaft)
                               : QVariant();
    return titel.isValid() ? titel.toString() : QGuiApplication::applicationDisplayName();
}
