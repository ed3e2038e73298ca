#pragma once
// The help window: HTML pages "<topic>.html" of the help folder in a browser window;
// a topic without a page opens the index. Windows name their topic in the property
// "HelpContext"; F1 anywhere in the program opens the topic of the window it is in.
#include <QDialog>
#include <QObject>
#include <QString>
#include <QTextBrowser>

// The browser of the help window. Pages, pictures and style sheets come only from
// the help folder, as plain files of bounded size: a page naming a device, a folder,
// a file elsewhere or a remote address gets nothing for it.
class THilfeBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // No help file comes near this; a picture a user dropped in by mistake might.
    static constexpr qint64 HoechstGroesse = 16 << 20;

    explicit THilfeBrowser(const QString &aOrdner, QWidget *aEltern = nullptr);
    // The content of aUrl when it names a file in aOrdner (also through links) of at
    // most HoechstGroesse bytes; else an empty QVariant.
    static QVariant LiesDatei(const QUrl &aUrl, const QString &aOrdner);
    QVariant loadResource(int aTyp, const QUrl &aName) override;

private:
    QString fOrdner;
};

class THilfe : public QDialog {
    Q_OBJECT
public:
    explicit THilfe(QWidget *aEltern = nullptr);

    // The help folder of the installation ("help/" of the accompanying data).
    static QString HilfeOrdner();
    // The page of a topic in aOrdner: "<topic>.html" when it exists, else "index.html".
    static QString Seite(int aThema, const QString &aOrdner);
    // Opens (or brings to the front) the one help window at that topic, owned by
    // aEltern so that a modal dialog does not block it.
    static void Zeige(int aThema, QWidget *aEltern);
    // The topic for a widget: the "HelpContext" of the widget or of the nearest
    // window or parent above it that has one; 0 (the index) when none has.
    static int Thema(const QWidget *aWidget);
    void ZeigeThema(int aThema);
    QTextBrowser *Browser() const { return fBrowser; }

private:
    QTextBrowser *fBrowser;
};

// F1 in any window of the program opens the help topic of that window. Installed
// once on the application; it takes F1 before the window's own shortcuts.
class THilfeTaste : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *aEmpfaenger, QEvent *aEvent) override;
};
