#pragma once
// One run of the scale-network scan: UCTrans (or the program standing in for it) is
// started on the request file of the scripts folder and the answer is checked. The
// info window tells the user what happens; the windows keep painting meanwhile.
#include <QString>
#include <QStringList>

class TNetzScan {
public:
    // aProgramm: the UCTrans program file; aScriptPfad: the scripts folder ("/" at the end).
    TNetzScan(const QString &aProgramm, const QString &aScriptPfad);

    QString AnfrageDatei() const { return fScriptPfad + QStringLiteral("networkmap.xml"); }
    QString AntwortDatei() const { return fScriptPfad + QStringLiteral("antwort_networkmap.xml"); }
    QString StatusDatei() const { return fScriptPfad + QStringLiteral("antwort_networkmap_Status.xml"); }
    QString IniDatei() const; // the one TUCTrans writes the address into

    // "-i<request>", "-o<answer>", "-n<ini>": each one argument, so blanks in the
    // scripts path stay inside it.
    QStringList Argumente() const;

    // Time-out of the program in milliseconds (> 0), and the pauses of the info window.
    void setTimeout(int aMs) { fTimeoutMs = aMs; }
    void setPausen(int aPruefenMs, int aFehlerMs)
    {
        fPauseStatus = aPruefenMs;
        fPauseFehler = aFehlerMs;
    }

    // How a scan ended.
    enum class TErgebnis {
        Fehler,     // the program failed, hung, wrote no success status or no readable map
        KeinGeraet, // the scan succeeded, but no device answered at the address
        Geraete,    // a new network map with at least one device has arrived
    };

    // Runs the scan for aAdresse (UCTrans.ini has been written): shows the info
    // window, runs the program and checks the status and the answer. The answer and
    // status files of an earlier scan are set aside meanwhile, so that they cannot
    // pass for this scan's, and come back unless the scan ends with Geraete: the
    // last good network map is never lost to a scan that failed or found nothing.
    TErgebnis Scanne(const QString &aAdresse);
    // True while Scanne runs, so that a second scan is not started meanwhile.
    static bool Laeuft();

private:
    QString fProgramm;
    QString fScriptPfad;
    int fTimeoutMs = 120000;
    int fPauseStatus = 500;
    int fPauseFehler = 5000;
};
