#pragma once
// The frame the dialogs of the configuration share: application title as caption,
// fixed size, header bar with the title, and a footer with "Ok" and "Abbrechen",
// where Enter means "Abbrechen" so that a stray key changes nothing.
#include <QSize>
#include <QString>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class TDialogRahmen {
public:
    TDialogRahmen() = delete;

    // Caption, size and header bar; returns the dialog's layout for the content.
    static QVBoxLayout *Kopf(QDialog *aDialog, QSize aGroesse, const QString &aTitel, QLabel **aTitelLabel = nullptr);
    // The footer with "Ok" (accept) and "Abbrechen" (reject, the default button);
    // returns its layout for further widgets.
    static QHBoxLayout *OkAbbrechen(QDialog *aDialog, QVBoxLayout *aLayout, QPushButton **aOk, QPushButton **aAbbrechen);
};
