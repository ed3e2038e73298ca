// The configuration dialog and its branch, target and network-map dialogs, driven
// offscreen; the sub-dialogs of the configuration dialog are replaced where a test
// only needs their answer.
#include "common/testmelder.h"
#include "distribution/testumgebung.h"
#include "filialen.h"
#include "ftpclient.h"
#include "filialeneueditdlg.h"
#include "filialwaagenneueditdlg.h"
#include "konfigbaum.h"
#include "konfigdlg.h"
#include "netmapdlg.h"
#include "programmpfad.h"
#include "sendestatus.h"
#include "virtualstringtree.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <stdexcept>

namespace {

// Adds a target to the branch, which takes ownership; the returned pointer is only borrowed. Types
// are left at their defaults, which baumUndFreigaben() expects to read as "UC3M" and
// "Dateisystem".
TFilialZiel *NeuesZiel(TFiliale *aFiliale, int aNr, const QString &aName)
{
    auto z = std::make_unique<TFilialZiel>(aFiliale);
    z->setNr(aNr);
    z->setBezeichnung(aName);
    z->setAktiv(true);
    return aFiliale->AddZiel(std::move(z));
}

// Branch "Nord" (targets a1, a2, a3) and branch "Süd" without targets.
struct TListe {
    // Everything lies under a temporary folder, so tests that create branch folders or scripts
    // leave nothing behind. The values are chosen for later checks: the highest branch number is
    // 4, so a new one is offered 5, and Nord's limit of 12 lies below the 20 or 30 handed to the
    // dialogs.
    TListe()
    {
        liste.setDatenpfad(dir.path() + QStringLiteral("/"));
        liste.setBilderpfad(dir.path() + QStringLiteral("/"));
        auto nord = std::make_unique<TFiliale>();
        nord->setNr(1);
        nord->setBezeichnung(QStringLiteral("Nord"));
        nord->setMaxBilder(12);
        nord->setBilderpfad(dir.path() + QStringLiteral("/Nord/"));
        for (int i = 1; i <= 3; ++i)
            NeuesZiel(nord.get(), i, QStringLiteral("a%1").arg(i));
        auto sued = std::make_unique<TFiliale>();
        sued->setNr(4);
        sued->setBezeichnung(QStringLiteral("Süd"));
        // The folder is spelled "Sued" while the name is "Süd";
        // filialeMitGleichemOrdnerAbgelehnt() needs this difference.
        sued->setBilderpfad(dir.path() + QStringLiteral("/Sued/"));
        // The order fixes both Nord() and Sued() and the row numbers given to Zeile(): Nord is row
        // 0, Süd row 1.
        liste.Filialen().push_back(std::move(nord));
        liste.Filialen().push_back(std::move(sued));
    }
    // Points at the branch itself, not into the vector, so it stays valid when a test adds a
    // further branch.
    TFiliale *Nord() { return liste.Filialen()[0].get(); }
    TFiliale *Sued() { return liste.Filialen()[1].get(); }
    QStringList Namen(TFiliale *aFiliale) const
    {
        QStringList n;
        for (const auto &z : aFiliale->Ziele())
            n << z->Bezeichnung();
        return n;
    }
    // The settings hold a pointer to liste, so the TListe must outlive the dialog; tests declare
    // it first. Without a scan program the scan and network-map actions stay hidden. The script
    // folder is only named here and comes into being with the first Schreibe() into it.
    TKonfigUmgebung Umgebung(const QString &aTransUC3 = QString())
    {
        TKonfigUmgebung u;
        u.Filialen = &liste;
        u.TransUC3 = aTransUC3;
        u.ScriptPfad = dir.path() + QStringLiteral("/Scripte/");
        u.MaxBilderWaage = 30;
        return u;
    }
    QTemporaryDir dir;
    TFilialen liste;
};

// The edit type has to be set before Setze(), which fills the fields according to it.
void NeuerZielDialog(TFilialWaagenNeuEditDlg &aDlg, TFilialZiel &aZiel)
{
    aZiel.setEditTyp(etNeu);
    aDlg.Setze(&aZiel);
}

// The type chosen as by the user: the list's own choice signal follows.
void WaehleTyp(TFilialWaagenNeuEditDlg &aDlg, int aTyp)
{
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // it is emitted by hand.
    aDlg.cbbTyp->setCurrentIndex(aTyp);
    emit aDlg.cbbTyp->activated(aTyp);
}

// Without aZiel this is the branch's row, otherwise the target's row below it. Tests ask for the
// index anew at each use, because an index kept from before does not survive a rebuild of the
// tree.
QModelIndex Zeile(TKonfigDlg &aDlg, int aFiliale, int aZiel = -1)
{
    QAbstractItemModel *m = aDlg.vtFilialen->model();
    const QModelIndex f = m->index(aFiliale, 0);
    return aZiel < 0 ? f : m->index(aZiel, 0, f);
}

// Creates missing parent folders and replaces an existing file, since WriteOnly alone truncates.
// The content is on disk when the function returns, because the QFile closes at its end.
void Schreibe(const QString &aDatei, const QByteArray &aInhalt)
{
    QDir().mkpath(QFileInfo(aDatei).path());
    QFile f(aDatei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aInhalt);
}

QByteArray Karte(int aAnzahl)
{
    QByteArray x = "<scaledata><network_maps><network_map>";
    for (int i = 1; i <= aAnzahl; ++i)
        x += QStringLiteral("<device_map><device_no>%1</device_no><store_no>5</store_no><address>127.0.0.%1</address>"
                            "<serial_no>S%1</serial_no></device_map>")
                 .arg(i)
                 .toUtf8();
    return x + "</network_map></network_maps></scaledata>";
}

} // namespace

// Each test builds its own TListe and dialogs, so changes to branches do not reach the next test.
// Where a message is expected, a TTestMelder is created before the action and collects it, so no
// box waits for a click. The function set with setFtpTest() is static and does outlive a test, so
// testKnopf() has to clear it.
class TstKonfigDlg : public QObject {
    Q_OBJECT
private slots:
    // --- branch dialog ---

    void filialeNeu()
    {
        TListe t;
        TFiliale f;
        f.setEditTyp(etNeu);
        // Set to true so that the check after OK can show that a new branch does not keep the
        // default mark.
        f.setStandard(true);
        TFilialeNeuEditDlg dlg(t.liste, 20);
        dlg.Setze(&f);
        // One above the highest number, 4; the gap after 1 is not filled.
        QCOMPARE(dlg.edFilialNr->text(), QStringLiteral("5"));
        QCOMPARE(dlg.edMaxBilderWaage->value(), 20);
        QCOMPARE(dlg.cbbAktiv->currentText(), QStringLiteral("Ja"));
        QVERIFY(!dlg.btnOk->isEnabled());
        QVERIFY(dlg.btnCancel->isDefault());
        QTest::keyClicks(dlg.edName, QStringLiteral("West"));
        QVERIFY(dlg.btnOk->isEnabled());
        // OK needs both a name and a number, so emptying either one disables it again.
        dlg.edFilialNr->clear();
        QVERIFY(!dlg.btnOk->isEnabled());
        // The x is refused and the tenth digit, 0, finds no room. Nine digits reach at most
        // 999999999, which fits an int.
        QTest::keyClicks(dlg.edFilialNr, QStringLiteral("12x34567890"));
        QCOMPARE(dlg.edFilialNr->text(), QStringLiteral("123456789")); // digits only, and never more than fit
        dlg.btnOk->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(f.Nr(), 123456789);
        QCOMPARE(f.Bezeichnung(), QStringLiteral("West"));
        QVERIFY(f.Aktiv());
        QVERIFY(!f.Standard());
        QCOMPARE(f.MaxBilder(), 20);
        // OK ends the editing state, so a later edit of the same object has to set its type again.
        QCOMPARE(f.EditTyp(), etNone);
    }

    void filialeBearbeitenUndEnter()
    {
        TListe t;
        TFiliale *nord = t.Nord();
        nord->setEditTyp(etEdit);
        nord->setStandard(true);
        nord->setAktiv(true);
        nord->setIP(QStringLiteral("127.0.0.0"));
        TFilialeNeuEditDlg dlg(t.liste, 30);
        dlg.Setze(nord);
        QCOMPARE(dlg.edName->text(), QStringLiteral("Nord"));
        // The branch's own 12 is shown; the 30 given to the constructor serves as the default for
        // new branches.
        QCOMPARE(dlg.edMaxBilderWaage->value(), 12);
        QVERIFY(!dlg.cbbAktiv->isEnabled()); // the default branch stays active
        QVERIFY(!dlg.btnOk->isEnabled());     // nothing changed yet
        QTest::keyClicks(dlg.edName, QStringLiteral("-Ost"));
        QVERIFY(dlg.btnOk->isEnabled());
        // Enter means "Abbrechen": the branch keeps its name.
        dlg.show();
        // QDialog clicks its default button on Return only while that button is visible, so the
        // dialog must be shown before this key.
        QTest::keyClick(dlg.edName, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(nord->Bezeichnung(), QStringLiteral("Nord"));
        // The dialog was given the branch itself, not a copy, so cancelling must leave even the
        // untouched fields as they were.
        QCOMPARE(nord->IP(), QStringLiteral("127.0.0.0"));
    }

    void filialeMitGleichemOrdnerAbgelehnt()
    {
        TListe t;
        TTestMelder melder;
        TFiliale f;
        f.setEditTyp(etNeu);
        TFilialeNeuEditDlg dlg(t.liste, 30);
        dlg.Setze(&f);
        // "Sued" and "Süd" are different names but lead to the same folder. Sharing it would mix
        // the pictures of two branches, so OK is refused and names the branch that has it.
        QTest::keyClicks(dlg.edName, QStringLiteral("Sued"));
        dlg.btnOk->click();
        // OK neither accepts nor closes the dialog: result() keeps its initial 0 and the new
        // branch has not taken over the name.
        QCOMPARE(dlg.result(), 0);
        QVERIFY(f.Bezeichnung().isEmpty());
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.front().second.contains(QStringLiteral("\"Süd\"")));
        // The last argument is the branch to leave out of the search. While Nord is being edited
        // its own folder must not count as taken, so the second call finds nobody. "Nord Ost"
        // shows that a shared beginning is no match.
        QCOMPARE(TFilialeNeuEditDlg::OrdnerBelegtVon(t.liste, QStringLiteral("Nord"), nullptr), t.Nord());
        QCOMPARE(TFilialeNeuEditDlg::OrdnerBelegtVon(t.liste, QStringLiteral("Nord"), t.Nord()), nullptr);
        QCOMPARE(TFilialeNeuEditDlg::OrdnerBelegtVon(t.liste, QStringLiteral("Nord Ost"), nullptr), nullptr);
    }

    // --- target dialog ---

    void zielVorgaben_data()
    {
        // The edit type travels as an int and is cast back before use. The columns host and ordner
        // exclude each other: an FTP target fills the first, a file target the second.
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("ftp");
        QTest::addColumn<QString>("nr");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<bool>("ok");
        // Nord has the targets 1 to 3, so a new one is offered 4. OK stays off because name, type
        // and destination are still missing.
        QTest::newRow("neu") << int(etNeu) << false << "4" << "" << "" << "" << false;
        QTest::newRow("bearbeiten ftp") << int(etEdit) << true << "2" << "a2" << "127.0.0.1" << "" << true;
        QTest::newRow("bearbeiten datei") << int(etEdit) << false << "2" << "a2" << "" << "/srv/a2/" << true;
        // A copy starts without name, serial number and address.
        QTest::newRow("kopie ftp") << int(etCopy) << true << "4" << "" << "" << "" << false;
        QTest::newRow("kopie datei") << int(etCopy) << false << "4" << "" << "" << "" << false;
    }
    void zielVorgaben()
    {
        QFETCH(int, art);
        QFETCH(bool, ftp);
        QFETCH(QString, nr);
        QFETCH(QString, name);
        QFETCH(QString, host);
        QFETCH(QString, ordner);
        QFETCH(bool, ok);
        TListe t;
        TFilialZiel *z = t.Nord()->Ziele()[1].get();
        z->setSerienNr(QStringLiteral("SN-2"));
        // Deliberately not the branch's 12, so that the field and the saved value can show that
        // the branch's number replaces it.
        z->setMaxBilder(3);
        if (ftp) {
            z->setZielTyp(ztFTP);
            z->setWaageTyp(wtUC3M);
            z->FTP().SetFTP(QStringLiteral("127.0.0.1"), QStringLiteral("waage"), QStringLiteral("pw"), 2121, false);
            z->setZielFTP(QStringLiteral("/in"));
        } else {
            z->setZielTyp(ztDatei);
            z->setWaageTyp(wtNetz);
            z->setZielpfad(QStringLiteral("/srv/a2/"));
        }
        // Knows Nord as its branch but is not in Nord's list, so the next free number remains 4.
        TFilialZiel neu(t.Nord());
        TFilialZiel *ziel = z;
        if (art == etNeu) {
            ziel = &neu;
        } else if (art == etCopy) {
            neu.Assign(*z);
            ziel = &neu;
        }
        // Comes after Assign(), so that the copied target cannot bring along another edit type,
        // and before Setze(), which depends on it.
        ziel->setEditTyp(TEditTyp(art));
        TFilialWaagenNeuEditDlg dlg(30);
        dlg.Setze(ziel);
        QCOMPARE(dlg.lblFiliale->text(), QStringLiteral("Nord"));
        QCOMPARE(dlg.edNr->text(), nr);
        QCOMPARE(dlg.edBezeichnung->text(), name);
        QCOMPARE(dlg.edHost->text(), host);
        QCOMPARE(dlg.edZiel->text(), ordner);
        // The upper limit is the smaller of the dialog's 30 and the branch's 12.
        QCOMPARE(dlg.edMaxBilderWaage->maximum(), 12);
        QCOMPARE(dlg.btnOk->isEnabled(), ok);
        QVERIFY(dlg.btnCancel->isDefault());
        if (art == etNeu) {
            // No type is chosen yet, so -1. The FTP defaults are filled in all the same, while the
            // file page is in front. The checks further down need a target with a type, hence the
            // early return.
            QCOMPARE(dlg.cbbTyp->currentIndex(), -1);
            QCOMPARE(dlg.edPort->text(), QStringLiteral("21"));
            QCOMPARE(dlg.edBenutzer->text(), QStringLiteral("anonymous"));
            QVERIFY(dlg.pcZiel->currentWidget() == dlg.tsDatei);
            return;
        }
        QCOMPARE(dlg.edSerienNr->text(), art == etCopy ? QString() : QStringLiteral("SN-2"));
        QCOMPARE(dlg.edMaxBilderWaage->value(), 12);
        QVERIFY(dlg.pcZiel->currentWidget() == (ftp ? dlg.tsFTP : dlg.tsDatei));
        if (ftp) {
            QCOMPARE(dlg.edPort->text(), QStringLiteral("2121"));
            QCOMPARE(dlg.edBenutzer->text(), QStringLiteral("waage"));
            QVERIFY(!dlg.cbPassiv->isChecked());
            QVERIFY(!dlg.edFTP_Dir->isEnabled());
            // The connection test needs a host: the edited target has one, the copy has lost it.
            QCOMPARE(dlg.btnFTP->isEnabled(), ok);
        }
        // Only the edited target can be confirmed at this point, because a copy still lacks its
        // name and address.
        if (art == etEdit) {
            // MaxBilder comes back as the branch's value.
            dlg.btnOk->click();
            QCOMPARE(z->MaxBilder(), 12);
            // Host is empty in the row for a file target, so this also checks that such a target
            // ends up without an IP.
            QCOMPARE(z->IP(), host);
            QCOMPARE(z->EditTyp(), etNone);
        }
    }

    void seiteJeTyp_data()
    {
        // Each type brings up its page: Freshbase and the file system lead to the folder page, the
        // other four to FTP.
        QTest::addColumn<int>("typ");
        QTest::addColumn<bool>("ftp");
        QTest::newRow("UC3M") << int(wtUC3M) << true;
        QTest::newRow("UC3S") << int(wtUC3S) << true;
        QTest::newRow("Freshbase") << int(wtFreshbase) << false;
        QTest::newRow("Freshway") << int(wtFreshway) << true;
        QTest::newRow("PC-Stick") << int(wtStick) << true;
        QTest::newRow("Dateisystem") << int(wtNetz) << false;
    }
    void seiteJeTyp()
    {
        QFETCH(int, typ);
        QFETCH(bool, ftp);
        TListe t;
        TFilialZiel z(t.Nord());
        TFilialWaagenNeuEditDlg dlg(30);
        NeuerZielDialog(dlg, z);
        // The position in the list equals the enum value. WaehleTyp() relies on this when it takes
        // a type as an index, so a new type must go to the same place in both.
        QCOMPARE(dlg.cbbTyp->itemText(typ), Waagetyp(TWaagentypen(typ)).Name);
        WaehleTyp(dlg, typ);
        QVERIFY(dlg.pcZiel->currentWidget() == (ftp ? dlg.tsFTP : dlg.tsDatei));
        // The remote folder is locked for the types that start on the FTP page and free for the
        // other two.
        QCOMPARE(dlg.edFTP_Dir->isEnabled(), !ftp);
        // The user may still change the page: a Freshbase target reached by FTP
        // keeps its remote folder.
        dlg.pcZiel->setCurrentWidget(dlg.tsFTP);
        QCOMPARE(dlg.edFTP_Dir->isEnabled(), !ftp);
    }

    void okNachTypZuletzt()
    {
        TListe t;
        TFilialZiel z(t.Nord());
        TFilialWaagenNeuEditDlg dlg(30);
        NeuerZielDialog(dlg, z);
        QTest::keyClicks(dlg.edBezeichnung, QStringLiteral("Ordner"));
        dlg.edZiel->setText(QStringLiteral("/srv/bilder/"));
        // Name and folder are complete, but without a type OK must stay off.
        QVERIFY(!dlg.btnOk->isEnabled());
        // No text changes any more after this, so the choice of type must itself trigger the check
        // that enables OK.
        WaehleTyp(dlg, wtNetz);
        QVERIFY(dlg.btnOk->isEnabled());
        QVERIFY(!dlg.btnFTP->isEnabled());
        dlg.btnOk->click();
        QCOMPARE(z.ZielTyp(), ztDatei);
        QCOMPARE(z.WaageTyp(), wtNetz);
        QCOMPARE(z.Zielpfad(), QStringLiteral("/srv/bilder/"));
        QCOMPARE(z.MaxBilder(), 12); // 30 kept within the branch's 12
        QVERIFY(z.IP().isEmpty());
    }

    void port_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("ok");
        QTest::newRow("21") << "21" << "21" << true;
        QTest::newRow("65535") << "65535" << "65535" << true;
        // Five digits fit the field, so 65536 can be typed and has to be caught by the range
        // check.
        QTest::newRow("65536") << "65536" << "65536" << false;
        QTest::newRow("70000") << "70000" << "70000" << false;
        QTest::newRow("0") << "0" << "0" << false;
        // The sixth digit is dropped while typing; what remains, 12345, is a valid port.
        QTest::newRow("sechs Ziffern") << "123456" << "12345" << true;
        QTest::newRow("Buchstaben") << "2a1" << "21" << true;
    }
    void port()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, feld);
        QFETCH(bool, ok);
        TListe t;
        TFilialZiel z(t.Nord());
        TFilialWaagenNeuEditDlg dlg(30);
        NeuerZielDialog(dlg, z);
        dlg.edBezeichnung->setText(QStringLiteral("FTP"));
        WaehleTyp(dlg, wtUC3M);
        dlg.edHost->setText(QStringLiteral("127.0.0.1"));
        // The field starts with 21, and typed digits would be added to it.
        dlg.edPort->clear();
        QTest::keyClicks(dlg.edPort, getippt);
        QCOMPARE(dlg.edPort->text(), feld);
        QCOMPARE(dlg.btnOk->isEnabled(), ok);
        // The connection test follows the same rule as OK: with a port out of range there is
        // nothing to connect to.
        QCOMPARE(dlg.btnFTP->isEnabled(), ok);
    }

    // A stored password that could not be opened survives an OK; a typed one replaces it.
    void passwortNurWennGetippt()
    {
        TListe t;
        TFilialZiel *z = t.Nord()->Ziele()[0].get();
        z->setZielTyp(ztFTP);
        z->FTP().SetFTP(QStringLiteral("127.0.0.1"), QStringLiteral("waage"), QString(), 21, true);
        // The stored text is kept as it was read, next to an empty password, so that saving can
        // write it back unchanged.
        z->FTP().setPasswortUnlesbar(QStringLiteral("enc1:ALT"));
        {
            // First round: only the host changes. An empty password field must mean "not touched"
            // here, not "delete the password".
            z->setEditTyp(etEdit);
            TFilialWaagenNeuEditDlg dlg(30);
            dlg.Setze(z);
            QVERIFY(dlg.edPwd->text().isEmpty());
            QCOMPARE(dlg.edPwd->echoMode(), QLineEdit::Password);
            dlg.cbPwdKlar->setChecked(true);
            QCOMPARE(dlg.edPwd->echoMode(), QLineEdit::Normal);
            dlg.edHost->setText(QStringLiteral("127.0.0.2"));
            dlg.btnOk->click();
            QCOMPARE(z->FTP().Host(), QStringLiteral("127.0.0.2"));
            QCOMPARE(z->FTP().PasswortUnlesbar(), QStringLiteral("enc1:ALT"));
        }
        {
            // OK has set the edit type back to none, so it must be set again. The block has ended
            // the first dialog before the second works on the same target.
            z->setEditTyp(etEdit);
            TFilialWaagenNeuEditDlg dlg(30);
            dlg.Setze(z);
            // Second round: typing counts as a new password and the old unreadable text has to go,
            // since otherwise two passwords would be stored side by side.
            QTest::keyClicks(dlg.edPwd, QStringLiteral("neu"));
            dlg.btnOk->click();
            QCOMPARE(z->FTP().Passwort(), QStringLiteral("neu"));
            QVERIFY(z->FTP().PasswortUnlesbar().isEmpty());
        }
    }

    void testKnopf()
    {
        TListe t;
        TFilialZiel z(t.Nord());
        TFilialWaagenNeuEditDlg dlg(30);
        NeuerZielDialog(dlg, z);
        dlg.edBezeichnung->setText(QStringLiteral("Stick"));
        WaehleTyp(dlg, wtStick);
        // The blanks are there to show that the test gets the trimmed host.
        dlg.edHost->setText(QStringLiteral(" 127.0.0.1 "));
        dlg.edPort->setText(QStringLiteral("2121"));
        dlg.edPwd->setText(QStringLiteral("geheim"));
        QString gesehen;
        bool knopfWaehrenddessen = true;
        // Stands in for the FTP browser and records the account it is given. The function captures
        // local variables by reference, so it must be removed before the test ends.
        TFilialWaagenNeuEditDlg::setFtpTest([&](QWidget *, const TFTP &aKonto) {
            gesehen = QStringLiteral("%1:%2 %3/%4 %5")
                          .arg(aKonto.Host())
                          .arg(aKonto.Port())
                          .arg(aKonto.Benutzer(), aKonto.Passwort())
                          .arg(aKonto.Passiv());
            // The button has to be off while the test runs, so a second click cannot start another
            // one meanwhile.
            knopfWaehrenddessen = dlg.btnFTP->isEnabled();
        });
        dlg.btnFTP->click();
        QVERIFY(dlg.btnFTP->isEnabled());
        // A browser that cannot connect raises: the error box shows why, nothing
        // passes into Qt, and the button comes back all the same.
        TFilialWaagenNeuEditDlg::setFtpTest([](QWidget *, const TFTP &) { throw TFtpFehler(QStringLiteral("keine Verbindung")); });
        TTestMelder melder;
        // The button must be enabled again on the error path too; otherwise one failed connection
        // would block further attempts.
        dlg.btnFTP->click();
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.front().first == TMeldungsArt::Fehler);
        QCOMPARE(melder.Meldungen.front().second, QStringLiteral("keine Verbindung"));
        TFilialWaagenNeuEditDlg::setFtpTest({});
        // Taken from the fields, not from the target: host trimmed, default user, typed password,
        // and 0 because passive mode is not ticked.
        QCOMPARE(gesehen, QStringLiteral("127.0.0.1:2121 anonymous/geheim 0"));
        QVERIFY(!knopfWaehrenddessen);
        QVERIFY(dlg.btnFTP->isEnabled());
        QVERIFY(z.FTP().Host().isEmpty()); // a test changes nothing
    }

    void ordnerTeilen_data()
    {
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<QString>("freigabe");
        QTest::addColumn<QString>("ziel");
        // A folder on no mounted share gets an empty share and a closing slash.
        QTest::newRow("lokal") << "/home/user/bilder" << true << "" << "/home/user/bilder/";
        // The path is cut at the mount point: /mnt/waage1 becomes the share and the rest, with a
        // slash at both ends, the folder. If the mount point itself is chosen, the rest is a
        // single slash.
        QTest::newRow("c$ mit Unterordner") << "/mnt/waage1/Speicherkarte/x" << true << "/mnt/waage1" << "/Speicherkarte/x/";
        QTest::newRow("c$ selbst") << "/mnt/waage1" << true << "/mnt/waage1" << "/";
        // The share is called C in the mount table: upper case counts as well, and so does a
        // missing dollar sign.
        QTest::newRow("Freigabe c") << "/mnt/nas/daten" << true << "/mnt/nas" << "/daten/";
        // The last three rows contain a "c" in the wrong place: abc$ only ends in c$, //c/daten
        // has it as the server, and //srv/c$/sub is mounted from below the share. For these the
        // choice changes nothing.
        QTest::newRow("nur im längeren Namen") << "/mnt/abc/x" << false << "" << "";
        QTest::newRow("Server heißt c") << "/mnt/serverc/x" << false << "" << "";
        QTest::newRow("Freigabe tiefer eingehängt") << "/mnt/tief/y" << false << "" << "";
    }
    void ordnerTeilen()
    {
        QFETCH(QString, ordner);
        QFETCH(bool, geaendert);
        QFETCH(QString, freigabe);
        QFETCH(QString, ziel);
        // Lines in the layout of Linux mountinfo: the fifth field is the mount point, the file
        // system type and the source follow the dash. Passing them as text makes the test
        // independent of the machine's own mounts.
        const QString mounts = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                               "40 22 0:40 / /mnt/waage1 rw - cifs //waage1/c$ rw\n"
                               "41 22 0:41 / /mnt/nas rw - cifs //nas/C rw\n"
                               "42 22 0:42 / /mnt/abc rw - cifs //srv/abc$ rw\n"
                               "43 22 0:43 / /mnt/serverc rw - cifs //c/daten rw\n"
                               "44 22 0:44 / /mnt/tief rw - cifs //srv/c$/sub rw\n";
        const TOrdnerWahl wahl = TFilialWaagenNeuEditDlg::TeileOrdner(ordner, mounts);
        QCOMPARE(wahl.Geaendert, geaendert);
        // Without a change the other two values do not matter and are not compared.
        if (!geaendert)
            return;
        QCOMPARE(wahl.Freigabe, freigabe);
        QCOMPARE(wahl.Ordner, ziel);

        // Stored that way, the target's full path is the chosen folder again.
        TListe t;
        TFilialZiel z(t.Nord());
        z.setWaageTyp(wtNetz);
        z.setFreigabeIP(wahl.Freigabe);
        z.setZielpfad(wahl.Ordner);
        // Share and folder are simply joined: "/mnt/waage1" and "/Speicherkarte/x/" give the
        // chosen path with its closing slash.
        QCOMPARE(z.ZielPfadFull(), MitTrenner(ordner));
    }

    void lokalerOrdnerLoeschtFreigabe()
    {
        TListe t;
        TFilialZiel *z = t.Nord()->Ziele()[0].get();
        z->setWaageTyp(wtNetz);
        z->setFreigabeIP(QStringLiteral("/mnt/waage1"));
        z->setZielpfad(QStringLiteral("/Speicherkarte/"));
        z->setEditTyp(etEdit);
        TFilialWaagenNeuEditDlg dlg(30);
        dlg.Setze(z);
        QCOMPARE(dlg.edFreigabe->text(), QStringLiteral("/mnt/waage1"));
        // An empty share must clear the old one. If it stayed, the full path would become
        // /mnt/waage1/home/user/bilder/.
        dlg.UebernimmOrdner(TOrdnerWahl{QString(), QStringLiteral("/home/user/bilder/"), true});
        dlg.UebernimmOrdner(TOrdnerWahl{QStringLiteral("/x"), QStringLiteral("/y/"), false}); // leaves both
        dlg.btnOk->click();
        QVERIFY(z->FreigabeIP().isEmpty());
        QCOMPARE(z->ZielPfadFull(), QStringLiteral("/home/user/bilder/"));
    }

    // --- configuration dialog ---

    void baumUndFreigaben_data()
    {
        // -1 stands for no row in filiale and for the branch's own row in ziel.
        QTest::addColumn<int>("filiale");
        QTest::addColumn<int>("ziel");
        // edit, new target, copy, remove, up, down
        QTest::addColumn<QString>("frei");
        QTest::newRow("keine Zeile") << -1 << -1 << "000000";
        // A branch can be edited and given a target; copying, removing and moving apply to targets
        // only.
        QTest::newRow("Filiale") << 0 << -1 << "110000";
        // The first target cannot go up and the last cannot go down, so the final two digits
        // differ between these rows.
        QTest::newRow("erstes Ziel") << 0 << 0 << "111101";
        QTest::newRow("mittleres Ziel") << 0 << 1 << "111111";
        QTest::newRow("letztes Ziel") << 0 << 2 << "111110";
        QTest::newRow("Filiale ohne Ziele") << 1 << -1 << "110000";
    }
    void baumUndFreigaben()
    {
        QFETCH(int, filiale);
        QFETCH(int, ziel);
        QFETCH(QString, frei);
        TListe t;
        TKonfigDlg dlg(t.Umgebung());
        // With -1 no row is touched, which checks the state right after the dialog is built.
        if (filiale >= 0)
            dlg.vtFilialen->setCurrentIndex(Zeile(dlg, filiale, ziel));
        QString ist;
        // The order must match the digits of the column frei.
        for (QAction *a : {dlg.acEdit, dlg.acNeuZiel, dlg.acKopieren, dlg.acEntfernen, dlg.acAuf, dlg.acAb})
            ist += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(ist, frei);
        QCOMPARE(dlg.SelFiliale(), filiale >= 0 ? t.liste.Filialen()[size_t(filiale)].get() : nullptr);
        QCOMPARE(dlg.SelZiel(), ziel >= 0 ? t.Nord()->Ziele()[size_t(ziel)].get() : nullptr);

        QAbstractItemModel *m = dlg.vtFilialen->model();
        // Rows hang below column 0, so Zeile() returns that column and the other cells are reached
        // from there.
        QCOMPARE(m->data(Zeile(dlg, 1).siblingAtColumn(TKonfigBaum::spAnzahl)).toString(), QStringLiteral("0"));
        QCOMPARE(m->rowCount(Zeile(dlg, 1)), 0);
        QCOMPARE(m->data(Zeile(dlg, 0).siblingAtColumn(TKonfigBaum::spAnzahl)).toString(), QStringLiteral("3"));
        QVERIFY(dlg.vtFilialen->isExpanded(Zeile(dlg, 0)));
        QCOMPARE(m->data(Zeile(dlg, 0, 1).siblingAtColumn(TKonfigBaum::spTyp)).toString(), QStringLiteral("UC3M"));
        QCOMPARE(m->data(Zeile(dlg, 0, 1).siblingAtColumn(TKonfigBaum::spZiel)).toString(), QStringLiteral("Dateisystem"));
        QVERIFY(m->data(Zeile(dlg, 0).siblingAtColumn(TKonfigBaum::spBezeichnung), Qt::FontRole).value<QFont>().bold());
        // Scan and network map are not offered without the scan program.
        QVERIFY(!dlg.acNetzScan->isVisible());
        QVERIFY(!dlg.acNetzmap->isVisible());
        // Building the tree and selecting rows must not count as a change to the list.
        QVERIFY(!t.liste.Geaendert());
    }

    // Each target's row shows its last send: the checked count after a success, the
    // reason after a failure, nothing before the first send.
    void letztesSenden()
    {
        TTestUmgebung umgebung; // the settings name the data folder of the status file
        TListe t;
        const QDateTime zeit(QDate(2026, 12, 16), QTime(18, 3));
        TZielStatus gesendet;
        gesendet.Zeit = zeit;
        gesendet.Erfolg = true;
        gesendet.Bilder = 30;
        gesendet.Geprueft = 30;
        // The success flag is left alone here; with a reason given, the row shows that text
        // instead of the counts.
        TZielStatus verweigert;
        verweigert.Zeit = zeit;
        verweigert.Grund = QStringLiteral("Verbindung verweigert");
        TSendeStatus status;
        status.Setze(*t.Nord()->Ziele()[0], gesendet);
        status.Setze(*t.Nord()->Ziele()[1], verweigert);
        // The dialog is not handed this object. It can learn of the sends only from the file, so
        // saving has to come before the dialog is built.
        QVERIFY(status.Speichere());

        TKonfigDlg dlg(t.Umgebung());
        QAbstractItemModel *m = dlg.vtFilialen->model();
        const auto letztes = [&](int aZiel) {
            return m->data(Zeile(dlg, 0, aZiel).siblingAtColumn(TKonfigBaum::spStatus)).toString();
        };
        QCOMPARE(m->headerData(TKonfigBaum::spStatus, Qt::Horizontal).toString(), QStringLiteral("Letztes Senden"));
        QCOMPARE(letztes(0), QStringLiteral("16.12. 18:03 — 30 von 30 geprüft"));
        QCOMPARE(letztes(1), QStringLiteral("16.12. 18:03 — Verbindung verweigert"));
        // The third target has no entry in the status file, so its cell stays empty; a branch's
        // row has no status either.
        QCOMPARE(letztes(2), QString());
        QCOMPARE(m->data(Zeile(dlg, 0).siblingAtColumn(TKonfigBaum::spStatus)).toString(), QString());
        // The tooltip repeats the whole text, so a long reason can be read even where the column
        // cuts it off.
        QCOMPARE(m->data(Zeile(dlg, 0, 1).siblingAtColumn(TKonfigBaum::spStatus), Qt::ToolTipRole).toString(), letztes(1));
        // The column is in view and wide enough for a success, without scrolling.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QHeaderView *kopf = dlg.vtFilialen->header();
        // The right edge of the column, its position plus its width, must lie within the visible
        // part.
        QVERIFY(kopf->sectionViewportPosition(TKonfigBaum::spStatus) + kopf->sectionSize(TKonfigBaum::spStatus)
                <= dlg.vtFilialen->viewport()->width());
        QVERIFY(kopf->sectionSize(TKonfigBaum::spStatus) > dlg.vtFilialen->fontMetrics().horizontalAdvance(letztes(0)));
    }

    void verschiebenUndEntfernen()
    {
        TListe t;
        TKonfigDlg dlg(t.Umgebung());
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 0, 0));
        // a1 moves from the first to the second place, and the selection goes with the target
        // instead of staying on the row.
        dlg.acAb->trigger();
        QCOMPARE(t.Namen(t.Nord()), QStringList({"a2", "a1", "a3"}));
        QCOMPARE(dlg.SelZiel()->Bezeichnung(), QStringLiteral("a1"));
        QVERIFY(t.liste.Geaendert());
        dlg.acAuf->trigger();
        QCOMPARE(t.Namen(t.Nord()), QStringList({"a1", "a2", "a3"}));
        // a1 is first again, so the action has to be switched off after the move itself, without a
        // new selection.
        QVERIFY(!dlg.acAuf->isEnabled());

        QString gefragt;
        bool antwort = false;
        // Replaces the question box. The lambda reads antwort by reference, so the same function
        // answers no the first time and yes the second.
        dlg.Fenster().Frage = [&](const QString &aFrage) {
            gefragt = aFrage;
            return antwort;
        };
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 0, 1));
        dlg.acEntfernen->trigger();
        QCOMPARE(gefragt, QStringLiteral("Ziel \"Nord / 2 - a2\" wirklich entfernen?"));
        QCOMPARE(t.Nord()->AnzahlZiele(), 3);
        antwort = true;
        // After the refusal a2 is still selected, so the action can be triggered again without
        // choosing the row anew.
        dlg.acEntfernen->trigger();
        QCOMPARE(t.Namen(t.Nord()), QStringList({"a1", "a3"}));
        // The removed target must not remain selected; the selection falls back to its branch.
        QCOMPARE(dlg.SelFiliale(), t.Nord());
        QCOMPARE(dlg.SelZiel(), nullptr);
    }

    void neuBearbeitenKopieren()
    {
        TListe t;
        TKonfigDlg dlg(t.Umgebung());
        // isVisibleTo() is used because the dialog is never shown in this test, and isVisible()
        // would be false in that case anyway.
        QVERIFY(dlg.cbUseFilialen->isVisibleTo(&dlg) == false); // two branches already
        TEditTyp gesehen = etNone;
        // Takes the place of the target dialog. Returning true means OK, and like the real dialog
        // it sets the edit type back to none.
        dlg.Fenster().ZielDialog = [&](TFilialZiel *aZiel) {
            gesehen = aZiel->EditTyp();
            aZiel->setBezeichnung(QStringLiteral("a1")); // same name as the first target
            aZiel->setEditTyp(etNone);
            return true;
        };
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 0, 2));
        dlg.acKopieren->trigger();
        QCOMPARE(gesehen, etCopy);
        // The copy is added at the end of the branch, not next to its original.
        QCOMPARE(t.Namen(t.Nord()), QStringList({"a1", "a2", "a3", "a1"}));
        // The first entry of that name in tree order is selected.
        QCOMPARE(dlg.SelZiel(), t.Nord()->Ziele()[0].get());
        QVERIFY(t.liste.Geaendert());

        // Cleared so that the cancelled actions below can show that they leave the list unchanged.
        t.liste.setGeaendert(false);
        dlg.Fenster().ZielDialog = [&](TFilialZiel *aZiel) {
            gesehen = aZiel->EditTyp();
            return false;
        };
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 1));
        dlg.acNeuZiel->trigger();
        QCOMPARE(gesehen, etNeu);
        // A new target joins the branch only after OK; after a cancel nothing of it remains.
        QCOMPARE(t.Sued()->AnzahlZiele(), 0);
        dlg.Fenster().FilialDialog = [&](TFiliale *aFiliale) {
            gesehen = aFiliale->EditTyp();
            return false;
        };
        // The same action serves branches and targets. Süd's own row is still selected, so the
        // branch dialog opens.
        dlg.acEdit->trigger();
        QCOMPARE(gesehen, etEdit);
        QVERIFY(!t.liste.Geaendert()); // cancelled

        dlg.Fenster().FilialDialog = [&](TFiliale *aFiliale) {
            gesehen = aFiliale->EditTyp();
            aFiliale->setBezeichnung(QStringLiteral("West"));
            aFiliale->setEditTyp(etNone);
            return true;
        };
        dlg.btnNeu->click();
        QCOMPARE(gesehen, etNeu);
        QCOMPARE(t.liste.Anzahl(), 3);
        QCOMPARE(dlg.SelFiliale()->Bezeichnung(), QStringLiteral("West"));
        // Accepting a branch also creates its folder with the one for thumbnails below the picture
        // path.
        QVERIFY(QDir(t.dir.path() + QStringLiteral("/West/Thumbnail")).exists());
        QVERIFY(!dlg.cbUseFilialen->isEnabled());
        QVERIFY(t.liste.Geaendert());
    }

    void zusaetzlicheFilialen()
    {
        TListe t;
        // With Nord alone the check box is offered; two branches would hide it.
        t.liste.Filialen().pop_back();
        t.liste.setUseFilialen(false);
        TKonfigDlg dlg(t.Umgebung());
        QVERIFY(dlg.cbUseFilialen->isVisibleTo(&dlg));
        QVERIFY(!dlg.cbUseFilialen->isChecked());
        dlg.cbUseFilialen->click();
        QVERIFY(t.liste.UseFilialen());
        // The switch takes effect at once but is not counted as a change to the branches.
        QVERIFY(!t.liste.Geaendert());
    }

    // With the mouse: a press makes the row current before it selects it. Before any
    // click the tree makes its first row current without selecting it; nothing that
    // works on "the selected row" may be offered then.
    void mitDerMausWaehlen()
    {
        TListe t;
        TTestMelder melder;
        const QString programm = t.dir.path() + QStringLiteral("/scanner");
        Schreibe(programm, "#!/bin/sh\n");
        TKonfigUmgebung u = t.Umgebung(programm);
        // Program and stored map are both present, so the network map is held back by the missing
        // selection alone and the check below means something.
        Schreibe(u.ScriptPfad + QStringLiteral("antwort_networkmap.xml"), Karte(3));
        TKonfigDlg dlg(u);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.activateWindow();
        dlg.vtFilialen->setFocus();
        // The first row becomes current when the tree gets the focus. Focus may arrive later
        // through the event loop, so the test waits for it.
        QTRY_VERIFY(dlg.vtFilialen->hasFocus());
        QVERIFY(dlg.vtFilialen->selectionModel()->selectedIndexes().isEmpty());
        for (QAction *a : {dlg.acNetzmap, dlg.acEdit, dlg.acNeuZiel, dlg.acEntfernen})
            QVERIFY2(!a->isEnabled(), qPrintable(a->text()));

        auto klick = [&dlg](const QModelIndex &aZeile) {
            // The click goes to the viewport, because visualRect() gives positions within it and
            // it is the widget that receives the mouse.
            QTest::mouseClick(dlg.vtFilialen->viewport(), Qt::LeftButton, {}, dlg.vtFilialen->visualRect(aZeile).center());
        };
        klick(Zeile(dlg, 1));
        QCOMPARE(dlg.vtFilialen->currentIndex(), Zeile(dlg, 1));
        for (QAction *a : {dlg.acNetzmap, dlg.acEdit, dlg.acNeuZiel})
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        // A branch row allows editing and new targets, but it is no target that could be removed.
        QVERIFY(!dlg.acEntfernen->isEnabled());
        // The middle of three targets, so both directions must be open.
        klick(Zeile(dlg, 0, 1));
        QVERIFY(dlg.acEntfernen->isEnabled());
        QVERIFY(dlg.acAuf->isEnabled());
        QVERIFY(dlg.acAb->isEnabled());
        QVERIFY(melder.Meldungen.isEmpty());
    }

    void netzwerkuebersicht()
    {
        TListe t;
        TTestMelder melder;
        const QString programm = t.dir.path() + QStringLiteral("/scanner");
        // The file need not be executable here: the dialog only has to find it, and nothing in
        // this test runs it.
        Schreibe(programm, "#!/bin/sh\n");
        TKonfigUmgebung u = t.Umgebung(programm);
        TKonfigDlg dlg(u);
        QVERIFY(dlg.acNetzScan->isVisible());
        QVERIFY(dlg.acNetzmap->isVisible());
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 1));
        QVERIFY(dlg.acNetzScan->isEnabled());
        QVERIFY(!dlg.acNetzmap->isEnabled()); // no answer yet
        Schreibe(u.ScriptPfad + QStringLiteral("antwort_networkmap.xml"), Karte(3));
        // The actions are checked again when the selection changes, so after writing the map the
        // test moves to another row and back.
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 0));
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 1));
        QVERIFY(dlg.acNetzmap->isEnabled());

        // The real list dialog: rows 1 and 3 checked.
        int zeilen = 0;
        bool okVorher = true, okNachher = false;
        QString markiert;
        dlg.Fenster().Netzwerkuebersicht = [&](TNetzmapListe &aListe) {
            // The real list dialog runs inside the replaced function. It is operated directly
            // instead of with exec(), so no event loop waits for a user.
            TNetmapDlg netmap(aListe, clWindow);
            zeilen = netmap.Modell()->rowCount();
            okVorher = netmap.btnOk->isEnabled();
            QAbstractItemModel *m = netmap.vtImport->model();
            // Ticking a row must refresh the counter and enable OK, which stays off while nothing
            // is marked.
            m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
            m->setData(m->index(2, 0), Qt::Checked, Qt::CheckStateRole);
            markiert = netmap.lblMarkiert->text();
            okNachher = netmap.btnOk->isEnabled();
            netmap.btnOk->click();
            return netmap.result() == QDialog::Accepted;
        };
        dlg.acNetzmap->trigger();
        QCOMPARE(zeilen, 3);
        QVERIFY(!okVorher);
        QCOMPARE(markiert, QStringLiteral("2 von 3"));
        QVERIFY(okNachher);
        // Devices 1 and 3 were taken over and device 2 left out. Both carry store number 5, hence
        // the equal names.
        QCOMPARE(t.Namen(t.Sued()), QStringList({"Netscan 5", "Netscan 5"}));
        // The second import is device 3, which the address and the serial number confirm. The map
        // has no account data, so user, port and passive mode are defaults.
        const TFilialZiel &z = *t.Sued()->Ziele()[1];
        QCOMPARE(z.IP(), QStringLiteral("127.0.0.3"));
        QCOMPARE(z.FTP().Host(), QStringLiteral("127.0.0.3"));
        QCOMPARE(z.FTP().Benutzer(), QStringLiteral("anonymous"));
        QCOMPARE(z.FTP().Port(), 21);
        QVERIFY(z.FTP().Passiv());
        QCOMPARE(z.ZielTyp(), ztFTP);
        QCOMPARE(z.WaageTyp(), wtUC3M);
        QCOMPARE(z.SerienNr(), QStringLiteral("S3"));
        QCOMPARE(z.Nr(), 5);
        QVERIFY(t.liste.Geaendert());
        QCOMPARE(dlg.SelFiliale(), nullptr); // rebuilt without a selection

        // An unreadable answer: reported, nothing taken over, no list shown.
        Schreibe(u.ScriptPfad + QStringLiteral("antwort_networkmap.xml"), "<scaledata><network_maps><network_map>"
                                                                          "<device_map><device_no>x</device_no>");
        bool gezeigt = false;
        dlg.Fenster().Netzwerkuebersicht = [&](TNetzmapListe &) { return gezeigt = true; };
        // The import left no row selected, so the branch has to be chosen again before the action
        // can work.
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 1));
        dlg.acNetzmap->trigger();
        QVERIFY(!gezeigt);
        // The two targets are those of the first import; the broken file has added none.
        QCOMPARE(t.Sued()->AnzahlZiele(), 2);
        QCOMPARE(melder.Meldungen.size(), 1);
    }

    // The whole scan from the dialog with a stand-in scanner: UCTrans.ini gets the
    // address, the answer is imported; a missing UCTrans.ini is named.
    void scannenAusDemDialog()
    {
        TListe t;
        TTestMelder melder;
        const QString programm = t.dir.path() + QStringLiteral("/scanner");
        // The second argument is -o followed by the answer file. The script strips the -o, writes
        // a map with one device to that path and puts a status file beside it: for a.xml that is
        // a_Status.xml.
        Schreibe(programm, "#!/bin/sh\nANTWORT=\"${2#-o}\"\n"
                           "printf '%s' '" + Karte(1) + "' > \"$ANTWORT\"\n"
                           "printf '<status/>' > \"${ANTWORT%.xml}_Status.xml\"\n");
        // Unlike in the other network tests this program is really started, so it needs the
        // execute permission.
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TKonfigUmgebung u = t.Umgebung(programm);
        TKonfigDlg dlg(u);
        QString vorschlag;
        dlg.Fenster().Adresse = [&](const QString &aVorschlag) -> std::optional<QString> {
            vorschlag = aVorschlag;
            return QStringLiteral("127.0.0.1");
        };
        dlg.Fenster().Netzwerkuebersicht = [](TNetzmapListe &) { return true; };
        // The branch's address is what the input offers as its suggestion; the test then answers
        // with a different one.
        t.Sued()->setIP(QStringLiteral("127.0.0.0"));
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 1));

        // UCTrans.ini does not exist yet. The scan has to stop with a message that gives the full
        // path, and no target may appear.
        dlg.acNetzScan->trigger();
        QCOMPARE(vorschlag, QStringLiteral("127.0.0.0"));
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.front().second.contains(u.ScriptPfad + QStringLiteral("UCTrans.ini")));
        QCOMPARE(t.Sued()->AnzahlZiele(), 0);

        // The section is there but the key is missing, so the scan must add the line and not
        // merely replace one. The check below includes the Windows line ending.
        Schreibe(u.ScriptPfad + QStringLiteral("UCTrans.ini"), "[Host]\r\n");
        // The failed attempt has left the branch selected, so the second one starts without
        // choosing it again.
        dlg.acNetzScan->trigger();
        QCOMPARE(t.Namen(t.Sued()), QStringList{QStringLiteral("Netscan 5")});
        QFile ini(u.ScriptPfad + QStringLiteral("UCTrans.ini"));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("sNetmapHostAddress=127.0.0.1\r\n"));
    }

    // A branch whose folders cannot be made (a file stands where its folder would
    // go) is reported and not added.
    void filialeOhneOrdnerNichtHinzugefuegt()
    {
        TListe t;
        TTestMelder melder;
        // A plain file of that name makes creating the folder fail whatever rights the test runs
        // with; a folder without write permission would not stop root.
        Schreibe(t.dir.path() + QStringLiteral("/West"), "kein Ordner");
        TKonfigDlg dlg(t.Umgebung());
        dlg.Fenster().FilialDialog = [](TFiliale *aFiliale) {
            aFiliale->setNr(7);
            aFiliale->setBezeichnung(QStringLiteral("West"));
            aFiliale->setEditTyp(etNone);
            return true;
        };
        dlg.acNeuFiliale->trigger();
        QCOMPARE(t.liste.Anzahl(), 2);
        QVERIFY(!t.liste.Geaendert());
        // The check box is locked once a branch has been added, so it must still be free after
        // this failure.
        QVERIFY(dlg.cbUseFilialen->isEnabled());
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.front().first == TMeldungsArt::Fehler);
        QVERIFY(melder.Meldungen.front().second.contains(QStringLiteral("\"West\"")));
        // The message has to give the path as well as the branch, so the user can find what is in
        // the way.
        QVERIFY(melder.Meldungen.front().second.contains(t.dir.path() + QStringLiteral("/West")));
        QCOMPARE(dlg.vtFilialen->model()->rowCount(), 2);
    }

    // An action that fails shows its text in the error box and ends there; the
    // dialog goes on and the next action works.
    void fehlerEinerAktionWirdGemeldet()
    {
        TListe t;
        TTestMelder melder;
        TKonfigDlg dlg(t.Umgebung());
        dlg.Fenster().FilialDialog = [](TFiliale *) -> bool {
            // The action runs in a slot, and Qt does not support exceptions passing through its
            // event handling, so the dialog must catch this itself.
            throw std::runtime_error("Die Filialliste ist kaputt.");
        };
        dlg.acNeuFiliale->trigger();
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.front().first == TMeldungsArt::Fehler);
        QCOMPARE(melder.Meldungen.front().second, QStringLiteral("Die Filialliste ist kaputt."));
        QCOMPARE(t.liste.Anzahl(), 2);

        dlg.Fenster().FilialDialog = [](TFiliale *aFiliale) {
            aFiliale->setBezeichnung(QStringLiteral("West"));
            aFiliale->setEditTyp(etNone);
            return true;
        };
        dlg.acNeuFiliale->trigger();
        QCOMPARE(t.liste.Anzahl(), 3);
        // The new branch sits at the end of the list and is selected, so the failure before has
        // left no trace in the tree.
        QCOMPARE(dlg.SelFiliale(), t.liste.Filialen()[2].get());
        // Still the one message from the first attempt: the second ran without an error.
        QCOMPARE(melder.Meldungen.size(), 1);
    }

    // An address that is no IPv4 address or host name is refused before the file
    // or the scanner see it; a scan that finds nothing says so with the address and
    // keeps the last map.
    void scanAdresseUndLeereAntwort()
    {
        TListe t;
        TTestMelder melder;
        const QString programm = t.dir.path() + QStringLiteral("/scanner");
        const QString gelaufen = t.dir.path() + QStringLiteral("/gelaufen");
        // The touched file proves whether the scanner was started. The answer is well-formed but
        // lists no device, so it differs from the unreadable map in netzwerkuebersicht().
        Schreibe(programm, "#!/bin/sh\nANTWORT=\"${2#-o}\"\ntouch '" + gelaufen.toUtf8() + "'\n"
                           "printf '<scaledata><network_maps><network_map/></network_maps></scaledata>' > \"$ANTWORT\"\n"
                           "printf '<status/>' > \"${ANTWORT%.xml}_Status.xml\"\n");
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TKonfigUmgebung u = t.Umgebung(programm);
        // An address other than those typed below, so that a write to the file would show in the
        // comparison.
        const QByteArray ini = "[Host]\r\nsNetmapHostAddress=127.0.0.5\r\n";
        Schreibe(u.ScriptPfad + QStringLiteral("UCTrans.ini"), ini);
        Schreibe(u.ScriptPfad + QStringLiteral("antwort_networkmap.xml"), Karte(2));
        TKonfigDlg dlg(u);
        // Starts with a valid address, but the line breaks would put a further section and key
        // into UCTrans.ini. The whole text has to be checked, not just its beginning.
        QString eingabe = QStringLiteral("127.0.0.1\n[Devices]\nNumber of Devices=9");
        dlg.Fenster().Adresse = [&](const QString &) -> std::optional<QString> { return eingabe; };
        bool gezeigt = false;
        dlg.Fenster().Netzwerkuebersicht = [&](TNetzmapListe &) { return gezeigt = true; };
        dlg.vtFilialen->setCurrentIndex(Zeile(dlg, 1));

        dlg.acNetzScan->trigger();
        QCOMPARE(melder.Meldungen.size(), 1);
        QVERIFY(melder.Meldungen.front().first == TMeldungsArt::Fehler);
        QVERIFY(melder.Meldungen.front().second.contains(QStringLiteral("keine gültige Adresse")));
        QFile datei(u.ScriptPfad + QStringLiteral("UCTrans.ini"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), ini);
        datei.close();
        // The refusal has to come before the program starts, not only before the answer is read.
        QVERIFY(!QFile::exists(gelaufen));

        eingabe = QStringLiteral("127.0.0.1");
        dlg.acNetzScan->trigger();
        QVERIFY(QFile::exists(gelaufen));
        QCOMPARE(melder.Meldungen.size(), 2);
        // Finding no device is a proper result of a scan, so it is reported as information and not
        // as an error.
        QVERIFY(melder.Meldungen.back().first == TMeldungsArt::Information);
        QVERIFY2(melder.Meldungen.back().second.contains(QStringLiteral("\"127.0.0.1\" hat kein Gerät geantwortet")),
                 qPrintable(melder.Meldungen.back().second));
        QVERIFY(!gezeigt);
        QCOMPARE(t.Sued()->AnzahlZiele(), 0);
        // The map of the scan before is still there to take devices from.
        QVERIFY(dlg.acNetzmap->isEnabled());
        // The scanner has just written an empty map, yet the two devices from before are still
        // offered: an empty answer does not replace the stored one.
        dlg.acNetzmap->trigger();
        QVERIFY(gezeigt);
    }
};

QTEST_MAIN(TstKonfigDlg)
#include "tst_konfigdlg.moc"
