/*
 * Tests reading, sorting and saving the list of TAblage entries kept in Ablage.dat. Each test
 * works in a temporary folder of its own, mostly by writing a small file, reading it with
 * LeseAblagen and checking the objects, the folders or the file afterwards. The remaining tests
 * build the entries in memory, which covers saving, sorting and the filtered lists. Names reduces
 * a list to its names, so that an order can be compared in one line.
 */
#include "ablagen.h"
#include "inifile.h"
#include "programmpfad.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstAblagen : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fDir;
    // Ends with a separator, because the tests append file and folder names directly.
    QString Pfad() const { return MitTrenner(fDir->path()); }
    void Schreibe(const QByteArray &aInhalt) const
    {
        // The file object closes at the end of the function, so the content is on disk before a
        // test reads it.
        QFile f(Pfad() + "Ablage.dat");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(aInhalt);
    }
    static QStringList Namen(const TAblagen &aListe)
    {
        QStringList n;
        for (const auto &a : aListe.Ablagen())
            n << a->Name();
        return n;
    }

private slots:
    // Qt Test calls this before each test function; replacing the pointer deletes the previous
    // folder with its files.
    void init() { fDir = std::make_unique<QTemporaryDir>(); }

    void ohnePfadeWerdenOrdnerAngelegtUndDieDateiSortiertGeschrieben()
    {
        Schreibe("[Ablage]\r\nAnzahl=2\r\nName1=Winter\r\nName2=Ostern\r\nBilder2=4\r\nAktiv1=0\r\n");
        TAblagen l;
        l.LeseAblagen(Pfad());
        QCOMPARE(Namen(l), QStringList({"Ostern", "Winter"}));
        QVERIFY(!l.Geaendert());
        for (const char *n : {"Ostern", "Winter"}) {
            QVERIFY(QDir(Pfad() + n + "/Thumbnail").exists());
            QVERIFY(QDir(Pfad() + n + "/UC3S").exists());
        }
        // Reading has rewritten the file in sorted order, and the values moved with their names:
        // Ostern goes from 2 to 1 and takes its 4 pictures along, Winter goes from 1 to 2 and
        // stays inactive.
        TIniFile ini(Pfad() + "Ablage.dat");
        QCOMPARE(ini.ReadString("Ablage", "Name1", ""), QString("Ostern"));
        QCOMPARE(ini.ReadString("Ablage", "Pfad1", ""), Pfad() + "Ostern/");
        QCOMPARE(ini.ReadInteger("Ablage", "Bilder1", 0), 4);
        QCOMPARE(ini.ReadBool("Ablage", "Aktiv2", true), false);
    }

    void bekannterPfadBleibtAuchWennErFehlt()
    {
        Schreibe("[Ablage]\nAnzahl=1\nName1=Sommer\nPfad1=" + Pfad().toUtf8() + "weg/\n");
        TAblagen l;
        l.LeseAblagen(Pfad());
        QCOMPARE(l.Ablagen()[0]->Pfad(), Pfad() + "weg/");
        QVERIFY(!QDir(Pfad() + "weg").exists());
        // The file has no Aktiv1 key, so this pins the default: an entry is active unless told
        // otherwise.
        QVERIFY(l.Ablagen()[0]->Aktiv());
    }

    void namenMitLeerzeichenUmlautenUndUnsinn()
    {
        Schreibe("[Ablage]\nAnzahl=2\nName1=Süße Grüße\nName2=../../tmp/x\n");
        TAblagen l;
        l.LeseAblagen(Pfad());
        QStringList pfade;
        for (const auto &a : l.Ablagen())
            pfade << a->Pfad();
        QVERIFY(pfade.contains(Pfad() + "Suesse_Gruesse/"));
        // Whatever the name holds, "../" included, the folder must lie directly below the base
        // folder. cleanPath removes the trailing slash first; with it, absolutePath would return
        // the folder itself instead of its parent.
        for (const QString &p : pfade)
            QCOMPARE(QFileInfo(QDir::cleanPath(p)).absolutePath(), QDir::cleanPath(Pfad()));
    }

    void kuerzereListeLaesstAlteSchluesselStehen()
    {
        TAblagen l;
        for (const QString n : {"A", "B", "C"}) {
            auto a = std::make_unique<TAblage>();
            a->setName(n);
            a->setPfad(Pfad() + n + "/");
            l.Ablagen().push_back(std::move(a));
        }
        QVERIFY(l.SpeichereAblagen(Pfad()));
        l.Ablagen().pop_back();
        QVERIFY(l.SpeichereAblagen(Pfad()));
        TIniFile ini(Pfad() + "Ablage.dat");
        // Anzahl decides how many entries count. The keys of the third entry stay in the file
        // after the shorter save, yet reading again yields just A and B.
        QCOMPARE(ini.ReadInteger("Ablage", "Anzahl", 0), 2);
        QCOMPARE(ini.ReadString("Ablage", "Name3", ""), QString("C"));
        QVERIFY(ini.ValueExists("Ablage", "Aktiv3"));
        TAblagen gelesen;
        gelesen.LeseAblagen(Pfad());
        QCOMPARE(Namen(gelesen), QStringList({"A", "B"}));
    }

    void sortierungUndListen()
    {
        TAblagen l;
        const QStringList namen{"ostern", "Winter", "Ärger", "Ostern"};
        for (int i = 0; i < namen.size(); ++i) {
            auto a = std::make_unique<TAblage>();
            a->setName(namen[i]);
            // Winter alone is inactive, and the picture counts follow the index: ostern 0, Winter
            // 1, Ärger 2, Ostern 3. The list checks below rest on these values.
            a->setAktiv(i != 1);
            a->setBilder(i);
            l.Ablagen().push_back(std::move(a));
        }
        l.Sortiere(false);
        // The order goes by character code, not by language: capitals before small letters, and
        // the umlaut last. Passing true turns the direction round, so two such calls lead back to
        // this order.
        QCOMPARE(Namen(l), QStringList({"Ostern", "Winter", "ostern", "Ärger"}));
        l.Sortiere(true);
        QCOMPARE(Namen(l), QStringList({"Ärger", "ostern", "Winter", "Ostern"}));
        l.Sortiere(true);
        QCOMPARE(Namen(l), QStringList({"Ostern", "Winter", "ostern", "Ärger"}));

        QStringList liste{"alt"};
        std::vector<TAblage *> objekte;
        l.Ablagen2Liste(liste, objekte, true);
        // The old content "alt" is replaced, and inactive Winter is left out.
        QCOMPARE(liste, QStringList({"Ostern", "ostern", "Ärger"}));
        QCOMPARE(objekte.size(), size_t(3));
        l.Ablagen2ListeMitBildern(liste, objekte);
        // Here the picture count is the filter: ostern with 0 drops out, while Winter is listed
        // although inactive.
        QCOMPARE(liste, QStringList({"Ostern", "Winter", "Ärger"}));
        // Ostern had 3 pictures, so a change of -3 brings it to 0.
        l.UpdateBilderanzahl(objekte[0], -3);
        QCOMPARE(objekte[0]->Bilder(), 0);
        QVERIFY(l.Geaendert());

        TAblage kopie;
        kopie.Assign(*objekte[1]);
        QCOMPARE(kopie.Name(), QString("Winter"));
        QCOMPARE(kopie.Aktiv(), false);
    }

    void feindlicheAnzahl()
    {
        Schreibe("[Ablage]\nAnzahl=2000000000\nName1=Winter\nPfad1=" + Pfad().toUtf8() + "Winter/\n");
        TAblagen l;
        l.LeseAblagen(Pfad());
        // A count of two billion with one named entry must end as a list of three, not in a huge
        // allocation.
        QCOMPARE(l.Anzahl(), 3);
        QCOMPARE(l.Ablagen()[2]->Name(), QString("Winter")); // sorted after the two empty names
    }

    void fehlendeDatei()
    {
        TAblagen l;
        l.LeseAblagen(Pfad());
        QCOMPARE(l.Anzahl(), 0);
        // Reading a missing file must not create one.
        QVERIFY(!QFile::exists(Pfad() + "Ablage.dat"));
    }
};

// Runs without a GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TstAblagen)
#include "tst_ablagen.moc"
