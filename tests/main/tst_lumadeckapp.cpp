// The application: the general error display where our handlers catch, the
// last-resort log of notify, and Qt's German texts.
#include "fenstertools.h"
#include "lumadeckapp.h"
#include "anwendungstitel.h"
#include "meldung.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {
// Raises from its event handler, as an operation that fails would.
class TFehlerhaft : public QObject {
public:
    int Aufrufe = 0;
    bool event(QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::User) {
            ++Aufrufe;
            throw std::runtime_error("Die Datei \"x.ftv\" kann nicht gelesen werden.");
        }
        return QObject::event(aEvent);
    }
};
} // namespace

class TstLumadeckApp : public QObject {
    Q_OBJECT

private slots:
    // A slot that fails, run through the general error display with the program's
    // melder: the error box shows the text under the program's name, and the
    // program goes on.
    void fehlerWirdAngezeigt()
    {
        TMessageBoxMelder melder;
        SetzeMelder(&melder);
        QString titel;
        QString text;
        // Answers the error box once it is open.
        QTimer warte;
        connect(&warte, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                warte.stop();
                titel = box->windowTitle();
                text = box->text();
                box->accept();
            }
        });
        warte.start(20);
        int aufrufe = 0;
        QTimer ausloeser;
        ausloeser.setSingleShot(true);
        connect(&ausloeser, &QTimer::timeout, this, MitFehlergrenze([&] {
                    ++aufrufe;
                    throw std::runtime_error("Die Datei \"x.ftv\" kann nicht gelesen werden.");
                }));
        ausloeser.start(0);
        QTRY_COMPARE(aufrufe, 1);
        QTRY_COMPARE(text, QStringLiteral("Die Datei \"x.ftv\" kann nicht gelesen werden."));
        QCOMPARE(titel, QStringLiteral("BRENNWICK Factory - Lumadeck"));
        // The program goes on: the next event is delivered.
        bool weiter = false;
        QTimer::singleShot(0, [&] { weiter = true; });
        QTRY_VERIFY(weiter);
        SetzeMelder(nullptr);
    }

    // What slips past every error display is only logged by notify: no box that
    // would pretend the step was handled, and the program goes on.
    void notifyProtokolliertNur()
    {
        TFehlerhaft objekt;
        bool box = false;
        QTimer warte;
        connect(&warte, &QTimer::timeout, [&] {
            if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box = true;
                b->accept();
            }
        });
        warte.start(20);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("ohne Fehlergrenze.*x\\.ftv")));
        QCoreApplication::postEvent(&objekt, new QEvent(QEvent::User));
        QTRY_COMPARE(objekt.Aufrufe, 1);
        bool weiter = false;
        QTimer::singleShot(0, [&] { weiter = true; });
        QTRY_VERIFY(weiter);
        QVERIFY(!box);
    }

    // Captions carry the program's title once: Qt adds its application display name
    // to every caption that does not end with it, so the program sets none.
    void titelNurEinmal()
    {
        QCOMPARE(Anwendungstitel(), QStringLiteral("BRENNWICK Factory - Lumadeck"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
    }

    void deutscheKnoepfe()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Bild löschen"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ja"));
        QCOMPARE(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Nein"));
    }
};

int main(int argc, char **argv)
{
    TLumadeckApp app(argc, argv);
    app.LadeUebersetzung();
    TstLumadeckApp test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lumadeckapp.moc"
