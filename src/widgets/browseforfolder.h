#pragma once
// Choosing a folder: the folder dialog with a title, a start folder, a root folder
// and options, placed at the mouse and showing the chosen path, shortened, in a
// status line.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

enum tBFF_FolderTyp : int {
    bff_DESKTOP = 0, bff_INTERNET = 1, bff_PROGRAMS = 2, bff_CONTROLS = 3, bff_PRINTERS = 4,
    bff_PERSONAL = 5, bff_FAVORITES = 6, bff_STARTUP = 7, bff_RECENT = 8, bff_SENDTO = 9,
    bff_BITBUCKET = 10, bff_STARTMENU = 11, bff_DESKTOPDIRECTORY = 16, bff_DRIVES = 17,
    bff_NETWORK = 18, bff_NETHOOD = 19, bff_FONTS = 20, bff_TEMPLATES = 21
};

enum tBFF_Flag : unsigned {
    bffOnlyDirs = 0x0001, bffNoBelowDomain = 0x0002, bffStatustext = 0x0004, bffAncestors = 0x0008,
    bffEditBox = 0x0010, bffValidate = 0x0020, bffNewDialogStyle = 0x0040, bffHint = 0x0100,
    bffNoNewFolderButton = 0x0200, bffComputer = 0x1000, bffPrinter = 0x2000, bffAnything = 0x4000
};
using tBFF_Flags = unsigned; // a set of tBFF_Flag values

class TBrowseForFolder : public QObject {
    Q_OBJECT
public:
    explicit TBrowseForFolder(QObject *aOwner = nullptr);

    tBFF_FolderTyp Folder() const { return fFolder; }
    void setFolder(tBFF_FolderTyp a) { fFolder = a; }
    QString Path() const { return fPath; }
    void setPath(const QString &a) { fPath = a; }
    QString Title() const { return fTitle; }
    void setTitle(const QString &a) { fTitle = a; }
    tBFF_Flags Flags() const { return fFlags; }
    void setFlags(tBFF_Flags a) { fFlags = a; }
    bool LeftTopFollowMouse() const { return fMouseXY; }
    // Also sets the switch that every folder dialog reads when it opens.
    void setLeftTopFollowMouse(bool a);
    QString Version() const { return QStringLiteral("1.0 - Beta"); }
    void setVersion(const QString &) {}

    // True when the user chose a folder (Path then holds it, with "/"); false when
    // cancelled or when the root folder does not exist on this system (reported).
    // It opens at Path when that folder exists, else at the root folder.
    bool Execute();

    // The local folder of a root, empty when this system has none for it; the
    // desktop is the home folder where the account has no desktop folder.
    static QString Wurzelordner(tBFF_FolderTyp aFolder);
    // The path shortened to at most aMax characters by replacing leading folders by "...".
    static QString ShortenPath(const QString &aPfad, int aMax = 55);
    // Top-left corner of a dialog of that size at the mouse, pulled back into the work area.
    static QPoint PositionAnMaus(QSize aGroesse, QPoint aMaus, const QRect &aArbeitsbereich);

private:
    tBFF_FolderTyp fFolder = bff_DESKTOP;
    QString fPath; // empty: start at the root folder
    QString fTitle = QStringLiteral("Wählen Sie das gewünschte Verzeichnis:");
    tBFF_Flags fFlags = bffOnlyDirs;
    bool fMouseXY = true;
};
