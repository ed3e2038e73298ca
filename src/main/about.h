#pragma once
// "Info zum Programm": version, operating system, copyright and the web link.
#include <QDialog>

class QLabel;

class TAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget *aEltern = nullptr);
    static void Ausfuehren(QWidget *aEltern);

    // "Debian GNU/Linux 12 (bookworm) 6.1.0-...": name and version of the system.
    static QString Betriebssystem();
    static QString Programmversion() { return QStringLiteral("2.0"); }

    QLabel *lblVersion;
    QLabel *lblBetriebssystem;
    QLabel *lblCopyright;
    QLabel *lblLink;
};
