/*
 * Runs the export dialog: the user picks a source, then images from it, then a target folder, and
 * Exportiere copies the images there one by one. The choice lives in fFiliale or fAblage, fBilder
 * and fZiel. Handlers that change it end in PruefeExport, which opens the export button only when
 * images and a target are set and no run is going. Changing the source empties fBilder, because
 * the images belong to the old source. During a run Sperre locks the controls, and the first file
 * that fails ends the run.
 */
#include "exportdlg.h"

#include "bilderwahldlg.h"
#include "bildsaetze.h"
#include "browseforfolder.h"
#include "dialograhmen.h"
#include "einstell.h"
#include "fenstertools.h"
#include "gradientpanel.h"
#include "listencombo.h"
#include "meldung.h"
#include "programmpfad.h"
#include "symbole.h"
#include "tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
const QString kKeineBilder = QStringLiteral("keine Bilder gewählt...");
const QString kKeinZiel = QStringLiteral("kein Ziel angegeben...");
const QString kBereit = QStringLiteral("Bereit...");
const QString kAbbruch = QStringLiteral("\r\n\r\nExportieren wird abgebrochen!");

} // namespace

TExportDlg::TExportDlg(QWidget *aEltern)
    : QDialog(aEltern)
{
    TDialogRahmen::Einrichten(this, 230);
    setFixedSize(364, 375);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Bilder exportieren"));

    auto *g = new QGridLayout;
    g->setContentsMargins(10, 8, 10, 8);
    auto *text = new QLabel(QStringLiteral("Wählen Sie die Bilder aus und dann das Ziel, in die die gewählten Bilder "
                                           "exportiert werden sollen:"),
                            this);
    text->setWordWrap(true);
    g->addWidget(text, 0, 0, 1, 2);
    rbFiliale = new QRadioButton(QStringLiteral("Filiale"), this);
    rbFiliale->setChecked(true);
    rbAblage = new QRadioButton(QStringLiteral("Ablage"), this);
    cbbFilialen = new QComboBox(this);
    cbbFilialen->setToolTip(QStringLiteral("Filiale wählen"));
    cbbAblagen = new QComboBox(this);
    cbbAblagen->setToolTip(QStringLiteral("Ablage wählen"));
    cbbAblagen->setEnabled(false);
    g->addWidget(rbFiliale, 1, 0);
    g->addWidget(cbbFilialen, 1, 1);
    g->addWidget(rbAblage, 2, 0);
    g->addWidget(cbbAblagen, 2, 1);
    btnBilderWahl = new QPushButton(QStringLiteral("Bilder wählen..."), this);
    btnBilderWahl->setToolTip(QStringLiteral("Exportbilder wählen"));
    lblAnzGewaehlt = new QLabel(kKeineBilder, this);
    g->addWidget(btnBilderWahl, 3, 0);
    g->addWidget(lblAnzGewaehlt, 3, 1);
    btnZiel = new QPushButton(QStringLiteral("Ziel festlegen..."), this);
    btnZiel->setToolTip(QStringLiteral("Exportziel festlegen"));
    lblZiel = new QLabel(kKeinZiel, this);
    lblZiel->setWordWrap(true);
    g->addWidget(btnZiel, 4, 0);
    g->addWidget(lblZiel, 4, 1);
    btnExport = new QPushButton(QStringLiteral("Exportieren"), this);
    btnExport->setToolTip(QStringLiteral("Exprot starten"));
    cbDateienUeberschreiben = new QCheckBox(QStringLiteral("vorh. Dateien überschreiben"), this);
    cbDateienUeberschreiben->setToolTip(QStringLiteral("Bilder im Zielverzeichnis überschreiben, sofern vorhanden"));
    cbDateienUeberschreiben->setChecked(true);
    g->addWidget(btnExport, 5, 0);
    g->addWidget(cbDateienUeberschreiben, 5, 1);
    lblExportInfo = new QLabel(kBereit, this);
    g->addWidget(lblExportInfo, 6, 0, 1, 2);
    g->setRowStretch(7, 1);
    layout->addLayout(g, 1);

    btnClose = TDialogRahmen::Fuss(this, layout, {QStringLiteral("Schließen")})[0];

    bffExport = new TBrowseForFolder(this);
    bffExport->setTitle(QStringLiteral("Wählen Sie das gewünschte Verzeichnis:"));
    bffExport->setFolder(bff_DESKTOP);

    // Einstell and both of its lists must exist by now, as they are dereferenced here. Both boxes
    // start without a chosen row, which matches fFiliale and fAblage still being null.
    TListenCombo::Einrichten(cbbFilialen, TSymbole::Filiale());
    TListenCombo::FuelleFilialen(cbbFilialen, *Einstell->Filialen());
    cbbFilialen->setCurrentIndex(-1);
    TListenCombo::Einrichten(cbbAblagen, TSymbole::Ablage());
    // Only an archive with images can be a source.
    rbAblage->setEnabled(!TListenCombo::FuelleAblagen(cbbAblagen, *Einstell->Ablagen()).empty());
    cbbAblagen->setCurrentIndex(-1);

    connect(rbFiliale, &QRadioButton::clicked, this, MitFehlergrenze(this, &TExportDlg::rbClick));
    connect(rbAblage, &QRadioButton::clicked, this, MitFehlergrenze(this, &TExportDlg::rbClick));
    // QComboBox emits activated only for a choice made by the user. The setCurrentIndex calls in
    // setFiliale therefore do not reach cbbClick, which would empty the image list.
    connect(cbbFilialen, &QComboBox::activated, this, MitFehlergrenze([this] { cbbClick(0); }));
    connect(cbbAblagen, &QComboBox::activated, this, MitFehlergrenze([this] { cbbClick(1); }));
    connect(btnBilderWahl, &QPushButton::clicked, this, MitFehlergrenze(this, &TExportDlg::btnBilderWahlClick));
    connect(btnZiel, &QPushButton::clicked, this, MitFehlergrenze(this, &TExportDlg::btnZielClick));
    connect(btnExport, &QPushButton::clicked, this, MitFehlergrenze(this, &TExportDlg::Exportiere));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Nothing is chosen yet, so this first check disables the export button and the overwrite box.
    PruefeExport();
}

// The dialog lives on the stack and exec blocks until it is closed, so the choice is gone
// afterwards. With a null aFiliale the dialog opens without a chosen branch.
void TExportDlg::Ausfuehren(QWidget *aEltern, TFiliale *aFiliale)
{
    TExportDlg dlg(aEltern);
    dlg.setFiliale(aFiliale);
    TFensterTools::ZentriereFenster(&dlg, dlg.size());
    dlg.exec();
}

void TExportDlg::setFiliale(TFiliale *aFiliale)
{
    // The branch is looked up by its exact name and then read back from the box, so fFiliale
    // always agrees with the row shown. A name that is not in the list gives index -1 and a null
    // fFiliale.
    cbbFilialen->setCurrentIndex(aFiliale ? cbbFilialen->findText(aFiliale->Bezeichnung(), Qt::MatchExactly) : -1);
    fFiliale = TListenCombo::Gewaehlt<TFiliale>(cbbFilialen);
    fAblage = nullptr;
    // The first archive is only preselected in its box; fAblage stays null until rbClick takes it
    // over when the user switches to archives.
    if (cbbAblagen->count() > 0)
        cbbAblagen->setCurrentIndex(0);
    PruefeExport();
}

void TExportDlg::setZiel(const QString &aOrdner)
{
    fZiel = MitTrenner(aOrdner);
    lblZiel->setText(aOrdner.isEmpty() ? kKeinZiel : fZiel);
    // An empty fZiel is what PruefeExport and Exportiere take as "no target", so it must be empty
    // whatever MitTrenner made of an empty folder.
    if (aOrdner.isEmpty())
        fZiel.clear();
    PruefeExport();
}

void TExportDlg::setBilder(const QStringList &aBilder)
{
    fBilder = aBilder;
    ZeigeAnzahl();
    PruefeExport();
}

void TExportDlg::ZeigeAnzahl()
{
    if (fBilder.isEmpty())
        lblAnzGewaehlt->setText(kKeineBilder);
    else if (fBilder.size() < 2)
        lblAnzGewaehlt->setText(QStringLiteral("1 Bild zum Exportieren gewählt."));
    else
        lblAnzGewaehlt->setText(QStringLiteral("%1 Bilder zum Exportieren gewählt.").arg(fBilder.size()));
}

// Serves both radio buttons. At most one of fFiliale and fAblage is set afterwards, which
// btnBilderWahlClick and Praefix rely on, since both look at the branch first. Clicking the button
// that is already checked also empties the image list.
void TExportDlg::rbClick()
{
    fBilder.clear();
    ZeigeAnzahl();
    lblExportInfo->setText(kBereit);
    const bool filiale = rbFiliale->isChecked();
    cbbFilialen->setEnabled(filiale);
    cbbAblagen->setEnabled(!filiale);
    fFiliale = filiale ? TListenCombo::Gewaehlt<TFiliale>(cbbFilialen) : nullptr;
    fAblage = filiale ? nullptr : TListenCombo::Gewaehlt<TAblage>(cbbAblagen);
    PruefeExport();
}

// aTag is 0 for the branch box and 1 for the archive box. The other pointer needs no reset,
// because the box of the unchecked source is disabled and rbClick has already set its pointer to
// null.
void TExportDlg::cbbClick(int aTag)
{
    fBilder.clear();
    ZeigeAnzahl();
    if (aTag == 0)
        fFiliale = TListenCombo::Gewaehlt<TFiliale>(cbbFilialen);
    else
        fAblage = TListenCombo::Gewaehlt<TAblage>(cbbAblagen);
    PruefeExport();
}

void TExportDlg::btnBilderWahlClick()
{
    // The chooser works on a copy, and fBilder takes it over only when the chooser returns true.
    // Without a source no chooser opens and the list stays as it was.
    QStringList bilder = fBilder;
    bool ok = false;
    if (fFiliale)
        ok = TBilderwahlDlg::WaehleFiliale(this, bilder, fFiliale, ttExport);
    else if (fAblage)
        ok = TBilderwahlDlg::WaehleAblage(this, bilder, fAblage, ttExport);
    if (ok)
        setBilder(bilder);
}

void TExportDlg::btnZielClick()
{
    if (bffExport->Execute())
        setZiel(bffExport->Path());
}

void TExportDlg::PruefeExport()
{
    const bool bereit = !fLaeuft && !fBilder.isEmpty() && !fZiel.isEmpty();
    btnExport->setEnabled(bereit);
    cbDateienUeberschreiben->setEnabled(bereit);
}

// A branch wins over an archive, and with neither the name is just "Ablage_". Only the name passes
// through CheckVerzeichniss, so the separators in aOrdner stay untouched.
QString TExportDlg::Praefix(const QString &aOrdner, const TFiliale *aFiliale, const TAblage *aAblage)
{
    const QString name = aFiliale ? QStringLiteral("Filiale_") + aFiliale->Bezeichnung()
                                  : QStringLiteral("Ablage_") + (aAblage ? aAblage->Name() : QString());
    return MitTrenner(aOrdner) + QStringLiteral("Lumadeck_") + TTools::CheckVerzeichniss(name, true);
}

// Number 7 and "fotos.alt/bild.v2.png" give "<prefix>_BildNr_0007.png": the last dot of the file
// name counts, and dots in folder names do not. A source without a dot gets no extension. The
// number is padded, not limited, so 12345 keeps its five digits.
QString TExportDlg::Exportname(const QString &aPraefix, int aNr, const QString &aQuelle)
{
    const QString datei = QFileInfo(aQuelle).fileName();
    const int punkt = datei.lastIndexOf(QLatin1Char('.'));
    return aPraefix + QStringLiteral("_BildNr_%1").arg(aNr, 4, 10, QLatin1Char('0')) + (punkt < 0 ? QString() : datei.mid(punkt));
}

// The checks run from cheap to costly, and nothing is written before both have passed. An empty
// result means success, which the loop in Exportiere uses as its condition to go on.
QString TExportDlg::KopiereExport(const QString &aQuelle, const QString &aZiel, bool aUeberschreiben)
{
    const QString name = QFileInfo(aZiel).fileName();
    if (QFileInfo::exists(aZiel) && !aUeberschreiben)
        return QStringLiteral("Die Datei \"%1\" ist bereits im Zielverzeichnis vorhanden und kann deshalb nicht "
                              "exportiert werden.")
                   .arg(name)
               + kAbbruch;
    // Opened only as a trial, so that an unreadable source gets its own message naming the image.
    // The names go into one arg call together, because with chained calls a "%2" inside a file
    // name would itself be replaced.
    QFile quelle(aQuelle);
    if (!quelle.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei \"%1\" kann nicht exportiert werden, weil das Bild \"%2\" nicht gelesen werden "
                              "kann: %3")
                   .arg(name, QDir::toNativeSeparators(aQuelle), quelle.errorString())
               + kAbbruch;
    quelle.close();
    // Written whole or not at all: a complete copy beside the target ("<name>.teil")
    // replaces it in one rename.
    const QString grund = TBildsaetze::KopiereDatei(aQuelle, aZiel);
    if (!grund.isEmpty())
        return QStringLiteral("Die Datei \"%1\" kann nicht in das Zielverzeichnis geschrieben werden: %2").arg(name, grund)
               + kAbbruch;
    return QString();
}

int TExportDlg::RaeumeAuf(const QString &aOrdner)
{
    // Only names an export makes for its temporaries: "Lumadeck_<name>_BildNr_<n>.<ext>.teil".
    static const QRegularExpression kTeil(QStringLiteral("^Lumadeck_.+_BildNr_[0-9]{4,}(\\.[^.]*)?\\.teil$"));
    const QDir ordner(aOrdner);
    int entfernt = 0;
    // The wildcard only narrows the listing; the expression decides.
    // "Lumadeck_Filiale_Nord_BildNr_0001.jpg.teil" goes, while "Lumadeck_Notiz.teil" passes the
    // wildcard but stays. A file that cannot be removed is not counted and does not stop the loop.
    for (const QString &name : ordner.entryList({QStringLiteral("Lumadeck_*.teil")}, QDir::Files | QDir::Hidden))
        if (kTeil.match(name).hasMatch() && QFile::remove(ordner.filePath(name)))
            ++entfernt;
    return entfernt;
}

// Called with true before a run and with false after it; a way out of Exportiere that skips the
// second call would leave the dialog locked. fLaeuft has to be set first, because PruefeExport
// reads it at the end.
void TExportDlg::Sperre(bool aLaeuft)
{
    // The run works on its own copy of the choice; while it goes nothing may change it.
    fLaeuft = aLaeuft;
    for (QWidget *w : std::initializer_list<QWidget *>{rbFiliale, rbAblage, btnBilderWahl, btnZiel, btnClose})
        w->setEnabled(!aLaeuft);
    // Corrects the loop above, which would also enable the archive button when there are no
    // archives to choose. The two boxes follow their radio buttons in the same way.
    rbAblage->setEnabled(!aLaeuft && cbbAblagen->count() > 0);
    cbbFilialen->setEnabled(!aLaeuft && rbFiliale->isChecked());
    cbbAblagen->setEnabled(!aLaeuft && rbAblage->isChecked());
    PruefeExport();
}

bool TExportDlg::Exportiere()
{
    // The same conditions as in PruefeExport, repeated because this method is public and can be
    // called without the button.
    if (fLaeuft || fBilder.isEmpty() || fZiel.isEmpty())
        return false;
    const QStringList bilder = fBilder;
    const bool ueberschreiben = cbDateienUeberschreiben->isChecked();
    Sperre(true);
    lblExportInfo->setText(QStringLiteral("Starte mit dem Exportieren..."));
    const QString praefix = Praefix(fZiel, fFiliale, fAblage);
    // Has to come before the first copy, since the copies use temporary names of the same pattern.
    RaeumeAuf(fZiel);
    QString fehler;
    // n counts from 1 for the file names and the display, hence the n - 1 for the list. Each run
    // starts again at 1, so a second export from the same source to the same folder meets the
    // names of the first. Files copied before a failure stay in the target.
    for (int n = 1; n <= bilder.size() && fehler.isEmpty(); ++n) {
        lblExportInfo->setText(QStringLiteral("Exportiere Bild %1 von %2").arg(n).arg(bilder.size()));
        // Lets the label repaint between two copies. User input is held back, so a click cannot
        // start anything in the middle of the run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        fehler = KopiereExport(bilder[n - 1], Exportname(praefix, n, bilder[n - 1]), ueberschreiben);
    }
    // Unlocks before the error message, so the dialog is usable again on both ways out.
    Sperre(false);
    if (!fehler.isEmpty()) {
        lblExportInfo->setText(QStringLiteral("Exportieren abgebrochen!"));
        MeldeFehler(fehler);
        return false;
    }
    lblExportInfo->setText(QStringLiteral("Exportieren beendet, %1 Bilder exportiert.").arg(bilder.size()));
    return true;
}
