#include "zweiteverbindung.h"

#include <QThread>

int TBildFolge::Naechstes()
{
    if (fZu)
        return -1;
    const int n = fNaechstes++;
    return n < fAnzahl ? n : -1;
}

TZweiteVerbindung::TZweiteVerbindung(const TFtpClient &aVorlage, std::function<bool()> aAbbruch)
    : fAbbruch(std::move(aAbbruch)), fFTP(std::make_unique<TFtpClient>())
{
    fFTP->UebernimmKonto(aVorlage);
    fThread.reset(QThread::create([this] { Arbeite(); }));
    // Its sockets are made on the thread; the client must live there to hear them.
    fFTP->moveToThread(fThread.get());
    fThread->start();
}

TZweiteVerbindung::~TZweiteVerbindung()
{
    {
        std::lock_guard lock(fMutex);
        fHalt = true;
        if (fFolge)
            fFolge->Schliesse();
    }
    fSignal.notify_all();
    fThread->wait();
}

void TZweiteVerbindung::Los(const QString &aOrdner, const QStringList &aQuellen, const QStringList &aNamen, TBildFolge &aFolge)
{
    {
        std::lock_guard lock(fMutex);
        fOrdner = aOrdner;
        fQuellen = aQuellen;
        fNamen = aNamen;
        fFolge = &aFolge;
        fLos = true;
    }
    fSignal.notify_all();
}

int TZweiteVerbindung::Ende()
{
    fThread->wait();
    return fOffen;
}

void TZweiteVerbindung::Arbeite()
{
    // Nothing escapes the thread: any failure leaves the work to the job's connection.
    try {
        fFTP->Connect();
    } catch (...) {
        return; // a server that allows one connection only, or none now: the job goes on alone
    }
    {
        std::unique_lock lock(fMutex);
        fSignal.wait(lock, [this] { return fLos || fHalt; });
        if (fHalt) {
            lock.unlock();
            fFTP->Disconnect();
            return;
        }
    }
    int n = -1;
    try {
        if (!fOrdner.isEmpty())
            fFTP->ChangeDir(fOrdner);
        while (!(fAbbruch && fAbbruch()) && (n = fFolge->Naechstes()) >= 0) {
            fFTP->Put(fQuellen[n], fNamen[n], ftBinary);
            n = -1;
        }
    } catch (...) {
        fOffen = n;
    }
    fFTP->Disconnect();
}
