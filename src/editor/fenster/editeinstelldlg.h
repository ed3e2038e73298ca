#pragma once
// The editor settings dialog around TFrameEditorEinstell.
#include <QDialog>
#include <QPoint>

class QPushButton;
class TEditorEinstell;
class TFrameEditorEinstell;

class TEditEinstellDlg : public QDialog {
    Q_OBJECT
public:
    TEditEinstellDlg(QWidget *aEltern, const TEditorEinstell &aEinstell);
    void GetDaten(TEditorEinstell &aEinstell) const;

    TFrameEditorEinstell *Frame() const { return fFrame; }
    QPushButton *btnOk;
    QPushButton *btnAbbrechen;

    // Opens the dialog with its top-left corner at aPos (screen); on OK the settings
    // take the dialog's values and the result is true.
    static bool Ausfuehren(QWidget *aEltern, const QPoint &aPos, TEditorEinstell &aEinstell);

private:
    TFrameEditorEinstell *fFrame;
};
