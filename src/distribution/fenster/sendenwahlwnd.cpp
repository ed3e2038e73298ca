/*
 * Lets the user tick targets in a tree, pick a day and start a run whose log appears beside the
 * tree. btnSendenClick hands the model's selection and the date to fLauf, btnErneutClick repeats
 * the failed part, and both go through Laufe, which switches the window to busy and back. The run
 * reports through fLog, whose signals are gathered by the timer fLogTakt before ZeigeLog writes
 * the lines to memStatus. Cancelling only sets fAbbrechen, which fLauf asks for through a
 * callback. While fLaeuft is set the window refuses to close and the buttons start no second run.
 */
#include "sendenwahlwnd.h"

#include "ablagen.h"
#include "anwendungstitel.h"
#include "einstell.h"
#include "fenstertools.h"
#include "filialen.h"
#include "gradientpanel.h"
#include "meldung.h"
#include "sendenwahlmodell.h"
#include "virtualstringtree.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {
// In milliseconds: however fast lines arrive, the timer refreshes the log at most about 20 times a
// second.
constexpr int kLogTakt = 50;
constexpr int kLogMindestbreite = 250;
constexpr int kStatusHoechstens = 400;
constexpr int kBreite = 830;
constexpr int kHoehe = 500;
const QString kBilderSenden = QStringLiteral("Bilder senden");

QLabel *FetterText(const QString &aText, QWidget *aEltern)
{
    auto *l = new QLabel(aText, aEltern);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

TSendenWahlWnd::TSendenWahlWnd(TFilialen &aFilialen, TBilderWahl aWahl, QWidget *aEltern)
    : QDialog(aEltern)
    , fWahl(std::move(aWahl))
    , fLauf(fFTP, fLog)
{
    setWindowTitle(Anwendungstitel());
    setProperty("HelpContext", 240);
    // The columns take the width their content needs (the tree scrolls); the user may
    // widen the window for more.
    setMinimumSize(kBreite, kHoehe);
    resize(kBreite, kHoehe);
    fLauf.setAbbruch([this] { return fAbbrechen.load(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TFensterTools::Kopfleiste(this, kBilderSenden, &lblTitel));

    auto *inhalt = new QHBoxLayout;
    inhalt->setContentsMargins(8, 8, 8, 8);
    inhalt->setSpacing(8);

    auto *links = new QVBoxLayout;
    links->addWidget(FetterText(QStringLiteral("Ziele:"), this));
    fModell = new TSendenWahlModell(aFilialen, this);
    vtFilialen = new TVirtualStringTree(this);
    vtFilialen->setModel(fModell);
    vtFilialen->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtFilialen->setRootIsDecorated(true);
    vtFilialen->setItemsExpandable(true);
    vtFilialen->setUseDefaultSort(false); // the list order is the send order
    vtFilialen->header()->setStretchLastSection(false);
    vtFilialen->expandAll();
    vtFilialen->setUseAltClr(true);
    if (Einstell) {
        vtFilialen->setAltColor(Einstell->AltClrListen());
        vtFilialen->setAltColor2(Einstell->AltClrListen2());
    }
    links->addWidget(vtFilialen, 1);
    auto *zaehler = new QHBoxLayout;
    zaehler->addWidget(new QLabel(QStringLiteral("Markiert:"), this));
    lblAnzMarkiert = new QLabel(this);
    zaehler->addWidget(lblAnzMarkiert);
    zaehler->addStretch(1);
    cbAlleMarkieren = new QCheckBox(QStringLiteral("alle markieren"), this);
    zaehler->addWidget(cbAlleMarkieren);
    links->addLayout(zaehler);
    inhalt->addLayout(links, 3);

    auto *rechts = new QVBoxLayout;
    auto *datum = new QHBoxLayout;
    deDatum = new QDateEdit(QDate::currentDate(), this);
    deDatum->setCalendarPopup(true);
    deDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    deDatum->setToolTip(QStringLiteral("Die an diesem Tag gültigen Bilder werden gesendet"));
    auto *gueltigAm = new QLabel(QStringLiteral("Bilder gültig &am:"), this);
    gueltigAm->setBuddy(deDatum);
    datum->addWidget(gueltigAm);
    datum->addWidget(deDatum);
    datum->addStretch(1);
    rechts->addLayout(datum);
    memStatus = new QPlainTextEdit(this);
    memStatus->setReadOnly(true);
    memStatus->setMinimumWidth(kLogMindestbreite);
    // Long lines (a server's reason) wrap instead of running off the right edge.
    memStatus->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette pal = memStatus->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    memStatus->setPalette(pal);
    rechts->addWidget(memStatus, 1);
    auto *knoepfe = new QHBoxLayout;
    lblFortschritt = new QLabel(this);
    knoepfe->addWidget(lblFortschritt, 1);
    btnErneut = new QPushButton(QStringLiteral("Fehlgeschlagene erneut senden"), this);
    btnErneut->setEnabled(false);
    knoepfe->addWidget(btnErneut);
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setVisible(false);
    knoepfe->addWidget(btnAbbrechen);
    btnSenden = new QPushButton(QStringLiteral("Senden"), this);
    btnSenden->setEnabled(false);
    btnSenden->setDefault(true);
    knoepfe->addWidget(btnSenden);
    rechts->addLayout(knoepfe);
    inhalt->addLayout(rechts, 2);
    layout->addLayout(inhalt, 1);

    auto *fuss = TFensterTools::Fussleiste(this);
    btnClose = new QPushButton(QStringLiteral("Schließen"), fuss);
    fuss->layout()->addWidget(btnClose);
    layout->addWidget(fuss);

    fLogTakt.setSingleShot(true);
    fLogTakt.setInterval(kLogTakt);
    connect(&fLogTakt, &QTimer::timeout, this, &TSendenWahlWnd::ZeigeLog);
    // A new line only needs the timer; a changed one may also have to be rewritten in place, hence
    // the flag.
    connect(&fLog, &TSendeLog::ZeileAngefuegt, this, [this](int aIndex) { LogGeaendert(aIndex, true); });
    connect(&fLog, &TSendeLog::ZeileGeaendert, this, [this](int aIndex) { LogGeaendert(aIndex, false); });
    // With the text gone the count of shown lines starts at 0 again, and pending changes are
    // dropped because their indexes belong to lines that no longer exist.
    connect(&fLog, &TSendeLog::Geleert, this, [this] {
        memStatus->clear();
        fLogGezeigt = 0;
        fLogGeaendert.clear();
    });
    connect(fModell, &TSendenWahlModell::MarkierungGeaendert, this, [this] {
        vtFilialen->viewport()->update();
        ZaehleMarkierte();
    });
    // Only the user's click marks: the box also follows the marks (ZaehleMarkierte).
    connect(cbAlleMarkieren, &QCheckBox::clicked, fModell, &TSendenWahlModell::MarkiereAlle);
    connect(btnSenden, &QPushButton::clicked, this, MitFehlergrenze(this, &TSendenWahlWnd::btnSendenClick));
    connect(btnErneut, &QPushButton::clicked, this, MitFehlergrenze(this, &TSendenWahlWnd::btnErneutClick));
    connect(btnAbbrechen, &QPushButton::clicked, this, &TSendenWahlWnd::btnAbbrechenClick);
    fLauf.setFortschritt([this](int aFertig, int aAlle) {
        lblFortschritt->setText(QStringLiteral("%1 von %2 Zielen fertig").arg(aFertig).arg(aAlle));
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    vtFilialen->setFocus();
    if (fModell->rowCount() > 0)
        vtFilialen->setCurrentIndex(fModell->index(0, 0));
    fLog.Add(QStringLiteral("Ziel(e) wählen + Senden klicken"));
    // A new installation's first target is switched off until it has its share: say
    // where to go instead of offering a tree with nothing to tick.
    if (fModell->AnzahlZiele() == 0)
        fLog.Add(QStringLiteral("Kein aktives Ziel: unter \"Programm konfigurieren...\" ein Ziel einrichten und "
                                "\"Aktiv\" auf \"Ja\" stellen."));
    ZeigeLog();
    ZaehleMarkierte();
    PasseSpaltenAn(); // now that the whole layout stands
}

TSendenWahlWnd::~TSendenWahlWnd() = default;

void TSendenWahlWnd::SendenFilialen(QWidget *aEltern, TFilialen &aFilialen, const TBilderWahl &aWahl)
{
    TSendenWahlWnd fenster(aFilialen, aWahl, aEltern);
    fenster.exec();
}

void TSendenWahlWnd::SendenAblage(QWidget *aEltern, TFilialen &aFilialen, TAblage &aAblage, const TBilderWahl &aWahl)
{
    TSendenWahlWnd fenster(aFilialen, aWahl, aEltern);
    fenster.setAblage(&aAblage);
    fenster.exec();
}

void TSendenWahlWnd::setAblage(TAblage *aAblage)
{
    fAblage = aAblage;
    lblTitel->setText(aAblage ? QStringLiteral("Bilder aus Ablage \"%1\" senden").arg(aAblage->Name()) : kBilderSenden);
}

// Brings counter, box and button in line with the marks. setChecked() doesn't emit clicked(), so
// ticking the box here marks nothing. With 5 of 5 marked it is on, with 4 of 5 off; the test for
// alle > 0 keeps it off when 0 of 0 would count as all.
void TSendenWahlWnd::ZaehleMarkierte()
{
    const int alle = fModell->AnzahlZiele();
    const int markiert = fModell->AnzahlMarkiert();
    lblAnzMarkiert->setText(QStringLiteral("%1 von %2").arg(markiert).arg(alle));
    cbAlleMarkieren->setChecked(alle > 0 && markiert == alle);
    btnSenden->setEnabled(markiert > 0 && !fLaeuft);
}

void TSendenWahlWnd::LogGeaendert(int aIndex, bool aNeu)
{
    if (!aNeu && aIndex < fLogGezeigt)
        fLogGeaendert.insert(aIndex);
    // A running timer is left alone: restarting it for each line would put off the display as long
    // as lines keep coming.
    if (!fLogTakt.isActive())
        fLogTakt.start();
}

void TSendenWahlWnd::ZeigeLog()
{
    fLogTakt.stop();
    // Changed lines are rewritten before new ones are appended. Log line i is taken as text block
    // i, so a log line must not contain a line break, or the later ones shift.
    for (const int i : std::as_const(fLogGeaendert)) {
        QTextCursor c(memStatus->document()->findBlockByNumber(i));
        // Selecting the block up to its end makes insertText() replace the old text and leaves the
        // line break alone.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(fLog.Zeile(i));
    }
    fLogGeaendert.clear();
    if (fLogGezeigt < fLog.Anzahl()) {
        memStatus->appendPlainText(fLog.Zeilen().mid(fLogGezeigt).join(QLatin1Char('\n')));
        fLogGezeigt = fLog.Anzahl();
    }
}

// Callers must check fLaeuft first: a nested call would reset fAbbrechen at its start and mark the
// window idle at its end, while the outer run still works.
template<typename F> void TSendenWahlWnd::Laufe(F aLauf)
{
    // Idle again at the end, also when an error ends the run.
    struct TLaufZustand {
        TSendenWahlWnd &w;
        explicit TLaufZustand(TSendenWahlWnd &aW) : w(aW)
        {
            w.fLaeuft = true;
            // A cancel left over from the last run could otherwise stop this one.
            w.fAbbrechen = false;
            // The run works on the selection it took at its start; the tree stays
            // usable, so it need not repaint twice per run.
            w.btnSenden->setEnabled(false);
            w.btnErneut->setEnabled(false);
            w.btnClose->setEnabled(false);
            w.btnAbbrechen->setVisible(true);
            w.btnAbbrechen->setEnabled(true);
            QApplication::setOverrideCursor(Qt::BusyCursor);
        }
        ~TLaufZustand()
        {
            w.ZeigeLog();
            QApplication::restoreOverrideCursor();
            // Must come before ZaehleMarkierte(), which keeps btnSenden disabled as long as
            // fLaeuft is set.
            w.fLaeuft = false;
            w.btnAbbrechen->setVisible(false);
            w.btnClose->setEnabled(true);
            w.btnErneut->setEnabled(!w.fLauf.Fehler().empty());
            // The results are read before the columns are fitted, so the width of spStatus suits
            // the new texts.
            w.fModell->LiesStatus();
            w.PasseSpaltenAn();
            w.ZaehleMarkierte();
        }
    } zustand(*this);
    aLauf();
}

void TSendenWahlWnd::btnSendenClick()
{
    if (fLaeuft || fModell->AnzahlMarkiert() == 0)
        return;
    const std::vector<TZielAuswahl> auswahl = fModell->Auswahl();
    fLauf.setDatum(deDatum->date());
    Laufe([&] {
        if (fAblage)
            fLauf.SendeAblage(*fAblage, auswahl, [this](TAblage &aAblage, QStringList &aBilder) {
                // Without a callback the answer is false and nothing is called; otherwise the
                // callback gets the list aBilder by reference, to fill for this run.
                return fWahl.Ablage && fWahl.Ablage(this, &aAblage, aBilder);
            });
        else
            fLauf.SendeFilialen(auswahl, [this](TFiliale &aFiliale, QStringList &aBilder) {
                return fWahl.Filiale && fWahl.Filiale(this, &aFiliale, aBilder);
            });
    });
}

void TSendenWahlWnd::btnErneutClick()
{
    if (fLaeuft || fLauf.Fehler().empty())
        return;
    // Neither the marks nor the date field are read here: the run takes what failed from fLauf
    // itself, so changes made in the window since then have no effect.
    Laufe([this] { fLauf.SendeFehlgeschlagene(); });
}

void TSendenWahlWnd::btnAbbrechenClick()
{
    if (!fLaeuft)
        return;
    fAbbrechen = true;
    btnAbbrechen->setEnabled(false);
}

void TSendenWahlWnd::PasseSpaltenAn()
{
    // At least the widths the window always had, wider where the content needs it.
    static constexpr int kMindestens[TSendenWahlModell::spAnzahl] = {155, 100, 75, 75, 150};
    // Content decides first, then the minimum: in the first column 120 becomes 155, while 210
    // stays.
    for (int spalte = 0; spalte < TSendenWahlModell::spAnzahl; ++spalte) {
        vtFilialen->resizeColumnToContents(spalte);
        vtFilialen->header()->resizeSection(spalte, std::max(kMindestens[spalte], vtFilialen->header()->sectionSize(spalte)));
    }
    // A long failure reason is cut with "…"; its tool tip shows it whole.
    QHeaderView *kopf = vtFilialen->header();
    // Comes after the loop, which would let a long text take any width: 600 is cut to 400, 220
    // stays.
    kopf->resizeSection(TSendenWahlModell::spStatus, std::min(kopf->sectionSize(TSendenWahlModell::spStatus), kStatusHoechstens));
    // The tree keeps room for all its columns (and a vertical scroll bar), so a log
    // that fills up can't squeeze "Ziel" and "Letztes Senden" out of view; the window
    // grows instead.
    vtFilialen->setMinimumWidth(kopf->length() + 2 * vtFilialen->frameWidth() + vtFilialen->verticalScrollBar()->sizeHint().width());
    // The layout's minimum includes the tree's new one; expandedTo() takes the larger value in
    // each direction, so the minimum doesn't fall below 830 by 500.
    if (layout())
        setMinimumSize(layout()->minimumSize().expandedTo(QSize(kBreite, kHoehe)));
}

// Returns false during a run whatever the answer: yes only asks the run to stop, and the user
// closes the window once it has ended. A set fAbbruchFrage stands in for the message box. No is
// the default button, so a hasty Enter lets the run go on.
bool TSendenWahlWnd::DarfSchliessen()
{
    if (!fLaeuft)
        return true;
    const bool abbrechen = fAbbruchFrage
                               ? fAbbruchFrage()
                               : QMessageBox::question(this, windowTitle(),
                                                       QStringLiteral("Es werden gerade Bilder gesendet. Bitte warten Sie, "
                                                                      "bis das Senden beendet ist.\n\nSoll das Senden nach "
                                                                      "der aktuellen Datei abgebrochen werden?"),
                                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                                     == QMessageBox::Yes;
    if (abbrechen)
        fAbbrechen = true;
    return false;
}

void TSendenWahlWnd::closeEvent(QCloseEvent *aEvent)
{
    if (!DarfSchliessen()) {
        aEvent->ignore();
        return;
    }
    // The base class calls reject() from here, which finds fLaeuft false and closes.
    QDialog::closeEvent(aEvent);
}

void TSendenWahlWnd::reject()
{
    // Escape during a run is the "Abbrechen" button.
    if (fLaeuft) {
        // Unlike closing the window by its frame, Escape asks no question, and the window stays
        // open.
        btnAbbrechenClick();
        return;
    }
    QDialog::reject();
}
