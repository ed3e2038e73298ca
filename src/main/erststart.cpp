/*
 * Asks for the basic data before first use and writes the files the program starts from.
 * Ausfuehren shows the dialog, copies its entries into a TErstStartDaten, lets the dialog go and
 * then calls Schreibe. That writes Lumadeck.ini first, then a first branch with sample pictures if
 * the branch list has none, and last the library list. A file that cannot be written raises an
 * exception, so the steps after it do not run.
 */
#include "erststart.h"

#include "bildsaetze.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "inifile.h"
#include "programmpfad.h"
#include "tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const QString kMain = QStringLiteral("Main");

void Schreibfehler(const QString &aDatei, const QString &aGrund)
{
    throw std::runtime_error(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                                 .arg(QDir::toNativeSeparators(aDatei), aGrund)
                                 .toStdString());
}

// Turns a failed update into an exception, so that Schreibe stops instead of going on with the
// next file.
void SchreibeIni(TIniFile &aIni)
{
    if (!aIni.UpdateFile())
        Schreibfehler(aIni.FileName(), aIni.ErrorString());
}

// Puts the library name into the company line (the last line) of the background
// library list; a missing list is made with that line alone.
void SchreibeBibliotheksliste(const QString &aDatei, const QString &aBibliothek)
{
    QStringList zeilen;
    QFile f(aDatei);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                                         .arg(QDir::toNativeSeparators(aDatei), f.errorString())
                                         .toStdString());
        const QString text = TIniFile::DecodeText(f.readAll());
        f.close();
        zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
        // A final line break leaves an empty last entry after the split. It has to go, or last()
        // below would give that entry and not the company line.
        while (!zeilen.isEmpty() && zeilen.constLast().isEmpty())
            zeilen.removeLast();
    }
    if (zeilen.isEmpty())
        zeilen << QStringLiteral("%Firma%=%Firma%");
    // Replaces both marks: with the library Standard, %Firma%=%Firma% becomes Standard=Standard.
    // On a later run the mark is gone and the line stays as it is.
    zeilen.last().replace(QStringLiteral("%Firma%"), aBibliothek);
    QDir().mkpath(QFileInfo(aDatei).absolutePath());
    // QSaveFile writes to a temporary file and swaps it in on commit, so a failure leaves the old
    // list in place. commit also reports an earlier failed write, which is why the result of write
    // is not tested.
    QSaveFile aus(aDatei);
    if (!aus.open(QIODevice::WriteOnly))
        Schreibfehler(aDatei, aus.errorString());
    aus.write((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    if (!aus.commit())
        Schreibfehler(aDatei, aus.errorString());
}
} // namespace

// Returns the number of picture sets copied. Both folders must end with a slash, because names are
// appended directly.
int TErstStartDaten::KopiereBeispiele(const QString &aBeispiele, const QString &aZiel)
{
    // The empty test is needed: QDir of an empty string stands for the working directory, which
    // exists.
    if (aBeispiele.isEmpty() || !QDir(aBeispiele).exists())
        return 0;
    QDir().mkpath(aZiel + ThumbnailOrdner);
    QDir().mkpath(aZiel + UC3SOrdner);
    int anzahl = 0;
    const QDir quelle(aBeispiele);
    for (const QString &ftv : quelle.entryList({QStringLiteral("*.ftv")}, QDir::Files, QDir::Name)) {
        const TBildernamenRec namen = TTools::Bildernamen(ftv);
        // Only whole sets: a set with a missing file would show a broken thumbnail.
        if (!QFileInfo::exists(aBeispiele + namen.Bild) || !QFileInfo::exists(aBeispiele + ThumbnailOrdner + namen.Thumb)
            || !QFileInfo::exists(aBeispiele + UC3SOrdner + namen.Bmp))
            continue;
        // One name is passed, so a result of 1 counts this set as copied; with another result it
        // is left out of the count.
        if (TBildsaetze::Kopiere(aBeispiele, aZiel, {TBildsaetze::Basisname(namen.FTV)}) == 1)
            ++anzahl;
    }
    return anzahl;
}

// aProgrammOrdner must end with a slash, since file names are appended to it. A repeated call
// writes the ini file and the library list again but leaves an existing branch list alone.
void TErstStartDaten::Schreibe(const QString &aProgrammOrdner, const QString &aBeispiele) const
{
    // The library name becomes a folder below "Bibliothek/" and a line of the library
    // list: it stays one folder there and on one line.
    QString bibliothek = TTools::SichererOrdnername(Bibliothek);
    bibliothek.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    {
        TIniFile ini(aProgrammOrdner + QStringLiteral("Lumadeck.ini"));
        ini.WriteString(QStringLiteral("Firma"), QStringLiteral("Firmenname"), Firma);
        ini.WriteString(kMain, QStringLiteral("BibliothekFirma"), bibliothek);
        ini.WriteInteger(kMain, QStringLiteral("BildFormat"), BildFormat);
        ini.WriteInteger(kMain, QStringLiteral("MaxBilderWaage"), MaxBilderWaage);
        ini.WriteString(kMain, QStringLiteral("TransUC3"), TransUC3);
        ini.WriteBool(kMain, QStringLiteral("UseBrennwickDB"), false);
        ini.WriteBool(kMain, QStringLiteral("UseImport"), LumadeckAlt);
        ini.WriteBool(kMain, QStringLiteral("FirstStart"), false);
        SchreibeIni(ini);
    }
    const QString liste = aProgrammOrdner + QStringLiteral("Filialen/Filialen.dat");
    // Branches that exist keep their folders and counts: the first start only makes
    // the first branch of an empty data folder.
    if (!TIniFile(liste).SectionExists(QStringLiteral("Filialen"))) {
        const QString standard = aProgrammOrdner + QStringLiteral("Filialen/Standard/");
        // Copied first because the count goes into the branch entry below. Without samples it is
        // 0.
        const int bilder = KopiereBeispiele(aBeispiele, standard);
        // KopiereBeispiele makes no folder when the samples are missing, so the folder for the
        // list is made here.
        QDir().mkpath(aProgrammOrdner + QStringLiteral("Filialen"));
        TIniFile ini(liste);
        // A name the user sees in the list, the editor and every question.
        const QString name = Firma.simplified();
        // simplified() trims the name and joins runs of white space, line breaks included, so it
        // fits one ini line. A name of blanks alone becomes Filiale 1.
        ini.WriteString(QStringLiteral("Filialen"), QStringLiteral("Bez1"), name.isEmpty() ? QStringLiteral("Filiale 1") : name);
        ini.WriteString(QStringLiteral("Filialen"), QStringLiteral("BilderDir1"), standard);
        ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("BilderAnz1"), bilder);
        // The branch's one target, a UC3M scale reached by file copy, gets a name, and
        // stays off until the configuration names the scale's share: without a share
        // its folder is the scale's own advertisement path, no folder of this computer,
        // so every send to it would fail.
        ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Ziele1"), 1);
        // The key suffix is branch, then target: 1_1 is the first target of branch 1.
        ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Nr1_1"), 1);
        ini.WriteString(QStringLiteral("Filialen"), QStringLiteral("Bez1_1"), QStringLiteral("Waage 1"));
        ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Typ1_1"), wtUC3M);
        ini.WriteInteger(QStringLiteral("Filialen"), QStringLiteral("Zieltyp1_1"), ztDatei);
        ini.WriteBool(QStringLiteral("Filialen"), QStringLiteral("Aktiv1_1"), false);
        SchreibeIni(ini);
    }
    // Runs also when branches already exist, and with the same cleaned name that went into the ini
    // file, so the two entries agree.
    SchreibeBibliotheksliste(aProgrammOrdner + QStringLiteral("Daten/Bib_Hintergrund.dat"), bibliothek);
}

// The window flags ask for a title but no close button; together with keyPressEvent this leads the
// user to the button in the footer.
TErstStartDlg::TErstStartDlg(QWidget *aEltern)
    : QDialog(aEltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("BRENNWICK Factory - Lumadeck"));
    setFixedSize(392, 233);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TFensterTools::Kopfleiste(this, QStringLiteral("... vor dem 1. Gebrauch ...")));

    auto *formular = new QFormLayout;
    formular->setContentsMargins(10, 8, 10, 8);
    formular->setVerticalSpacing(4);
    // Makes the label by hand because one that QFormLayout makes from text would not have the
    // colour. The buddy keeps the Alt shortcut working.
    auto pflicht = [this](const QString &aText, QWidget *aFeld) {
        auto *l = new QLabel(aText, this);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0x80, 0, 0)); // maroon: required
        l->setPalette(pal);
        l->setBuddy(aFeld);
        return l;
    };
    edFirma = new QLineEdit(this);
    edFirma->setToolTip(QStringLiteral("Firmenname eingeben"));
    formular->addRow(pflicht(QStringLiteral("&Firma:"), edFirma), edFirma);
    edBibliothek = new QLineEdit(QStringLiteral("Standard"), this);
    edBibliothek->setToolTip(QStringLiteral("Bibliothek"));
    edBibliothek->setMaxLength(40);
    formular->addRow(pflicht(QStringLiteral("&Bibliothek:"), edBibliothek), edBibliothek);
    cbbBildFormat = new QComboBox(this);
    cbbBildFormat->addItems({QStringLiteral("Fragen"), QStringLiteral("Querformat"), QStringLiteral("Hochformat")});
    // Uses the enum value as index, so the entries above must keep the order of the enum.
    cbbBildFormat->setCurrentIndex(bfQuer);
    formular->addRow(pflicht(QStringLiteral("Bildformat:"), cbbBildFormat), cbbBildFormat);
    edMaxBilderWaage = new QSpinBox(this);
    edMaxBilderWaage->setRange(1, 99);
    edMaxBilderWaage->setValue(30);
    formular->addRow(QStringLiteral("Max. Bilder Waage"), edMaxBilderWaage);
    auto *trans = new QHBoxLayout;
    edTransUC3 = new QLineEdit(this);
    edTransUC3->setToolTip(QStringLiteral("TransUC3"));
    edTransUC3->setReadOnly(true);
    btnTransUC3 = new QPushButton(QStringLiteral("..."), this);
    btnTransUC3->setFixedWidth(28);
    trans->addWidget(edTransUC3);
    trans->addWidget(btnTransUC3);
    formular->addRow(QStringLiteral("TransUC3:"), trans);
    cbLumadeckAlt = new QCheckBox(QStringLiteral("Lumadeck Vorgängerversion:"), this);
    cbLumadeckAlt->setLayoutDirection(Qt::RightToLeft);
    formular->addRow(cbLumadeckAlt);
    layout->addLayout(formular, 1);

    auto *fuss = TFensterTools::Fussleiste(this);
    btnClose = new QPushButton(QStringLiteral("Schließen"), fuss);
    btnClose->setDefault(true);
    fuss->layout()->addWidget(btnClose);
    layout->addWidget(fuss);

    connect(edFirma, &QLineEdit::textChanged, this, &TErstStartDlg::PruefeEingaben);
    connect(edBibliothek, &QLineEdit::textChanged, this, &TErstStartDlg::PruefeEingaben);
    connect(cbbBildFormat, &QComboBox::currentIndexChanged, this, &TErstStartDlg::PruefeEingaben);
    connect(btnTransUC3, &QPushButton::clicked, this, &TErstStartDlg::WaehleTransUC3);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // The signals fire on changes, so the first state of the button must be set by hand.
    PruefeEingaben();
}

void TErstStartDlg::Ausfuehren(QWidget *aEltern)
{
    TErstStartDaten daten;
    {
        TErstStartDlg dlg(aEltern);
        TFensterTools::ZentriereFenster(&dlg, dlg.size());
        dlg.exec();
        daten = dlg.Daten();
    }
    // Written as the dialog is gone, however it was closed; outside its destructor,
    // so that a failure reaches the user.
    const QString share = ShareOrdner();
    // An empty share folder is passed on as an empty path, for which KopiereBeispiele copies
    // nothing; with the suffix added it would turn into a relative path.
    daten.Schreibe(ProgrammOrdner(), share.isEmpty() ? QString() : share + QStringLiteral("Beispiele/"));
}

TErstStartDaten TErstStartDlg::Daten() const
{
    TErstStartDaten d;
    d.Firma = edFirma->text();
    d.Bibliothek = edBibliothek->text();
    d.BildFormat = cbbBildFormat->currentIndex();
    d.MaxBilderWaage = edMaxBilderWaage->value();
    // Takes the full path from the member, as the field shows a shortened one.
    d.TransUC3 = fTransUC3;
    d.LumadeckAlt = cbLumadeckAlt->isChecked();
    return d;
}

// Collects the entries anew on each change and leaves the decision to Vollstaendig(), so the
// button follows the same data that is later written.
void TErstStartDlg::PruefeEingaben()
{
    btnClose->setEnabled(Daten().Vollstaendig());
}

void TErstStartDlg::keyPressEvent(QKeyEvent *aEvent)
{
    // The dialog ends only through "Schließen".
    if (aEvent->key() == Qt::Key_Escape)
        return;
    // Other keys keep their usual effect, such as Enter for the default button.
    QDialog::keyPressEvent(aEvent);
}

void TErstStartDlg::WaehleTransUC3()
{
    const QString datei = QFileDialog::getOpenFileName(
        this, QStringLiteral("Bildbearebitungsprogramm wählen"), QString(),
        QStringLiteral("Programmdateien (*.exe);;Alle Dateien (*)"));
    if (datei.isEmpty())
        return;
    fTransUC3 = datei;
    TFensterTools::MinimizeName(datei, edTransUC3);
}
