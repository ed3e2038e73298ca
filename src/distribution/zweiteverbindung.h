#pragma once
// A second connection that takes a share of a job's images. Over a wide-area link
// every image costs two round trips of commands (PASV, STOR) whatever its size;
// two connections that take turns from one list halve that part of a job. It is
// only an aid: it logs in while the job's own connection prepares the folder, and
// whatever it cannot do (no login, a failed file) the job's connection does itself.
#include "ftpclient.h"

#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

// The images of one job as a list that connections take from in turn.
class TBildFolge {
public:
    explicit TBildFolge(int aAnzahl) : fAnzahl(aAnzahl) {}
    // The index of the next image to upload, -1 when none is left or the list is closed.
    int Naechstes();
    // Hands out nothing more (the job ends or is cancelled).
    void Schliesse() { fZu = true; }
    int Anzahl() const { return fAnzahl; }

private:
    const int fAnzahl;
    std::atomic<int> fNaechstes{0};
    std::atomic<bool> fZu{false};
};

class TZweiteVerbindung {
public:
    // Image sets from this many images on are worth a second login (about four round
    // trips, spent while the first connection lists, marks and empties the folder).
    static constexpr int AbBildern = 6;

    // Starts logging in on a thread of its own at once, with aVorlage's account and
    // time-outs. aAbbruch is asked before each image (from that thread).
    TZweiteVerbindung(const TFtpClient &aVorlage, std::function<bool()> aAbbruch);
    // Closes the list and waits for the thread; the connection is closed.
    ~TZweiteVerbindung();
    TZweiteVerbindung(const TZweiteVerbindung &) = delete;
    TZweiteVerbindung &operator=(const TZweiteVerbindung &) = delete;

    // The folder is ready: change into aOrdner (empty: stay in the login folder) and
    // upload aQuellen[i] as aNamen[i] for every index taken from aFolge.
    void Los(const QString &aOrdner, const QStringList &aQuellen, const QStringList &aNamen, TBildFolge &aFolge);
    // Waits until it has ended. The index of the image it took but could not upload,
    // -1 when none: the job's connection uploads that one itself.
    int Ende();

private:
    void Arbeite();

    std::function<bool()> fAbbruch;
    std::unique_ptr<TFtpClient> fFTP; // lives on the thread
    std::mutex fMutex;
    std::condition_variable fSignal;
    bool fLos = false;
    bool fHalt = false;
    QString fOrdner;
    QStringList fQuellen;
    QStringList fNamen;
    TBildFolge *fFolge = nullptr;
    std::atomic<int> fOffen{-1};
    std::unique_ptr<QThread> fThread;
};
