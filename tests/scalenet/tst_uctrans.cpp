// UCTrans.ini rewritten in place, the network-map answer and the status file.
#include "textkodierung.h"
#include "uctrans.h"
#include "xmllumadeck.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Turns text into the bytes a file holds in the named encoding; a name not listed here, such as
// "cp1252", ends in the Latin-1 case. Input and expected bytes both come from here, so a
// comparison covers byte order mark and encoding together.
QByteArray Kodiere(const QString &aText, const QString &aKodierung)
{
    if (aKodierung == QLatin1String("utf8"))
        return aText.toUtf8();
    if (aKodierung == QLatin1String("utf8bom"))
        return QByteArray("\xEF\xBB\xBF") + aText.toUtf8();
    // The encoder is made without the WriteBom flag and writes no mark itself, so FF FE is put in
    // front by hand.
    if (aKodierung == QLatin1String("utf16le"))
        return QByteArray("\xFF\xFE") + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(aText));
    if (aKodierung == QLatin1String("utf16be"))
        return QByteArray("\xFE\xFF") + QByteArray(QStringEncoder(QStringEncoder::Utf16BE)(aText));
    // Letters such as ü, ö and ß have the same byte in both code pages. They differ from 0x80 to
    // 0x9F, so a text with € or an en dash must not end up here.
    return aText.toLatin1(); // Windows-1252 for the letters used here
}

// A failed open marks the running test as failed but leaves just this helper; the caller goes on.
// An existing file is emptied first.
void Schreibe(const QString &aDatei, const QByteArray &aInhalt)
{
    QFile f(aDatei);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(aInhalt);
}

// A missing or unreadable file gives an empty array, so it can't be told from an empty one.
QByteArray Lies(const QString &aDatei)
{
    QFile f(aDatei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Nr|Bezeichnung|IP|GeraeteNr|SerienNr|StoreNr" per entry, joined by ";".
QString Beschreibe(const TNetzmapListe &aListe)
{
    QStringList teile;
    for (const auto &e : aListe)
        teile << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(e->Nr())
                     .arg(e->Bezeichnung(), e->IP())
                     .arg(e->GeraeteNr())
                     .arg(e->SerienNr())
                     .arg(e->StoreNr());
    return teile.join(QLatin1Char(';'));
}

// A null aStore leaves out the store_no element, while "" writes an empty one; the rows need both.
// Values go in unescaped, so they must not hold < or &.
QString Geraet(const QString &aNr, const QString &aStore, const QString &aIP, const QString &aSerie = QString())
{
    return QStringLiteral("<device_map><device_no>%1</device_no>%2<address>%3</address><serial_no>%4</serial_no></device_map>")
        .arg(aNr, aStore.isNull() ? QString() : QStringLiteral("<store_no>%1</store_no>").arg(aStore), aIP, aSerie);
}

QString Karte(const QString &aGeraete)
{
    return QStringLiteral("<?xml version=\"1.0\"?><scaledata><network_maps><network_map>%1</network_map></network_maps></scaledata>")
        .arg(aGeraete);
}
} // namespace

// A test with a _data twin runs once per row and fetches the columns by name. Tests that write a
// file use a QTemporaryDir of their own, so no row sees what another left. As expected value a
// null QString stands for refusal or error, whereas "" is a valid empty result: the two must not
// be swapped.
class TstUCTrans : public QObject {
    Q_OBJECT
private slots:
    void updateIniBehaeltDateiUndKodierung_data()
    {
        QTest::addColumn<QString>("kodierung");
        QTest::addColumn<QString>("zeilenende");
        QTest::newRow("utf8 crlf") << "utf8" << "\r\n";
        QTest::newRow("utf8 bom lf") << "utf8bom" << "\n";
        QTest::newRow("utf16le") << "utf16le" << "\r\n";
        QTest::newRow("utf16be") << "utf16be" << "\r\n";
        QTest::newRow("windows-1252") << "cp1252" << "\r\n";
    }
    // The file is full of things that must survive the rewrite: comments, double and trailing
    // blanks, a key of the same name in another section. Whole byte arrays are compared, so a
    // changed mark, line end or blank shows up.
    void updateIniBehaeltDateiUndKodierung()
    {
        QFETCH(QString, kodierung);
        QFETCH(QString, zeilenende);
        QTemporaryDir dir;
        const QString pfad = dir.path() + QStringLiteral("/");
        const QStringList vorher{QStringLiteral("; Einstellungen für die Waagen – Prüfung"),
                                 QStringLiteral("[Host]"),
                                 QStringLiteral("sNetmapHostAddress = 10.1.1.1"),
                                 QStringLiteral("sName=Größe  mit  Blanks "),
                                 QStringLiteral(""),
                                 QStringLiteral("[devices]"),
                                 QStringLiteral("Number of Devices=3"),
                                 QStringLiteral(";IP Address00=auskommentiert"),
                                 QStringLiteral("IP Address01=10.1.1.2"),
                                 QStringLiteral(""),
                                 QStringLiteral("[Andere]"),
                                 QStringLiteral("IP Address00=bleibt")};
        QStringList nachher = vorher;
        // The blank before the equals sign stays with the key; the one after it goes with the old
        // value.
        nachher[2] = QStringLiteral("sNetmapHostAddress =127.0.0.9");
        // The count drops from 3 to 1 although IP Address01 stays in the section.
        nachher[6] = QStringLiteral("Number of Devices=1");
        // Index 9 is the blank line after [devices], so the new key lands behind the last key of
        // that section. Neither the commented-out IP Address00 nor the one in [Andere] is taken
        // for it, and the lower-case section name is recognised, so no second section appears.
        nachher.insert(9, QStringLiteral("IP Address00=127.0.0.9"));
        // Windows-1252 knows no en dash: that file has a plain one.
        if (kodierung == QLatin1String("cp1252")) {
            // Input and expectation both need the swap, or they would differ in the first line.
            nachher[0].replace(QChar(0x2013), QLatin1Char('-'));
            QStringList v = vorher;
            v[0].replace(QChar(0x2013), QLatin1Char('-'));
            Schreibe(pfad + "UCTrans.ini", Kodiere(v.join(zeilenende) + zeilenende, kodierung));
        } else {
            Schreibe(pfad + "UCTrans.ini", Kodiere(vorher.join(zeilenende) + zeilenende, kodierung));
        }
        TUCTrans uc(pfad);
        QVERIFY2(uc.UpdateIni(QStringLiteral("127.0.0.9")), qPrintable(uc.Fehler()));
        QCOMPARE(Lies(pfad + "UCTrans.ini"), Kodiere(nachher.join(zeilenende) + zeilenende, kodierung));
    }

    // A missing key goes to the end of its section, a missing section to the end of the file. The
    // last line must get its line end first, otherwise the new key would run on directly after
    // sPort=21.
    void updateIniErgaenztFehlendes()
    {
        QTemporaryDir dir;
        const QString pfad = dir.path() + QStringLiteral("/");
        // No line end at the very end, no [Devices] section.
        Schreibe(pfad + "UCTrans.ini", "[Host]\nsPort=21");
        TUCTrans uc(pfad);
        QVERIFY(uc.UpdateIni(QStringLiteral("127.0.0.1")));
        QCOMPARE(Lies(pfad + "UCTrans.ini"), QByteArray("[Host]\nsPort=21\nsNetmapHostAddress=127.0.0.1\n"
                                                       "[Devices]\nIP Address00=127.0.0.1\nNumber of Devices=1\n"));
    }

    // A missing ini is an error and no reason to create one; the message names the full path.
    void updateIniOhneDatei()
    {
        QTemporaryDir dir;
        TUCTrans uc(dir.path() + QStringLiteral("/"));
        QVERIFY(!uc.UpdateIni(QStringLiteral("127.0.0.1")));
        QVERIFY(uc.Fehler().contains(dir.path() + QStringLiteral("/UCTrans.ini")));
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/UCTrans.ini")));
    }

    // The file is a link into a folder nobody can create files in (not even root):
    // the write fails and says so.
    void updateIniSchreibfehler()
    {
        if (!QFileInfo(QStringLiteral("/proc/version")).isFile())
            QSKIP("no /proc/version");
        QTemporaryDir dir;
        const QString pfad = dir.path() + QStringLiteral("/");
        // The content can be read through the link, so the failure comes from the write; the word
        // "geschrieben" in the message confirms that.
        QVERIFY(QFile::link(QStringLiteral("/proc/version"), pfad + "UCTrans.ini"));
        const QByteArray vorher = Lies(QStringLiteral("/proc/version"));
        TUCTrans uc(pfad);
        QVERIFY(!uc.UpdateIni(QStringLiteral("127.0.0.1")));
        QVERIFY(uc.Fehler().contains(QStringLiteral("geschrieben")));
        QCOMPARE(Lies(QStringLiteral("/proc/version")), vorher);
    }

    // Only an IPv4 address or a host name reaches the file; "erwartet" null: refused,
    // and the file keeps every byte.
    void adresse_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("IPv4") << "127.0.0.1" << "127.0.0.1";
        // A net length is accepted and kept in the result: 24 is in range, 33 in a later row is
        // not.
        QTest::newRow("IPv4 mit Netz") << "127.0.0.0/24" << "127.0.0.0/24";
        // Blanks and line ends are stripped at the outside; inside the text they lead to refusal,
        // as rows below show.
        QTest::newRow("Blanks und Zeilenende außen") << " 127.0.0.1\r\n" << "127.0.0.1";
        QTest::newRow("Rechnername") << "localhost" << "localhost";
        QTest::newRow("Rechnername mit Domäne") << "waage-1.filiale.example" << "waage-1.filiale.example";
        // Written as it is, this text would add a section and a second address line to the ini. It
        // is refused as a whole, not cut at the line break.
        QTest::newRow("neue Sektion") << "127.0.0.1\r\n[Host]\r\nsNetmapHostAddress=127.0.0.2" << QString();
        QTest::newRow("neuer Schlüssel") << "127.0.0.1\nNumber of Devices=99" << QString();
        QTest::newRow("nur CR") << "127.0.0.1\rx=y" << QString();
        QTest::newRow("Gleichheitszeichen") << "a=b" << QString();
        QTest::newRow("Blank innen") << "127.0.0.1 127.0.0.2" << QString();
        // Digits and dots are judged as an IPv4 address and don't fall back to the rule for host
        // names, whose characters they would satisfy.
        QTest::newRow("Zahl zu groß") << "127.0.0.256" << QString();
        QTest::newRow("drei Zahlen") << "127.0.1" << QString();
        QTest::newRow("Netzlänge zu groß") << "127.0.0.0/33" << QString();
        QTest::newRow("Bindestrich am Rand") << "-waage" << QString();
        QTest::newRow("Unterstrich") << "waage_1" << QString();
        QTest::newRow("IPv6") << "::1" << QString();
        QTest::newRow("leer") << "  " << QString();
    }
    // Puts the same input through PruefeAdresse alone and then through UpdateIni on a real file.
    // Both must agree on yes or no and, when refused, on the message.
    void adresse()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, erwartet);
        QString fehler;
        const auto adresse = TUCTrans::PruefeAdresse(eingabe, fehler);
        QCOMPARE(adresse.has_value(), !erwartet.isNull());
        if (adresse)
            QCOMPARE(*adresse, erwartet);
        else
            QVERIFY(!fehler.isEmpty());

        QTemporaryDir dir;
        const QString pfad = dir.path() + QStringLiteral("/");
        const QByteArray vorher = "[Host]\r\nsNetmapHostAddress=127.0.0.5\r\n[Devices]\r\nNumber of Devices=1\r\n";
        Schreibe(pfad + "UCTrans.ini", vorher);
        TUCTrans uc(pfad);
        QCOMPARE(uc.UpdateIni(eingabe), adresse.has_value());
        if (adresse) {
            // The search runs on into the next section, so it fails if anything is left behind the
            // address or if the CRLF is lost.
            QVERIFY(Lies(pfad + "UCTrans.ini").contains("sNetmapHostAddress=" + erwartet.toUtf8() + "\r\n[Devices]"));
        } else {
            QCOMPARE(uc.Fehler(), fehler);
            QCOMPARE(Lies(pfad + "UCTrans.ini"), vorher);
        }
    }

    void netmap_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("erwartet"); // null: the reading fails
        // store_no supplies the number, the name "Netscan 12" and the StoreNr, device_no the
        // GeraeteNr. Devices keep their order, and two may share a store.
        QTest::newRow("zwei Karten, nur die erste")
            << QStringLiteral("<scaledata><network_maps><network_map>%1%2</network_map><network_map>%3</network_map>"
                              "</network_maps></scaledata>")
                   .arg(Geraet("1", "12", "10.0.0.1", "S1"), Geraet("2", "12", "10.0.0.2"), Geraet("3", "13", "10.0.0.3"))
            << "12|Netscan 12|10.0.0.1|1|S1|12;12|Netscan 12|10.0.0.2|2||12";
        QTest::newRow("store_no leer und fehlend")
            << Karte(Geraet("4", "", "10.0.0.4") + Geraet("5", QString(), "10.0.0.5"))
            << "0|Netscan 0|10.0.0.4|4||0;0|Netscan 0|10.0.0.5|5||0";
        // A device_map counts as a direct child of network_map, so number 9 inside the foreign
        // element gives no entry. The blanks around 7 are dropped.
        QTest::newRow("fremde Elemente übersprungen")
            << QStringLiteral("<scaledata><info/><network_maps><network_map><other><device_map><device_no>9</device_no>"
                              "</device_map></other>%1</network_map></network_maps></scaledata>")
                   .arg(QStringLiteral("<device_map><x>y</x><device_no> 7 </device_no><address>10.0.0.7</address>"
                                       "</device_map>"))
            << "0|Netscan 0|10.0.0.7|7||0";
        // An empty network_maps is a valid answer without devices; a missing one is an error in a
        // row below.
        QTest::newRow("ohne network_map") << "<scaledata><network_maps/></scaledata>" << "";
        QTest::newRow("Karte ohne Geräte") << Karte("") << "";
        // One bad device fails the whole answer, even though the first one is good.
        QTest::newRow("device_no keine Zahl") << Karte(Geraet("1", "1", "10.0.0.1") + Geraet("x", "1", "10.0.0.2"))
                                             << QString();
        QTest::newRow("device_no fehlt")
            << Karte("<device_map><address>10.0.0.1</address></device_map>") << QString();
        QTest::newRow("kein XML") << "das ist <keine XML" << QString();
        // The text up to and including <device_map> takes 71 characters, so 80 cut it inside the
        // device_no start tag.
        QTest::newRow("abgebrochen") << Karte(Geraet("1", "1", "10.0.0.1")).left(80) << QString();
        QTest::newRow("ohne scaledata") << "<other><network_maps/></other>" << QString();
        QTest::newRow("ohne network_maps") << "<scaledata><network_map/></scaledata>" << QString();
        QTest::newRow("leer") << "" << QString();
    }
    void netmap()
    {
        QFETCH(QString, xml);
        QFETCH(QString, erwartet);
        QTemporaryDir dir;
        const QString datei = dir.path() + QStringLiteral("/antwort_networkmap.xml");
        Schreibe(datei, xml.toUtf8());
        TNetzmapListe liste;
        // One old entry makes both outcomes visible: success replaces it, since it would otherwise
        // show up in the description, and an error leaves it in place.
        liste.push_back(std::make_unique<TFilialBasis>());
        liste.back()->setBezeichnung(QStringLiteral("alt"));
        if (erwartet.isNull()) {
            QVERIFY_THROWS_EXCEPTION(TXMLFehler, TXMLLumadeck::Netmap(datei, liste));
            // Nothing taken over, nothing lost.
            QCOMPARE(liste.size(), size_t(1));
            QCOMPARE(liste.front()->Bezeichnung(), QStringLiteral("alt"));
        } else {
            TXMLLumadeck::Netmap(datei, liste);
            QCOMPARE(Beschreibe(liste), erwartet);
        }
    }

    // A device field nested aTiefe elements deep (the address inside the innermost),
    // in the field that is read, in a field that is ignored, and left unclosed.
    // 100 000 levels ran the stack over before.
    void netmapVerschachtelt_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("tiefe");
        QTest::addColumn<bool>("geschlossen");
        QTest::addColumn<QString>("erwartet"); // null: the reading fails
        // The depth counts the field itself: 1 has no inner element, 1000 means 999 nested ones.
        for (const int tiefe : {1, 2, 1000, 100000, 300000}) {
            const QByteArray n = QByteArray::number(tiefe);
            QTest::newRow("address " + n) << "address" << tiefe << true << "3|Netscan 3|10.0.0.1|1||3";
            QTest::newRow("ignoriert " + n) << "x" << tiefe << true << "3|Netscan 3||1||3";
        }
        QTest::newRow("address 100000 offen") << "address" << 100000 << false << QString();
    }
    void netmapVerschachtelt()
    {
        QFETCH(QString, feld);
        QFETCH(int, tiefe);
        QFETCH(bool, geschlossen);
        QFETCH(QString, erwartet);
        QByteArray xml = "<scaledata><network_maps><network_map><device_map><device_no>1</device_no>"
                         "<store_no>3</store_no><" + feld.toUtf8() + ">";
        // A level adds 3 bytes for the start tag and 4 for the end tag; 8 per level plus 200 for
        // the tail spares repeated growing.
        xml.reserve(xml.size() + qsizetype(tiefe) * 8 + 200);
        for (int i = 1; i < tiefe; ++i)
            xml += "<a>";
        xml += "10.0.0.1";
        if (geschlossen) {
            for (int i = 1; i < tiefe; ++i)
                xml += "</a>";
            xml += "</" + feld.toUtf8() + "></device_map></network_map></network_maps></scaledata>";
        }
        QTemporaryDir dir;
        const QString datei = dir.path() + QStringLiteral("/antwort_networkmap.xml");
        Schreibe(datei, xml);
        TNetzmapListe liste;
        // Caught by hand, because the text of the exception is checked as well as its type.
        if (erwartet.isNull()) {
            try {
                TXMLLumadeck::Netmap(datei, liste);
                QFAIL("no error");
            } catch (const TXMLFehler &e) {
                QVERIFY2(e.Text().contains(QStringLiteral("keine gültige XML-Datei")), qPrintable(e.Text()));
            }
            QVERIFY(liste.empty());
        } else {
            TXMLLumadeck::Netmap(datei, liste);
            QCOMPARE(Beschreibe(liste), erwartet);
        }
    }

    void netmapFehlendeDatei()
    {
        TNetzmapListe liste;
        try {
            TXMLLumadeck::Netmap(QStringLiteral("/gibt/es/nicht.xml"), liste);
            QFAIL("no error");
        } catch (const TXMLFehler &e) {
            QVERIFY(e.Text().contains(QStringLiteral("/gibt/es/nicht.xml")));
        }
    }

    void statusOk_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("ok");
        QTest::newRow("status") << QByteArray("<?xml version=\"1.0\"?>\r\n<status/>\r\n") << true;
        // Found in UTF-16 too, so the bytes are decoded before the search.
        QTest::newRow("utf16") << Kodiere(QStringLiteral("<status/>"), QStringLiteral("utf16le")) << true;
        QTest::newRow("fehler") << QByteArray("<error>Adresse ungültig</error>") << false;
        // The same element to an XML parser, yet not accepted: the text has to be written without
        // the blank.
        QTest::newRow("anders geschrieben") << QByteArray("<status />") << false;
        QTest::newRow("leer") << QByteArray() << false;
    }
    void statusOk()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString datei = dir.path() + QStringLiteral("/antwort_networkmap_Status.xml");
        Schreibe(datei, inhalt);
        QCOMPARE(TXMLLumadeck::StatusOk(datei), ok);
        // A missing file is a plain false here, whereas Netmap throws.
        QVERIFY(!TXMLLumadeck::StatusOk(dir.path() + QStringLiteral("/fehlt.xml")));
    }

    void windows1252HinUndZurueck()
    {
        // Every byte value must come back unchanged, also those such as 0x81 for which
        // Windows-1252 defines no character.
        QByteArray alle;
        for (int b = 0; b < 256; ++b)
            alle.append(char(b));
        QCOMPARE(Windows1252Bytes(Windows1252(alle)), alle);
        // A character outside the code page becomes a question mark. The blanks in the expected
        // literal also end the hex escapes.
        QCOMPARE(Windows1252Bytes(QStringLiteral("€ ü 日")), QByteArray("\x80 \xFC ?"));
    }
};

// Makes a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TstUCTrans)
#include "tst_uctrans.moc"
