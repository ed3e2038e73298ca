/*
 * Checks the list of branches and their targets: how Filialen.dat is read into TFilialen, which
 * folders follow from it, and what is written back. A test puts raw bytes into the file with
 * Schreibe(), gets an unread list from Liste(), calls LeseFilialen() and looks at the branches in
 * the list and the targets in each branch. Saving depends on the changed flag, which tests set by
 * hand when they alter the list directly. Passwords pass through a key store below
 * XDG_CONFIG_HOME, which one test makes unusable on purpose. The last tests need no file and cover
 * target paths, device data, copying and import.
 */
#include "common/testmelder.h"
#include "filialen.h"
#include "inifile.h"
#include "programmpfad.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each slot starts with an empty folder from init(). There is no cleanup(), so a test that changes
// the working folder or the environment has to restore it itself.
class TstFilialen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fDir;
    QString Pfad() const { return MitTrenner(fDir->path()); }
    QString Datei() const { return Pfad() + "Filialen.dat"; }
    // Returns a list that knows its folders but hasn't read anything. Both folders have to be set
    // before LeseFilialen(): one is where Filialen.dat lies, the other where the picture folders
    // of the branches belong. Here they are the same.
    std::unique_ptr<TFilialen> Liste() const
    {
        auto l = std::make_unique<TFilialen>();
        l->setBilderpfad(Pfad());
        l->setDatenpfad(Pfad());
        return l;
    }
    // Replaces the whole file. The bytes are written as given, so a test can also supply
    // Windows-1252 text or bare line feeds.
    void Schreibe(const QByteArray &aInhalt) const
    {
        QFile f(Datei());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aInhalt);
    }
    // A file that can't be opened gives an empty array, which fails a comparison with real content
    // but would pass a plain check that something is absent.
    QByteArray Lies() const
    {
        QFile f(Datei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Keeps the key for the passwords out of the user's own configuration folder.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QDir::tempPath().toUtf8() + "/lumadeck-tst-filialen-config"); }
    void init() { fDir = std::make_unique<QTemporaryDir>(); }

    void fehlendeDateiGibtEineFilialeMitEinemZiel()
    {
        auto l = Liste();
        // Set before reading, because the branch made for a missing file takes its limit from the
        // list: 25. Its target keeps its own default of 15.
        l->setMaxBilder(25);
        l->LeseFilialen();
        QCOMPARE(l->Anzahl(), 1);
        QVERIFY(l->UseFilialen());
        const TFiliale &f = *l->Filialen()[0];
        QCOMPARE(f.Nr(), 1);
        QVERIFY(f.Aktiv());
        QCOMPARE(f.MaxBilder(), 25);
        QCOMPARE(f.AnzahlZiele(), 1);
        const TFilialZiel &z = *f.Ziele()[0];
        QCOMPARE(z.WaageTyp(), wtUC3M);
        QCOMPARE(z.ZielTyp(), ztDatei);
        QCOMPARE(z.FTP().Port(), 21);
        QVERIFY(z.FTP().Passiv());
        QCOMPARE(z.MaxBilder(), 15);
        // The target points back to the branch that holds it.
        QCOMPARE(z.Filiale(), &f);
        // Making up a default branch doesn't count as a change, so closing the program wouldn't
        // write a file for it.
        QVERIFY(!l->Geaendert());
    }

    void anzahlUndZieleNull()
    {
        // A written zero differs from a missing key: Ziele1=0 gives no target, while the second
        // branch has no Ziele key and gets one.
        Schreibe("[Filialen]\nAnzahl=2\nBez1=Nord\nZiele1=0\nBez2=Süd\n");
        auto l = Liste();
        l->LeseFilialen();
        QCOMPARE(l->Anzahl(), 2);
        QCOMPARE(l->Filialen()[0]->AnzahlZiele(), 0);
        QCOMPARE(l->Filialen()[1]->AnzahlZiele(), 1);
        Schreibe("[Filialen]\nAnzahl=0\n");
        // The same object reads again and must drop its two old branches. Anzahl=0 is taken
        // literally, unlike a missing file, and MaxNr() of an empty list is 0.
        l->LeseFilialen();
        QCOMPARE(l->Anzahl(), 0);
        QCOMPARE(l->MaxNr(), 0);
    }

    void ordnerAusDerBezeichnung()
    {
        // There is no BilderDir1, so the folder is formed from the name.
        Schreibe("[Filialen]\nAnzahl=1\nBez1=Nord\n");
        auto l = Liste();
        l->LeseFilialen();
        const TFiliale &f = *l->Filialen()[0];
        QCOMPARE(f.Bilderpfad(), Pfad() + "Nord/");
        QCOMPARE(f.Thumbnailpfad(), Pfad() + "Nord/Thumbnail/");
        QCOMPARE(f.UC3SPfad(), Pfad() + "Nord/UC3S/");
        // Made when the branch is first written to, not by reading the list.
        QVERIFY(!QDir(f.Bilderpfad()).exists());
    }

    void lesenLegtKeineOrdnerAn_data()
    {
        QTest::addColumn<QString>("bilderDir"); // "@" stands for a folder outside the list's folder
        QTest::addColumn<QString>("erwartet");  // "@" as above, "%" for the list's folder
        QTest::newRow("absolut, fehlt") << "@/fehlt/" << "@/fehlt/";
        QTest::newRow("absolut, vorhanden") << "@/da" << "@/da/";
        QTest::newRow("relativ") << "Sued/Bilder" << "%Sued/Bilder/";
        // The ".." stays in the path; it is joined to the list's folder but not shortened.
        QTest::newRow("relativ hinauf") << "../Sued/" << "%../Sued/";
    }
    void lesenLegtKeineOrdnerAn()
    {
        // A list naming folders elsewhere leaves them as they are, and a relative one
        // is taken below the list's folder, never below the working folder.
        QFETCH(QString, bilderDir);
        QFETCH(QString, erwartet);
        QTemporaryDir anderswo, arbeit;
        QVERIFY(QDir().mkpath(anderswo.path() + "/da"));
        // Takes its argument by value, as replace() changes the string in place and the fetched
        // data must stay as they are.
        const auto ersetze = [&](QString s) { return s.replace("@", anderswo.path()).replace("%", Pfad()); };
        Schreibe("[Filialen]\nAnzahl=1\nBez1=Sued\nBilderDir1=" + ersetze(bilderDir).toUtf8() + "\n");
        const QString vorher = QDir::currentPath();
        // An empty working folder makes a wrongly resolved relative path visible as a new entry.
        // It is switched back straight after the reading, before a check can end the test.
        QVERIFY(QDir::setCurrent(arbeit.path()));
        auto l = Liste();
        l->LeseFilialen();
        QVERIFY(QDir::setCurrent(vorher));
        const TFiliale &f = *l->Filialen()[0];
        QCOMPARE(f.Bilderpfad(), ersetze(erwartet));
        QCOMPARE(f.Thumbnailpfad(), ersetze(erwartet) + "Thumbnail/");
        QCOMPARE(f.UC3SPfad(), ersetze(erwartet) + "UC3S/");
        // Lists everything below a folder, hidden entries and subfolders included, relative to it,
        // so that the expected lists don't depend on the temporary paths.
        const auto inhalt = [](const QString &aOrdner) {
            QStringList s;
            QDirIterator it(aOrdner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                s << QDir(aOrdner).relativeFilePath(it.next());
            return s;
        };
        QCOMPARE(inhalt(anderswo.path()), QStringList{"da"});
        QCOMPARE(inhalt(arbeit.path()), QStringList());
        QCOMPARE(inhalt(Pfad()), QStringList{"Filialen.dat"});
        // Looked up separately, because this place lies beside the list's folder and none of the
        // three listings would show it.
        QVERIFY(!QFileInfo::exists(QDir::cleanPath(Pfad() + "../Sued")));
    }

    void namenVerlassenIhrenOrdnerNicht_data()
    {
        QTest::addColumn<QString>("bez");
        QTest::newRow("hoch") << "../x";
        QTest::newRow("absolut") << "/etc";
        QTest::newRow("versteckt") << ".hidden";
        QTest::newRow("unterordner") << "a/b";
        QTest::newRow("leer") << "";
    }
    void namenVerlassenIhrenOrdnerNicht()
    {
        QFETCH(QString, bez);
        Schreibe("[Filialen]\nAnzahl=1\nBez1=" + bez.toUtf8() + "\n");
        auto l = Liste();
        l->LeseFilialen();
        TFiliale &f = *l->Filialen()[0];
        // cleanPath() removes the closing separator; otherwise fileName() in the check below would
        // be empty and prove nothing.
        const QString ordner = QDir::cleanPath(f.Bilderpfad());
        // The parent has to be exactly the list's folder. That rules out both a way upwards, as
        // with "../x", and a level too deep, as with "a/b". An empty name needs a folder of its
        // own there as well.
        QCOMPARE(QFileInfo(ordner).absolutePath(), QDir::cleanPath(Pfad()));
        QVERIFY(!QFileInfo(ordner).fileName().startsWith('.'));
        // Making the folder may set the path anew, so the same rule is checked again afterwards.
        l->ErstelleFilialVerzeichnis(&f);
        QCOMPARE(QFileInfo(QDir::cleanPath(f.Bilderpfad())).absolutePath(), QDir::cleanPath(Pfad()));
    }

    void rundreiseUndSchluesselReihenfolge()
    {
        auto l = Liste();
        l->LeseFilialen();
        // Removes the branch that reading a missing file made up.
        l->Filialen().clear();
        for (int i = 1; i <= 2; ++i) {
            auto f = std::make_unique<TFiliale>();
            // Numbers 10 and 20 differ from the positions 1 and 2 on purpose: the keys in the file
            // are counted by position, while Nr is a value stored under them.
            f->setNr(i * 10);
            f->setBezeichnung(QString("Filiale %1 Süd").arg(i));
            f->setBilderpfad(Pfad() + QString("F%1/").arg(i));
            f->setAktiv(i == 1);
            f->setBilder(i + 2);
            f->setIP("10.0.0." + QString::number(i));
            f->setGeraeteNr(i);
            f->setSerienNr("S" + QString::number(i));
            f->setStandard(i == 1);
            f->setMaxBilder(20 + i);
            auto z = std::make_unique<TFilialZiel>(nullptr);
            z->setNr(7);
            z->setBezeichnung("Waage");
            z->setWaageTyp(wtStick);
            z->setZielTyp(ztFTP);
            z->setZielpfad("/mnt/x");
            // Host and password differ between the branches, so values that end up at the wrong
            // one are noticed.
            z->FTP().SetFTP("waage" + QString::number(i), "user", "geheim" + QString::number(i), 2121, false);
            z->setZielFTP("in");
            z->setFreigabeIP("/mnt");
            z->setMaxBilder(9);
            z->setGesendet(4);
            z->setAktiv(false);
            // The branch takes over the target, and the list then takes over the branch; z and f
            // are empty afterwards.
            f->AddZiel(std::move(z));
            l->AddFiliale(std::move(f));
        }
        QVERIFY(l->Geaendert());
        QVERIFY(l->SpeichereFilialen());
        // A successful save clears the flag. The second save further down relies on that and has
        // to set it again.
        QVERIFY(!l->Geaendert());

        const QStringList zeilen = QString::fromUtf8(Lies()).split("\r\n", Qt::SkipEmptyParts);
        QStringList schluessel;
        // Keeps what stands before the first "=". The section line has none and stays whole, so it
        // is the first entry.
        for (const QString &z : zeilen)
            schluessel << z.section('=', 0, 0);
        // The first 32 lines are compared in two halves. They cover the section, the head of the
        // list, branch 1 and its target. A key like Host1_1 names the branch first and then the
        // target, both counted from 1.
        QCOMPARE(schluessel.mid(0, 16),
                 QStringList({"[Filialen]", "UseFilialen", "Anzahl", "Nr1", "Bez1", "BilderDir1", "Aktiv1",
                              "BilderAnz1", "IP1", "Geraet1", "SerienNr1", "Standard1", "MaxBilder1", "Ziele1",
                              "Nr1_1", "Bez1_1"}));
        QCOMPARE(schluessel.mid(16, 16),
                 QStringList({"Typ1_1", "Aktiv1_1", "IP1_1", "Geraet1_1", "SerienNr1_1", "Zieltyp1_1", "Zielpfad1_1",
                              "Host1_1", "Port1_1", "User1_1", "Pwd1_1", "Passiv1_1", "ZielDir1_1", "FreigabeIP1_1",
                              "MaxBilder1_1", "Gesendet1_1"}));
        QVERIFY(!Lies().contains("geheim")); // the password is never in the clear

        // A new object, so that the values come from the file and not from memory.
        auto l2 = Liste();
        l2->LeseFilialen();
        QCOMPARE(l2->Anzahl(), 2);
        QCOMPARE(l2->MaxNr(), 20);
        const TFiliale &f = *l2->Filialen()[1];
        // Index 1 was made with i = 2, hence number 20, 4 pictures (2 + 2) and a limit of 22 (20 +
        // 2).
        QCOMPARE(f.Nr(), 20);
        QCOMPARE(f.Bezeichnung(), QString("Filiale 2 Süd"));
        QCOMPARE(f.Bilderpfad(), Pfad() + "F2/");
        QVERIFY(!f.Aktiv());
        QCOMPARE(f.Bilder(), 4);
        QCOMPARE(f.IP(), QString("10.0.0.2"));
        QCOMPARE(f.SerienNr(), QString("S2"));
        QVERIFY(!f.Standard());
        QCOMPARE(f.MaxBilder(), 22);
        const TFilialZiel &z = *f.Ziele()[0];
        QCOMPARE(z.WaageTyp(), wtStick);
        QCOMPARE(z.ZielTyp(), ztFTP);
        QCOMPARE(z.Zielpfad(), QString("/mnt/x"));
        QCOMPARE(z.FTP().Host(), QString("waage2"));
        QCOMPARE(z.FTP().Benutzer(), QString("user"));
        QCOMPARE(z.FTP().Passwort(), QString("geheim2"));
        QCOMPARE(z.FTP().Port(), 2121);
        QVERIFY(!z.FTP().Passiv());
        QCOMPARE(z.ZielFTP(), QString("in"));
        QCOMPARE(z.FreigabeIP(), QString("/mnt"));
        QCOMPARE(z.MaxBilder(), 9);
        QCOMPARE(z.Gesendet(), 4);
        QVERIFY(!z.Aktiv());

        // Reading and saving without a change leaves the file untouched.
        const QByteArray vorher = Lies();
        // Returns true although there is nothing to do; false is kept for a save that failed.
        QVERIFY(l2->SpeichereFilialen());
        QCOMPARE(Lies(), vorher);
        // After removing a branch the keys are renumbered and the old ones are gone.
        l2->Filialen().erase(l2->Filialen().begin());
        // The branch was taken out of the container directly, so the list has to be told. The
        // remaining one keeps its number 20 but moves to position 1, which is why Nr1 holds 20 and
        // the keys with 2 must be gone.
        l2->setGeaendert(true);
        QVERIFY(l2->SpeichereFilialen());
        TIniFile ini(Datei());
        QCOMPARE(ini.ReadInteger("Filialen", "Nr1", 0), 20);
        QVERIFY(!ini.ValueExists("Filialen", "Nr2"));
        QVERIFY(!ini.ValueExists("Filialen", "Host2_1"));
    }

    // In the bytes below, \xFC is "ü" in Windows-1252. The literal is split after it because the
    // "d" that follows would otherwise be read as another hexadecimal digit.
    void windowsDatei()
    {
        // As the Windows version writes it: Windows-1252, CR LF, backslash paths, plain password.
        Schreibe("[Filialen]\r\nUseFilialen=0\r\nAnzahl=1\r\nNr1=3\r\nBez1=Filiale S\xFC" "d, W\xFC" "rzburg\r\n"
                 "BilderDir1=C:\\Programme\\Lumadeck\\Filialen\\Filiale_Sued_Wuerzburg\\\r\nZiele1=1\r\n"
                 "Typ1_1=1\r\nZielpfad1_1=\\\\waage1\\c$\\\r\nPwd1_1=klar\xE4\r\nFreigabeIP1_1=\\\\waage1\\c$\r\n");
        TTestMelder melder;
        auto l = Liste();
        l->LeseFilialen();
        QVERIFY(!l->UseFilialen());
        const TFiliale &f = *l->Filialen()[0];
        // The lone byte 0xFC isn't valid UTF-8, so the file must have been recognised as
        // Windows-1252.
        QCOMPARE(f.Bezeichnung(), QStringLiteral("Filiale Süd, Würzburg"));
        // Relative here: taken below the list's folder, and made only when written to.
        QCOMPARE(f.Bilderpfad(), Pfad() + QStringLiteral("C:\\Programme\\Lumadeck\\Filialen\\Filiale_Sued_Wuerzburg\\/"));
        QVERIFY(!QFileInfo::exists(f.Bilderpfad()));
        const TFilialZiel &z = *f.Ziele()[0];
        QCOMPARE(z.WaageTyp(), wtUC3S);
        // Paths of targets are kept as written, backslashes included; they are not joined to the
        // list's folder.
        QCOMPARE(z.Zielpfad(), QStringLiteral("\\\\waage1\\c$\\"));
        QCOMPARE(z.FTP().Passwort(), QStringLiteral("klarä"));
        QCOMPARE(z.FreigabeIP(), QStringLiteral("\\\\waage1\\c$"));
        // A password in the clear is accepted silently. A message is raised for one that can't be
        // decrypted.
        QVERIFY(melder.Meldungen.isEmpty());
        QVERIFY(!QDir("C:\\Programme").exists()); // no stray folder below the working folder
    }

    void unlesbaresKennwort()
    {
        // Both values carry the mark of an encrypted password, but neither can be opened. They
        // must be counted together in one message.
        Schreibe("[Filialen]\nAnzahl=1\nZiele1=2\nPwd1_1=enc1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"
                 "Pwd1_2=enc1:kaputt\n");
        TTestMelder melder;
        auto l = Liste();
        l->LeseFilialen();
        QCOMPARE(melder.Meldungen.size(), 1); // told once, not per target
        QVERIFY(melder.Meldungen[0].second.contains("2 Ziel"));
        // The message may give the number of targets, but not the stored text.
        QVERIFY(!melder.Meldungen[0].second.contains("kaputt"));
        const TFilialZiel &z = *l->Filialen()[0]->Ziele()[0];
        // An unreadable password is empty in memory, so saving has to carry the stored text along
        // separately, or it would be lost.
        QCOMPARE(z.FTP().Passwort(), QString());
        // Saving keeps the stored value until somebody types a new password.
        l->setGeaendert(true);
        QVERIFY(l->SpeichereFilialen());
        QCOMPARE(TIniFile(Datei()).ReadString("Filialen", "Pwd1_2", ""), QString("enc1:kaputt"));
        l->Filialen()[0]->Ziele()[1]->FTP().setPasswort("neu");
        // Needed again, since the save before it cleared the flag. The typed password now takes
        // the place of the stored text.
        l->setGeaendert(true);
        QVERIFY(l->SpeichereFilialen());
        auto l2 = Liste();
        l2->LeseFilialen();
        QCOMPARE(l2->Filialen()[0]->Ziele()[1]->FTP().Passwort(), QString("neu"));
    }

    void feindlicheAnzahlenLesenWasDaSteht_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("filialen");
        QTest::addColumn<int>("ziele");
        // Far fewer branches are made than the file announces. One of the three has Ziele1=1, and
        // the other two have no Ziele key and get one target each, which makes three.
        QTest::newRow("Anzahl riesig") << QByteArray("[Filialen]\nAnzahl=2000000000\nBez1=Nord\nZiele1=1\n") << 3 << 3;
        QTest::newRow("Ziele riesig") << QByteArray("[Filialen]\nAnzahl=2\nZiele1=2000000000\nZiele2=2000000000\n") << 2 << 4;
        // Counts that match the content stay untouched, including the zero: two targets in the
        // first branch, none in the second.
        QTest::newRow("echte Liste") << QByteArray("[Filialen]\nAnzahl=2\nZiele1=2\nHost1_1=a\nHost1_2=b\nZiele2=0\n") << 2 << 2;
    }
    void feindlicheAnzahlenLesenWasDaSteht()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, filialen);
        QFETCH(int, ziele);
        Schreibe(inhalt);
        auto l = Liste();
        l->LeseFilialen();
        QCOMPARE(l->Anzahl(), filialen);
        // Added up over all branches, because the limit has to hold for the whole list and not
        // just for each branch.
        int alleZiele = 0;
        for (const auto &f : l->Filialen())
            alleZiele += f->AnzahlZiele();
        QCOMPARE(alleZiele, ziele);
    }

    // The password store cannot be used: its folder lies below a regular file, or its
    // key file is empty. Saving must leave the old list and say why.
    void unbrauchbarerTresorLaesstDieAlteDatei_data()
    {
        QTest::addColumn<bool>("ordnerIstDatei");
        QTest::newRow("Ordner unter einer Datei") << true;
        QTest::newRow("leere Schlüsseldatei") << false;
    }
    void unbrauchbarerTresorLaesstDieAlteDatei()
    {
        QFETCH(bool, ordnerIstDatei);
        const QByteArray alt("[Filialen]\r\nAnzahl=3\r\nBez1=Nord\r\nPwd1_1=a\r\nBez2=Mitte\r\nPwd2_1=b\r\n"
                             "Bez3=Sued\r\nPwd3_1=c\r\n");
        Schreibe(alt);
        QTemporaryDir konfig;
        if (ordnerIstDatei) {
            // A regular file under this name prevents a folder of the same name from being made.
            QFile blockiert(konfig.filePath("Lumadeck"));
            QVERIFY(blockiert.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir(konfig.path()).mkpath("Lumadeck"));
            // Opening for writing creates the file, and closing it at once leaves it with no
            // bytes: the key file exists but holds no key.
            QFile leer(konfig.filePath("Lumadeck/secret.key"));
            QVERIFY(leer.open(QIODevice::WriteOnly));
        }
        const QByteArray vorher = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", konfig.path().toUtf8());
        TTestMelder melder;
        auto l = Liste();
        // Reading works without the key store, as these passwords are in the clear. The one
        // message expected below therefore comes from the save.
        l->LeseFilialen();
        QCOMPARE(l->Anzahl(), 3);
        l->Filialen()[1]->setBezeichnung("Neu");
        l->setGeaendert(true);
        const bool gespeichert = l->SpeichereFilialen();
        // Put back before the first check on the result, so a failure can't pass the unusable
        // folder on to the next test.
        qputenv("XDG_CONFIG_HOME", vorher);
        QVERIFY(!gespeichert);
        // The flag survives a failed save, so the change isn't forgotten and a later attempt would
        // still write it.
        QVERIFY(l->Geaendert());
        QCOMPARE(Lies(), alt);
        QCOMPARE(melder.Meldungen.size(), 1);
        QCOMPARE(melder.Meldungen[0].first, TMeldungsArt::Fehler);
        QVERIFY(melder.Meldungen[0].second.contains("nicht gespeichert"));
        QVERIFY(melder.Meldungen[0].second.contains("Schlüsseldatei"));
    }

    void klartextKennwortWirdGemerkt()
    {
        // One password in the clear and one empty. The first is enough to set the mark for the
        // whole list.
        Schreibe("[Filialen]\nAnzahl=1\nZiele1=2\nPwd1_1=klar\nPwd1_2=\n");
        auto l = Liste();
        l->LeseFilialen();
        QVERIFY(l->KlartextGelesen());
        // Finding a password in the clear doesn't mark the list as changed, so the caller decides
        // whether the file is written again.
        QVERIFY(!l->Geaendert());
        l->setGeaendert(true);
        QVERIFY(l->SpeichereFilialen());
        QVERIFY(!l->KlartextGelesen());
        QVERIFY(!Lies().contains("klar"));
        // Reads the file just saved: the password is now encrypted, so the mark must stay off
        // although the same text comes back.
        l->LeseFilialen();
        QVERIFY(!l->KlartextGelesen());
        QCOMPARE(l->Filialen()[0]->Ziele()[0]->FTP().Passwort(), QString("klar"));
    }

    void zielPfadFull_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("freigabe");
        QTest::addColumn<QString>("zielpfad");
        QTest::addColumn<QString>("voll");
        QTest::addColumn<QString>("zielpfadDanach");
        const QString werbung = "\\Speicherkarte\\Unicorn\\images\\display\\advertisement\\";
        // For UC3M the share is the root and a fixed folder follows, with its backslashes turned
        // into slashes. The entered "egal" is ignored and replaced by that fixed folder.
        QTest::newRow("uc3m") << int(wtUC3M) << "/mnt/waage1" << "egal"
                              << "/mnt/waage1/Speicherkarte/Unicorn/images/display/advertisement/" << werbung;
        QTest::newRow("uc3m slash") << int(wtUC3M) << "/mnt/waage1/" << ""
                                    << "/mnt/waage1/Speicherkarte/Unicorn/images/display/advertisement/" << werbung;
        // UC3S takes the root from Zielpfad instead; the share "/x" plays no part and Zielpfad
        // stays as entered.
        QTest::newRow("uc3s") << int(wtUC3S) << "/x" << "/mnt/w2"
                              << "/mnt/w2/Speicherkarte/Unicorn/images/display/advertisement/" << "/mnt/w2";
        QTest::newRow("netz") << int(wtNetz) << "" << "/srv/bilder" << "/srv/bilder/" << "/srv/bilder";
        // Without share and target path the result must stay empty. A separator added here would
        // turn it into "/", the root of the file system.
        QTest::newRow("leer") << int(wtStick) << "" << "" << "" << "";
        QTest::newRow("nur freigabe") << int(wtFreshway) << "/mnt/f" << "" << "/mnt/f" << "";
    }
    void zielPfadFull()
    {
        QFETCH(int, typ);
        QFETCH(QString, freigabe);
        QFETCH(QString, zielpfad);
        QFETCH(QString, voll);
        QFETCH(QString, zielpfadDanach);
        TFilialZiel z(nullptr);
        z.setWaageTyp(TWaagentypen(typ));
        z.setFreigabeIP(freigabe);
        z.setZielpfad(zielpfad);
        QCOMPARE(z.ZielPfadFull(), voll);
        // Read after ZielPfadFull(), because the last column tells what Zielpfad holds once the
        // full path has been asked for.
        QCOMPARE(z.Zielpfad(), zielpfadDanach);
    }

    void geraetetabelle()
    {
        QCOMPARE(Waagetyp(wtUC3S).Size, QSize(384, 216));
        QCOMPARE(Waagetyp(wtUC3M).ZielDateiname(3), QString("Slide3.jpg"));
        QCOMPARE(Waagetyp(wtUC3S).ZielDateiname(12), QString("Slide12.bmp"));
        // The stick pads to two digits, so 3 becomes "Bild03.jpg", while 123 keeps its three. The
        // other types shown use the bare number, and UC3S takes bmp where the others take jpg.
        QCOMPARE(Waagetyp(wtStick).ZielDateiname(3), QString("Bild03.jpg"));
        QCOMPARE(Waagetyp(wtStick).ZielDateiname(123), QString("Bild123.jpg"));
        QCOMPARE(Waagetyp(wtNetz).ZielDateiname(4), QString("Bild4.jpg"));
        QCOMPARE(Waagetyp(wtNetz).Name, QString("Dateisystem"));
        QCOMPARE(ZielTypName(ztFTP), QString("FTP"));
    }

    void zuweisenUndImport()
    {
        TFiliale f;
        f.setMaxBilder(12);
        TFilialZiel a(&f);
        a.setNr(1);
        a.setStandard(true);
        a.setGesendet(5);
        a.setWaageTyp(wtFreshbase);
        a.FTP().SetFTP("h", "u", "p", 1, false);
        TFilialZiel b(nullptr);
        // Copies number, branch and connection, but not the standard mark or the count of sent
        // pictures, which stay at false and 0.
        b.Assign(a);
        QCOMPARE(b.Nr(), 1);
        QVERIFY(!b.Standard());
        QCOMPARE(b.Gesendet(), 0);
        QCOMPARE(b.Filiale(), &f);
        QCOMPARE(b.FTP().Passwort(), QString("p"));
        // Each target needs its own connection object; with a shared one, a new password for the
        // copy would change the original as well.
        QVERIFY(&b.FTP() != &a.FTP());

        TFilialBasis scan;
        scan.setNr(4);
        scan.setBezeichnung("Waage 4");
        scan.setIP("10.1.1.4");
        scan.setStoreNr(77);
        TFilialen l;
        // The scanned entry stays with the test, on the stack; the list makes a new target from it
        // and adds it to f. No folders are set, so the import must do without them.
        l.AddZieleFromImportListe({&scan}, &f);
        QVERIFY(l.Geaendert());
        const TFilialZiel &z = *f.Ziele().back();
        // The scan knows nothing of the transfer, so the import fills it in: FTP with the scanned
        // address as host and the anonymous user. The picture limit of 12 comes from the branch.
        QCOMPARE(z.ZielTyp(), ztFTP);
        QCOMPARE(z.FTP().Host(), QString("10.1.1.4"));
        QCOMPARE(z.FTP().Benutzer(), QString("anonymous"));
        QCOMPARE(z.StoreNr(), 77);
        QCOMPARE(z.MaxBilder(), 12);
        QCOMPARE(z.EditTyp(), etNeu);
        // The scanned number 4 is kept and not replaced by a running one, so it is now the highest
        // in the branch.
        QCOMPARE(f.MaxZielNr(), 4);
    }
};

// Starts with a plain QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TstFilialen)
#include "tst_filialen.moc"
