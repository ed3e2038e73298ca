// The help window and the About dialog.
#include "pruefpfade.h"
#include "about.h"
#include "dialograhmen.h"
#include "einstell.h"
#include "hilfe.h"
#include "main/testhome.h"
#include "tools.h"

#include <QApplication>
#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

// A help folder with a page, a picture, a style sheet and what a page must not read.
namespace {
// Removed from disk with the object, so each test builds its own. The tree is a root holding
// draussen.png and, beside it, help/ with everything else; a path that climbs out of help/
// therefore meets a real file, and its refusal cannot be mistaken for a missing one.
struct THilfeOrdner {
    QTemporaryDir wurzel;
    QString Ordner() const { return wurzel.path() + QStringLiteral("/help/"); }
    THilfeOrdner()
    {
        QDir().mkpath(Ordner());
        QImage bild(4, 3, QImage::Format_RGB32);
        bild.fill(Qt::red);
        bild.save(Ordner() + QStringLiteral("bild.png"));
        Schreibe(Ordner() + QStringLiteral("stil.css"), "p { color: blue; }");
        QFile::copy(Ordner() + QStringLiteral("bild.png"), wurzel.path() + QStringLiteral("/draussen.png"));
        // A symbolic link with a harmless picture name to a device that never reaches its end;
        // code that judged by the name and read until the end would not return.
        QFile::link(QStringLiteral("/dev/zero"), Ordner() + QStringLiteral("null.png"));
        QFile::link(wurzel.path() + QStringLiteral("/draussen.png"), Ordner() + QStringLiteral("verweis.png"));
        // A directory carrying a picture's name, for the case where the path exists but is no
        // file.
        QDir().mkpath(Ordner() + QStringLiteral("ordner.png"));
        QFile gross(Ordner() + QStringLiteral("gross.png"));
        gross.open(QIODevice::WriteOnly);
        // One byte above the limit, the smallest size that must be refused. Resizing extends the
        // file without writing the content piece by piece.
        gross.resize(THilfeBrowser::HoechstGroesse + 1);
        gross.close();
        // "Anfang" stands before the pictures and "Ende" after them, so finding both in the shown
        // text proves that the refused pictures did not stop the page halfway.
        Schreibe(Ordner() + QStringLiteral("index.html"),
                 "<html><head><title>Seite</title><link rel=\"stylesheet\" href=\"stil.css\"></head><body>"
                 "<p>Anfang</p><img src=\"/dev/zero\"><img src=\"null.png\"><img src=\"bild.png\">"
                 "<img src=\"../draussen.png\"><img src=\"gross.png\"><p>Ende</p></body></html>");
    }
    // The file is closed when f goes out of scope, so the content is on disk before the caller
    // reads it.
    static void Schreibe(const QString &aDatei, const QByteArray &aInhalt)
    {
        QFile f(aDatei);
        f.open(QIODevice::WriteOnly);
        f.write(aInhalt);
    }
};
} // namespace

class TstDialoge : public QObject {
    Q_OBJECT

    static THilfe *Hilfefenster()
    {
        // Only a visible window counts: one that was closed but still exists as an object is
        // passed over. Null means that no help is on the screen, which the F1 test relies on
        // before and after its dialog.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *hilfe = qobject_cast<THilfe *>(w); hilfe && hilfe->isVisible())
                return hilfe;
        return nullptr;
    }

private slots:
    void hilfeseite_data()
    {
        QTest::addColumn<int>("thema");
        QTest::addColumn<QString>("seite");
        QTest::newRow("Hauptfenster") << 200 << "200.html";
        // No page exists for 999, so the expected name is the index and not "999.html".
        QTest::newRow("ohne Seite") << 999 << "index.html";
    }
    void hilfeseite()
    {
        QFETCH(int, thema);
        QFETCH(QString, seite);
        // The pages that accompany the program.
        const QString ordner = QStringLiteral(LUMADECK_SHARE_DIR "/help/");
        QCOMPARE(THilfe::Seite(thema, ordner), ordner + seite);
        // Checked apart from the path: the index is a fallback only if it is really there.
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
        QCOMPARE(h->windowTitle(), QStringLiteral("BRENNWICK Factory - Lumadeck: Hilfe - Das Hauptfenster"));
        // Another topic in the same window; without a page, the index.
        THilfe::Zeige(12345, nullptr);
        // h still points to the window found after the first call, so a second window opened for
        // the new topic would leave this one on page 200 and fail here.
        QVERIFY(h->Browser()->source().toLocalFile().endsWith(QStringLiteral("help/index.html")));
        // The F1 test later expects no visible help window before its first plain F1, so this one
        // must not stay open.
        h->close();
    }

    void hilfeLiestNurIhreDateien_data()
    {
        QTest::addColumn<QString>("url"); // "%" stands for the help folder
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("bild") << "file://%bild.png" << true;
        QTest::newRow("stil") << "file://%stil.css" << true;
        QTest::newRow("seite") << "file://%index.html" << true;
        // Without "file:" QUrl does not regard the address as a local file and toLocalFile() gives
        // nothing, so this form needs its own handling in LiesDatei.
        QTest::newRow("ohne schema") << "%bild.png" << true;
        QTest::newRow("geraet") << "file:///dev/zero" << false;
        QTest::newRow("verweis auf geraet") << "file://%null.png" << false;
        // Expands to ".../help/../draussen.png". The text begins with the help folder, so
        // comparing the start of the path is not enough; the ".." has to be resolved first.
        QTest::newRow("hinauf") << "file://%../draussen.png" << false;
        // Here the path itself has no ".." and lies in the folder; only the target of the link
        // lies outside.
        QTest::newRow("verweis hinaus") << "file://%verweis.png" << false;
        QTest::newRow("ordner") << "file://%ordner.png" << false;
        QTest::newRow("zu gross") << "file://%gross.png" << false;
        QTest::newRow("fehlt") << "file://%fehlt.png" << false;
        QTest::newRow("netz") << "http://127.0.0.1/bild.png" << false;
    }
    void hilfeLiestNurIhreDateien()
    {
        QFETCH(QString, url);
        QFETCH(bool, gelesen);
        THilfeOrdner h;
        const QVariant inhalt = THilfeBrowser::LiesDatei(QUrl(url.replace(QStringLiteral("%"), h.Ordner())), h.Ordner());
        // A refused file comes back as an invalid QVariant, the same answer as for one that does
        // not exist.
        QCOMPARE(inhalt.isValid(), gelesen);
        if (gelesen)
            QVERIFY(!inhalt.toByteArray().isEmpty());
    }

    void hilfeseiteMitFremdenBildern()
    {
        // A page naming a device and files elsewhere shows, with its own picture and style.
        THilfeOrdner h;
        THilfeBrowser browser(h.Ordner());
        // The page is loaded within this call, so its text can be checked at once without waiting
        // for events.
        browser.setSource(QUrl::fromLocalFile(h.Ordner() + QStringLiteral("index.html")));
        QVERIFY(browser.toPlainText().contains(QStringLiteral("Anfang")));
        QVERIFY(browser.toPlainText().contains(QStringLiteral("Ende")));
        QCOMPARE(browser.documentTitle(), QStringLiteral("Seite"));
        // Asked for by the relative name, as the page's own img tag does, so it is found only if
        // it is resolved against the address of the page.
        const QVariant bild = browser.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild.png")));
        QVERIFY(bild.isValid());
        // A page outside the folder is not opened either.
        browser.setSource(QUrl::fromLocalFile(QStringLiteral("/dev/zero")));
        QVERIFY(!browser.toPlainText().contains(QStringLiteral("Anfang")));
    }

    // F1 opens the topic of the window the focus is in, or of its owner; the
    // window's own F1 shortcuts do not get the key first.
    void f1OeffnetDasThemaDesFensters_data()
    {
        QTest::addColumn<int>("eigenes");
        QTest::addColumn<int>("besitzer");
        QTest::addColumn<QString>("seite");
        // Both windows have a topic here; the dialog's 261 must win over its owner's 220.
        QTest::newRow("eigenes Thema") << 261 << 220 << "help/261.html";
        QTest::newRow("Thema des Besitzers") << 0 << 220 << "help/220.html";
        QTest::newRow("kein Thema") << 0 << 0 << "help/index.html";
    }
    void f1OeffnetDasThemaDesFensters()
    {
        QFETCH(int, eigenes);
        QFETCH(int, besitzer);
        QFETCH(QString, seite);
        THilfeTaste taste;
        // Installed on the application and not on the dialog, so the filter sees the keys of
        // whichever widget has the focus.
        qApp->installEventFilter(&taste);
        QWidget besitzerFenster;
        // With 0 the property is not set at all, so the last row covers an owner without a topic,
        // not one with topic 0.
        if (besitzer)
            besitzerFenster.setProperty("HelpContext", besitzer);
        besitzerFenster.show();
        {
            // The inner block ends the dialog's life before that of its owner, and lets the test
            // look afterwards whether the help window went too.
            QDialog dlg(&besitzerFenster);
            TDialogRahmen::Einrichten(&dlg, eigenes);
            auto *feld = new QLineEdit(&dlg);
            int eigeneF1 = 0;
            auto *aktion = new QAction(&dlg);
            aktion->setShortcut(QKeySequence(Qt::Key_F1));
            dlg.addAction(aktion);
            // Counts how often the dialog's own F1 action fires; it must still be 0 after the help
            // has opened.
            connect(aktion, &QAction::triggered, this, [&eigeneF1] { ++eigeneF1; });
            dlg.show();
            QApplication::setActiveWindow(&dlg);
            feld->setFocus();
            // The focus set above takes effect only in an active window, so the keys are sent
            // after the window system has activated the dialog.
            QVERIFY(QTest::qWaitForWindowActive(&dlg));

            // Shift+F1 is a different key: it must not open the help, which also shows that no
            // window was left from before.
            QTest::keyClick(feld, Qt::Key_F1, Qt::ShiftModifier);
            QVERIFY(!Hilfefenster());
            QTest::keyClick(feld, Qt::Key_F1);
            THilfe *h = Hilfefenster();
            QVERIFY(h);
            QVERIFY2(h->Browser()->source().toLocalFile().endsWith(seite), qPrintable(h->Browser()->source().toLocalFile()));
            // Owned by the dialog, so a modal dialog does not block it.
            QCOMPARE(h->parentWidget(), &dlg);
            QCOMPARE(eigeneF1, 0);
            QCOMPARE(feld->text(), QString());
        }
        QVERIFY(!Hilfefenster()); // went with its dialog
        qApp->removeEventFilter(&taste);
    }

    void ueber()
    {
        QTemporaryDir home;
        testhome::Baue(home.path(), {});
        {
            // The block closes the ini file before TEinstell is created, so that the link is on
            // disk when the settings are read.
            TIniFile ini(home.filePath(QStringLiteral("Lumadeck.ini")));
            ini.WriteString(QStringLiteral("Extras"), QStringLiteral("WebLink"), QStringLiteral("https://example.org/"));
            QVERIFY(ini.UpdateFile());
        }
        Einstell = new TEinstell();
        {
            // The dialog ends with this block, before the global settings it was built from are
            // deleted.
            TAboutDlg dlg;
            QCOMPARE(dlg.windowTitle(), QStringLiteral("BRENNWICK Factory - Lumadeck: Info zum Programm"));
            QCOMPARE(dlg.size(), QSize(600, 400));
            QCOMPARE(dlg.lblVersion->text(), QStringLiteral("2.0"));
            QVERIFY(!dlg.lblBetriebssystem->text().trimmed().isEmpty());
            // The year is taken from the clock, so the expected text moves on with the dialog's.
            QCOMPARE(dlg.lblCopyright->text(),
                     QStringLiteral("Copyright © %1 Lumadeck").arg(QDate::currentDate().year()));
            QVERIFY(dlg.lblLink->text().contains(QStringLiteral("href=\"https://example.org/\"")));
            QVERIFY(dlg.lblLink->text().contains(QStringLiteral("Besuchen Sie uns im Internet")));
        }
        delete Einstell;
        Einstell = nullptr;
        // The temporary folder disappears at the end of this function; the global program folder
        // must not go on pointing to it.
        SetzeProgrammOrdner(QString());
    }
};

QTEST_MAIN(TstDialoge)
#include "tst_dialoge.moc"
