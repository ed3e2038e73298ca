/*
 * Edits one TFilialZiel, which is either a folder or an FTP account, each on its own tab page.
 * Setze loads the target by its edit state (new, copy or edit), PruefeEingaben decides after
 * changes whether "Ok" and "Test" may be pressed, and accept writes the fields back, with the page
 * in front deciding the kind of target. The folder button runs WaehleOrdner, which has TeileOrdner
 * split the choice into share and folder. "Test" runs a replaceable function on an account built
 * from the fields, before anything is written to the target.
 */
#include "filialwaagenneueditdlg.h"

#include "browseforfolder.h"
#include "einstell.h"
#include "meldung.h"
#include "dialograhmen.h"
#include "ftpviewer.h"
#include "okabbrechen.h"
#include "programmpfad.h"
#include "systemtools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// One function object for the whole program, created on first use with TFTPViewer::Zeige. It is
// returned by reference so that setFtpTest can swap it for later tests in any dialog.
TFilialWaagenNeuEditDlg::TFtpTest &FtpTest()
{
    static TFilialWaagenNeuEditDlg::TFtpTest test = &TFTPViewer::Zeige;
    return test;
}

QRegularExpressionValidator *Ziffern(int aAnzahl, QObject *aEltern)
{
    // The count goes into the pattern, so 9 gives \d{0,9}. Zero digits match too, which lets the
    // user clear the field.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(aAnzahl)), aEltern);
}
} // namespace

TFilialWaagenNeuEditDlg::TFilialWaagenNeuEditDlg(int aMaxBilderWaage, QWidget *aEltern)
    : QDialog(aEltern)
{
    TDialogRahmen::Einrichten(this, 0); // the help topic follows the mode in Setze
    setFixedSize(370, 530);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QString(), &lblTitel);

    auto *formular = new QFormLayout;
    formular->setContentsMargins(10, 6, 10, 6);
    formular->setVerticalSpacing(3);
    lblFiliale = new QLabel(this);
    formular->addRow(QStringLiteral("Filiale:"), lblFiliale);
    edNr = new QLineEdit(this);
    // Nine digits always fit the number; a tenth could overflow it.
    edNr->setValidator(Ziffern(9, edNr));
    formular->addRow(QStringLiteral("Nummer:"), edNr);
    edBezeichnung = new QLineEdit(this);
    edBezeichnung->setToolTip(QStringLiteral("Bezeichnung eingeben"));
    formular->addRow(QStringLiteral("Bezeichnung:"), edBezeichnung);
    cbbTyp = new QComboBox(this);
    // The enum value is stored as item data, so the type is read through currentData() and found
    // through findData(), independent of its row. Nothing is selected at first, hence a new target
    // needs a choice of type before "Ok".
    for (int t = 0; t < WaagentypenAnzahl; ++t)
        cbbTyp->addItem(Waagetyp(TWaagentypen(t)).Name, t);
    cbbTyp->setCurrentIndex(-1);
    formular->addRow(QStringLiteral("Typ:"), cbbTyp);
    edSerienNr = new QLineEdit(this);
    edSerienNr->setMaxLength(30);
    edSerienNr->setToolTip(QStringLiteral("Serien-Nr. eingeben"));
    formular->addRow(QStringLiteral("Serien-Nr.:"), edSerienNr);
    edMaxBilderWaage = new QSpinBox(this);
    edMaxBilderWaage->setRange(1, std::max(1, aMaxBilderWaage));
    edMaxBilderWaage->setValue(std::min(30, edMaxBilderWaage->maximum()));
    edMaxBilderWaage->setReadOnly(true);
    formular->addRow(QStringLiteral("Max. Bilder:"), edMaxBilderWaage);
    cbbAktiv = new QComboBox(this);
    cbbAktiv->addItems({QStringLiteral("Nein"), QStringLiteral("Ja")});
    cbbAktiv->setCurrentIndex(1);
    formular->addRow(QStringLiteral("Aktiv"), cbbAktiv);
    layout->addLayout(formular);

    pcZiel = new QTabWidget(this);
    tsDatei = new QWidget(pcZiel);
    auto *datei = new QGridLayout(tsDatei);
    edZiel = new QLineEdit(tsDatei);
    edZiel->setPlaceholderText(QStringLiteral("Zielverzeichnis festlegen"));
    edZiel->setToolTip(QStringLiteral("Zielverzeichnis festlegen"));
    btnZiel = new QPushButton(QStringLiteral("..."), tsDatei);
    btnZiel->setFixedWidth(28);
    btnZiel->setAutoDefault(false);
    edFreigabe = new QLineEdit(tsDatei);
    edFreigabe->setReadOnly(true);
    edFreigabe->setToolTip(QStringLiteral("Freigabelaufwerk"));
    auto *lblFreigabe = new QLabel(QStringLiteral("&Freigabe:"), tsDatei);
    lblFreigabe->setBuddy(edFreigabe);
    datei->addWidget(edZiel, 0, 0, 1, 2);
    datei->addWidget(btnZiel, 0, 2);
    datei->addWidget(lblFreigabe, 1, 0);
    datei->addWidget(edFreigabe, 1, 1, 1, 2);
    datei->setRowStretch(2, 1);
    pcZiel->addTab(tsDatei, QStringLiteral("Dateisystem"));

    tsFTP = new QWidget(pcZiel);
    auto *ftp = new QFormLayout(tsFTP);
    edHost = new QLineEdit(tsFTP);
    edPort = new QLineEdit(QStringLiteral("21"), tsFTP);
    // Five digits still let 99999 through; the range up to 65535 is checked in PruefeEingaben.
    edPort->setValidator(Ziffern(5, edPort));
    edBenutzer = new QLineEdit(QStringLiteral("anonymous"), tsFTP);
    edPwd = new QLineEdit(tsFTP);
    edPwd->setEchoMode(QLineEdit::Password);
    cbPwdKlar = new QCheckBox(QStringLiteral("Klartext"), tsFTP);
    edFTP_Dir = new QLineEdit(tsFTP);
    cbPassiv = new QCheckBox(QStringLiteral("Passiv"), tsFTP);
    btnFTP = new QPushButton(QStringLiteral("Test"), tsFTP);
    btnFTP->setAutoDefault(false);
    auto *pwd = new QHBoxLayout;
    pwd->addWidget(edPwd);
    pwd->addWidget(cbPwdKlar);
    auto *unten = new QHBoxLayout;
    unten->addWidget(cbPassiv);
    unten->addStretch(1);
    unten->addWidget(btnFTP);
    ftp->addRow(QStringLiteral("&Host:"), edHost);
    ftp->addRow(QStringLiteral("&Port:"), edPort);
    ftp->addRow(QStringLiteral("&Benutzer:"), edBenutzer);
    // The password row is a layout: its label needs the field as buddy itself.
    auto *lblPwd = new QLabel(QStringLiteral("Pass&wort:"), tsFTP);
    lblPwd->setBuddy(edPwd);
    ftp->addRow(lblPwd, pwd);
    ftp->addRow(QStringLiteral("&Dir:"), edFTP_Dir);
    ftp->addRow(unten);
    pcZiel->addTab(tsFTP, QStringLiteral("FTP"));
    auto *seiten = new QVBoxLayout;
    seiten->setContentsMargins(10, 0, 10, 6);
    seiten->addWidget(pcZiel);
    layout->addLayout(seiten, 1);

    TOkAbbrechen::Fuss(this, layout, &btnOk, &btnCancel);
    btnOk->setEnabled(false);
    btnFTP->setEnabled(false);

    for (QLineEdit *e : {edNr, edBezeichnung, edSerienNr, edZiel, edFreigabe, edHost, edPort, edBenutzer, edPwd})
        connect(e, &QLineEdit::textChanged, this, &TFilialWaagenNeuEditDlg::PruefeEingaben);
    connect(edFTP_Dir, &QLineEdit::textChanged, this, [this](const QString &aText) {
        edFTP_Dir->setToolTip(aText);
        PruefeEingaben();
    });
    // textEdited fires for typing but not for setText, so loading the stored password in Setze
    // does not count as a change.
    connect(edPwd, &QLineEdit::textEdited, this, [this] { fPwdGeaendert = true; });
    connect(cbbAktiv, &QComboBox::currentIndexChanged, this, &TFilialWaagenNeuEditDlg::PruefeEingaben);
    // activated reports a choice by the user, while currentIndexChanged would also fire when Setze
    // selects the type.
    connect(cbbTyp, &QComboBox::activated, this, &TFilialWaagenNeuEditDlg::cbbTypClick);
    connect(pcZiel, &QTabWidget::currentChanged, this, &TFilialWaagenNeuEditDlg::PruefeEingaben);
    connect(cbPwdKlar, &QCheckBox::toggled, this,
            [this](bool aKlar) { edPwd->setEchoMode(aKlar ? QLineEdit::Normal : QLineEdit::Password); });
    connect(btnZiel, &QPushButton::clicked, this, MitFehlergrenze(this, &TFilialWaagenNeuEditDlg::WaehleOrdner));
    connect(btnFTP, &QPushButton::clicked, this, MitFehlergrenze(this, &TFilialWaagenNeuEditDlg::btnFTPClick));
}

void TFilialWaagenNeuEditDlg::Setze(TFilialZiel *aZiel)
{
    fZiel = aZiel;
    const TFiliale *filiale = aZiel->Filiale();
    const TEditTyp art = aZiel->EditTyp();
    lblTitel->setText(art == etNeu    ? QStringLiteral("neues Ziel hinzufügen")
                      : art == etCopy ? QStringLiteral("Ziel kopieren")
                                      : QStringLiteral("Ziel bearbeiten"));
    setProperty("HelpContext", art == etNeu ? 251 : art == etCopy ? 253 : 252);
    lblFiliale->setText(filiale ? filiale->Bezeichnung() : QString());
    // The branch limits the count, with at least 1: a branch value of 0 gives 1. Without a branch
    // the bound from the constructor stays.
    const int maxBilder = filiale ? std::max(1, filiale->MaxBilder()) : edMaxBilderWaage->maximum();
    edMaxBilderWaage->setMaximum(maxBilder);
    fPwdGeaendert = false;
    if (art == etNeu) {
        edNr->setText(QString::number(filiale ? filiale->MaxZielNr() + 1 : 1));
        PruefeEingaben();
        return;
    }
    // A copy takes the next number and keeps type, port, user and password, but the fields that
    // tell one device from another (name, serial number, host, folder, share) start empty.
    if (art == etCopy) {
        edNr->setText(QString::number(filiale ? filiale->MaxZielNr() + 1 : 1));
        edBezeichnung->clear();
        edSerienNr->clear();
    } else {
        edNr->setText(QString::number(aZiel->Nr()));
        edBezeichnung->setText(aZiel->Bezeichnung());
        edSerienNr->setText(aZiel->SerienNr());
    }
    cbbAktiv->setCurrentIndex(aZiel->Aktiv() ? 1 : 0);
    // An unknown type makes findData return -1, which selects nothing and keeps "Ok" off until a
    // type is chosen.
    cbbTyp->setCurrentIndex(cbbTyp->findData(int(aZiel->WaageTyp())));
    edMaxBilderWaage->setValue(maxBilder);
    const bool kopie = art == etCopy;
    if (aZiel->ZielTyp() == ztFTP) {
        const TFTP &konto = aZiel->FTP();
        edHost->setText(kopie ? QString() : konto.Host());
        edPort->setText(QString::number(konto.Port()));
        edBenutzer->setText(konto.Benutzer());
        edPwd->setText(konto.Passwort());
        edFTP_Dir->setText(aZiel->ZielFTP());
        cbPassiv->setChecked(konto.Passiv());
        pcZiel->setCurrentWidget(tsFTP);
    } else {
        edZiel->setText(kopie ? QString() : aZiel->Zielpfad());
        edZiel->setToolTip(edZiel->text());
        edFreigabe->setText(kopie ? QString() : aZiel->FreigabeIP());
        pcZiel->setCurrentWidget(tsDatei);
    }
    // Devices that fetch their slides by FTP have no folder of their own to name.
    const TWaagentypen typ = aZiel->WaageTyp();
    edFTP_Dir->setEnabled(typ == wtFreshbase || typ == wtNetz);
    // setText and setCurrentIndex send no signal when the value stays the same, so the buttons are
    // set explicitly once the fields are loaded.
    PruefeEingaben();
}

void TFilialWaagenNeuEditDlg::cbbTypClick()
{
    const auto typ = TWaagentypen(cbbTyp->currentData().toInt());
    // These four types lead to the FTP page, the others to the folder page. The user may still
    // change the page by hand; accept goes by the page, not by the type.
    const bool ftp = typ == wtUC3M || typ == wtUC3S || typ == wtFreshway || typ == wtStick;
    pcZiel->setCurrentWidget(ftp ? tsFTP : tsDatei);
    edFTP_Dir->setEnabled(!ftp);
    // Choosing the type last must enable "Ok" when everything else is filled in.
    PruefeEingaben();
}

void TFilialWaagenNeuEditDlg::PruefeEingaben()
{
    bool ok = !edNr->text().isEmpty() && !edBezeichnung->text().isEmpty() && cbbTyp->currentIndex() >= 0;
    const bool ftp = pcZiel->currentWidget() == tsFTP;
    if (ftp) {
        // Empty text converts to 0 and fails the lower limit; 65535 passes, 65536 does not.
        const int port = edPort->text().toInt();
        ok = ok && !edHost->text().trimmed().isEmpty() && port >= 1 && port <= 65535 && !edBenutzer->text().isEmpty();
    } else {
        ok = ok && (!edZiel->text().isEmpty() || !edFreigabe->text().isEmpty());
    }
    btnOk->setEnabled(ok);
    btnFTP->setEnabled(ok && ftp);
}

// Splits a chosen folder into the mount point of a drive share and the path below it. With aOrdner
// "/mnt/w/bilder/neu" and the network name "//server/c$/bilder/neu", the share is part 3, the rest
// is "bilder/neu", and the result is Freigabe "/mnt/w" and Ordner "/bilder/neu/". A folder without
// a network name is taken over whole.
TOrdnerWahl TFilialWaagenNeuEditDlg::TeileOrdner(const QString &aOrdner, const QString &aMountinfo)
{
    TOrdnerWahl wahl;
    const QString unc = TSystemTools::GetUNCName(aOrdner, false, aMountinfo);
    if (unc.isEmpty()) {
        // A local folder: an old share would be joined in front of it.
        wahl.Ordner = MitTrenner(aOrdner);
        return wahl;
    }
    // The drive share is a whole path part after the server ("//server/c$/..." or
    // "server:/c/..."), never part of a longer name such as "abc$".
    const QStringList teile = unc.toLower().split(QLatin1Char('/'));
    // A leading "//" yields two empty parts before the server, so the search starts at part 3; in
    // "server:/c/bilder" the server is part 0 and the search starts at 1.
    const int ab = unc.startsWith(QLatin1String("//")) ? 3 : 1;
    int share = -1;
    for (const QString &name : {QStringLiteral("c"), QStringLiteral("c$")}) {
        for (int i = ab; i < teile.size() && share < 0; ++i)
            if (teile[i] == name)
                share = i;
        if (share >= 0)
            break;
    }
    // From here on each early return means that the fields are left alone: no drive share in the
    // name, or a local path that does not end in the same folders.
    wahl.Geaendert = false;
    if (share < 0)
        return wahl;
    // The search ran on lower-case text; the folder names are taken from unc itself to keep their
    // case.
    const QStringList unten = unc.split(QLatin1Char('/')).mid(share + 1);
    QString rest = unten.join(QLatin1Char('/'));
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    QString lokal = QDir::cleanPath(QFileInfo(aOrdner).absoluteFilePath());
    // canonicalFilePath resolves links but returns an empty string for a missing path, hence the
    // check.
    if (QFileInfo::exists(lokal))
        lokal = QFileInfo(lokal).canonicalFilePath();
    // The mount point of the drive share: the chosen folder less the part below the share.
    if (!rest.isEmpty()) {
        if (!lokal.endsWith(QLatin1Char('/') + rest))
            return wahl;
        // Takes off the rest and the slash before it: "bilder/neu" has 10 characters, so 11 go and
        // "/mnt/w" remains.
        lokal.chop(rest.size() + 1);
    }
    wahl.Freigabe = lokal;
    wahl.Ordner = QLatin1Char('/') + (rest.isEmpty() ? QString() : rest + QLatin1Char('/'));
    wahl.Geaendert = true;
    return wahl;
}

void TFilialWaagenNeuEditDlg::UebernimmOrdner(const TOrdnerWahl &aWahl)
{
    if (!aWahl.Geaendert)
        return;
    edFreigabe->setText(aWahl.Freigabe);
    edZiel->setText(aWahl.Ordner);
    edZiel->setToolTip(aWahl.Ordner);
}

void TFilialWaagenNeuEditDlg::WaehleOrdner()
{
    TBrowseForFolder browser(this);
    browser.setTitle(QStringLiteral("Wählen Sie das gewünschte Verzeichnis:"));
    browser.setFlags(bffOnlyDirs | bffNewDialogStyle | bffNoNewFolderButton);
    browser.setFolder(bff_DESKTOP);
    // Plain joining works because TeileOrdner starts the folder below a share with a slash:
    // "/mnt/w" and "/bilder/neu/" give "/mnt/w/bilder/neu/".
    QString start = edFreigabe->text().isEmpty() ? edZiel->text() : edFreigabe->text() + edZiel->text();
    if (!start.isEmpty() && QDir(start).exists())
        browser.setPath(start);
    if (browser.Execute())
        UebernimmOrdner(TeileOrdner(browser.Path()));
}

TFTP TFilialWaagenNeuEditDlg::Konto() const
{
    TFTP konto;
    konto.SetFTP(edHost->text().trimmed(), edBenutzer->text(), edPwd->text(), edPort->text().toInt(), cbPassiv->isChecked());
    return konto;
}

void TFilialWaagenNeuEditDlg::setFtpTest(TFtpTest aTest)
{
    FtpTest() = aTest ? std::move(aTest) : TFtpTest(&TFTPViewer::Zeige);
}

void TFilialWaagenNeuEditDlg::btnFTPClick()
{
    // Disabled during the test so that a second click cannot start another one. On an exception
    // the catch block sets the button by the fields again before passing it on; otherwise it would
    // stay off.
    btnFTP->setEnabled(false);
    const TFTP konto = Konto();
    try {
        FtpTest()(this, konto);
    } catch (...) {
        PruefeEingaben();
        throw;
    }
    // Has to come before setFocus, since a disabled button does not accept the focus.
    PruefeEingaben();
    // The keyboard stays on "Test", as before the button was disabled for the test.
    btnFTP->setFocus();
}

void TFilialWaagenNeuEditDlg::accept()
{
    // Nothing is written while the input is incomplete or before Setze has named a target; the
    // dialog stays open.
    if (!btnOk->isEnabled() || !fZiel)
        return;
    fZiel->setNr(edNr->text().toInt());
    fZiel->setBezeichnung(edBezeichnung->text());
    fZiel->setWaageTyp(TWaagentypen(cbbTyp->currentData().toInt()));
    fZiel->setSerienNr(edSerienNr->text());
    fZiel->setMaxBilder(edMaxBilderWaage->value());
    fZiel->setAktiv(cbbAktiv->currentIndex() == 1);
    if (pcZiel->currentWidget() == tsFTP) {
        fZiel->setZielTyp(ztFTP);
        TFTP &konto = fZiel->FTP();
        konto.setHost(edHost->text().trimmed());
        konto.setPort(edPort->text().toInt());
        konto.setBenutzer(edBenutzer->text());
        // Only a typed password replaces the stored one, so one that could not be
        // opened survives an OK.
        if (fPwdGeaendert)
            konto.setPasswort(edPwd->text());
        konto.setPassiv(cbPassiv->isChecked());
        fZiel->setZielFTP(edFTP_Dir->text());
        fZiel->setIP(konto.Host());
    } else {
        fZiel->setZielTyp(ztDatei);
        fZiel->setZielpfad(edZiel->text());
        fZiel->setFreigabeIP(edFreigabe->text());
        // For an FTP target this address repeats the host; a folder target empties it, so that
        // none is left over from an earlier FTP setting.
        fZiel->setIP(QString());
    }
    fZiel->setEditTyp(etNone);
    QDialog::accept();
}

bool TFilialWaagenNeuEditDlg::Ausfuehren(QWidget *aEltern, TFilialZiel *aZiel, int aMaxBilderWaage)
{
    TFilialWaagenNeuEditDlg dlg(aMaxBilderWaage, aEltern);
    dlg.Setze(aZiel);
    return dlg.exec() == QDialog::Accepted;
}
