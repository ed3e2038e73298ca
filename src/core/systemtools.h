#pragma once
// Operating-system helpers without windows. The window-bound ones (drop-down width,
// shortened names in edit fields, the About menu item) are in widgets/fenstertools.h.
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <stdexcept>

class TSystemTools {
public:
    TSystemTools() = delete;

    // Starts the command line (split like a shell would, but run without one) and
    // waits for its end while the event loop keeps running. False when it could not
    // be started; aExitCode then stays untouched.
    static bool ExecAndWait(const QString &aKommandozeile, int &aExitCode, bool aVersteckt = false);
    static bool ExecAndWaitHide(const QString &aKommandozeile, int &aExitCode);
    // Starts aProgramm with aArgumente exactly as given (no shell, no splitting, so
    // blanks in an argument stay in it) and waits in 500 ms steps with the event
    // loop running. A process still running after aTimeoutMs (> 0) is ended and
    // counts as failed. False when it could not be started or was ended; aExitCode
    // is set only when it ran to its end.
    static bool ExecAndWait(const QString &aProgramm, const QStringList &aArgumente, int &aExitCode,
                            int aTimeoutMs = -1);

    // The network source of the mount that holds aPfad ("//server/share/sub" for
    // CIFS, "host:/export/sub" for NFS); empty when the path is local. With
    // aShowError a path that cannot be resolved raises instead.
    static QString GetUNCName(const QString &aPfad, bool aShowError, const QString &aMountinfo = QString());

    // Every installed font family except names with "Avery" or "@", each once by its
    // plain name (without the " [foundry]" that tells apart the suppliers of one family).
    static void GetFontNames(QStringList &aListe);
    // A font name without that foundry suffix: "URW Gothic [UKWN]" gives "URW Gothic".
    static QString Schriftfamilie(const QString &aName);
    // The theme icon for files of that name's type, whether or not the file exists.
    static QIcon GetFileIcon(const QString &aDateiname, bool aGross);

    // A file name shortened to aBreite pixels: leading folders give way to ".../"
    // until it fits; the file name itself is kept.
    static QString MinimizeName(const QString &aDateiname, const QFontMetrics &aMetrics, int aBreite);
};

class TSystemFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
