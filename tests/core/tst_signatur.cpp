/*
 * Tests TSignatur, which keeps a signing key in a file, signs bytes with it and gives out the
 * public key as Base64. Signing needs an object with a key file, while Pruefe is static and works
 * from the public key, the data and the signature alone. The table therefore does all the signing
 * up front, and the test itself only verifies.
 */
#include "signatur.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TstSignatur : public QObject {
    Q_OBJECT
    QTemporaryDir fDir;

private slots:
    void schluesselBleibt()
    {
        const TSignatur s(fDir.filePath("k/signatur.key"));
        const QString oeffentlich = s.OeffentlicherSchluessel();
        QCOMPARE(QByteArray::fromBase64(oeffentlich.toLatin1()).size(), 32);
        // The mask selects the group and other permissions, none of which may be set on the
        // private key.
        QCOMPARE(QFileInfo(fDir.filePath("k/signatur.key")).permissions() & 0x0077, QFileDevice::Permissions());
        // A second object on the same file signs with the same key.
        QCOMPARE(TSignatur(fDir.filePath("k/signatur.key")).OeffentlicherSchluessel(), oeffentlich);
    }

    void pruefe_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QByteArray>("signatur");
        QTest::addColumn<bool>("gueltig");
        const TSignatur s(fDir.filePath("eins.key"));
        const TSignatur andere(fDir.filePath("zwei.key"));
        // The literal is split because the E of ELF would otherwise be read as a hex digit of
        // \x7f. The length 20 is the 0x7f byte plus 19 characters.
        const QByteArray programm("\x7f" "ELF Spielerprogramm", 20);
        const QByteArray sig = s.Signiere(programm);
        QByteArray gekippt = sig;
        // Flips a single bit and leaves the length alone, so the row cannot fail on a size check.
        gekippt[10] = char(gekippt[10] ^ 1);
        QTest::newRow("gültig") << s.OeffentlicherSchluessel() << programm << sig << true;
        QTest::newRow("Programm geändert") << s.OeffentlicherSchluessel() << programm + "x" << sig << false;
        QTest::newRow("Signatur geändert") << s.OeffentlicherSchluessel() << programm << gekippt << false;
        QTest::newRow("anderer Schlüssel") << andere.OeffentlicherSchluessel() << programm << sig << false;
        // An unusable key gives a plain false, the same answer as a wrong signature, so callers
        // have one failure case.
        QTest::newRow("Schlüssel kein Base64") << QStringLiteral("%%%") << programm << sig << false;
        QTest::newRow("Schlüssel zu kurz") << QStringLiteral("AAAA") << programm << sig << false;
        QTest::newRow("Signatur zu kurz") << s.OeffentlicherSchluessel() << programm << sig.left(63) << false;
        QTest::newRow("leer") << s.OeffentlicherSchluessel() << programm << QByteArray() << false;
    }

    void pruefe()
    {
        QFETCH(QString, schluessel);
        QFETCH(QByteArray, daten);
        QFETCH(QByteArray, signatur);
        QFETCH(bool, gueltig);
        QCOMPARE(TSignatur::Pruefe(schluessel, daten, signatur), gueltig);
    }
};

QTEST_GUILESS_MAIN(TstSignatur)
#include "tst_signatur.moc"
