#pragma once
// The pictures of the main program that it draws itself: the product logo and the
// icons of branches, archives and actions.
#include <QIcon>
#include <QPixmap>

class TSymbole {
public:
    TSymbole() = delete;
    static QIcon Filiale();
    static QIcon Ablage();
    static QIcon Programm();
    // The program's icon at aGroesse x aGroesse pixels (also the desktop's icon files).
    static QPixmap ProgrammBild(int aGroesse);
    // 250 x 86: the product name on the colours of the header bars.
    static QPixmap ProduktLogo();
    // A 24 x 24 icon with one or two letters, for the actions without a standard one.
    static QIcon Buchstabe(const QString &aText, const QColor &aFarbe);
};
