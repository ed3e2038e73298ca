// Image sets as units: runs over several sets, the repair of what a killed run left
// (journal by journal), the sweep of temporaries and counts that follow the folders.
#include "ablagen.h"
#include "bildsaetze.h"
#include "common/testmelder.h"
#include "filialen.h"
#include "programmpfad.h"
#include "zeitplan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TZeitraum)

namespace {
// Which of the four files of a set (document, picture, UC3S copy, thumbnail) a row means.
using TMaske = int;
constexpr TMaske kAlle = 0b1111;

TZeitraum Z(const char *aAb, const char *aBis)
{
    return TZeitraum{QDate::fromString(QString::fromLatin1(aAb), Qt::ISODate),
                     QDate::fromString(QString::fromLatin1(aBis), Qt::ISODate)};
}
void SetzeZeitraum(const QString &aOrdner, const QString &aSatz, const TZeitraum &aZeitraum)
{
    TZeitplan plan(aOrdner);
    plan.Setze(aSatz, aZeitraum);
    plan.Speichere();
}
} // namespace

class TstBildsaetze : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> fDir;
    QString Pfad(const QString &aUnter = QString()) const
    {
        const QString p = MitTrenner(fDir->path()) + aUnter;
        QDir().mkpath(p);
        return p;
    }
    QString Daten() const { return Pfad(QStringLiteral("Daten/")); }
    // A set folder with its "Thumbnail/" and "UC3S/".
    QString Ordner(const QString &aName) const
    {
        Pfad(aName + QStringLiteral("/Thumbnail/"));
        Pfad(aName + QStringLiteral("/UC3S/"));
        return Pfad(aName + QLatin1Char('/'));
    }
    static void Datei(const QString &aName, const QByteArray &aInhalt)
    {
        QDir().mkpath(QFileInfo(aName).absolutePath());
        QFile f(aName);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(aInhalt);
    }
    static QByteArray Inhalt(const QString &aName)
    {
        QFile f(aName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes the files of aMaske of set aName into aOrdner, each holding aStand + its name;
    // with aTeil under the temporary name.
    static void Satz(const QString &aOrdner, const QString &aName, TMaske aMaske, const QByteArray &aStand,
                     bool aTeil = false)
    {
        const QStringList d = TBildsaetze::Dateien(aName);
        for (int i = 0; i < d.size(); ++i)
            if (aMaske & (1 << i))
                Datei(aOrdner + d[i] + (aTeil ? TBildsaetze::Teilendung : QString()), aStand + d[i].toUtf8());
    }
    // The files of the set present in aOrdner, as a mask; every one must hold aStand.
    static TMaske Vorhanden(const QString &aOrdner, const QString &aName, const QByteArray &aStand = "alt")
    {
        const QStringList d = TBildsaetze::Dateien(aName);
        TMaske m = 0;
        for (int i = 0; i < d.size(); ++i)
            if (QFile::exists(aOrdner + d[i])) {
                m |= 1 << i;
                if (Inhalt(aOrdner + d[i]) != aStand + d[i].toUtf8())
                    return -1;
            }
        return m;
    }
    static QStringList Teile(const QString &aOrdner)
    {
        QStringList l;
        for (const QString &u : {QString(), QStringLiteral("Thumbnail/"), QStringLiteral("UC3S/")})
            for (const QString &n : QDir(aOrdner + u).entryList({QStringLiteral("*.teil*")}, QDir::Files))
                l << u + n;
        return l;
    }
    void Journal(const QByteArray &aText) { Datei(Daten() + QStringLiteral("Bildsatz_1_1_1.journal"), aText); }

private slots:
    void init()
    {
        fDir = std::make_unique<QTemporaryDir>();
        TBildsaetze::setJournalOrdner(Daten());
        TBildsaetze::setSchrittHaken({});
    }

    void namen()
    {
        QCOMPARE(TBildsaetze::Dateien("20261216120000"),
                 QStringList({"20261216120000.ftv", "20261216120000.jpg", "UC3S/20261216120000.bmp",
                              "Thumbnail/tmb_20261216120000.bmp"}));
        QCOMPARE(TBildsaetze::Basisname("/a/b/Sommer.Angebot.jpg"), QStringLiteral("Sommer.Angebot"));
    }

    // Without a folder set, journals go to the data folder the settings name; a relative
    // entry lies below the program folder, as the settings read it, never below the
    // folder the run was started in.
    void journalOrdnerAusDenEinstellungen_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("erwartet"); // below the program folder
        QTest::newRow("none") << QString() << QStringLiteral("Daten/");
        QTest::newRow("relative") << QStringLiteral("Andere/Daten") << QStringLiteral("Andere/Daten/");
        QTest::newRow("relative with dots") << QStringLiteral("./Andere/../Daten2") << QStringLiteral("Daten2/");
    }
    void journalOrdnerAusDenEinstellungen()
    {
        QFETCH(QString, eintrag);
        QFETCH(QString, erwartet);
        const QString programm = Pfad(QStringLiteral("Programm/"));
        QByteArray ini("[Pfade]\n");
        if (!eintrag.isEmpty())
            ini += "Daten=" + eintrag.toUtf8() + "\n";
        Datei(programm + QStringLiteral("Lumadeck.ini"), ini);
        SetzeProgrammOrdner(programm);
        TBildsaetze::setJournalOrdner(QString());
        const QString ordner = TBildsaetze::JournalOrdner();
        SetzeProgrammOrdner(QString());
        QCOMPARE(ordner, programm + erwartet);
    }

    // A run stops at the first set that cannot go and leaves it whole where it was;
    // the sets before it moved whole; no journal or temporary stays.
    void laufEndetAmErstenHindernis_data()
    {
        QTest::addColumn<bool>("verschieben");
        QTest::newRow("verschieben") << true;
        QTest::newRow("kopieren") << false;
    }
    void laufEndetAmErstenHindernis()
    {
        QFETCH(bool, verschieben);
        TTestMelder melder;
        const QString q = Ordner("Q"), z = Ordner("Z");
        for (const char *n : {"A", "B", "C", "D"})
            Satz(q, n, kAlle, "alt");
        Satz(z, "C", 0b0100, "fremd"); // C's UC3S copy is already in the destination
        QList<int> vorSatz;
        const auto lauf = verschieben ? &TBildsaetze::Verschiebe : &TBildsaetze::Kopiere;
        QCOMPARE(lauf(q, z, {"A", "B", "C", "D"}, [&](int aNr) { vorSatz << aNr; }), 2);
        QCOMPARE(vorSatz, QList<int>({0, 1, 2}));
        for (const char *n : {"A", "B"}) {
            QCOMPARE(Vorhanden(z, n), kAlle);
            QCOMPARE(Vorhanden(q, n), verschieben ? 0 : kAlle);
        }
        QCOMPARE(Vorhanden(q, "C"), kAlle);
        QCOMPARE(Vorhanden(z, "C", "fremd"), 0b0100);
        QCOMPARE(Vorhanden(q, "D"), kAlle);
        QCOMPARE(Vorhanden(z, "D"), 0);
        QCOMPARE(melder.Meldungen.size(), 1);
        QCOMPARE(melder.Meldungen[0].second, "Die Datei ist bereits vorhanden.\r\nDatei: " + q + "UC3S/C.bmp");
        QVERIFY(Teile(z).isEmpty());
        QVERIFY(QDir(Daten()).entryList(QDir::Files).isEmpty());
    }

    // What a run killed at some moment leaves, and what the repair makes of it: the
    // set whole in one place. Masks: which of the set's files are where.
    void abbruchWirdRepariert_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<TMaske>("quelle");      // files in the source
        QTest::addColumn<TMaske>("ziel");        // files arrived in the destination
        QTest::addColumn<TMaske>("teile");       // temporaries in the destination (torn)
        QTest::addColumn<TMaske>("quelleDanach");
        QTest::addColumn<TMaske>("zielDanach");
        QTest::addColumn<bool>("berichtet");
        QTest::newRow("verschieben, nicht begonnen") << "verschieben" << kAlle << 0 << 0 << kAlle << 0 << false;
        QTest::newRow("verschieben, zwei angekommen") << "verschieben" << 0b1100 << 0b0011 << 0 << 0 << kAlle << true;
        QTest::newRow("verschieben, nur das Thumbnail fehlt") << "verschieben" << 0b1000 << 0b0111 << 0 << 0 << kAlle << true;
        QTest::newRow("verschieben über Dateisysteme, Quelle noch da")
            << "verschieben" << 0b0001 << kAlle << 0 << 0 << kAlle << true;
        QTest::newRow("verschieben über Dateisysteme, Kopie halb")
            << "verschieben" << kAlle << 0 << 0b0001 << 0 << kAlle << true;
        QTest::newRow("kopieren, nicht begonnen") << "kopieren" << kAlle << 0 << 0 << kAlle << 0 << false;
        QTest::newRow("kopieren, erste Datei halb") << "kopieren" << kAlle << 0 << 0b0001 << kAlle << kAlle << true;
        QTest::newRow("kopieren, halb") << "kopieren" << kAlle << 0b0011 << 0b0100 << kAlle << kAlle << true;
        QTest::newRow("löschen, nicht begonnen") << "loeschen" << kAlle << 0 << 0 << kAlle << 0 << false;
        QTest::newRow("löschen, halb") << "loeschen" << 0b0101 << 0 << 0 << 0 << 0 << true;
        QTest::newRow("löschen, fertig") << "loeschen" << 0 << 0 << 0 << 0 << 0 << false;
    }
    void abbruchWirdRepariert()
    {
        QFETCH(QString, art);
        QFETCH(TMaske, quelle);
        QFETCH(TMaske, ziel);
        QFETCH(TMaske, teile);
        QFETCH(TMaske, quelleDanach);
        QFETCH(TMaske, zielDanach);
        QFETCH(bool, berichtet);
        const QString q = Ordner("Q"), z = Ordner("Z");
        Satz(q, "S", quelle, "alt");
        Satz(z, "S", ziel, "alt");
        Satz(z, "S", teile, "ab", true);
        Satz(q, "Andere", kAlle, "alt"); // named in the journal after S, never reached
        // The ranges, as the run wrote them ahead of the sets.
        const TZeitraum ostern = Z("2027-03-20", "2027-04-05");
        for (const QString &n : {"S", "Andere"}) {
            SetzeZeitraum(q, n, ostern);
            if (art != "loeschen")
                SetzeZeitraum(z, n, ostern);
        }
        Journal(QStringLiteral("Art=%1\nQuelle=%2\nZiel=%3\nSatz=S\nSatz=Andere\n").arg(art, q, z).toUtf8());
        const QStringList bericht = TBildsaetze::Repariere({q, z});
        // A range is left exactly where its set is.
        QCOMPARE(TZeitplan(q).Zeitraum("S"), quelleDanach ? ostern : TZeitraum());
        QCOMPARE(TZeitplan(z).Zeitraum("S"), zielDanach ? ostern : TZeitraum());
        QCOMPARE(TZeitplan(q).Zeitraum("Andere"), ostern);
        QVERIFY(TZeitplan(z).Zeitraum("Andere").Immer());
        QCOMPARE(Vorhanden(q, "S"), quelleDanach);
        QCOMPARE(Vorhanden(z, "S"), zielDanach);
        QCOMPARE(Vorhanden(q, "Andere"), kAlle);
        QCOMPARE(Vorhanden(z, "Andere"), 0);
        QCOMPARE(!bericht.isEmpty(), berichtet);
        QVERIFY(Teile(q).isEmpty());
        QVERIFY(Teile(z).isEmpty());
        QVERIFY(QDir(Daten()).entryList(QDir::Files).isEmpty());
    }

    // The validity range goes with its set: a copy keeps it, a move (archiving,
    // restoring, out of a branch into all others) carries it, a delete drops it; a run
    // that fails leaves it where the set stays, and a set valid "immer" clears a stale
    // entry of its name where it arrives.
    void zeitraumGehtMitDemSatz_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("quelle");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("hindernis");       // the destination holds the set's UC3S copy already
        QTest::addColumn<TZeitraum>("vorher");     // the set's range in the source
        QTest::addColumn<TZeitraum>("zielVorher"); // an entry of its name in the destination
        QTest::addColumn<TZeitraum>("quelleDanach");
        QTest::addColumn<TZeitraum>("zielDanach");
        const TZeitraum ostern = Z("2027-03-20", "2027-04-05"), veraltet = Z("2026-01-01", "2026-01-02"), immer;
        QTest::newRow("ablegen") << "verschieben" << "Filiale" << "Ablage" << false << ostern << immer << immer << ostern;
        QTest::newRow("zurückholen") << "verschieben" << "Ablage" << "Filiale" << false << ostern << immer << immer << ostern;
        QTest::newRow("ablegen scheitert") << "verschieben" << "Filiale" << "Ablage" << true << ostern << immer << ostern << immer;
        QTest::newRow("kopieren") << "kopieren" << "Filiale" << "Andere" << false << ostern << immer << ostern << ostern;
        QTest::newRow("kopieren über einen veralteten")
            << "kopieren" << "Filiale" << "Andere" << false << ostern << veraltet << ostern << ostern;
        QTest::newRow("kopieren ohne Zeitraum über einen veralteten")
            << "kopieren" << "Filiale" << "Andere" << false << immer << veraltet << immer << immer;
        QTest::newRow("kopieren scheitert") << "kopieren" << "Filiale" << "Andere" << true << ostern << immer << ostern << immer;
        QTest::newRow("in alle Filialen") << "alle" << "Filiale" << "Andere" << false << ostern << immer << ostern << ostern;
        QTest::newRow("aus der Filiale in alle anderen")
            << "alleAus" << "Filiale" << "Andere" << false << ostern << immer << immer << ostern;
        QTest::newRow("aus der Filiale in alle anderen, eine scheitert")
            << "alleAus" << "Filiale" << "Andere" << true << ostern << immer << ostern << immer;
        QTest::newRow("löschen") << "loeschen" << "Filiale" << "Andere" << false << ostern << immer << immer << immer;
    }
    void zeitraumGehtMitDemSatz()
    {
        QFETCH(QString, art);
        QFETCH(QString, quelle);
        QFETCH(QString, ziel);
        QFETCH(bool, hindernis);
        QFETCH(TZeitraum, vorher);
        QFETCH(TZeitraum, zielVorher);
        QFETCH(TZeitraum, quelleDanach);
        QFETCH(TZeitraum, zielDanach);
        TTestMelder melder;
        const QString q = Ordner(quelle), z = Ordner(ziel);
        Satz(q, "S", kAlle, "alt");
        Satz(q, "Bleibt", kAlle, "alt");
        const TZeitraum sommer = Z("2027-06-01", "");
        SetzeZeitraum(q, "Bleibt", sommer);
        SetzeZeitraum(q, "S", vorher);
        SetzeZeitraum(z, "S", zielVorher);
        if (hindernis)
            Satz(z, "S", 0b0100, "fremd");
        TFilialen filialen;
        for (const QString &o : {q, z}) {
            auto f = std::make_unique<TFiliale>();
            f->setNr(filialen.Anzahl() + 1);
            f->setBilderpfad(o);
            f->setThumbnailpfad(o + "Thumbnail/");
            f->setUC3SPfad(o + "UC3S/");
            filialen.AddFiliale(std::move(f));
        }
        bool ok = false;
        if (art == "verschieben")
            ok = TBildsaetze::Verschiebe(q, z, {"S"}) == 1;
        else if (art == "kopieren")
            ok = TBildsaetze::Kopiere(q, z, {"S"}) == 1;
        else if (art == "alle" || art == "alleAus")
            ok = TBildsaetze::KopiereBildInAlleFilialen(filialen, q + "S.jpg", art == "alle" ? -1 : 1, art == "alle" ? 1 : -1);
        else if (art == "loeschen")
            ok = TBildsaetze::LoescheBildDateien(q + "Thumbnail/tmb_S.bmp", *filialen.Filialen()[0]);
        QCOMPARE(ok, !hindernis);
        QCOMPARE(melder.Meldungen.isEmpty(), !hindernis);
        QCOMPARE(TZeitplan(q).Zeitraum("S"), quelleDanach);
        QCOMPARE(TZeitplan(z).Zeitraum("S"), zielDanach);
        // Another set's range in the same file is left as it was.
        QCOMPARE(TZeitplan(q).Zeitraum("Bleibt"), sommer);
        QVERIFY(TZeitplan(z).Zeitraum("Bleibt").Immer());
    }

    // A move cut short at any of its steps and repaired leaves the set whole in one
    // place and its range exactly there.
    void abbruchVerliertKeinenZeitraum()
    {
        const TZeitraum ostern = Z("2027-03-20", "2027-04-05");
        struct THalt {};
        for (int halt = 1;; ++halt) {
            fDir = std::make_unique<QTemporaryDir>();
            TBildsaetze::setJournalOrdner(Daten());
            const QString q = Ordner("Q"), z = Ordner("Z");
            Satz(q, "S", kAlle, "alt");
            SetzeZeitraum(q, "S", ostern);
            int schritt = 0;
            TBildsaetze::setSchrittHaken([&] {
                if (++schritt == halt)
                    throw THalt();
            });
            bool abgebrochen = false;
            try {
                TBildsaetze::Verschiebe(q, z, {"S"});
            } catch (const THalt &) {
                abgebrochen = true;
            }
            TBildsaetze::setSchrittHaken({});
            TBildsaetze::Repariere({q, z});
            const bool drueben = Vorhanden(z, "S") == kAlle;
            QVERIFY2(drueben || Vorhanden(q, "S") == kAlle, qPrintable(QString::number(halt)));
            QCOMPARE(Vorhanden(drueben ? q : z, "S"), 0);
            QCOMPARE(TZeitplan(drueben ? z : q).Zeitraum("S"), ostern);
            QVERIFY2(TZeitplan(drueben ? q : z).Zeitraum("S").Immer(), qPrintable(QString::number(halt)));
            if (!abgebrochen) {
                QVERIFY(drueben); // the whole run went through
                break;
            }
        }
    }

    // A save killed before its journal said "ready" keeps the old set; after, the new
    // one is completed, also when part of it was already renamed into place.
    void abgebrochenesSchreiben_data()
    {
        QTest::addColumn<QString>("stand");
        QTest::addColumn<TMaske>("alt");   // old files in place
        QTest::addColumn<TMaske>("neu");   // new files already renamed into place
        QTest::addColumn<TMaske>("teile"); // new files still under the temporary name
        QTest::addColumn<QByteArray>("ergebnis");
        QTest::newRow("vorbereitet, teils geschrieben") << "vorbereitet" << kAlle << 0 << 0b0111 << QByteArray("alt");
        QTest::newRow("bereit, nichts umbenannt") << "bereit" << kAlle << 0 << kAlle << QByteArray("neu");
        QTest::newRow("bereit, halb umbenannt") << "bereit" << 0b1100 << 0b0011 << 0b1100 << QByteArray("neu");
        QTest::newRow("bereit, neuer Satz halb da") << "bereit" << 0 << 0b0011 << 0b1100 << QByteArray("neu");
    }
    void abgebrochenesSchreiben()
    {
        QFETCH(QString, stand);
        QFETCH(TMaske, alt);
        QFETCH(TMaske, neu);
        QFETCH(TMaske, teile);
        QFETCH(QByteArray, ergebnis);
        const QString d = Pfad("F/");
        Satz(d, "S", alt, "alt");
        Satz(d, "S", neu, "neu");
        Satz(d, "S", teile, "neu", true);
        QString text = QStringLiteral("Art=schreiben\nStand=%1\n").arg(stand);
        for (const QString &datei : TBildsaetze::Dateien("S"))
            text += QStringLiteral("Datei=") + d + datei + QLatin1Char('\n');
        Journal(text.toUtf8());
        QVERIFY(!TBildsaetze::Repariere({d}).isEmpty());
        QCOMPARE(Vorhanden(d, "S", ergebnis), ergebnis == "alt" ? alt : kAlle);
        QVERIFY(Teile(d).isEmpty());
        QVERIFY(QDir(Daten()).entryList(QDir::Files).isEmpty());
    }

    // A ready save whose file cannot be renamed into place says so in the report: the
    // others are put in place, the one that failed is named.
    void abgebrochenesSchreibenMitFehler()
    {
        const QString d = Pfad("F/");
        Satz(d, "S", kAlle, "neu", true);
        // A folder that is not empty stands where the picture must go.
        Datei(d + QStringLiteral("S.jpg/drin"), "x");
        QString text = QStringLiteral("Art=schreiben\nStand=bereit\n");
        for (const QString &datei : TBildsaetze::Dateien("S"))
            text += QStringLiteral("Datei=") + d + datei + QLatin1Char('\n');
        Journal(text.toUtf8());
        const QStringList bericht = TBildsaetze::Repariere({d});
        const QStringList fehler = bericht.filter(QStringLiteral("nicht an ihren Platz gebracht"));
        QCOMPARE(fehler.size(), 1);
        QVERIFY(fehler.first().contains(d + QStringLiteral("S.jpg")));
        const QStringList dateien = TBildsaetze::Dateien("S");
        for (const QString &datei : {dateien[0], dateien[2], dateien[3]})
            QCOMPARE(Inhalt(d + datei), "neu" + datei.toUtf8());
        QVERIFY(QDir(Daten()).entryList(QDir::Files).isEmpty());
    }

    // The save's unit in the running program: given up, the old set stays; taken over,
    // the new one is in place; neither leaves a journal or a temporary.
    void schreibenAlsEinheit()
    {
        const QString d = Pfad("F/");
        Satz(d, "S", kAlle, "alt");
        QStringList dateien;
        for (const QString &datei : TBildsaetze::Dateien("S"))
            dateien << d + datei;
        {
            TBildsaetze::TSchreiben satz(dateien);
            QCOMPARE(QDir(Daten()).entryList(QDir::Files).size(), 1);
            for (const QString &datei : dateien.mid(0, 2))
                Datei(TBildsaetze::TSchreiben::Teil(datei), "neu" + datei.mid(d.size()).toUtf8());
            // A step fails here: the set is given up.
        }
        QCOMPARE(Vorhanden(d, "S", "alt"), kAlle);
        {
            TBildsaetze::TSchreiben satz(dateien);
            for (const QString &datei : dateien.mid(0, 3))
                Datei(TBildsaetze::TSchreiben::Teil(datei), "neu" + datei.mid(d.size()).toUtf8());
            // A file that was not written: nothing is taken over.
            QVERIFY_THROWS_EXCEPTION(TDateiFehler, satz.Uebernimm());
        }
        QCOMPARE(Vorhanden(d, "S", "alt"), kAlle);
        {
            TBildsaetze::TSchreiben satz(dateien);
            for (const QString &datei : dateien)
                Datei(TBildsaetze::TSchreiben::Teil(datei), "neu" + datei.mid(d.size()).toUtf8());
            satz.Uebernimm();
        }
        QCOMPARE(Vorhanden(d, "S", "neu"), kAlle);
        QVERIFY(Teile(d).isEmpty());
        QVERIFY(QDir(Daten()).entryList(QDir::Files).isEmpty());
    }

    // The sweep takes temporaries out of set folders and leaves everything else.
    void zwischendateienWerdenEntfernt()
    {
        const QString d = Pfad("F/");
        Satz(d, "S", kAlle, "alt");
        Datei(d + "S.jpg.teil", "x");
        Datei(d + "Thumbnail/tmb_T.bmp.teil", "x");
        Datei(d + "UC3S/T.bmp.teil.Ab12Cd", "x"); // left by a write to a temporary
        Datei(d + "Notiz.txt", "x");
        Datei(Daten() + "Bildsatz_9_9_9.journal.Xy12Zq", "x"); // a journal write cut short
        Datei(Daten() + "Laufschrift.dat", "x");
        const QStringList bericht = TBildsaetze::Repariere({d});
        QCOMPARE(bericht.size(), 3);
        QVERIFY(Teile(d).isEmpty());
        QCOMPARE(Vorhanden(d, "S"), kAlle);
        QVERIFY(QFile::exists(d + "Notiz.txt"));
        QCOMPARE(QDir(Daten()).entryList(QDir::Files), QStringList{"Laufschrift.dat"});
    }

    // Counts that disagree with the folders are corrected and reported; an archive
    // stored with 0 but holding sets is shown with them.
    void anzahlenFolgenDenOrdnern()
    {
        TFilialen filialen;
        auto f = std::make_unique<TFiliale>();
        f->setBezeichnung("Markt");
        f->setBilderpfad(Pfad("F/"));
        f->setBilder(5);
        for (const char *n : {"A", "B"})
            Satz(f->Bilderpfad(), n, kAlle, "alt");
        filialen.AddFiliale(std::move(f));
        filialen.setGeaendert(false);
        TAblagen ablagen;
        auto a = std::make_unique<TAblage>();
        a->setName("Sommer");
        a->setPfad(Pfad("A/"));
        for (const char *n : {"C", "D", "E"})
            Satz(a->Pfad(), n, kAlle, "alt");
        ablagen.Ablagen().push_back(std::move(a));
        auto leer = std::make_unique<TAblage>();
        leer->setName("Leer");
        leer->setPfad(Pfad("L/"));
        ablagen.Ablagen().push_back(std::move(leer));

        const QStringList bericht = TBildsaetze::GleicheAlleAb(filialen, ablagen);
        QCOMPARE(bericht.size(), 2);
        QVERIFY(bericht[0].contains("Markt") && bericht[0].contains("von 5 auf 2"));
        QVERIFY(bericht[1].contains("Sommer") && bericht[1].contains("von 0 auf 3"));
        QCOMPARE(filialen.Filialen()[0]->Bilder(), 2);
        QCOMPARE(ablagen.Ablagen()[0]->Bilder(), 3);
        QVERIFY(filialen.Geaendert());
        QVERIFY(ablagen.Geaendert());
        // Right counts stay as they are, and nothing is marked changed.
        filialen.setGeaendert(false);
        QVERIFY(!TBildsaetze::GleicheAb(filialen, *filialen.Filialen()[0]));
        QVERIFY(!filialen.Geaendert());
    }
};

QTEST_GUILESS_MAIN(TstBildsaetze)
#include "tst_bildsaetze.moc"
