#pragma once
// The help window: HTML pages "<topic>.html" of the help folder in a browser window;
// a topic without a page opens the index.
#include <QDialog>
#include <QString>

class QTextBrowser;

class THilfe : public QDialog {
    Q_OBJECT
public:
    explicit THilfe(QWidget *aEltern = nullptr);

    // The help folder of the installation ("help/" of the accompanying data).
    static QString HilfeOrdner();
    // The page of a topic in aOrdner: "<topic>.html" when it exists, else "index.html".
    static QString Seite(int aThema, const QString &aOrdner);
    // Opens (or brings to the front) the one help window at that topic.
    static void Zeige(int aThema, QWidget *aEltern);
    void ZeigeThema(int aThema);
    QTextBrowser *Browser() const { return fBrowser; }

private:
    QTextBrowser *fBrowser;
};
