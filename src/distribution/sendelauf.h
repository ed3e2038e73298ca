#pragma once
// A send run without its window: for each chosen branch (or for an archive) the
// choice of images, the per-target dispatch to the sender and the log lines. The
// send window drives it; lumadeck-cli send drives it from a script.
#include "sende.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

class TAblage;
class TFilialen;
class TFiliale;
class TFilialZiel;
class TFtpClient;

// The checked targets of one branch, in the order the window lists them.
struct TZielAuswahl {
    TFiliale *Filiale = nullptr;
    std::vector<TFilialZiel *> Ziele;
};

class TSendeLauf {
public:
    // Asks for the images of a branch (full paths of its JPEG files); false when
    // the user cancels.
    using TFilialBilderWahl = std::function<bool(TFiliale &aFiliale, QStringList &aBilder)>;
    using TAblageBilderWahl = std::function<bool(TAblage &aAblage, QStringList &aBilder)>;
    // Asked before each branch, each target and after each file; true ends the run there.
    using TAbbruchFrage = std::function<bool()>;

    TSendeLauf(TFtpClient &aFTP, TSendeLog &aLog);

    // What can be sent to: every active branch with its active targets, in list
    // order; a branch without an active target is listed with none.
    static std::vector<TZielAuswahl> AktiveZiele(const TFilialen &aFilialen);

    // Branch mode: every branch with checked targets sends its own images.
    void SendeFilialen(const std::vector<TZielAuswahl> &aAuswahl, const TFilialBilderWahl &aWahl);
    // Archive mode: one choice from the archive goes to every checked target.
    void SendeAblage(TAblage &aAblage, const std::vector<TZielAuswahl> &aAuswahl, const TAblageBilderWahl &aWahl);
    // Sends the chosen images to each target of aAuswahl; aUC3SOrdner holds the
    // UC3S copies of the source's image sets.
    void SendeZiele(const TZielAuswahl &aAuswahl, const QString &aUC3SOrdner);
    // Prepares exactly aAnzahl bitmaps "Slide%d.bmp" in the temporary folder for a
    // UC3S target, repeating the chosen ones when fewer were chosen.
    void BereiteUC3SVor(const QString &aUC3SOrdner, int aAnzahl);

    void setAbbruch(TAbbruchFrage aFrage) { fSenden.setAbbruch(std::move(aFrage)); }

    const TSendeBilderRec &SendeBilder() const { return fSendeBilder; }
    void setBilder(const QStringList &aBilder) { fSendeBilder.Bilder = aBilder; }
    // Targets whose transport reported failure, and those that completed, since creation.
    int Fehlgeschlagen() const { return fFehlgeschlagen; }
    int Gesendet() const { return fGesendet; }

private:
    static void LoescheSlideBitmaps();
    // A target that failed with an error: the user is told, the log names the reason.
    void ZielFehler(const TFilialZiel &aZiel, const std::exception &aFehler);
    // Runs aLauf; a run the user ended gets its closing log line instead of an error.
    template<typename F> void Abbrechbar(F aLauf);

    TFtpClient &fFTP;
    TSendeLog &fLog;
    TSende fSenden;
    TSendeBilderRec fSendeBilder;
    int fFehlgeschlagen = 0;
    int fGesendet = 0;
};
