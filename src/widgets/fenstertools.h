#pragma once
// Window helpers: placement by the stored rectangle, drop-down widths, shortened
// file names in edit fields, the "Über..." menu item, message boxes for TMelder.
#include "meldung.h"

#include <QRect>
#include <QSize>
#include <QString>

class QComboBox;
class QLineEdit;
class QMenu;
class QAction;
class QWidget;
class QLabel;
class QIcon;
class TPanel;

class TFensterTools {
public:
    TFensterTools() = delete;

    // The work area of the screen the window is on (or the primary screen).
    static QRect Arbeitsbereich(const QWidget *aFenster);
    static void ZentriereFenster(QWidget *aFenster, QSize aGroesse);
    static void ZentriereFenster(QWidget *aFenster, int aBreite, int aHoehe);
    // left = top = -1 centres; aDoCheckPos keeps the window inside the work area.
    static void Fenstergroesse(QWidget *aFenster, const QRect &aRect, bool aDoCheckPos);

    static void ComboDropdownWidth(QComboBox *aCombo, int aBreite);
    // The open list aMehr pixels wider than the box, at whatever width the box is laid out.
    static void ComboDropdownBreiter(QComboBox *aCombo, int aMehr);
    // Shows the file name shortened to the field's width less 10 pixels, the full
    // name as tool tip; shortened anew when the field changes width, until the user types.
    static void MinimizeName(const QString &aDateiname, QLineEdit *aEdit);
    // Shows the text cut with an ellipsis at its end to the label's width, the full
    // text as tool tip; cut anew when the label changes width.
    static void KuerzeText(const QString &aText, QLabel *aLabel);
    // Appends an action with that caption to aMenu; a separator first for "Ü&ber...".
    static QAction *UpdateSysMenue(QMenu *aMenu, int aId, const QString &aCaption);

    // The header bar of a dialog: gradient, an icon and the white bold title
    // (aTitel receives the title label when asked for).
    static TPanel *Kopfleiste(QWidget *aDialog, const QString &aText, QLabel **aTitel = nullptr,
                              const QIcon *aSymbol = nullptr);
    // The footer bar of a dialog, for its buttons (laid out right-aligned).
    static TPanel *Fussleiste(QWidget *aDialog);
};

// Shows what the core reports in message boxes with the error, warning or
// information symbol and an OK button.
class TMessageBoxMelder : public TMelder {
public:
    void Melde(TMeldungsArt aArt, const QString &aText) override;
};
