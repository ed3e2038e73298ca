#pragma once
// A small window that logs into an FTP account and lets the user look through its
// folders. It only reads: connect, PWD, CWD, CDUP and listings, nothing that writes.
#include "ftpclient.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class TFTP;

class TFTPViewer : public QDialog {
    Q_OBJECT
public:
    explicit TFTPViewer(QWidget *aEltern = nullptr);
    ~TFTPViewer() override;

    // Opens the window on an account: connects first, so a refused or unreachable
    // server raises before the window shows.
    static void Zeige(QWidget *aEltern, const TFTP &aKonto);

    // Connects with the account (always passive) and shows the login folder.
    // Raises TFtpFehler when the server can't be reached or refuses the login.
    void setFTP(const TFTP &aKonto);

    // Shows a folder: a name relative to the current folder, or the login folder.
    // When the listing fails after the change, the previous folder becomes current
    // again, the list keeps its content and the error is raised.
    void ZeigeOrdner(const QString &aOrdner);
    // Into the folder of the row, when it is a folder row; ignored while a command runs.
    void Oeffne(QTreeWidgetItem *aZeile);
    void Zurueck();

    TFtpClient &Client() { return fClient; }
    QTreeWidget *Liste() const { return lvFTPView; }
    QToolButton *ZurueckKnopf() const { return tbZurueck; }
    QLabel *Verzeichnis() const { return lblDir; }
    QLineEdit *Adresse() const { return edAdresse; }
    QString Root() const { return fRoot; }
    bool Beschaeftigt() const { return fBeschaeftigt; }

    // Rows for the list: folders first, then files, each in listing order.
    static std::vector<TFtpEintrag> Sortiert(const std::vector<TFtpEintrag> &aEintraege);

private:
    void FuelleListe(const std::vector<TFtpEintrag> &aEintraege);
    void SetzeBeschaeftigt(bool aAn);

    TFtpClient fClient;
    QString fRoot;
    bool fBeschaeftigt = false;

    QLineEdit *edAdresse;
    QToolButton *tbZurueck;
    QLabel *lblDir;
    QTreeWidget *lvFTPView;
    QPushButton *btnClose;
};
