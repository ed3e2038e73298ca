/*
 * Shows and edits the program settings in a tabbed dialog of fixed size. The constructor builds
 * the pages, ties the buttons to their handlers and then loads the controls from the shared
 * Einstell object; Ok writes them back through GetDaten once the send page agrees. Paths that the
 * fields show shortened are held in full beside them, and these copies are saved, not the field
 * texts. The company fields are also written before the address line dialog opens, because that
 * dialog works on the settings object.
 */
#include "einstelldlg.h"

#include "adresszeiledlg.h"
#include "autosendenseite.h"
#include "dialograhmen.h"
#include "einstell.h"
#include "farbbox.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "framebild.h"
#include "frameeditoreinstell.h"
#include "meldung.h"
#include "tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QPushButton *Knopf(QWidget *aEltern)
{
    auto *b = new QPushButton(QStringLiteral("..."), aEltern);
    b->setFixedSize(24, 22);
    return b;
}

// The layout has no parent yet; the form row it is added to takes it over. The stretch of 1 gives
// the field the spare width.
QHBoxLayout *MitKnopf(QWidget *aFeld, QWidget *aKnopf)
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(aFeld, 1);
    h->addWidget(aKnopf);
    return h;
}

QLineEdit *Feld(QWidget *aEltern, const QString &aHinweis, int aMax = 0)
{
    auto *e = new QLineEdit(aEltern);
    if (!aHinweis.isEmpty())
        e->setToolTip(aHinweis);
    if (aMax > 0)
        e->setMaxLength(aMax);
    return e;
}
} // namespace

TProgrammFeld::TProgrammFeld(QLineEdit *aEdit, QPushButton *aKnopf, QObject *aEltern)
    : QObject(aEltern)
    , fEdit(aEdit)
    , fKnopf(aKnopf)
{
    connect(fKnopf, &QPushButton::clicked, this, MitFehlergrenze(this, &TProgrammFeld::Waehle));
    // textEdited fires for typing but not for text set by code, so the changes setDatei makes to
    // the field do not come back into Bearbeitet.
    connect(fEdit, &QLineEdit::textEdited, this, &TProgrammFeld::Bearbeitet);
}

// Keeps the full path in fDatei and gives the field a shortened form of it, so read the file
// through Datei(), not from the field's text. An empty path clears the field, its tooltip and the
// icon.
void TProgrammFeld::setDatei(const QString &aDatei)
{
    fDatei = aDatei;
    if (aDatei.isEmpty()) {
        fEdit->clear();
        fEdit->setToolTip(QString());
    } else {
        TFensterTools::MinimizeName(aDatei, fEdit);
    }
    // The file's own icon while it exists, else "...".
    if (!aDatei.isEmpty() && QFileInfo(aDatei).isFile()) {
        // The icon is drawn 16 by 16 at offset 1 into an 18 by 18 pixmap, which leaves a one-pixel
        // rim. A new pixmap has undefined content, so it is filled with the button colour first.
        QPixmap glyph(18, 18);
        glyph.fill(fKnopf->palette().color(QPalette::Button));
        QPainter p(&glyph);
        QFileIconProvider().icon(QFileInfo(aDatei)).paint(&p, QRect(1, 1, 16, 16));
        p.end();
        fKnopf->setText(QString());
        fKnopf->setIcon(QIcon(glyph));
    } else {
        fKnopf->setIcon(QIcon());
        fKnopf->setText(QStringLiteral("..."));
    }
}

// Emptying the field by hand drops the file. Other typing leaves fDatei unchanged, so half a path
// is not taken as a program.
void TProgrammFeld::Bearbeitet(const QString &aText)
{
    if (aText.isEmpty())
        setDatei(QString());
}

void TProgrammFeld::Waehle()
{
    // The dialog starts at the current program if it still exists; otherwise the empty start path
    // leaves the choice of folder to Qt. Cancelling returns an empty name and keeps the old file.
    const QFileInfo jetzt(fDatei);
    const QString start = jetzt.isFile() ? fDatei : QString();
    const QString datei = QFileDialog::getOpenFileName(fEdit->window(), QStringLiteral("Bildbearebitungsprogramm wählen"),
                                                       start, QStringLiteral("Programmdateien (*.exe);;Alle Dateien (*)"));
    if (!datei.isEmpty())
        setDatei(datei);
}

TEinstellDlg::TEinstellDlg(QWidget *aEltern)
    : QDialog(aEltern)
{
    TDialogRahmen::Einrichten(this, 260);
    setFixedSize(450, 570);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Programmeinstellungen"));
    pcSeiten = new QTabWidget(this);
    layout->addWidget(pcSeiten, 1);

    // Page "Firma"
    auto *firma = new QWidget(pcSeiten);
    auto *ff = new QFormLayout(firma);
    ff->setVerticalSpacing(3);
    edFirma = Feld(firma, QStringLiteral("Firmenname eingeben"));
    ff->addRow(QStringLiteral("&Name:"), edFirma);
    edLogo = Feld(firma, QStringLiteral("Firmenlogo"));
    edLogo->setReadOnly(true);
    btnLogo = Knopf(firma);
    // A row whose field is a layout gets no buddy from QFormLayout, so the label is made by hand
    // to let its Alt shortcut reach the field.
    auto *lblLogo = new QLabel(QStringLiteral("&Logo:"), firma);
    lblLogo->setBuddy(edLogo);
    ff->addRow(lblLogo, MitKnopf(edLogo, btnLogo));
    frmLogo = new TFrameBild(firma);
    QPalette grau = frmLogo->palette();
    grau.setColor(QPalette::Window, ColorToQColor(clMedGray));
    frmLogo->setPalette(grau);
    frmLogo->setAutoFillBackground(true);
    frmLogo->setFixedSize(278, 95);
    ff->addRow(QString(), frmLogo);
    edBibliothek = Feld(firma, QStringLiteral("Bibliothek"), 40);
    lblBibliothek = new QLabel(QStringLiteral("&Bibliothek:"), firma);
    lblBibliothek->setBuddy(edBibliothek);
    ff->addRow(lblBibliothek, edBibliothek);
    auto *adresse = new QGroupBox(QStringLiteral(" Adressdaten: "), firma);
    auto *af = new QFormLayout(adresse);
    af->setVerticalSpacing(3);
    edPLZ = Feld(adresse, QString(), 5);
    // Digits alone pass, at most five through the length limit. The code stays text, so a leading
    // zero as in 01067 is kept, and an empty field is accepted.
    edPLZ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edPLZ));
    af->addRow(QStringLiteral("&PLZ:"), edPLZ);
    edOrt = Feld(adresse, QStringLiteral("Ort eingeben"));
    af->addRow(QStringLiteral("&Ort:"), edOrt);
    edStrasse = Feld(adresse, QStringLiteral("Straße eingeben"));
    af->addRow(QStringLiteral("&Straße:"), edStrasse);
    edHausNr = Feld(adresse, QStringLiteral("Haus-Nr. eingeben"), 10);
    af->addRow(QStringLiteral("&Haus-Nr.:"), edHausNr);
    edTelefon = Feld(adresse, QStringLiteral("Telefon-Nr. eingeben"), 25);
    af->addRow(QStringLiteral("&Telefon:"), edTelefon);
    edMobil = Feld(adresse, QStringLiteral("Mobilfunk-Nr. eingeben"), 25);
    af->addRow(QStringLiteral("&Mobil:"), edMobil);
    edInternet = Feld(adresse, QStringLiteral("Internetadresse eingeben"), 255);
    af->addRow(QStringLiteral("&Internet:"), edInternet);
    edMail = Feld(adresse, QStringLiteral("E-Mail eingeben"), 255);
    af->addRow(QStringLiteral("&E-Mail:"), edMail);
    lblAdresszeile = new QLabel(adresse);
    // A label normally asks for the full width of its text; the small minimum lets the layout
    // narrow it, so that a long address does not push the button aside.
    lblAdresszeile->setMinimumWidth(10);
    btnAdresszeile = Knopf(adresse);
    af->addRow(QStringLiteral("Adresszeile:"), MitKnopf(lblAdresszeile, btnAdresszeile));
    ff->addRow(adresse);
    pcSeiten->addTab(firma, QStringLiteral("Firma"));

    // Page "Programm"
    auto *programm = new QWidget(pcSeiten);
    auto *pv = new QVBoxLayout(programm);
    auto *diashow = new QGroupBox(QStringLiteral(" Diashow: "), programm);
    auto *dh = new QHBoxLayout(diashow);
    edDiashowIntervall = new QSpinBox(diashow);
    // The box pulls a stored value into this range: 1 is shown as 3, and Ok then writes 3.
    edDiashowIntervall->setRange(3, 600);
    dh->addWidget(new QLabel(QStringLiteral("Intervall:"), diashow));
    dh->addWidget(edDiashowIntervall);
    dh->addWidget(new QLabel(QStringLiteral("Sekunden"), diashow));
    dh->addStretch(1);
    pv->addWidget(diashow);
    auto *allg = new QFormLayout;
    cbbBildFormat = new QComboBox(programm);
    // The order must match the values of TBildFormat, because SetDaten and GetDaten cast between
    // the value and the index.
    cbbBildFormat->addItems({QStringLiteral("Fragen"), QStringLiteral("Querformat"), QStringLiteral("Hochformat")});
    allg->addRow(QStringLiteral("Bildformat:"), cbbBildFormat);
    edMaxBilderWaage = new QSpinBox(programm);
    edMaxBilderWaage->setRange(1, 199);
    edMaxBilderWaage->setEnabled(false);
    allg->addRow(QStringLiteral("Max. Bilder Waage"), edMaxBilderWaage);
    cbLauftext = new QCheckBox(QStringLiteral("Lauftext aktivieren"), programm);
    allg->addRow(cbLauftext);
    cbPruefeNachSenden = new QCheckBox(QStringLiteral("Nach dem Senden prüfen"), programm);
    cbPruefeNachSenden->setToolTip(QStringLiteral("liest jedes Ziel nach dem Senden zurück und vergleicht die Dateien"));
    allg->addRow(cbPruefeNachSenden);
    pv->addLayout(allg);
    auto *ansicht = new QGroupBox(QStringLiteral(" Ansicht: "), programm);
    auto *an = new QFormLayout(ansicht);
    cbMehrspaltig = new QCheckBox(QStringLiteral("Bilderliste mehrspaltig"), ansicht);
    an->addRow(cbMehrspaltig);
    cbKleineThumbnails = new QCheckBox(QStringLiteral("kleine Bilder"), ansicht);
    an->addRow(cbKleineThumbnails);
    clrAltListe = new TFarbBox(ansicht);
    an->addRow(QStringLiteral("alternierende Listenfarbe:"), clrAltListe);
    clrAltListe2 = new TFarbBox(ansicht);
    an->addRow(QStringLiteral("2. alternierende Listenfarbe:"), clrAltListe2);
    clrSplitter = new TFarbBox(ansicht);
    an->addRow(QStringLiteral("Farbe Teiler:"), clrSplitter);
    for (TFarbBox *c : {clrAltListe, clrAltListe2, clrSplitter})
        TFensterTools::ComboDropdownBreiter(c, 50);
    pv->addWidget(ansicht);
    auto *extern_ = new QGroupBox(QStringLiteral(" externe Programme: "), programm);
    auto *ex = new QFormLayout(extern_);
    edBildbearbeitung = Feld(extern_, QStringLiteral("externe Bildbearbeitung"));
    btnBildbearbeitung = Knopf(extern_);
    ex->addRow(QStringLiteral("Bildbearbeitung:"), MitKnopf(edBildbearbeitung, btnBildbearbeitung));
    edTransUC3 = Feld(extern_, QStringLiteral("TransUC3"));
    btnTransUC3 = Knopf(extern_);
    ex->addRow(QStringLiteral("TransUC3:"), MitKnopf(edTransUC3, btnTransUC3));
    pv->addWidget(extern_);
    pv->addStretch(1);
    pcSeiten->addTab(programm, QStringLiteral("Programm"));
    // Page "Editor"
    frmEditor = new TFrameEditorEinstell(pcSeiten);
    frmEditor->DropDownWidth(100);
    pcSeiten->addTab(frmEditor, QStringLiteral("Editor"));
    // Page "Senden"
    frmSenden = new TAutoSendenSeite(pcSeiten);
    pcSeiten->addTab(frmSenden, QStringLiteral("Senden"));
    fBildbearbeitung = new TProgrammFeld(edBildbearbeitung, btnBildbearbeitung, this);
    fTransUC3 = new TProgrammFeld(edTransUC3, btnTransUC3, this);

    const auto knoepfe = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Ok"), QStringLiteral("Abbrechen")});
    btnOk = knoepfe[0];
    btnCancel = knoepfe[1];

    connect(btnLogo, &QPushButton::clicked, this, MitFehlergrenze(this, &TEinstellDlg::WaehleLogo));
    connect(btnAdresszeile, &QPushButton::clicked, this, MitFehlergrenze(this, &TEinstellDlg::AdresszeileBearbeiten));
    connect(btnOk, &QPushButton::clicked, this, MitFehlergrenze([this] {
        // When the send page is not consistent, it is brought to the front and the dialog stays
        // open with nothing written.
        if (!frmSenden->Stimmig()) {
            pcSeiten->setCurrentWidget(frmSenden);
            return;
        }
        // Comes before accept: if writing throws, accept is not reached and the dialog stays open.
        GetDaten();
        accept();
    }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills the controls of every page and both program fields.
    SetDaten();
}

void TEinstellDlg::SetDaten()
{
    const TFirma &f = *Einstell->Firma();
    edFirma->setText(f.Name());
    setLogo(f.Logo());
    edBibliothek->setText(Einstell->BibliothekFirma());
    // The library name can be entered once. When one is stored, field and label are locked, and
    // SchreibeFirma takes the locked field as a sign to leave the name alone.
    const bool bibliothekFrei = Einstell->BibliothekFirma().isEmpty();
    edBibliothek->setEnabled(bibliothekFrei);
    lblBibliothek->setEnabled(bibliothekFrei);
    edPLZ->setText(f.PLZ());
    edOrt->setText(f.Ort());
    edStrasse->setText(f.Strasse());
    edHausNr->setText(f.HausNr());
    edTelefon->setText(f.Telefon());
    edMobil->setText(f.Mobil());
    edInternet->setText(f.Internet());
    edMail->setText(f.Mail());
    ZeigeAdresszeile();
    edDiashowIntervall->setValue(Einstell->DiashowZeit());
    // A stored value above bfHoch has no entry in the list and is shown as bfFragen; Ok then saves
    // that choice.
    cbbBildFormat->setCurrentIndex(Einstell->BildFormat() <= bfHoch ? int(Einstell->BildFormat()) : int(bfFragen));
    // Keeps the raw value, since the spin box limits what it shows. A stored 250 appears as 199;
    // GetDaten compares 199 with the clamped 250, which is also 199, sees no change and leaves 250
    // stored.
    fMaxBilderWaage = Einstell->MaxBilderWaage();
    edMaxBilderWaage->setValue(fMaxBilderWaage);
    cbLauftext->setChecked(Einstell->ZeigeLauftext());
    cbPruefeNachSenden->setChecked(Einstell->PruefeNachSenden());
    cbMehrspaltig->setChecked(Einstell->Mehrspaltig());
    cbKleineThumbnails->setChecked(Einstell->KleineTumbnails());
    clrAltListe->setSelected(Einstell->AltClrListen());
    clrAltListe2->setSelected(Einstell->AltClrListen2());
    clrSplitter->setSelected(Einstell->ClrSplitter());
    frmEditor->SetDaten(*Einstell->Editor());
    frmSenden->SetDaten();
    fBildbearbeitung->setDatei(Einstell->Bildbearbeitung());
    fTransUC3->setDatei(Einstell->TransUC3());
}

// fLogo holds the full path, as the read-only field may show a shortened one; SchreibeFirma saves
// fLogo. The preview is given the same path, also when it is empty.
void TEinstellDlg::setLogo(const QString &aDatei)
{
    fLogo = aDatei;
    if (aDatei.isEmpty())
        edLogo->clear();
    else
        TFensterTools::MinimizeName(aDatei, edLogo);
    frmLogo->setBildname(aDatei);
}

void TEinstellDlg::WaehleLogo()
{
    const QString datei = QFileDialog::getOpenFileName(
        this, QStringLiteral("Firmenlogo wählen"), QFileInfo(fLogo).path(),
        QStringLiteral("Bilder (*.bmp *.jpg *.jpeg *.png *.gif);;Alle Dateien (*)"));
    if (!datei.isEmpty())
        setLogo(datei);
}

void TEinstellDlg::ZeigeAdresszeile()
{
    TFensterTools::KuerzeText(Einstell->Firma()->Adresse().FullText(), lblAdresszeile);
}

void TEinstellDlg::SchreibeFirma()
{
    TFirma &f = *Einstell->Firma();
    f.setName(edFirma->text());
    f.setLogo(fLogo);
    f.setPLZ(edPLZ->text());
    f.setOrt(edOrt->text());
    f.setStrasse(edStrasse->text());
    f.setHausNr(edHausNr->text());
    f.setTelefon(edTelefon->text());
    f.setMobil(edMobil->text());
    f.setInternet(edInternet->text());
    f.setMail(edMail->text());
    // The line shows these fields: build it anew from them.
    f.Adresse().FormatText();
    const QString bibliothek = edBibliothek->text().trimmed();
    // Blanks alone do not count as a name. After a first name is stored the field is locked, so a
    // second run, such as Ok after the address line button, does not make another folder.
    if (edBibliothek->isEnabled() && !bibliothek.isEmpty()) {
        // The name is a folder below the library: it must stay one folder there.
        const QString name = TTools::SichererOrdnername(bibliothek);
        Einstell->setBibliothekFirma(name);
        QDir().mkpath(Einstell->FirmaBibliotheksPfadFull());
        edBibliothek->setText(name);
        edBibliothek->setEnabled(false);
        lblBibliothek->setEnabled(false);
    }
}

// The fields go into the settings object first, since the address line dialog receives the company
// from there and would otherwise work with older values. When it returns false, the shown line
// stays as it is.
void TEinstellDlg::AdresszeileBearbeiten()
{
    SchreibeFirma();
    if (TAdresszeileDlg::Ausfuehren(this, *Einstell->Firma()))
        ZeigeAdresszeile();
}

void TEinstellDlg::GetDaten()
{
    SchreibeFirma();
    Einstell->setDiashowZeit(edDiashowIntervall->value());
    Einstell->setBildFormat(TBildFormat(cbbBildFormat->currentIndex()));
    // Shown only; a stored value outside the field's range stays as it is.
    if (edMaxBilderWaage->value() != std::clamp(fMaxBilderWaage, 1, 199))
        Einstell->setMaxBilderWaage(edMaxBilderWaage->value());
    Einstell->setZeigeLauftext(cbLauftext->isChecked());
    Einstell->setPruefeNachSenden(cbPruefeNachSenden->isChecked());
    Einstell->setMehrspaltig(cbMehrspaltig->isChecked());
    Einstell->setKleineTumbnails(cbKleineThumbnails->isChecked());
    Einstell->setAltClrListen(clrAltListe->Selected());
    Einstell->setAltClrListen2(clrAltListe2->Selected());
    Einstell->setClrSplitter(clrSplitter->Selected());
    frmEditor->GetDaten(*Einstell->Editor());
    Einstell->setBildbearbeitung(fBildbearbeitung->Datei());
    Einstell->setTransUC3(fTransUC3->Datei());
    frmSenden->GetDaten();
}

bool TEinstellDlg::Ausfuehren(QWidget *aEltern)
{
    TEinstellDlg dlg(aEltern);
    // The size is known before the dialog is shown because the constructor fixed it.
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    return dlg.exec() == QDialog::Accepted;
}
