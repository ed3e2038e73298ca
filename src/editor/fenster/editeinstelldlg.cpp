/*
 * Puts the settings frame between a title bar and a footer with Ok and Abbrechen. The constructor
 * fills the frame from the given settings, and nothing flows back until Ausfuehren calls GetDaten
 * after OK, so cancelling leaves the caller's object as it was.
 */
#include "editeinstelldlg.h"

#include "anwendungstitel.h"
#include "einstell.h"
#include "fenstertools.h"
#include "frameeditoreinstell.h"
#include "gradientpanel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>

TEditEinstellDlg::TEditEinstellDlg(QWidget *aEltern, const TEditorEinstell &aEinstell) : QDialog(aEltern)
{
    setWindowTitle(Anwendungstitel());
    setProperty("HelpContext", 330);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TFensterTools::Kopfleiste(this, QStringLiteral("Editoreinstellungen")));
    fFrame = new TFrameEditorEinstell(this);
    fFrame->layout()->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(fFrame, 1);
    TPanel *fuss = TFensterTools::Fussleiste(this);
    btnOk = new QPushButton(QStringLiteral("Ok"), fuss);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), fuss);
    fuss->layout()->addWidget(btnOk);
    fuss->layout()->addWidget(btnAbbrechen);
    layout->addWidget(fuss);
    btnAbbrechen->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Filled before adjustSize, so that the dialog takes its size from controls that already hold
    // their values.
    fFrame->SetDaten(aEinstell);
    adjustSize();
    fFrame->DropDownWidth(60);
}

void TEditEinstellDlg::GetDaten(TEditorEinstell &aEinstell) const { fFrame->GetDaten(aEinstell); }

bool TEditEinstellDlg::Ausfuehren(QWidget *aEltern, const QPoint &aPos, TEditorEinstell &aEinstell)
{
    TEditEinstellDlg dlg(aEltern, aEinstell);
    // The constructor has already settled the size with adjustSize, so here it only has to be
    // joined with the wanted corner.
    TFensterTools::Fenstergroesse(&dlg, QRect(aPos, dlg.size()), true);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    dlg.GetDaten(aEinstell);
    return true;
}
