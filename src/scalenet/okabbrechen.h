#pragma once
// The footer of the configuration's edit dialogs: "Ok" (accept) and "Abbrechen"
// (reject, the default button), so that a stray Enter changes nothing.
class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class TOkAbbrechen {
public:
    TOkAbbrechen() = delete;

    // Appends the footer bar to aLayout; returns the bar's layout for further widgets.
    static QHBoxLayout *Fuss(QDialog *aDialog, QVBoxLayout *aLayout, QPushButton **aOk, QPushButton **aAbbrechen);
};
