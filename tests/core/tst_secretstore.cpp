/*
 * Tests TSecretStore, which turns a text into an encrypted string marked "enc1:" and back, using a
 * key kept in a file. Schuetze creates that file, and its folder, when it is missing; Oeffne only
 * reads it and gives an empty optional for a value it cannot open. Two tests use the same key
 * path, which works in either order because an existing key is reused.
 */
#include "secretstore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TstSecretStore : public QObject {
    Q_OBJECT
    QTemporaryDir fDir;

private slots:
    void rundreise()
    {
        const TSecretStore s(fDir.filePath("k/secret.key"));
        const QString geschuetzt = s.Schuetze("geheim€");
        QVERIFY(geschuetzt.startsWith("enc1:"));
        QVERIFY(!geschuetzt.contains("geheim"));
        QCOMPARE(s.Oeffne(geschuetzt), std::optional<QString>("geheim€"));
        QVERIFY(s.Schuetze("geheim€") != geschuetzt); // a new nonce every time
        // The mask 0x0077 covers the group and other bits of QFileDevice, so the key file must be
        // closed to everyone but its owner.
        QCOMPARE(QFileInfo(fDir.filePath("k/secret.key")).permissions() & 0x0077, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(fDir.filePath("k/secret.key")).size(), 32);
        // An empty text stays empty and gets no prefix.
        QCOMPARE(s.Schuetze(""), QString());
    }

    void klartextUndBeschaedigt_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<QString>("klartext");
        // A value without the prefix passes through unchanged, so settings stored in plain text
        // stay readable.
        QTest::newRow("klartext") << "passwort" << true << "passwort";
        QTest::newRow("leer") << "" << true << "";
        QTest::newRow("kein base64") << "enc1:%%%" << false << "";
        QTest::newRow("zu kurz") << "enc1:AAAA" << false << "";
    }
    void klartextUndBeschaedigt()
    {
        QFETCH(QString, wert);
        QFETCH(bool, lesbar);
        QFETCH(QString, klartext);
        const TSecretStore s(fDir.filePath("k/secret.key"));
        s.Schuetze("x"); // make the key
        const auto r = s.Oeffne(wert);
        QCOMPARE(r.has_value(), lesbar);
        if (lesbar)
            QCOMPARE(*r, klartext);
    }

    void andererSchluesselOderVerfaelscht()
    {
        const TSecretStore a(fDir.filePath("a.key"));
        const TSecretStore b(fDir.filePath("b.key"));
        const QString wert = a.Schuetze("geheim");
        // Creates b.key, so that the failure below comes from the wrong key and not from a missing
        // one.
        b.Schuetze("y");
        QVERIFY(!b.Oeffne(wert).has_value());
        QString kaputt = wert;
        const int mitte = kaputt.size() / 2;
        // The new character differs from the old one in any case and is still valid Base64, so it
        // is the content that must be rejected, not the format.
        kaputt[mitte] = kaputt[mitte] == 'A' ? 'B' : 'A';
        QVERIFY(!a.Oeffne(kaputt).has_value());
        // Without any key file nothing can be opened, and nothing is made by opening.
        const TSecretStore ohne(fDir.filePath("keiner.key"));
        QVERIFY(!ohne.Oeffne(wert).has_value());
        QVERIFY(!QFile::exists(fDir.filePath("keiner.key")));
    }

    void schluesselNichtAnlegbar()
    {
        QFile datei(fDir.filePath("blockiert"));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.close();
        const TSecretStore s(fDir.filePath("blockiert/secret.key")); // its folder is a file
        QVERIFY_THROWS_EXCEPTION(TSecretStoreError, s.Schuetze("geheim"));
    }
};

QTEST_GUILESS_MAIN(TstSecretStore)
#include "tst_secretstore.moc"
