// The help window and the About dialog.
#include "pruefpfade.h"
#include "about.h"
#include "einstell.h"
#include "hilfe.h"
#include "main/testhome.h"
#include "tools.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

class TstDialoge : public QObject {
    Q_OBJECT

private slots:
    void hilfeseite_data()
    {
        QTest::addColumn<int>("thema");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Hauptfenster") << 200 << "200.html";
        QTest::newRow("ohne Seite") << 999 << "index.html";
    }
    void hilfeseite()
    {
        QFETCH(int, thema);
        QFETCH(QString, seite);
        // The pages that accompany the program.
        const QString ordner = QStringLiteral(LUMADECK_SHARE_DIR "/help/");
        QCOMPARE(THilfe::Seite(thema, ordner), ordner + seite);
        QVERIFY(QFile::exists(ordner + seite));
    }

    void hilfefenster()
    {
        THilfe::Zeige(200, nullptr);
        THilfe *h = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *hilfe = qobject_cast<THilfe *>(w); hilfe && hilfe->isVisible())
                h = hilfe;
        QVERIFY(h);
        QVERIFY(h->Browser()->source().toLocalFile().endsWith(QStringLiteral("help/200.html")));
        QVERIFY(h->Browser()->toPlainText().contains(QStringLiteral("Das Hauptfenster")));
        // Another topic in the same window; without a page, the index.
        THilfe::Zeige(12345, nullptr);
        QVERIFY(h->Browser()->source().toLocalFile().endsWith(QStringLiteral("help/index.html")));
        h->close();
    }

    void ueber()
    {
        QTemporaryDir home;
        testhome::Baue(home.path(), {});
        {
            TIniFile ini(home.filePath(QStringLiteral("Lumadeck.ini")));
            ini.WriteString(QStringLiteral("Extras"), QStringLiteral("WebLink"), QStringLiteral("https://example.org/"));
            QVERIFY(ini.UpdateFile());
        }
        Einstell = new TEinstell();
        {
            TAboutDlg dlg;
            QCOMPARE(dlg.windowTitle(), QStringLiteral("BRENNWICK Factory - Lumadeck: Info zum Programm"));
            QCOMPARE(dlg.size(), QSize(600, 400));
            QCOMPARE(dlg.lblVersion->text(), QStringLiteral("2.0"));
            QVERIFY(!dlg.lblBetriebssystem->text().trimmed().isEmpty());
            QCOMPARE(dlg.lblCopyright->text(),
                     QStringLiteral("Copyright © %1 Lumadeck").arg(QDate::currentDate().year()));
            QVERIFY(dlg.lblLink->text().contains(QStringLiteral("href=\"https://example.org/\"")));
            QVERIFY(dlg.lblLink->text().contains(QStringLiteral("Besuchen Sie uns im Internet")));
        }
        delete Einstell;
        Einstell = nullptr;
        SetzeProgrammOrdner(QString());
    }
};

QTEST_MAIN(TstDialoge)
#include "tst_dialoge.moc"
