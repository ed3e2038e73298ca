/*
 * Works the send window as a user would, by mouse, keyboard and its buttons, and checks the target
 * tree, the log view, the buttons and the files that arrive. Each test fills a TFilialen list
 * first and then builds the window over it. Two callbacks given to the constructor, one for a
 * branch and one for an archive, take the place of the image choice. The marks in the tree model
 * decide which targets a click on send serves. The click returns when the run is over, so the
 * checks follow without waiting, and anything to be tested during a run has to happen inside the
 * callback.
 */
#include "sendetestdaten.h"

#include "ablagen.h"
#include "sendenwahlmodell.h"
#include "sendenwahlwnd.h"
#include "virtualstringtree.h"
#include "zeitplan.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {
// Puts a branch into the list, which owns it from then on, and returns a plain pointer that is
// good as long as the list keeps the branch. aOrdner must end in a slash, because the bitmap
// folder is formed by appending "UC3S/" to it.
TFiliale *NeueFiliale(TFilialen &aListe, const QString &aName, bool aAktiv, const QString &aOrdner)
{
    auto f = std::make_unique<TFiliale>();
    f->setBezeichnung(aName);
    f->setAktiv(aAktiv);
    f->setMaxBilder(10);
    f->setBilderpfad(aOrdner);
    f->setUC3SPfad(aOrdner + QStringLiteral("UC3S/"));
    // Taken before the move, after which f is empty.
    TFiliale *r = f.get();
    aListe.AddFiliale(std::move(f));
    return r;
}

// Makes a file-copy target and hands it to the branch it was built for. A test that wants FTP sets
// the type itself or calls SetzeKonto() on the result.
TFilialZiel *NeuesZiel(TFiliale &aFiliale, const QString &aName, bool aAktiv, TWaagentypen aTyp, const QString &aOrdner)
{
    auto z = std::make_unique<TFilialZiel>(&aFiliale);
    z->setBezeichnung(aName);
    z->setAktiv(aAktiv);
    z->setWaageTyp(aTyp);
    z->setZielTyp(ztDatei);
    z->setZielpfad(aOrdner);
    z->setMaxBilder(10);
    return aFiliale.AddZiel(std::move(z));
}

// The lines as the user sees them, to be compared with Log().Zeilen(). An empty view gives a list
// with one empty line, not an empty list.
QStringList Ansicht(const TSendenWahlWnd &aFenster) { return aFenster.Status()->toPlainText().split(QLatin1Char('\n')); }

// A row without a check box has no value for this role and would read as Unchecked here. Whether a
// box exists at all must therefore be tested on the value itself, as baumRegeln() does for the
// branch "Leer".
Qt::CheckState Haken(const QModelIndex &aIndex) { return Qt::CheckState(aIndex.data(Qt::CheckStateRole).toInt()); }
} // namespace

// Each slot is a test with its own environment, branch list and window. The window is a local
// variable of the test and so is gone before cleanup() deletes the list it works on.
class TstSendenWahlWnd : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fUmgebung = std::make_unique<TTestUmgebung>();
        fFilialen = std::make_unique<TFilialen>();
    }
    void cleanup()
    {
        // The branches go before the environment that holds their folders.
        fFilialen.reset();
        fUmgebung.reset();
    }

    // Active branches in list order; a branch without active targets has no box;
    // the branch's mark passes to its targets and back; counts and "alle markieren".
    void baumRegeln()
    {
        // All branches and targets can share one folder, because nothing is sent in this test.
        const QString ordner = fUmgebung->Ordner(QStringLiteral("f"));
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, ordner);
        NeuesZiel(*nord, QStringLiteral("Theke"), true, wtUC3S, ordner);
        // An inactive target between two active ones: it gets no row, so "Stick" moves up to row 1
        // of its branch.
        NeuesZiel(*nord, QStringLiteral("Alt"), false, wtUC3M, ordner);
        TFilialZiel *stick = NeuesZiel(*nord, QStringLiteral("Stick"), true, wtStick, ordner);
        stick->setZielTyp(ztFTP);
        stick->FTP().setHost(QStringLiteral("127.0.0.5"));
        TFiliale *leer = NeueFiliale(*fFilialen, QStringLiteral("Leer"), true, ordner);
        NeuesZiel(*leer, QStringLiteral("Aus"), false, wtUC3M, ordner);
        // An inactive branch with an active target. Neither may appear or be counted, which leaves
        // three targets in all: Theke, Stick and Waage.
        TFiliale *zu = NeueFiliale(*fFilialen, QStringLiteral("Zu"), false, ordner);
        NeuesZiel(*zu, QStringLiteral("Ziel"), true, wtUC3M, ordner);
        TFiliale *sued = NeueFiliale(*fFilialen, QStringLiteral("Süd"), true, ordner);
        NeuesZiel(*sued, QStringLiteral("Waage"), true, wtNetz, ordner);

        // Built after the list is complete. No callbacks are given, since no run starts here.
        TSendenWahlWnd fenster(*fFilialen, {});
        TSendenWahlModell &m = *fenster.Modell();
        // Four branches, three rows: "Zu" is inactive. "Leer" stays although it has no row below
        // it.
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("Nord"));
        QCOMPARE(m.index(1, 0).data().toString(), QStringLiteral("Leer"));
        QCOMPARE(m.index(2, 0).data().toString(), QStringLiteral("Süd"));
        const QModelIndex iNord = m.index(0, 0);
        QCOMPARE(m.rowCount(iNord), 2);
        QCOMPARE(m.rowCount(m.index(1, 0)), 0);
        // An invalid value, not Unchecked: a view draws no box at all for it. The flag and the
        // refused setData() below close the other ways to mark such a branch.
        QVERIFY(!m.index(1, 0).data(Qt::CheckStateRole).isValid());
        QVERIFY(!(m.flags(m.index(1, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!m.setData(m.index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(m.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        // Columns of a target row.
        const QModelIndex iTheke = m.index(0, 0, iNord);
        const QModelIndex iStick = m.index(1, 0, iNord);
        QCOMPARE(iStick.data().toString(), QStringLiteral("Stick"));
        // The second column shows the host and therefore has text for the FTP target alone; the
        // file-copy target below leaves it empty.
        QCOMPARE(iStick.siblingAtColumn(1).data().toString(), QStringLiteral("127.0.0.5"));
        QCOMPARE(iStick.siblingAtColumn(2).data().toString(), QStringLiteral("PC-Stick"));
        QCOMPARE(iStick.siblingAtColumn(3).data().toString(), QStringLiteral("FTP"));
        QCOMPARE(iTheke.siblingAtColumn(1).data().toString(), QString());
        QCOMPARE(iTheke.siblingAtColumn(2).data().toString(), QStringLiteral("UC3S"));
        QCOMPARE(iTheke.siblingAtColumn(3).data().toString(), QStringLiteral("Dateisystem"));
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Filiale / Waage"));

        // The second number counts active targets in active branches, not branches. With nothing
        // marked there is nothing to send, so the button is off.
        QCOMPARE(fenster.AnzMarkiert()->text(), QStringLiteral("0 von 3"));
        QVERIFY(!fenster.Senden()->isEnabled());
        QCOMPARE(fenster.Log().Zeilen(), QStringList{QStringLiteral("Ziel(e) wählen + Senden klicken")});

        // The branch's mark passes to its targets.
        QVERIFY(m.setData(iNord, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(Haken(iTheke), Qt::Checked);
        QCOMPARE(Haken(iStick), Qt::Checked);
        QCOMPARE(fenster.AnzMarkiert()->text(), QStringLiteral("2 von 3"));
        QVERIFY(fenster.Senden()->isEnabled());
        // Two of three targets are marked; "Waage" in the branch "Süd" is still missing.
        QVERIFY(!fenster.AlleMarkieren()->isChecked());

        // The last target checked makes every target checked: the box follows,
        // without checking anything more itself.
        m.setData(m.index(0, 0, m.index(2, 0)), Qt::Checked, Qt::CheckStateRole);
        // "Waage" is the single target of its branch, so marking it marks the branch too.
        QCOMPARE(Haken(m.index(2, 0)), Qt::Checked);
        QVERIFY(fenster.AlleMarkieren()->isChecked());
        // Unchecking one target clears the box, not the others.
        m.setData(iTheke, Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(!fenster.AlleMarkieren()->isChecked());
        QCOMPARE(Haken(iStick), Qt::Checked);
        // One marked target is enough for the branch to count as checked; there is no half-checked
        // state.
        QCOMPARE(Haken(iNord), Qt::Checked);
        QCOMPARE(fenster.AnzMarkiert()->text(), QStringLiteral("2 von 3"));
        // Unchecking the branch's last checked target unchecks the branch.
        m.setData(iStick, Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(Haken(iNord), Qt::Unchecked);
        // A branch without a marked target is not part of the selection, so what remains is "Süd"
        // with its one target.
        QCOMPARE(m.Auswahl().size(), size_t(1));
        QCOMPARE(m.Auswahl()[0].Filiale, sued);

        // "alle markieren" by mouse, both ways.
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // Aimed at the left end of the check box at half height, where its square is, because the
        // middle of a wide widget may lie beside its text.
        QTest::mouseClick(fenster.AlleMarkieren(), Qt::LeftButton, {}, QPoint(5, fenster.AlleMarkieren()->height() / 2));
        QCOMPARE(m.AnzahlMarkiert(), 3);
        QCOMPARE(Haken(iNord), Qt::Checked);
        QCOMPARE(fenster.AnzMarkiert()->text(), QStringLiteral("3 von 3"));
        const std::vector<TZielAuswahl> alle = m.Auswahl();
        // Three targets in two branches, in the order of the tree. "Leer" has nothing to mark and
        // is missing here.
        QCOMPARE(alle.size(), size_t(2));
        QCOMPARE(alle[0].Ziele.size(), size_t(2));
        QCOMPARE(alle[0].Ziele[1], stick);
        QTest::mouseClick(fenster.AlleMarkieren(), Qt::LeftButton, {}, QPoint(5, fenster.AlleMarkieren()->height() / 2));
        QCOMPARE(m.AnzahlMarkiert(), 0);
        QCOMPARE(Haken(iNord), Qt::Unchecked);
        QVERIFY(!fenster.Senden()->isEnabled());

        // Alternate rows: the second branch row and the second target row, each in
        // its own colour.
        TVirtualStringTree &baum = *fenster.Baum();
        // Rows are counted within their own level: "Leer" is the second branch and "Stick" the
        // second target. A cell without a colour falls back to black and so fails the comparison
        // with a readable value.
        QCOMPARE(baum.Zellhintergrund(m.index(1, 0)).value_or(Qt::black), ColorToQColor(Einstell->AltClrListen()));
        QCOMPARE(baum.Zellhintergrund(iStick).value_or(Qt::black), ColorToQColor(Einstell->AltClrListen2()));
        // The first target row keeps the plain window colour, so the count starts anew below each
        // branch.
        QCOMPARE(baum.Zellhintergrund(iTheke).value_or(Qt::black), ColorToQColor(clWindow));
        QVERIFY(baum.isExpanded(iNord));
    }

    // A branch run against the FTP fixture, the targets served at once: a UC3S target
    // with MaxBilder 10 and seven chosen images gets Slide1..10; a target whose
    // connection drops during an upload and one that refuses the login are logged
    // under their targets, the summary and one message name them, the run goes on.
    // The log view shows the log line for line. "Fehlgeschlagene erneut senden"
    // sends to exactly those two again.
    void laufFilialen()
    {
        TFtpTestServer server;
        QVERIFY(server.Laeuft());
        // This server drops the connection during an upload. Each of the three targets gets its
        // own server, so one fault can't disturb the other sends.
        TFtpTestServer abbrecher({QStringLiteral("stor-drop")});
        QVERIFY(abbrecher.Laeuft());
        QDir().mkpath(server.Root() + QStringLiteral("in"));
        const QString ordner = fUmgebung->Ordner(QStringLiteral("Nord"));
        const QStringList bilder = MacheBilder(ordner, 7);
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, ordner);
        TFilialZiel *bricht = NeuesZiel(*nord, QStringLiteral("Bricht ab"), true, wtNetz, QString());
        SetzeKonto(*bricht, abbrecher);
        TFilialZiel *theke = NeuesZiel(*nord, QStringLiteral("Theke"), true, wtUC3S, QString());
        SetzeKonto(*theke, server);
        // A server that quotes the password it refuses.
        TFtpTestServer echo({QStringLiteral("login-echo")});
        QVERIFY(echo.Laeuft());
        TFilialZiel *abgelehnt = NeuesZiel(*nord, QStringLiteral("Abgelehnt"), true, wtStick, QString());
        SetzeKonto(*abgelehnt, echo);
        abgelehnt->FTP().setPasswort(QStringLiteral("Falsch-4711"));

        std::vector<TFiliale *> gefragt;
        QWidget *eltern = nullptr;
        // Takes the place of the image choice. It notes who asked and for which branch, and always
        // gives the same seven images.
        TSendenWahlWnd fenster(*fFilialen, {[&](QWidget *aEltern, TFiliale *aFiliale, QStringList &aBilder) {
                                                eltern = aEltern;
                                                gefragt.push_back(aFiliale);
                                                aBilder = bilder;
                                                return true;
                                            },
                                            {}});
        // Has to happen before the click, because the run uses the window's own FTP client.
        KurzeZeiten(fenster.Client());
        fenster.Modell()->MarkiereAlle(true);
        QTest::mouseClick(fenster.Senden(), Qt::LeftButton);
        // One question for three targets: the choice is made per branch and shared by its targets.
        QCOMPARE(gefragt, std::vector<TFiliale *>{nord});
        QCOMPARE(eltern, &fenster); // the choice opens over the send window

        const QStringList log = fenster.Log().Zeilen();
        QCOMPARE(log.mid(0, 4), (QStringList{"Ziel(e) wählen + Senden klicken", "", "Verarbeite Filiale \"Nord\":",
                                             "  Zu sendende Bilder wählen: 7 Bilder gewählt"}));
        // The targets run side by side, so which block comes first isn't fixed. Block() picks the
        // lines of one target out of the log, and each block is checked by itself.
        const QStringList abbruch = Block(log, QStringLiteral("Bricht ab"));
        QCOMPARE(abbruch.size(), 3);
        QVERIFY2(abbruch[1].startsWith(QStringLiteral("    - Kopiere 1 von 7")), qPrintable(abbruch[1]));
        QVERIFY(abbruch[2].startsWith(QStringLiteral("    - "))); // the reason of the drop, under its target
        // Seven images become ten files, because an FTP send to a UC3S target repeats them up to
        // MaxBilder.
        QCOMPARE(Block(log, QStringLiteral("Theke")),
                 (QStringList{"  Bilder für Ziel \"Theke\" werden gesendet", "    - Kopiere 10 von 10", "    - Fertig mit kopieren.",
                              "    - Geprüft: 10 von 10 Dateien angekommen."}));
        // The refused login ends only its own target, with the reason and without the password.
        const QStringList anmeldung = Block(log, QStringLiteral("Abgelehnt"));
        // Heading and reason, with no "Kopiere" line between them: without a login no upload
        // begins.
        QCOMPARE(anmeldung.size(), 2);
        QVERIFY2(anmeldung[1].contains(QStringLiteral("Anmeldung")), qPrintable(anmeldung[1]));
        // 4 lines up to the choice, 3 + 4 + 2 for the targets, the summary and 2 lines for the
        // failures make 16. The summary thus stands at index 13 and the failures from 14 on.
        QCOMPARE(log.size(), 16);
        QCOMPARE(log[13], QStringLiteral("1 von 3 Zielen gesendet und geprüft."));
        // Counted rather than compared, since the order of the two failures isn't fixed.
        QCOMPARE(log.mid(14).filter(QStringLiteral("  Fehlgeschlagen: Ziel \"")).size(), 2);
        // Both the valid password and the refused one are looked for in the whole log, as the
        // server's own answer contains the latter.
        for (const QString &geheim : {TFtpTestServer::Passwort, QStringLiteral("Falsch-4711")})
            QVERIFY(!log.join(QLatin1Char('\n')).contains(geheim));
        // The view must have caught up with the log by the time the click returns, without waiting
        // for its timer.
        QCOMPARE(Ansicht(fenster), log);
        QCOMPARE(fUmgebung->Melder.Meldungen.size(), 1); // one message for the run, not one per target
        // Failed targets count as finished here, so the display reaches its end even when one of
        // three was served.
        QCOMPARE(fenster.Fortschritt()->text(), QStringLiteral("3 von 3 Zielen fertig"));

        QStringList slides;
        for (int i = 1; i <= 10; ++i)
            slides << QStringLiteral("Brennwick/Slide%1.bmp").arg(i);
        QStringList erwartet = slides + QStringList{"in/Brennwick_Slideanzahl.j01", "in/Brennwick_Slidedata.j01"};
        // Baum() lists the files in sorted text order, in which Slide10 comes before Slide2; the
        // list built by number has to be brought into the same order.
        erwartet.sort();
        QCOMPARE(Baum(server.Root()), erwartet);
        // Slide 9 of 7 images: (9 - 1) mod 7 + 1 = 2, the second image again.
        QCOMPARE(LeseDatei(server.Root() + QStringLiteral("Brennwick/Slide9.bmp")), BmpInhalt(2));
        // Idle again: a second run can start, the window can close.
        QVERIFY(!fenster.Laeuft());
        QVERIFY(fenster.Senden()->isEnabled());
        QVERIFY(fenster.Schliessen()->isEnabled());
        // No override cursor may be left once the run is over.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(fenster.Lauf().Fehlgeschlagen(), 2);
        QCOMPARE(fenster.Lauf().Gesendet(), 1);

        // Again to exactly the two that failed; the UC3S target is left alone.
        QVERIFY(fenster.Erneut()->isEnabled());
        // A new run appends to the log, so the lines before it are counted now and skipped
        // afterwards.
        const int vorher = fenster.Log().Anzahl();
        const int storVorher = int(server.Journal().filter(QStringLiteral("STOR")).size());
        QTest::mouseClick(fenster.Erneut(), Qt::LeftButton);
        const QStringList erneut = fenster.Log().Zeilen().mid(vorher);
        // The repeat has a heading of its own, set off by an empty line.
        QCOMPARE(erneut.mid(0, 2), (QStringList{"", "Fehlgeschlagene erneut senden:"}));
        QCOMPARE(Block(erneut, QStringLiteral("Bricht ab")).size(), 3);
        QCOMPARE(Block(erneut, QStringLiteral("Abgelehnt")).size(), 2);
        QVERIFY(Block(erneut, QStringLiteral("Theke")).isEmpty());
        QVERIFY(erneut.contains(QStringLiteral("0 von 2 Zielen gesendet und geprüft.")));
        // The good server got no further upload, which also rules out a send that merely wasn't
        // logged.
        QCOMPARE(int(server.Journal().filter(QStringLiteral("STOR")).size()), storVorher);
        // The counters of the window's run object go on from run to run: 2 failures from the first
        // and 2 from the repeat.
        QCOMPARE(fenster.Lauf().Fehlgeschlagen(), 4);
    }

    // Columns as wide as their content, the log wrapping long lines, the last result
    // of each target in its own column after a run.
    // With no active target anywhere (a new installation's first target is off until
    // it has its share), the window says where to switch one on.
    void keinAktivesZiel()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("f"));
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, ordner);
        // The single target is inactive, so the branch has a row but nothing in the window can be
        // marked.
        NeuesZiel(*nord, QStringLiteral("Waage 1"), false, wtUC3M, ordner);
        TSendenWahlWnd fenster(*fFilialen, {});
        QCOMPARE(fenster.AnzMarkiert()->text(), QStringLiteral("0 von 0"));
        // The hint is there as soon as the window opens, before any click, and follows the usual
        // first line.
        QCOMPARE(fenster.Log().Zeilen(),
                 (QStringList{"Ziel(e) wählen + Senden klicken",
                              "Kein aktives Ziel: unter \"Programm konfigurieren...\" ein Ziel einrichten und \"Aktiv\" auf \"Ja\" stellen."}));
        QVERIFY(!fenster.Senden()->isEnabled());
    }

    // Checks the widths twice, since they depend on content: once after opening, and once more for
    // the column that gets its text from the run.
    void spaltenUndLetztesSenden()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("n"));
        const QStringList bilder = MacheBilder(ordner, 2);
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Filiale Nordstadt am Marktplatz 17"), true, ordner);
        // Longer than the column's heading, so a width that fits the heading alone would fail.
        const QString lang = QStringLiteral("Dateisystem-Ziel mit einem recht langen Namen");
        NeuesZiel(*nord, lang, true, wtNetz, fUmgebung->Ordner(QStringLiteral("a")));
        TSendenWahlWnd fenster(*fFilialen, {[&](QWidget *, TFiliale *, QStringList &aBilder) {
                                                aBilder = bilder;
                                                return true;
                                            },
                                            {}});
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const QHeaderView *kopf = fenster.Baum()->header();
        const QFontMetrics fm(fenster.Baum()->font());
        // Measured in the tree's own font. The section must be wider than the bare text, because
        // indent, check box and margins need room as well.
        QVERIFY(kopf->sectionSize(TSendenWahlModell::spName) > fm.horizontalAdvance(lang));
        QVERIFY(kopf->sectionSize(TSendenWahlModell::spTyp) > fm.horizontalAdvance(QStringLiteral("Dateisystem")));
        QVERIFY(kopf->sectionSize(TSendenWahlModell::spZiel) > fm.horizontalAdvance(QStringLiteral("Dateisystem")));
        QCOMPARE(fenster.Status()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

        TSendenWahlModell &m = *fenster.Modell();
        // A plain index used before and after the run. This works as long as the run changes the
        // cell's text but adds or removes no rows.
        const QModelIndex status = m.index(0, TSendenWahlModell::spStatus, m.index(0, 0));
        QCOMPARE(m.data(status).toString(), QString());
        m.MarkiereAlle(true);
        // Called directly instead of by a click; the run is finished when it returns.
        fenster.btnSendenClick();
        const QString text = m.data(status).toString();
        // Only the end of the text is fixed here, that is the count of files found on the target
        // after copying.
        QVERIFY2(text.endsWith(QStringLiteral(" — 2 von 2 geprüft")), qPrintable(text));
        QVERIFY(kopf->sectionSize(TSendenWahlModell::spStatus) > fm.horizontalAdvance(text));
    }

    // A log that fills up (many lines, long ones that wrap) and a long reason in
    // "Letztes Senden" leave the target tree its columns: every one of them, "Ziel"
    // and "Letztes Senden" too, stays in view without scrolling.
    void spaltenBleibenSichtbar()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("n"));
        const QStringList bilder = MacheBilder(ordner, 2);
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, ordner);
        // One target that works and, below, one that fails, so the status column holds a short and
        // a very long text at once.
        NeuesZiel(*nord, QStringLiteral("Theke"), true, wtNetz, fUmgebung->Ordner(QStringLiteral("a")));
        // A folder that is gone: its reason is the longest text of the tree.
        NeuesZiel(*nord, QStringLiteral("Regal"), true, wtStick, fUmgebung->Home() + QStringLiteral("gibt/es/nicht/mehr/"));
        TSendenWahlWnd fenster(*fFilialen, {[&](QWidget *, TFiliale *, QStringList &aBilder) {
                                                aBilder = bilder;
                                                return true;
                                            },
                                            {}});
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // Gives the headings of the columns that reach out of the visible area to the left or
        // right, joined by commas. An empty text means that all are in view; otherwise the failed
        // comparison prints which ones are hidden.
        const auto allesSichtbar = [&] {
            const QHeaderView *kopf = fenster.Baum()->header();
            const int breite = fenster.Baum()->viewport()->width();
            QStringList versteckt;
            for (int spalte = 0; spalte < TSendenWahlModell::spAnzahl; ++spalte)
                if (kopf->sectionViewportPosition(spalte) < 0 || kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) > breite)
                    versteckt << fenster.Modell()->headerData(spalte, Qt::Horizontal).toString();
            return versteckt.join(QStringLiteral(", "));
        };
        // Checked before the run too, so that a later failure can be put down to the log or the
        // long reason.
        QCOMPARE(allesSichtbar(), QString());
        fenster.Modell()->MarkiereAlle(true);
        fenster.btnSendenClick();
        // Enough lines for a vertical scroll bar, each with a tail of 120 characters that is
        // likely to wrap. Both take width from the window's content.
        for (int i = 0; i < 200; ++i)
            fenster.Log().Add(QStringLiteral("    - Zeile %1 eines langen Protokolls, ").arg(i) + QString(120, QLatin1Char('x')));
        QTest::qWait(200); // the view follows the log on its timer
        // Makes sure the flood has reached the view; otherwise the check after it would prove
        // nothing.
        QVERIFY(Ansicht(fenster).size() > 200);
        QCOMPARE(allesSichtbar(), QString());
        // A maximum of 0 means there is nothing to scroll to, whatever the column positions say.
        QCOMPARE(fenster.Baum()->horizontalScrollBar()->maximum(), 0);
        // The long reason is cut in its column and shown whole as its tool tip.
        TSendenWahlModell &m = *fenster.Modell();
        const QModelIndex regal = m.index(1, TSendenWahlModell::spStatus, m.index(0, 0));
        // The status cell holds the full reason; shortening it is left to the drawing, so the data
        // can still be compared.
        QVERIFY2(m.data(regal).toString().contains(QStringLiteral("existiert nicht")), qPrintable(m.data(regal).toString()));
        QCOMPARE(m.data(regal, Qt::ToolTipRole), m.data(regal));
    }

    // "Bilder gültig am": today at first; a later day prepares a send in advance, the
    // choice starts from the slides valid then and the log names the day.
    void gueltigAm()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("n"));
        const QStringList bilder = MacheBilder(ordner, 3);
        TZeitplan plan(ordner);
        // Set01 ends on 28 February and Set03 starts on 1 March. Set02 gets no range and stays
        // valid throughout, so the chosen day always leaves two of three images.
        plan.Setze(QStringLiteral("Set01"), TZeitraum{QDate(), QDate(2027, 2, 28)});
        plan.Setze(QStringLiteral("Set03"), TZeitraum{QDate(2027, 3, 1), QDate()});
        plan.Speichere();
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, ordner);
        const QString ziel = fUmgebung->Ordner(QStringLiteral("a"));
        NeuesZiel(*nord, QStringLiteral("Theke"), true, wtNetz, ziel);
        QStringList vorgewaehlt;
        TSendenWahlWnd fenster(*fFilialen, {[&](QWidget *, TFiliale *, QStringList &aBilder) {
                                                // The list is noted and left as it came in, which is
                                                // what a user does who accepts the preselection.
                                                vorgewaehlt = aBilder;
                                                return true;
                                            },
                                            {}});
        // Without a choice by the user the send is for today.
        QCOMPARE(fenster.Datum()->date(), QDate::currentDate());
        fenster.Datum()->setDate(QDate(2027, 3, 1));
        fenster.Modell()->MarkiereAlle(true);
        fenster.btnSendenClick();
        // On 1 March Set01 has expired and Set03 has begun, which leaves the second and third
        // image, in the order of the folder.
        QCOMPARE(vorgewaehlt, (QStringList{bilder[1], bilder[2]}));
        QVERIFY2(fenster.Log().Zeilen().contains(QStringLiteral("  Gültig am 01.03.2027: 2 von 3 Bildern")),
                 qPrintable(fenster.Log().Zeilen().join(u'\n')));
        // The target numbers what it gets, not the set: with Set01 gone, Set02 arrives as
        // Bild1.jpg and Set03 as Bild2.jpg.
        QCOMPARE(LeseDatei(ziel + QStringLiteral("Bild2.jpg")), JpegInhalt(3));
    }

    // Archive mode: the title names the archive; one choice goes to the checked
    // targets of every branch; a cancelled choice notes it on the run's own line.
    void laufAblage()
    {
        const QString ordnerA = fUmgebung->Ordner(QStringLiteral("a"));
        const QString ordnerB = fUmgebung->Ordner(QStringLiteral("b"));
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, fUmgebung->Ordner(QStringLiteral("n")));
        NeuesZiel(*nord, QStringLiteral("A"), true, wtNetz, ordnerA);
        TFiliale *sued = NeueFiliale(*fFilialen, QStringLiteral("Süd"), true, fUmgebung->Ordner(QStringLiteral("s")));
        NeuesZiel(*sued, QStringLiteral("B"), true, wtNetz, ordnerB);
        // Stays unmarked beside a marked target of the same branch; its folder must be empty at
        // the end.
        NeuesZiel(*sued, QStringLiteral("Nicht markiert"), true, wtNetz, fUmgebung->Ordner(QStringLiteral("c")));
        // The window gets a pointer to this archive, so it is declared before the window and
        // outlives it.
        TAblage ablage;
        ablage.setName(QStringLiteral("Ostern"));
        ablage.setPfad(fUmgebung->Ordner(QStringLiteral("Ablagen/Ostern")));
        const QStringList bilder = MacheBilder(ablage.Pfad(), 3);

        // Captured by reference and switched between the two runs: first the choice is cancelled,
        // then the same window sends.
        bool waehlen = false;
        TAblage *gefragt = nullptr;
        // The callback for branches is empty, because in archive mode the choice is asked once for
        // the archive. A question per branch would have nothing to call.
        TSendenWahlWnd fenster(*fFilialen, {{}, [&](QWidget *, TAblage *aAblage, QStringList &aBilder) {
                                                gefragt = aAblage;
                                                if (waehlen)
                                                    aBilder = bilder;
                                                return waehlen;
                                            }});
        // Switches the window to archive mode. It has to come before the click, as the run takes
        // its images and title from there.
        fenster.setAblage(&ablage);
        fenster.Lauf().setParallel(1); // the log is read in target order
        QCOMPARE(fenster.Titel()->text(), QStringLiteral("Bilder aus Ablage \"Ostern\" senden"));
        TSendenWahlModell &m = *fenster.Modell();
        // Marks the whole branch "Nord" but one single target of "Süd", so the selection covers
        // both kinds of marking.
        m.Markiere(m.index(0, 0), true);
        m.Markiere(m.index(0, 0, m.index(1, 0)), true);

        fenster.btnSendenClick();
        const QStringList abbruch{"Ziel(e) wählen + Senden klicken", "  Zu sendende Bilder wählen: keine Bilder gewählt...",
                                  "  Senden für Ablage \"Ostern\" wurde abgebrochen!"};
        // The start line and two more: a cancelled archive choice writes no heading.
        QCOMPARE(Ansicht(fenster), abbruch);
        QCOMPARE(gefragt, &ablage);

        waehlen = true;
        fenster.btnSendenClick();
        // The three lines of the cancelled run stay in the view and are skipped; the second run
        // follows straight after them.
        QCOMPARE(Ansicht(fenster).mid(3), (QStringList{"Verarbeite Filiale \"Ostern\":", "  Zu sendende Bilder wählen: 3 Bilder gewählt",
                                                       "", "  Bilder für Ziel \"A\" der Filiale \"Nord\" werden gesendet",
                                                       "    - Kopiere 3 von 3", "    - Fertig mit kopieren.",
                                                       "    - Geprüft: 3 von 3 Dateien angekommen.",
                                                       "  Bilder für Ziel \"B\" der Filiale \"Süd\" werden gesendet",
                                                       "    - Kopiere 3 von 3", "    - Fertig mit kopieren.",
                                                       "    - Geprüft: 3 von 3 Dateien angekommen.",
                                                       "2 von 2 Zielen gesendet und geprüft."}));
        QCOMPARE(Baum(ordnerA), (QStringList{"Bild1.jpg", "Bild2.jpg", "Bild3.jpg"}));
        QCOMPARE(Baum(ordnerB), (QStringList{"Bild1.jpg", "Bild2.jpg", "Bild3.jpg"}));
        // The target left unmarked got nothing, although its neighbour in the same branch did.
        QVERIFY(Baum(fUmgebung->Home() + QStringLiteral("c")).isEmpty());
    }

    // While a run is going: a second start does nothing, the close box asks and stays
    // open when the user says no; "Abbrechen" (or Escape) ends the run: no target
    // starts, the summary names them, no message box.
    void beschaeftigt_data()
    {
        // Both ways to cancel must behave alike, so the same test runs once with the button and
        // once with the key.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Escape") << true;
    }
    void beschaeftigt()
    {
        QFETCH(bool, escape);
        const QString ordner = fUmgebung->Ordner(QStringLiteral("n"));
        const QStringList bilder = MacheBilder(ordner, 2);
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, ordner);
        NeuesZiel(*nord, QStringLiteral("A"), true, wtNetz, fUmgebung->Ordner(QStringLiteral("a")));
        NeuesZiel(*nord, QStringLiteral("B"), true, wtNetz, fUmgebung->Ordner(QStringLiteral("b")));

        // The callback needs the window, but is itself an argument of the window's constructor. It
        // reaches it through this pointer, which has to be set before the first click.
        TSendenWahlWnd *f = nullptr;
        int fragen = 0;
        bool imLauf = false, knoepfe = false, offenNachSchliessen = false, offenNachAbbruch = false;
        int zeilenVorher = 0, zeilenNachher = 0;
        // Runs in the middle of the run, between the start and the first target. What is seen here
        // is stored in variables and checked after the run, since a failed check inside the
        // callback would only leave the callback.
        TSendenWahlWnd fenster(*fFilialen, {[&](QWidget *, TFiliale *, QStringList &aBilder) {
                                                aBilder = bilder;
                                                imLauf = f->Laeuft();
                                                // During a run sending and closing are off, and the
                                                // cancel button is both shown and usable.
                                                knoepfe = !f->Senden()->isEnabled() && !f->Schliessen()->isEnabled()
                                                       && f->Abbrechen()->isVisible() && f->Abbrechen()->isEnabled();
                                                zeilenVorher = f->Log().Anzahl();
                                                // Called directly, because a click on the disabled
                                                // button would do nothing anyway. The call has to be
                                                // turned away by the window itself, and the log must
                                                // not grow.
                                                f->btnSendenClick(); // a second start does nothing
                                                zeilenNachher = f->Log().Anzahl();
                                                // close() goes through the question set below, which
                                                // answers no, so the window must still be visible.
                                                f->close(); // asked, answered no
                                                offenNachSchliessen = f->isVisible();
                                                if (escape)
                                                    QTest::keyClick(f, Qt::Key_Escape);
                                                else
                                                    QTest::mouseClick(f->Abbrechen(), Qt::LeftButton);
                                                // Cancelling ends the run, not the window. This
                                                // matters for Escape, which closes the window when
                                                // no run is going.
                                                offenNachAbbruch = f->isVisible();
                                                // The choice itself is accepted. That still no
                                                // target starts is due to the cancel alone.
                                                return true;
                                            },
                                            {}});
        f = &fenster;
        // Takes the place of the question put to the user when the window is closed during a run,
        // and counts how often it comes. false keeps the window open.
        fenster.setAbbruchFrage([&] {
            ++fragen;
            return false;
        });
        fenster.Modell()->MarkiereAlle(true);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        fenster.btnSendenClick();

        QVERIFY(imLauf);
        QVERIFY(knoepfe);
        QCOMPARE(zeilenNachher, zeilenVorher);
        QVERIFY(offenNachSchliessen);
        QVERIFY(offenNachAbbruch);
        // One question, from close(). Neither the second start nor the cancel button or Escape may
        // ask.
        QCOMPARE(fragen, 1);
        QVERIFY(fenster.isVisible());
        // The cancelled run still writes its summary. Both targets count towards the total, 0 of
        // 2, and are listed as not sent rather than as failed.
        QCOMPARE(Ansicht(fenster).mid(1), (QStringList{"", "Verarbeite Filiale \"Nord\":", "  Zu sendende Bilder wählen: 2 Bilder gewählt",
                                                       "0 von 2 Zielen gesendet und geprüft.",
                                                       "  Nicht gesendet (abgebrochen): Ziel \"A\"",
                                                       "  Nicht gesendet (abgebrochen): Ziel \"B\""}));
        QVERIFY(Baum(fUmgebung->Home() + QStringLiteral("a")).isEmpty());
        // The user has cancelled on purpose, so no message is raised about the targets that got
        // nothing.
        QVERIFY(fUmgebung->Melder.Meldungen.isEmpty());
        QVERIFY(!fenster.Abbrechen()->isVisible());
        // Idle again: now Escape closes without asking.
        QVERIFY(!fenster.Laeuft());
        QTest::keyClick(&fenster, Qt::Key_Escape);
        QVERIFY(!fenster.isVisible());
        // Still the one question from before: an idle window closes without asking.
        QCOMPARE(fragen, 1);
    }

    // By keyboard alone: the tree has the focus on the first branch, Space checks
    // it, Return sends.
    void tastatur()
    {
        const QString ordner = fUmgebung->Ordner(QStringLiteral("n"));
        const QStringList bilder = MacheBilder(ordner, 1);
        TFiliale *nord = NeueFiliale(*fFilialen, QStringLiteral("Nord"), true, ordner);
        NeuesZiel(*nord, QStringLiteral("A"), true, wtNetz, fUmgebung->Ordner(QStringLiteral("a")));
        int gefragt = 0;
        TSendenWahlWnd fenster(*fFilialen, {[&](QWidget *, TFiliale *, QStringList &aBilder) {
                                                ++gefragt;
                                                aBilder = bilder;
                                                return true;
                                            },
                                            {}});
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        // The focus must be on the tree right after showing, or a user without a mouse would have
        // to tab to it first.
        QCOMPARE(QApplication::focusWidget(), fenster.Baum());
        // The current row is the branch. Its mark passes to its one target, which gives 1 of 1.
        QTest::keyClick(fenster.Baum(), Qt::Key_Space);
        QCOMPARE(fenster.AnzMarkiert()->text(), QStringLiteral("1 von 1"));
        // Return goes to the tree, not to the button, and must start the run from there.
        QTest::keyClick(fenster.Baum(), Qt::Key_Return);
        QCOMPARE(gefragt, 1);
        // Choice and copy are both done when the key event returns, so the file can be checked at
        // once.
        QCOMPARE(Baum(fUmgebung->Home() + QStringLiteral("a")), QStringList{"Bild1.jpg"});
    }

private:
    // Declared before the list so that it is destroyed after it, the same order as in cleanup().
    std::unique_ptr<TTestUmgebung> fUmgebung;
    std::unique_ptr<TFilialen> fFilialen;
};

// Runs with a full GUI application, since the tests show widgets, send them mouse and key events
// and check the focus.
QTEST_MAIN(TstSendenWahlWnd)
#include "tst_sendenwahlwnd.moc"
