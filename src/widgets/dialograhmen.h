#pragma once
// What every dialog of the image management and settings shares: the application
// title as caption, F1 for its own help topic, the header bar above the content and
// the footer bar with its buttons below it.
#include <QList>
#include <QString>
#include <QStringList>

class QIcon;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

class TDialogRahmen {
public:
    TDialogRahmen() = delete;
    static QString Anwendungstitel() { return QStringLiteral("BRENNWICK Factory - Lumadeck"); }
    // Caption = application title; F1 opens aHilfethema (0: no help of its own).
    static void Einrichten(QWidget *aDialog, int aHilfethema);
    // The dialog's layout without margins, the header bar with aTitel in it.
    static QVBoxLayout *Aufbau(QWidget *aDialog, const QString &aTitel, QLabel **aTitelLabel = nullptr,
                               const QIcon *aSymbol = nullptr);
    // Appends the footer bar with one button per caption, in order.
    static QList<QPushButton *> Fuss(QWidget *aDialog, QVBoxLayout *aLayout, const QStringList &aKnoepfe);
};
