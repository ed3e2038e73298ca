// Archiving and restoring image sets, archive names and folders, and the image choice.
#include "ablagedlg.h"
#include "ablagelauf.h"
#include "ablageneueditdlg.h"
#include "bilderwahldlg.h"
#include "bildsaetze.h"
#include "exportdlg.h"
#include "common/testmelder.h"
#include "einstell.h"
#include "main/dialogtest.h"
#include "main/testhome.h"
#include "virtualstringtree.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace dialogtest;

namespace {

// Rebuilds the picture path by the naming Baue uses, so number 3 gives "Bild0003.jpg" in the
// branch folder. It doesn't look at the disk: the path is also valid for a set that has been moved
// away, which the tests use to name sets that were or were not moved.
QString Bild(TFiliale *aFiliale, int aNr)
{
    return aFiliale->Bilderpfad() + QStringLiteral("Bild%1.jpg").arg(aNr, 4, 10, QLatin1Char('0'));
}

// Every stored count equals the sets in its folder.
bool ZaehlerStimmen()
{
    // Goes on after a mismatch instead of returning at once, so that one failed run prints each
    // branch and archive whose count is off.
    bool ok = true;
    for (const auto &f : Einstell->Filialen()->Filialen())
        if (f->Bilder() != TBildsaetze::Anzahl(f->Bilderpfad())) {
            qWarning() << "Filiale" << f->Bezeichnung() << f->Bilder() << TBildsaetze::Anzahl(f->Bilderpfad());
            ok = false;
        }
    for (const auto &a : Einstell->Ablagen()->Ablagen())
        if (a->Bilder() != TBildsaetze::Anzahl(a->Pfad())) {
            qWarning() << "Ablage" << a->Name() << a->Bilder() << TBildsaetze::Anzahl(a->Pfad());
            ok = false;
        }
    return ok;
}

} // namespace

// Tests that need branches or archives build their own program folder with TTestHome and get raw
// pointers into Einstell from Filiale and Ablage. Those pointers live only as long as the
// TTestHome, so it is declared before the dialogs that use them and is destroyed after them.
// TTestMelder stands before it and collects the messages, which lets a test compare their number
// and text. Slots ending in _data supply the rows for the test of the same name.
class TstAblage : public QObject {
    Q_OBJECT


    // "Neu..." in the archive window with that name typed and "Ok".
    static void NeueAblage(TAblageDlg &aDlg, const QString &aName)
    {
        // Has to be armed before the call below, which blocks while the modal dialog is open; the
        // timer fires inside that dialog's event loop. The name is captured by value because the
        // action is stored and runs later.
        BeimNaechstenDialog<TAblageNeuEditDlg>([aName](TAblageNeuEditDlg *d) {
            d->edName->setText(aName);
            d->btnOk->click();
        });
        aDlg.NeueAblage();
    }

private slots:
    void ablegen_data()
    {
        // The run works through the choice in order and stops at the first set it can't move.
        // "offen" is thus the colliding set and those after it: with 1, 2, 3 chosen and 2 already
        // in the archive, 1 moves and 2 and 3 stay, although 3 has no namesake.
        QTest::addColumn<QList<int>>("gewaehlt");
        QTest::addColumn<int>("schonImArchiv"); // a set of that number already in the archive, 0: none
        QTest::addColumn<int>("verschoben");
        QTest::addColumn<QList<int>>("offen");
        QTest::newRow("drei in Sommer") << QList<int>{1, 3, 5} << 0 << 3 << QList<int>{};
        QTest::newRow("gleicher Name in der Mitte") << QList<int>{1, 2, 3} << 2 << 1 << QList<int>{2, 3};
        QTest::newRow("gleicher Name zuerst") << QList<int>{2, 4} << 2 << 0 << QList<int>{2, 4};
    }
    void ablegen()
    {
        QFETCH(QList<int>, gewaehlt);
        QFETCH(int, schonImArchiv);
        QFETCH(int, verschoben);
        QFETCH(QList<int>, offen);
        TTestMelder melder;
        TTestHome home({{QStringLiteral("Markt"), 5}}, {{QStringLiteral("Sommer"), 0}});
        TFiliale *markt = Filiale(QStringLiteral("Markt"));
        TAblage *sommer = Ablage(QStringLiteral("Sommer"));
        if (schonImArchiv) {
            const QString name = QStringLiteral("Bild%1").arg(schonImArchiv, 4, 10, QLatin1Char('0'));
            // This set arrives after Einstell has read the lists, so the count is corrected by
            // hand; otherwise ZaehlerStimmen would fail for a reason that has nothing to do with
            // the run. The row where nothing moves also relies on setBilder leaving the list's
            // changed flag alone, since Geaendert is expected to be false there.
            testhome::BildSatz(sommer->Pfade().Bilder, name, Qt::red);
            sommer->setBilder(1);
        }
        // Taken after the optional extra set, so the later comparison counts only what the run
        // added.
        const int imArchiv = sommer->Bilder();
        QStringList bilder, erwarteteOffen;
        for (int n : gewaehlt)
            bilder << Bild(markt, n);
        for (int n : offen)
            erwarteteOffen << Bild(markt, n);
        TAblageLauf lauf;
        QList<QPair<int, int>> schritte;
        // Records the pairs of running number and total that the run reports.
        lauf.Fortschritt = [&](int k, int n) { schritte << qMakePair(k, n); };
        const TLaufErgebnis e = lauf.Ablegen(*Einstell->Filialen(), *markt, *Einstell->Ablagen(), *sommer, bilder);
        QCOMPARE(e.Verschoben, verschoben);
        QCOMPARE(e.Gesamt, int(gewaehlt.size()));
        QCOMPARE(e.Offen, erwarteteOffen);
        QCOMPARE(schritte.first(), qMakePair(1, int(gewaehlt.size())));
        // Progress is reported before a set is moved, so the failing set counts too and those
        // after it don't. One moved and one refused set give 2 steps; a refusal at the very first
        // set gives 1.
        QCOMPARE(schritte.size(), verschoben + (offen.isEmpty() ? 0 : 1));
        QCOMPARE(markt->Bilder(), 5 - verschoben);
        QCOMPARE(sommer->Bilder(), imArchiv + verschoben);
        // A run that moved nothing must leave both lists unmarked, otherwise they would count as
        // changed without a change.
        QCOMPARE(Einstell->Ablagen()->Geaendert(), verschoben > 0);
        QCOMPARE(Einstell->Filialen()->Geaendert(), verschoben > 0);
        // One message per stopped run, however many sets stay open.
        QCOMPARE(melder.Meldungen.size(), offen.isEmpty() ? 0 : 1);
        QVERIFY(ZaehlerStimmen());
        // The set that met its namesake is still whole in the branch.
        for (int n : offen)
            QVERIFY(QFile::exists(markt->Thumbnailpfad() + QStringLiteral("tmb_Bild%1.bmp").arg(n, 4, 10, QLatin1Char('0'))));
    }

    void zurueckholen_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("namesakeImZiel");
        // The last row asks for Archiv1 and Archiv2 while Markt already holds an Archiv2, so only
        // the first one can move.
        QTest::newRow("in leere Filiale") << "Leer" << 2 << false;
        QTest::newRow("alle drei zurück") << "Markt" << 3 << false;
        QTest::newRow("Ziel hat den Satz schon") << "Markt" << 2 << true;
    }
    void zurueckholen()
    {
        QFETCH(QString, ziel);
        QFETCH(int, anzahl);
        QFETCH(bool, namesakeImZiel);
        TTestMelder melder;
        TTestHome home({{QStringLiteral("Markt"), 1}, {QStringLiteral("Leer"), 0}}, {{QStringLiteral("Sommer"), 3}});
        TFiliale *filiale = Filiale(ziel);
        TAblage *sommer = Ablage(QStringLiteral("Sommer"));
        if (namesakeImZiel) {
            // The namesake is added behind the back of the list, hence the count raised by hand,
            // before "vorher" is read.
            testhome::BildSatz(filiale->Bilderpfad(), QStringLiteral("Archiv2"), Qt::blue);
            filiale->setBilder(filiale->Bilder() + 1);
        }
        const int vorher = filiale->Bilder();
        QStringList thumbs;
        // Restoring takes thumbnail paths of the archive, whereas archiving takes picture paths of
        // the branch.
        for (int i = 1; i <= anzahl; ++i)
            thumbs << sommer->Pfade().Thumbnail + QStringLiteral("tmb_Archiv%1.bmp").arg(i);
        const TLaufErgebnis e = TAblageLauf().Zurueckholen(*Einstell->Filialen(), *filiale, *Einstell->Ablagen(), *sommer, thumbs);
        // The collision is the second entry, so exactly one set gets through before it.
        // mid(erwartet) below then yields the rest from Archiv2 on, and an empty list when
        // everything moved.
        const int erwartet = namesakeImZiel ? 1 : anzahl;
        QCOMPARE(e.Verschoben, erwartet);
        QCOMPARE(filiale->Bilder(), vorher + erwartet);
        QCOMPARE(sommer->Bilder(), 3 - erwartet);
        QCOMPARE(e.Offen, thumbs.mid(erwartet));
        QVERIFY(ZaehlerStimmen());
        // The failed set is whole in the archive again: nothing half-moved.
        if (namesakeImZiel) {
            for (const QString &d : {QStringLiteral("Archiv2.ftv"), QStringLiteral("Archiv2.jpg"),
                                     QStringLiteral("UC3S/Archiv2.bmp"), QStringLiteral("Thumbnail/tmb_Archiv2.bmp")})
                QVERIFY2(QFile::exists(sommer->Pfade().Bilder + d), qPrintable(d));
            QCOMPARE(melder.Meldungen.size(), 1);
        }
    }

    void dialogLauf()
    {
        // One window carries the whole sequence, and each part builds on the one before. The
        // counts go Markt 4 to 1, Sommer 0 to 3 and then 2, Nord 2 to 3, Winter 1 throughout.
        TTestMelder melder;
        TTestHome home({{QStringLiteral("Markt"), 4}, {QStringLiteral("Nord"), 2}}, {{QStringLiteral("Sommer"), 0}, {QStringLiteral("Winter"), 1}});
        TFiliale *markt = Filiale(QStringLiteral("Markt"));
        TAblage *sommer = Ablage(QStringLiteral("Sommer"));
        {
            // The block ends the window's life before the list file is read back further down,
            // because closing is what writes it.
            TAblageDlg dlg;
            dlg.setFiliale(markt);
            QCOMPARE(dlg.cbbQuellFilialen->currentText(), QStringLiteral("Markt"));
            QCOMPARE(dlg.FilZurueck(), Einstell->Filialen()->Filialen()[0].get());
            // Only archives with images are restore sources.
            QCOMPARE(dlg.cbbAblagen->count(), 1);
            QCOMPARE(dlg.cbbAblagen->itemText(0), QStringLiteral("Winter"));
            QVERIFY(!dlg.btnAblegen->isEnabled());
            // Sets the choice directly, without opening the picker. The label has a singular and a
            // plural form, so one picture and three are both tried.
            dlg.setBilder1({Bild(markt, 1)});
            QCOMPARE(dlg.lblAnzGewaehlt->text(), QStringLiteral("1 Bild zum Ablegen gewählt."));
            dlg.setBilder1({Bild(markt, 1), Bild(markt, 2), Bild(markt, 4)});
            QCOMPARE(dlg.lblAnzGewaehlt->text(), QStringLiteral("3 Bilder zum Ablegen gewählt."));
            QVERIFY(!dlg.btnAblegen->isEnabled()); // no archive chosen yet
            // Choice and target are both needed for the button; the picture choice was made above,
            // so only the target was lacking.
            dlg.WaehleAblage1(sommer);
            QCOMPARE(dlg.lblAblageZiel->text(), QStringLiteral("Ziel: \"Sommer\""));
            QVERIFY(dlg.btnAblegen->isEnabled());
            QVERIFY(!dlg.acViewBilder->isEnabled()); // Sommer is empty

            // Attached before the click because the run is finished when click returns. There is
            // one signal per set, numbered from 1.
            QSignalSpy fortschritt(&dlg, &TAblageDlg::Fortschritt);
            dlg.btnAblegen->click();
            QCOMPARE(fortschritt.size(), 3);
            for (int k = 1; k <= 3; ++k)
                QCOMPARE(fortschritt[k - 1][0].toString(),
                         QStringLiteral("Bild %1 von 3 wird in Ablage \"Sommer\" verschoben...").arg(k));
            // Sets 1, 2 and 4 are gone, which leaves only number 3 for the later choice in this
            // branch.
            QCOMPARE(markt->Bilder(), 1);
            QCOMPARE(sommer->Bilder(), 3);
            QVERIFY(dlg.Geaendert());
            QCOMPARE(melder.Meldungen.size(), 1);
            QCOMPARE(melder.Meldungen[0].second,
                     QStringLiteral("Fertig mit ablegen.\r\n\r\n3 Bilder wurden erfolgreich in \"Sommer\" abgelegt."));
            // A finished run clears the choice, so the same pictures, which no longer exist in the
            // branch, can't be sent a second time.
            QCOMPARE(dlg.lblAnzGewaehlt->text(), QStringLiteral("keine Bilder gewählt..."));
            QCOMPARE(dlg.lblAblegenProgress->text(), QStringLiteral("Bereit..."));
            QVERIFY(!dlg.btnAblegen->isEnabled());
            QVERIFY(dlg.acViewBilder->isEnabled());
            // The archive that just got images is now a restore source.
            QCOMPARE(dlg.cbbAblagen->count(), 2);
            QVERIFY(ZaehlerStimmen());

            // Restore one into "Nord".
            dlg.cbbAblagen->setCurrentIndex(dlg.cbbAblagen->findText(QStringLiteral("Sommer")));
            dlg.cbbZielFilialen->setCurrentIndex(dlg.cbbZielFilialen->findText(QStringLiteral("Nord")));
            // Number 4 was archived above and has no namesake in Nord, which holds Bild0001 and
            // Bild0002. Number 1 or 2 would collide there and stop the run.
            dlg.setBilder2({sommer->Pfade().Thumbnail + QStringLiteral("tmb_Bild0004.bmp")});
            QCOMPARE(dlg.lblAnzZurueck->text(), QStringLiteral("1 Bild aus \"Sommer\" zum Zurückholen gewählt."));
            QVERIFY(dlg.btnRueckAblegen->isEnabled());
            dlg.btnRueckAblegen->click();
            QCOMPARE(melder.Meldungen.last().second,
                     QStringLiteral("Fertig mit zurückholen.\r\n\r\n1 Bild wurde erfolgreich in die Filiale \"Nord\" zurückgeholt."));
            QCOMPARE(Filiale(QStringLiteral("Nord"))->Bilder(), 3);
            QVERIFY(QFile::exists(Filiale(QStringLiteral("Nord"))->Bilderpfad() + QStringLiteral("Bild0004.jpg")));
            QCOMPARE(dlg.lblAnzZurueck->text(), QStringLiteral("keine Bilder gewählt..."));
            QVERIFY(ZaehlerStimmen());

            // Another source branch drops the choice made in the first one.
            dlg.setBilder1({Bild(markt, 3)});
            dlg.cbbQuellFilialen->setCurrentIndex(dlg.cbbQuellFilialen->findText(QStringLiteral("Nord")));
            QVERIFY(dlg.Bilder1().isEmpty());
            QCOMPARE(dlg.lblAnzGewaehlt->text(), QStringLiteral("keine Bilder gewählt..."));
            QVERIFY(!dlg.btnAblegen->isEnabled());
        }
        // The changed list was written when the window closed.
        TAblagen gelesen;
        // Reads into a separate list, so the comparison is with what is on disk and not with the
        // objects in memory.
        gelesen.LeseAblagen(Einstell->AblagePfad());
        for (const auto &a : gelesen.Ablagen())
            QCOMPARE(a->Bilder(), TBildsaetze::Anzahl(a->Pfad()));
        // Needed beside the loop, which would pass without comparing anything if the file held no
        // archives.
        QCOMPARE(gelesen.Anzahl(), 2);
    }

    void schliessenOhneAenderung()
    {
        TTestHome home({{QStringLiteral("Markt"), 1}}, {{QStringLiteral("Sommer"), 1}});
        const QString datei = Einstell->AblagePfad() + QStringLiteral("Ablage.dat");
        // With the file gone beforehand, its mere existence afterwards would prove a write, with
        // no need to compare contents or times.
        QFile::remove(datei);
        {
            TAblageDlg dlg;
            dlg.setFiliale(Filiale(QStringLiteral("Markt")));
        }
        QVERIFY(!QFile::exists(datei));
    }

    void filialeOhneBilder()
    {
        TTestHome home({{QStringLiteral("Leer"), 0}}, {{QStringLiteral("Sommer"), 0}});
        TAblageDlg dlg;
        dlg.setFiliale(Filiale(QStringLiteral("Leer")));
        // With a target set, the only thing that can still keep the button disabled is the missing
        // picture choice.
        dlg.WaehleAblage1(Ablage(QStringLiteral("Sommer")));
        QVERIFY(dlg.btnBilderwahlFiliale->isEnabled());
        QVERIFY(!dlg.btnAblegen->isEnabled());
        // Nothing to restore from either: no archive holds images.
        QCOMPARE(dlg.cbbAblagen->count(), 0);
        QVERIFY(!dlg.btnBilderwahlAblage->isEnabled());
        TBilderwahlDlg wahl;
        wahl.setFiliale(Filiale(QStringLiteral("Leer")));
        wahl.setTyp(ttAblage);
        // With no pictures the number marked equals the total, 0 of 0, yet that must not count as
        // "all marked": box and button stay disabled.
        QCOMPARE(wahl.lblMarkiert->text(), QStringLiteral("0 von 0"));
        QVERIFY(!wahl.btnOk->isEnabled());
        QVERIFY(!wahl.cbMarkieren->isEnabled());
    }

    void namenFilter_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("bleibt");
        QTest::addColumn<bool>("ok");
        // The length that decides over "Ok" is that of the filtered text, at least three
        // characters. "Alt-Ware./x" loses the hyphen, dot and slash and keeps eight, while
        // "../..//" has seven characters typed and none left.
        QTest::newRow("zwei Zeichen") << "So" << "So" << false;
        QTest::newRow("drei Zeichen") << "Som" << "Som" << true;
        QTest::newRow("Trenner fallen weg") << "Alt-Ware./x" << "AltWarex" << true;
        QTest::newRow("Umlaute und Satzzeichen") << "Grün, Süß; 2_a" << "Grün, Süß; 2_a" << true;
        QTest::newRow("nur Verbotenes") << "../..//" << "" << false;
    }
    void namenFilter()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, bleibt);
        QFETCH(bool, ok);
        TAblagen ablagen;
        TAblageNeuEditDlg dlg(ablagen);
        TAblage a;
        a.setEditTyp(etNeu);
        dlg.setAblage(&a);
        QCOMPARE(dlg.lblTitel->text(), QStringLiteral("neue Ablage erstellen"));
        dlg.show();
        // Typed one by one (umlauts too), and pasted at once.
        for (const QChar c : eingabe) {
            // The event carries the character as its text and no real key code, so umlauts don't
            // depend on a keyboard layout. It is sent straight to the field, which makes focus
            // unnecessary.
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(dlg.edName, &druck);
        }
        QCOMPARE(dlg.edName->text(), bleibt);
        QCOMPARE(dlg.btnOk->isEnabled(), ok);
        dlg.edName->clear();
        // Hands over the whole string in one go. The filter has to drop the forbidden characters
        // one by one here as well; refusing the text as a whole would leave the field empty and
        // fail the row with "Alt-Ware./x".
        dlg.edName->insert(eingabe);
        QCOMPARE(dlg.edName->text(), bleibt);
    }

    void doppelterName()
    {
        TTestMelder melder;
        TAblagen ablagen;
        auto vorhanden = std::make_unique<TAblage>();
        vorhanden->setName(QStringLiteral("Sommer"));
        // The list owns its archives through unique_ptr, so vorhanden is empty after the move.
        ablagen.Ablagen().push_back(std::move(vorhanden));
        TAblage neu;
        neu.setEditTyp(etNeu);
        TAblageNeuEditDlg dlg(ablagen);
        dlg.setAblage(&neu);
        dlg.show();
        dlg.edName->setText(QStringLiteral("Sommer"));
        dlg.btnOk->click();
        // Rejected is also the value a dialog has before it is closed, so this alone proves
        // little; the check that the window is still visible shows that "Ok" was refused.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(dlg.isVisible());
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen[0].second.startsWith(QStringLiteral("Die Ablage \"Sommer\" existiert bereits")));
        // The name comparison is case-sensitive: "sommer" is accepted beside "Sommer", in the same
        // dialog that was kept open by the refusal.
        dlg.edName->setText(QStringLiteral("sommer"));
        dlg.btnOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.Ablage()->Name(), QStringLiteral("sommer"));
        // Editing checks no duplicate.
        TAblage bearbeitet;
        bearbeitet.setName(QStringLiteral("Winter"));
        bearbeitet.setEditTyp(etEdit);
        TAblageNeuEditDlg dlg2(ablagen);
        dlg2.setAblage(&bearbeitet);
        QCOMPARE(dlg2.lblTitel->text(), QStringLiteral("Ablage bearbeiten"));
        QCOMPARE(dlg2.edName->text(), QStringLiteral("Winter"));
        // The dialog lets this name through. Two archives sharing a folder are prevented later,
        // when TAblageLauf takes over the edit, as the row "Ordner einer anderen Ablage" in
        // umbenennen_data shows.
        dlg2.edName->setText(QStringLiteral("Sommer"));
        dlg2.btnOk->click();
        QCOMPARE(dlg2.result(), int(QDialog::Accepted));
    }

    void umbenennen_data()
    {
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("ordner"); // folder afterwards, below the archive folder
        QTest::addColumn<bool>("erlaubt");
        // The folder follows from the name, with spaces turned into underscores. "Alt Ware" and
        // "Alt_Ware" therefore share a folder, and that rename changes the name without moving
        // anything. The three refused rows hit an archive's folder, a folder belonging to no
        // archive, and a plain file.
        QTest::newRow("verschiebt") << "Neu Ware" << "Neu_Ware" << true;
        QTest::newRow("gleicher Ordner") << "Alt_Ware" << "Alt_Ware" << true;
        QTest::newRow("Ordner einer anderen Ablage") << "Winter" << "Alt_Ware" << false;
        QTest::newRow("Ordner liegt schon da") << "Frei Ordner" << "Alt_Ware" << false;
        QTest::newRow("Datei statt Ordner") << "Datei" << "Alt_Ware" << false;
    }
    void umbenennen()
    {
        QFETCH(QString, neu);
        QFETCH(QString, ordner);
        QFETCH(bool, erlaubt);
        TTestMelder melder;
        TTestHome home({{QStringLiteral("Markt"), 1}}, {{QStringLiteral("Winter"), 1}});
        const QString basis = Einstell->AblagePfad();
        // The obstacles for the refused rows: "Frei Ordner" becomes exactly this folder name, and
        // "Datei" is taken by a file.
        QDir().mkpath(basis + QStringLiteral("Frei_Ordner"));
        QFile datei(basis + QStringLiteral("Datei"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        // "Alt Ware" made through the window, then two images into it.
        TAblageDlg dlg;
        dlg.setFiliale(Filiale(QStringLiteral("Markt")));
        NeueAblage(dlg, QStringLiteral("Alt Ware"));
        TAblage *alt = Ablage(QStringLiteral("Alt Ware"));
        QVERIFY(alt);
        QCOMPARE(dlg.Ablage1(), alt); // the new row is chosen
        QCOMPARE(alt->Pfad(), basis + QStringLiteral("Alt_Ware/"));
        QVERIFY(QDir(alt->Pfade().UC3S).exists());
        // The sets are put in directly, so the count is set by hand below. They show afterwards
        // whether the contents came along with the folder.
        testhome::BildSatz(alt->Pfade().Bilder, QStringLiteral("A1"), Qt::green);
        testhome::BildSatz(alt->Pfade().Bilder, QStringLiteral("A2"), Qt::green);
        alt->setBilder(2);

        // Armed first, as in NeueAblage, because BearbeiteAblage blocks until the dialog is
        // closed. It edits the archive chosen in the tree, here the new one.
        BeimNaechstenDialog<TAblageNeuEditDlg>([neu](TAblageNeuEditDlg *d) {
            d->edName->setText(neu);
            d->btnOk->click();
        });
        dlg.BearbeiteAblage();
        // The edit is applied to the existing object, so alt stays usable in both cases; after a
        // refusal it still has its old name and folder.
        QCOMPARE(alt->Name(), erlaubt ? neu : QStringLiteral("Alt Ware"));
        QCOMPARE(alt->Pfad(), basis + ordner + QLatin1Char('/'));
        QCOMPARE(melder.Meldungen.size(), erlaubt ? 0 : 1);
        QCOMPARE(TBildsaetze::Anzahl(alt->Pfad()), 2);
        QVERIFY(QFile::exists(alt->Pfade().UC3S + QStringLiteral("A1.bmp")));
        // The folder has to be moved, not copied: nothing may remain under the old name.
        if (ordner != QStringLiteral("Alt_Ware"))
            QVERIFY(!QFileInfo::exists(basis + QStringLiteral("Alt_Ware")));
        // The other archive's folder is untouched.
        QCOMPARE(TBildsaetze::Anzahl(Ablage(QStringLiteral("Winter"))->Pfad()), 1);
        // Tree and combo follow the list after an edit; a refused one changes nothing.
        QCOMPARE(dlg.Ablage1(), alt);
        // The combo lists archives holding images as of its last filling. The new archive was
        // empty then, and setBilder above didn't refresh the window, so only Winter is listed; an
        // accepted edit refills the combo and makes it two.
        QCOMPARE(dlg.cbbAblagen->count(), erlaubt ? 2 : 1);
        QVERIFY(ZaehlerStimmen());
    }

    // The list edits without a window: an accepted one sorts and marks the list, a
    // refused one leaves list, flag and archive as they were.
    void listeOhneFenster()
    {
        TTestHome home({{QStringLiteral("Markt"), 1}}, {{QStringLiteral("Winter"), 1}});
        TAblagen &ablagen = *Einstell->Ablagen();
        const QString basis = Einstell->AblagePfad();
        // Cleared so that a set flag later on can only come from the calls under test.
        ablagen.setGeaendert(false);
        QString fehler;

        auto belegt = std::make_unique<TAblage>();
        belegt->setName(QStringLiteral("Winter"));
        // The object is handed over by unique_ptr and doesn't come back after a refusal; the
        // caller gets nullptr and the reason in fehler. What is refused is the folder, which
        // already belongs to the archive Winter.
        QCOMPARE(TAblageLauf::NimmAuf(ablagen, std::move(belegt), basis, fehler), nullptr);
        QVERIFY(fehler.contains(QStringLiteral("gehört bereits zur Ablage \"Winter\"")));
        QCOMPARE(ablagen.Anzahl(), 1);
        QVERIFY(!ablagen.Geaendert());

        auto neu = std::make_unique<TAblage>();
        neu->setName(QStringLiteral("Alt Ware"));
        neu->setEditTyp(etNeu);
        fehler.clear();
        // NimmAuf also makes the folders and resets the edit type, so the caller has nothing left
        // to do. Sorting moves the unique_ptr within the list but not the archive itself, so the
        // returned pointer stays valid.
        TAblage *alt = TAblageLauf::NimmAuf(ablagen, std::move(neu), basis, fehler);
        QVERIFY2(alt, qPrintable(fehler));
        QCOMPARE(alt->EditTyp(), etNone);
        QCOMPARE(alt->Pfad(), basis + QStringLiteral("Alt_Ware/"));
        QVERIFY(QDir(alt->Pfade().Thumbnail).exists());
        QCOMPARE(ablagen.Anzahl(), 2);
        QCOMPARE(ablagen.Ablagen().front().get(), alt); // sorted by name
        QVERIFY(ablagen.Geaendert());

        ablagen.setGeaendert(false);
        TAblage kopie;
        // The edit is made on a copy outside the list and only taken over by Uebernimm. That is
        // how a refused edit can leave the original untouched.
        kopie.Assign(*alt);
        kopie.setName(QStringLiteral("Winter"));
        QVERIFY(!TAblageLauf::Uebernimm(ablagen, *alt, kopie, basis, fehler));
        QCOMPARE(alt->Name(), QStringLiteral("Alt Ware"));
        QCOMPARE(alt->Pfad(), basis + QStringLiteral("Alt_Ware/"));
        QVERIFY(!ablagen.Geaendert());

        // The same copy is used again with a free name. "Zoo" sorts behind "Winter", so the
        // archive has to go from the front of the list to the back, which shows that the list was
        // sorted anew.
        kopie.setName(QStringLiteral("Zoo"));
        kopie.setEditTyp(etEdit);
        fehler.clear();
        QVERIFY2(TAblageLauf::Uebernimm(ablagen, *alt, kopie, basis, fehler), qPrintable(fehler));
        QCOMPARE(alt->Name(), QStringLiteral("Zoo"));
        QCOMPARE(alt->Pfad(), basis + QStringLiteral("Zoo/"));
        // The copy carries etEdit, but the archive must not take that over.
        QCOMPARE(alt->EditTyp(), etNone);
        QCOMPARE(ablagen.Ablagen().back().get(), alt); // sorted again
        QVERIFY(ablagen.Geaendert());
    }

    void neueAblageImBelegtenOrdner()
    {
        TTestMelder melder;
        TTestHome home({{QStringLiteral("Markt"), 1}}, {{QStringLiteral("Alt_Ware"), 1}});
        TAblageDlg dlg;
        dlg.setFiliale(Filiale(QStringLiteral("Markt")));
        // Another name that cleans to the folder of an existing archive.
        NeueAblage(dlg, QStringLiteral("Alt Ware"));
        // The names differ, so the dialog's own duplicate check lets this one pass; the folder
        // check of the list refuses it. Exactly one message appears, and the window doesn't count
        // as changed.
        QCOMPARE(Einstell->Ablagen()->Anzahl(), 1);
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(!dlg.Geaendert());
    }

    void bilderwahl()
    {
        TTestHome home({{QStringLiteral("Markt"), 5}}, {{QStringLiteral("Sommer"), 7}, {QStringLiteral("Eins"), 1}});
        TFiliale *markt = Filiale(QStringLiteral("Markt"));
        {
            TBilderwahlDlg dlg;
            dlg.setFiliale(markt);
            dlg.setTyp(ttAblage);
            // The third path isn't in the branch folder and is dropped without a message: neither
            // the number marked nor GetBilder knows it.
            dlg.SetBilder({Bild(markt, 2), Bild(markt, 4), QStringLiteral("/nirgends/Bild9.jpg")});
            QCOMPARE(dlg.lblTitel->text(), QStringLiteral("Bilder der Filiale \"Markt\" zum Ablegen wählen..."));
            QCOMPARE(dlg.lblMarkiert->text(), QStringLiteral("2 von 5"));
            QVERIFY(!dlg.cbMarkieren->isChecked());
            QVERIFY(dlg.btnOk->isEnabled());
            QCOMPARE(dlg.GetBilder(), (QStringList{Bild(markt, 2), Bild(markt, 4)}));
            dlg.show();
            // Marking the rest checks "alle Bilder markieren"; unmarking one unchecks it only.
            for (int z : {0, 2, 4})
                dlg.lbBilder->selectionModel()->select(dlg.lbBilder->model()->index(z, 0), QItemSelectionModel::Select);
            // Rows count from 0, so 0, 2 and 4 are the pictures 1, 3 and 5. Together with 2 and 4,
            // marked before, that makes all five.
            QVERIFY(dlg.cbMarkieren->isChecked());
            QVERIFY(!dlg.acAlleMarkieren->isEnabled());
            // The box follows the selection here, but must not act on it: unchecking it by code
            // may not clear the other four marks.
            dlg.lbBilder->selectionModel()->select(dlg.lbBilder->model()->index(0, 0), QItemSelectionModel::Deselect);
            QVERIFY(!dlg.cbMarkieren->isChecked());
            QCOMPARE(dlg.lblMarkiert->text(), QStringLiteral("4 von 5"));
            // A click by the user does act on the selection. From 4 of 5 the first click marks
            // everything, and the second one clears everything and with it disables "Ok".
            QTest::mouseClick(dlg.cbMarkieren, Qt::LeftButton);
            QCOMPARE(dlg.lblMarkiert->text(), QStringLiteral("5 von 5"));
            QTest::mouseClick(dlg.cbMarkieren, Qt::LeftButton);
            QCOMPARE(dlg.lblMarkiert->text(), QStringLiteral("0 von 5"));
            QVERIFY(!dlg.btnOk->isEnabled());
        }
        TAblage *sommer = Ablage(QStringLiteral("Sommer"));
        {
            TBilderwahlDlg dlg;
            dlg.setAblage(sommer);
            dlg.setTyp(ttAblageSelect);
            // The type decides which paths go in and come out. For choosing within an archive
            // these are thumbnails; after the switch to ttExport the same mark is returned as the
            // path of the picture.
            const QString thumb = sommer->Pfade().Thumbnail + QStringLiteral("tmb_Archiv3.bmp");
            dlg.SetBilder({thumb});
            QCOMPARE(dlg.lblTitel->text(), QStringLiteral("Bilder der Ablage \"Sommer\" wählen..."));
            QCOMPARE(dlg.GetBilder(), QStringList{thumb});
            dlg.setTyp(ttExport);
            QCOMPARE(dlg.lblTitel->text(), QStringLiteral("Bilder der Ablage \"Sommer\"  zum Exportieren wählen..."));
            QCOMPARE(dlg.GetBilder(), QStringList{sommer->Pfade().Bilder + QStringLiteral("Archiv3.jpg")});
        }
        for (const auto &[name, text] : {std::pair{QStringLiteral("Sommer"), QStringLiteral("7 Bilder")},
                                         std::pair{QStringLiteral("Eins"), QStringLiteral("1 Bild")}}) {
            TBilderwahlDlg dlg;
            dlg.setAblage(Ablage(name));
            dlg.setTyp(ttAblageView);
            QCOMPARE(dlg.lblMarkiert->text(), text);
            // isHidden is true for a child only when it was hidden explicitly. The dialog is never
            // shown here, so a test on isVisible would be false for any widget and prove nothing.
            QVERIFY(dlg.btnOk->isHidden());
            QVERIFY(dlg.cbMarkieren->isHidden());
            QCOMPARE(dlg.btnCancel->text(), QStringLiteral("Schließen"));
        }
        // An empty or missing folder: nothing to mark.
        TBilderwahlDlg leer;
        // The folder doesn't exist, which must give an empty list and not an error.
        leer.setViewDir(home.Pfad(QStringLiteral("gibtsnicht/")));
        QCOMPARE(leer.Bilder().size(), 0);
        QVERIFY(!leer.btnOk->isEnabled());
        QVERIFY(!leer.cbMarkieren->isEnabled());
    }

    // Marking with the mouse counts the picture clicked; the window opens again where
    // it was (its client rectangle, not its frame, is kept).
    void bilderwahlMitDerMausUndAmGleichenPlatz()
    {
        TTestHome home({{QStringLiteral("Markt"), 5}});
        TFiliale *markt = Filiale(QStringLiteral("Markt"));
        QRect platz;
        {
            TBilderwahlDlg dlg;
            dlg.setFiliale(markt);
            dlg.setTyp(ttAblage);
            dlg.show();
            // Row positions are only reliable once the window is shown and laid out.
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            const QModelIndex zweites = dlg.lbBilder->model()->index(1, 0);
            // visualRect is in viewport coordinates, so the click goes to the viewport and not to
            // the list itself. Row 1 is the second picture.
            QTest::mouseClick(dlg.lbBilder->viewport(), Qt::LeftButton, {}, dlg.lbBilder->visualRect(zweites).center());
            QCOMPARE(dlg.lblMarkiert->text(), QStringLiteral("1 von 5"));
            QVERIFY(dlg.btnOk->isEnabled());
            QCOMPARE(dlg.GetBilder(), QStringList{Bild(markt, 2)});
            // A place inside the screen, where nothing pulls the window back.
            const QRect bildschirm = dlg.screen()->availableGeometry();
            // The offset leaves room for frame and title bar, and the size is cut to fit: on a
            // free area of 1920 by 1080 it is at most 1900 by 1020.
            dlg.setGeometry(QRect(bildschirm.topLeft() + QPoint(10, 30), dlg.size().boundedTo(bildschirm.size() - QSize(20, 60))));
            // The window system may place the window with a delay, so the position is read only
            // after the frame lies within the screen.
            QTRY_VERIFY(bildschirm.contains(dlg.frameGeometry()));
            platz = dlg.geometry();
        }
        // Two rounds, because closing stores the place again: a shift by the width of the frame
        // would add up with each reopening.
        for (int mal = 0; mal < 2; ++mal) {
            TBilderwahlDlg dlg;
            dlg.setFiliale(markt);
            dlg.setTyp(ttAblage);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QCOMPARE(dlg.geometry(), platz);
        }
    }

    // The open lists of the archive and export windows are 50 pixels wider than their
    // boxes as the shown window lays them out, not as they were before it was filled.
    void listenBreiterAlsIhreBoxen()
    {
        TTestHome home({{QStringLiteral("Markt"), 1}, {QStringLiteral("Filiale mit einem langen Namen"), 1}},
                       {{QStringLiteral("Sommer"), 1}});
        TAblageDlg ablage;
        ablage.setFiliale(Filiale(QStringLiteral("Markt")));
        TExportDlg export_;
        // The casts give the list one common element type, as the two dialogs are of different
        // classes.
        for (QDialog *dlg : {static_cast<QDialog *>(&ablage), static_cast<QDialog *>(&export_)}) {
            dlg->show();
            QVERIFY(QTest::qWaitForWindowExposed(dlg));
        }
        for (QComboBox *c : {ablage.cbbQuellFilialen, ablage.cbbAblagen, ablage.cbbZielFilialen, export_.cbbFilialen,
                             export_.cbbAblagen}) {
            // An empty box would say nothing about the width after filling.
            QVERIFY(c->count() > 0);
            // Tried repeatedly, since the layout may still be settling after the window is shown;
            // both widths are read anew each time.
            QTRY_COMPARE(c->view()->minimumWidth(), c->width() + 50);
        }
    }

    // The target archive follows the row clicked with the mouse; the row the tree makes
    // current when it gets the focus, unselected, is no target.
    void ablagezielMitDerMaus()
    {
        TTestHome home({{QStringLiteral("Markt"), 2}}, {{QStringLiteral("Herbst"), 1}, {QStringLiteral("Sommer"), 1}});
        TAblageDlg dlg;
        dlg.setFiliale(Filiale(QStringLiteral("Markt")));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.activateWindow();
        dlg.vtAblagen->setFocus();
        // Activation and focus arrive through the event loop, hence the waiting.
        QTRY_VERIFY(dlg.vtAblagen->hasFocus());
        // The starting state for the clicks: the tree has the focus but no selection, and the
        // label must go by the selection.
        QVERIFY(dlg.vtAblagen->selectionModel()->selectedIndexes().isEmpty());
        QCOMPARE(dlg.lblAblageZiel->text(), QStringLiteral("kein Ablageziel gewählt..."));
        for (const QString &name : {QStringLiteral("Sommer"), QStringLiteral("Herbst")}) {
            // Looks the row up by its text instead of assuming an order. If nothing matches,
            // value(0) gives an invalid index, which the next check reports.
            const QModelIndex zeile = dlg.vtAblagen->model()->match(dlg.vtAblagen->model()->index(0, 0), Qt::DisplayRole, name).value(0);
            QVERIFY(zeile.isValid());
            QTest::mouseClick(dlg.vtAblagen->viewport(), Qt::LeftButton, {}, dlg.vtAblagen->visualRect(zeile).center());
            // The second click goes from a chosen archive to another one, so the label must also
            // follow a change and not just the first choice.
            QCOMPARE(dlg.lblAblageZiel->text(), QStringLiteral("Ziel: \"%1\"").arg(name));
        }
    }

    void spalten_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("beimFuellen");
        QTest::addColumn<int>("nachGroesse");
        // Filling and resizing count columns by different rules: 870 gives 6 on filling but 5 by
        // size. Neither may go below one column, not even at width 0.
        QTest::newRow("870") << 870 << 6 << 5;
        QTest::newRow("874") << 874 << 6 << 5;
        QTest::newRow("schmal") << 100 << 1 << 1;
        QTest::newRow("null") << 0 << 1 << 1;
    }
    void spalten()
    {
        QFETCH(int, breite);
        QFETCH(int, beimFuellen);
        QFETCH(int, nachGroesse);
        // Both are static and work on the width alone, so no window is needed.
        QCOMPARE(TBilderListe::SpaltenBeimFuellen(breite), beimFuellen);
        QCOMPARE(TBilderListe::SpaltenNachGroesse(breite), nachGroesse);
    }
};

// Supplies main with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstAblage)
#include "tst_ablage.moc"
