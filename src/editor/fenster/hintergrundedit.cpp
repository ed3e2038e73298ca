/*
 * Shows a modal dialog over a background element and writes the controls back to that same
 * element. setEditBild fills the controls. A click on a control or a new colour runs Geaendert,
 * which first refreshes what is enabled and then asks for a preview, but just while OK is
 * possible. Aendern does the writing, and it compares before each direct setter call. The element
 * to edit has to be set before the dialog runs.
 */
#include "hintergrundedit.h"

#include "auswahlbild.h"
#include "einstell.h"
#include "farbbox.h"
#include "graphobjekte.h"
#include "meldung.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

THintergrundEdit::THintergrundEdit(QWidget *aEltern)
    : TElementDlg(aEltern, QStringLiteral("Hintergrund bearbeiten"), 311,
                  Einstell && Einstell->Editor() ? Einstell->Editor()->DlgHintergrund() : QPoint(-1, -1),
                  [](QPoint p) {
                      // The settings are looked up again at the time of the call, so no pointer
                      // from construction is kept.
                      if (Einstell && Einstell->Editor())
                          Einstell->Editor()->setDlgHintergrund(p);
                  })
{
    // Default picker: datei stays empty when BildAuswaehlen leaves it untouched, and NimmBild
    // takes an empty name as "no new picture".
    fBildwahl = [](QWidget *aEltern) {
        QString datei;
        BildAuswaehlen(aEltern, awmHintergrund, datei);
        return datei;
    };
    auto *gbHintergrund = new QGroupBox(QStringLiteral(" Hintergrund: "), this);
    auto *grid = new QGridLayout(gbHintergrund);
    rbViewBild = new QRadioButton(QStringLiteral("Bild"), gbHintergrund);
    btnBildAendern = new QPushButton(QStringLiteral("Bild ändern..."), gbHintergrund);
    rbEinfarbig = new QRadioButton(QStringLiteral("Einfarbig"), gbHintergrund);
    clrHintergrund = new TFarbBox(gbHintergrund);
    cbVisible = new QCheckBox(QStringLiteral("Anzeigen"), gbHintergrund);
    grid->addWidget(rbViewBild, 0, 0);
    grid->addWidget(btnBildAendern, 0, 1, 1, 2);
    grid->addWidget(rbEinfarbig, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Farbe:"), gbHintergrund), 1, 1);
    grid->addWidget(clrHintergrund, 1, 2);
    grid->addWidget(cbVisible, 2, 0, 1, 3);
    Inhalt()->addWidget(gbHintergrund);
    auto *gbRahmen = RahmenGruppe(this, cbViewBorder, clrBorder);
    Inhalt()->addWidget(gbRahmen);
    // Enter triggers Cancel as long as no other push button has the focus.
    btnOk->setDefault(false);
    btnAbbrechen->setDefault(true);

    // fBildwahl is read at the click, so a picker put in with setBildwahl after construction is
    // the one that runs.
    connect(btnBildAendern, &QPushButton::clicked, this, MitFehlergrenze([this] { NimmBild(fBildwahl(this)); }));
    // clicked comes from the user and not from setChecked, so filling the controls does not run
    // Geaendert through these buttons.
    for (QRadioButton *rb : {rbViewBild, rbEinfarbig})
        connect(rb, &QRadioButton::clicked, this, &THintergrundEdit::Geaendert);
    for (QCheckBox *cb : {cbVisible, cbViewBorder})
        connect(cb, &QCheckBox::clicked, this, &THintergrundEdit::Geaendert);
    for (TFarbBox *c : {clrHintergrund, clrBorder})
        connect(c, &TFarbBox::FarbeGewaehlt, this, &THintergrundEdit::Geaendert);
    Platziere();
}

void THintergrundEdit::setEditBild(THintergrundBild *aNode)
{
    fEdit = aNode;
    if (!aNode)
        return;
    // While this flag is set Aendern returns at once, so half-filled controls cannot reach the
    // element.
    fSetData = true;
    fBild.clear();
    fHatBild = aNode->Background().Width() > 0;
    cbVisible->setChecked(aNode->Visible());
    clrHintergrund->setSelected(aNode->Brush().Color());
    clrBorder->setSelected(aNode->Pen().Color);
    rbViewBild->setChecked(fHatBild);
    rbEinfarbig->setChecked(!fHatBild);
    // ShowBorder is read just for a background with a picture; otherwise the box is ticked, and
    // Freigabe locks it.
    cbViewBorder->setChecked(fHatBild ? aNode->ShowBorder() : true);
    Freigabe();
    fSetData = false;
}

void THintergrundEdit::Freigabe()
{
    btnBildAendern->setEnabled(rbViewBild->isChecked());
    cbViewBorder->setEnabled(fHatBild);
    clrHintergrund->setEnabled(rbEinfarbig->isChecked());
    // "Bild" without any picture would turn the background into an empty frame.
    btnOk->setEnabled(!rbViewBild->isChecked() || fHatBild || !fBild.isEmpty());
    btnVorschau->setEnabled(btnOk->isEnabled());
}

void THintergrundEdit::Geaendert()
{
    Freigabe();
    if (btnOk->isEnabled())
        Vorschau();
}

void THintergrundEdit::NimmBild(const QString &aDatei)
{
    // A cancelled choice forgets a picture chosen before; the background keeps its own.
    fBild = aDatei;
    Geaendert();
}

void THintergrundEdit::Aendern()
{
    if (!fEdit || fSetData)
        return;
    // An empty fBild is passed on as it is; with "Bild" selected it means that no new picture was
    // chosen.
    InUpdate(fEdit->Owner(), [this] {
        if (fEdit->Visible() != cbVisible->isChecked())
            fEdit->setVisible(cbVisible->isChecked());
        if (fEdit->Pen().Color != clrBorder->Selected())
            fEdit->setPenColor(clrBorder->Selected());
        // Bounds and name stay: a new picture is stretched into them.
        SetzeBildOderFarbe(fEdit, rbViewBild->isChecked(), fBild, cbViewBorder->isChecked(), clrHintergrund->Selected());
    });
}

bool HintergrundBearbeiten(QWidget *aEltern, THintergrundBild *aNode)
{
    THintergrundEdit dlg(aEltern);
    dlg.setEditBild(aNode);
    return dlg.Ausfuehren();
}
