#include "sendelauf.h"

#include "ablagen.h"
#include "einstell.h"
#include "filialen.h"
#include "ftpclient.h"
#include "meldung.h"
#include "programmpfad.h"
#include "tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kWaehlen = QStringLiteral("  Zu sendende Bilder wählen: ");
const QString kKeineBilder = QStringLiteral("keine Bilder gewählt...");

QString Gewaehlt(int aAnzahl) { return QString::asprintf("%d Bilder gewählt", aAnzahl); }

// Runs its action when the scope ends, also when an error leaves it.
template<typename F> class TAufraeumen {
public:
    explicit TAufraeumen(F aAktion) : fAktion(std::move(aAktion)) {}
    ~TAufraeumen() { fAktion(); }
    TAufraeumen(const TAufraeumen &) = delete;
    TAufraeumen &operator=(const TAufraeumen &) = delete;

private:
    F fAktion;
};

bool HatZiele(const TZielAuswahl &aAuswahl) { return aAuswahl.Filiale && !aAuswahl.Ziele.empty(); }
} // namespace

TSendeLauf::TSendeLauf(TFtpClient &aFTP, TSendeLog &aLog) : fFTP(aFTP), fLog(aLog), fSenden(aFTP, aLog) {}

std::vector<TZielAuswahl> TSendeLauf::AktiveZiele(const TFilialen &aFilialen)
{
    std::vector<TZielAuswahl> r;
    for (const auto &filiale : aFilialen.Filialen()) {
        if (!filiale->Aktiv())
            continue;
        TZielAuswahl a{filiale.get(), {}};
        for (const auto &ziel : filiale->Ziele())
            if (ziel->Aktiv())
                a.Ziele.push_back(ziel.get());
        r.push_back(std::move(a));
    }
    return r;
}

void TSendeLauf::LoescheSlideBitmaps()
{
    const QString temp = Einstell->TempPfad();
    for (const QString &name : QDir(temp).entryList({QStringLiteral("Slide*.bmp")}, QDir::Files))
        QFile::remove(temp + name);
}

template<typename F> void TSendeLauf::Abbrechbar(F aLauf)
{
    try {
        aLauf();
    } catch (const TSendeAbbruch &e) {
        fLog.Add(QStringLiteral("  ") + QString::fromUtf8(e.what()));
    }
}

void TSendeLauf::ZielFehler(const TFilialZiel &aZiel, const std::exception &aFehler)
{
    QString text = QString::fromUtf8(aFehler.what());
    if (!aZiel.FTP().Passwort().isEmpty())
        text.replace(aZiel.FTP().Passwort(), QStringLiteral("********"));
    MeldeFehler(text);
    fLog.Add(text);
}

void TSendeLauf::BereiteUC3SVor(const QString &aUC3SOrdner, int aAnzahl)
{
    LoescheSlideBitmaps();
    const int anzahl = std::max(0, aAnzahl);
    fSendeBilder.UC3S = QStringList();
    fSendeBilder.UC3S.reserve(anzahl);
    const TWaagetypEinstellRec &uc3s = Waagetyp(wtUC3S);
    const QString temp = Einstell->TempPfad();
    // More images than the target takes: the first ones are sent, the rest left out.
    const int gewaehlt = std::min(int(fSendeBilder.Bilder.size()), anzahl);
    for (int i = 1; i <= gewaehlt; ++i) {
        const QString quelle = MitTrenner(aUC3SOrdner) + TTools::Bildernamen(QFileInfo(fSendeBilder.Bilder[i - 1]).fileName()).Bmp;
        const QString kopie = temp + uc3s.ZielDateiname(i);
        TSende::KopiereDatei(quelle, kopie);
        fSendeBilder.UC3S << kopie;
    }
    for (int j = gewaehlt + 1; gewaehlt > 0 && j <= anzahl; ++j) {
        const QString kopie = temp + uc3s.ZielDateiname(j);
        TSende::KopiereDatei(fSendeBilder.UC3S[(j - gewaehlt - 1) % gewaehlt], kopie);
        fSendeBilder.UC3S << kopie;
    }
}

void TSendeLauf::SendeZiele(const TZielAuswahl &aAuswahl, const QString &aUC3SOrdner)
{
    for (TFilialZiel *ziel : aAuswahl.Ziele) {
        fSenden.PruefeAbbruch();
        const bool uc3s = ziel->WaageTyp() == wtUC3S;
        TAufraeumen bitmaps([uc3s] {
            if (uc3s)
                LoescheSlideBitmaps();
        });
        TSendeBilderRec bilder = fSendeBilder;
        if (uc3s) {
            BereiteUC3SVor(aUC3SOrdner, ziel->MaxBilder());
            bilder.UC3S = fSendeBilder.UC3S;
            if (bilder.Bilder.size() > bilder.UC3S.size())
                bilder.Bilder = bilder.Bilder.mid(0, bilder.UC3S.size());
        }
        fSenden.setSendeBilder(bilder);
        fLog.Add(QStringLiteral("  Bilder für Ziel \"%1\" werden gesendet").arg(ziel->Bezeichnung()));

        bool ok = false;
        try {
            if (ziel->ZielTyp() == ztDatei) {
                ok = fSenden.ToNetz(*ziel);
            } else {
                const TFTP &konto = ziel->FTP();
                fFTP.setHost(konto.Host());
                fFTP.setPort(konto.Port());
                fFTP.setBenutzer(konto.Benutzer());
                fFTP.setPasswort(konto.Passwort());
                fFTP.setPassiv(konto.Passiv());
                ok = fSenden.ToFTP(*ziel);
            }
        } catch (const TFtpFehler &e) {
            // One scale that can't be reached or refuses the login must not keep
            // the others from their images: reported, logged, the run goes on.
            ZielFehler(*ziel, e);
        } catch (const TDateiFehler &e) {
            ZielFehler(*ziel, e); // a full or write-protected target folder, likewise
        }
        ++(ok ? fGesendet : fFehlgeschlagen);
    }
}

void TSendeLauf::SendeFilialen(const std::vector<TZielAuswahl> &aAuswahl, const TFilialBilderWahl &aWahl)
{
    fLog.Add(QString());
    Abbrechbar([&] {
        for (const TZielAuswahl &auswahl : aAuswahl) {
            if (!HatZiele(auswahl))
                continue;
            fSenden.PruefeAbbruch();
            TFiliale &filiale = *auswahl.Filiale;
            fLog.Add(QStringLiteral("Verarbeite Filiale \"%1\":").arg(filiale.Bezeichnung()));
            const int zeile = fLog.Add(kWaehlen);
            QStringList bilder;
            if (aWahl(filiale, bilder) && !bilder.isEmpty()) {
                fLog.Ergaenze(zeile, Gewaehlt(int(bilder.size())));
                fSendeBilder = TSendeBilderRec{bilder, {}};
                SendeZiele(auswahl, filiale.UC3SPfad());
            } else {
                fLog.Ergaenze(zeile, kKeineBilder);
                fLog.Add(QStringLiteral("  Senden für Filiale \"%1\" wurde abgebrochen!").arg(filiale.Bezeichnung()));
            }
        }
    });
}

void TSendeLauf::SendeAblage(TAblage &aAblage, const std::vector<TZielAuswahl> &aAuswahl, const TAblageBilderWahl &aWahl)
{
    if (std::none_of(aAuswahl.begin(), aAuswahl.end(), HatZiele))
        return;
    QStringList bilder;
    if (!aWahl(aAblage, bilder) || bilder.isEmpty()) {
        // A line of this run's own: the log's first line belongs to an older run
        // once the window has sent before.
        fLog.Add(kWaehlen + kKeineBilder);
        fLog.Add(QStringLiteral("  Senden für Ablage \"%1\" wurde abgebrochen!").arg(aAblage.Name()));
        return;
    }
    fLog.Add(QStringLiteral("Verarbeite Filiale \"%1\":").arg(aAblage.Name()));
    fLog.Add(kWaehlen + Gewaehlt(int(bilder.size())));
    fLog.Add(QString());
    fSendeBilder = TSendeBilderRec{bilder, {}};
    Abbrechbar([&] {
        for (const TZielAuswahl &auswahl : aAuswahl)
            if (HatZiele(auswahl))
                SendeZiele(auswahl, aAblage.Pfade().UC3S);
    });
}
