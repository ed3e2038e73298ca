#include "sende.h"

#include "ablagen.h"
#include "einstell.h"
#include "filialen.h"
#include "ftpclient.h"
#include "programmpfad.h"
#include "scripte.h"
#include "signatur.h"
#include "tools.h"
#include "zeitplan.h"
#include "zweiteverbindung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <optional>

namespace {
const QString kKopiere = QStringLiteral("    - Kopiere");
const QString kFertig = QStringLiteral("    - Fertig mit kopieren.");

QString Fortschritt(int aNr, int aAnzahl) { return QString::asprintf("    - Kopiere %d von %d", aNr, aAnzahl); }

bool MitBrennwick(TWaagentypen aTyp) { return aTyp == wtUC3M || aTyp == wtUC3S || aTyp == wtFreshway || aTyp == wtStick; }
bool MitScripten(TWaagentypen aTyp) { return aTyp == wtUC3M || aTyp == wtUC3S || aTyp == wtFreshway; }

[[noreturn]] void Kopierfehler(const QString &aQuelle, const QString &aZiel, const QString &aGrund)
{
    throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht nach \"%2\" kopiert werden: %3").arg(aQuelle, aZiel, aGrund).toStdString());
}
} // namespace

void TSende::KopiereDatei(const QString &aQuelle, const QString &aZiel)
{
    QFile quelle(aQuelle);
    if (aQuelle.isEmpty() || !quelle.open(QIODevice::ReadOnly))
        Kopierfehler(aQuelle, aZiel, aQuelle.isEmpty() ? QStringLiteral("Keine Quelldatei") : quelle.errorString());
    QFile ziel(aZiel);
    if (!ziel.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        Kopierfehler(aQuelle, aZiel, QFileInfo::exists(aZiel) ? QStringLiteral("Die Zieldatei existiert bereits") : ziel.errorString());
    constexpr qint64 kBlock = 1024 * 1024;
    QByteArray puffer(kBlock, Qt::Uninitialized);
    while (true) {
        const qint64 gelesen = quelle.read(puffer.data(), kBlock);
        if (gelesen == 0)
            break;
        if (gelesen < 0 || ziel.write(puffer.constData(), gelesen) != gelesen) {
            const QString grund = gelesen < 0 ? quelle.errorString() : ziel.errorString();
            ziel.remove();
            Kopierfehler(aQuelle, aZiel, grund);
        }
    }
    if (!ziel.flush()) {
        const QString grund = ziel.errorString();
        ziel.remove();
        Kopierfehler(aQuelle, aZiel, grund);
    }
}

int TSendeLog::Add(const QString &aZeile)
{
    fZeilen << aZeile;
    emit ZeileAngefuegt(int(fZeilen.size()) - 1);
    return int(fZeilen.size()) - 1;
}

void TSendeLog::Setze(int aIndex, const QString &aZeile)
{
    if (aIndex < 0 || aIndex >= fZeilen.size())
        return;
    fZeilen[aIndex] = aZeile;
    emit ZeileGeaendert(aIndex);
}

void TSendeLog::Ergaenze(int aIndex, const QString &aText) { Setze(aIndex, Zeile(aIndex) + aText); }

void TSendeLog::Leeren()
{
    fZeilen.clear();
    emit Geleert();
}

TSende::TSende(TFtpClient &aFTP, TSendeLog &aLog) : fFTP(aFTP), fLog(aLog) {}

QString TSende::ZielDateiname(const TFilialZiel &aZiel, int aNr) { return Waagetyp(aZiel.WaageTyp()).ZielDateiname(aNr); }

QString TSende::TempOrdner() const
{
    if (!fTempOrdner.isEmpty())
        return MitTrenner(fTempOrdner);
    if (!Einstell)
        throw std::runtime_error("Die Programmeinstellungen sind nicht geladen.");
    return Einstell->TempPfad();
}

QByteArray TSende::ZeitplanFuerZiel(const TFilialZiel &aZiel, const QStringList &aQuellen)
{
    if (aZiel.WaageTyp() != wtStick)
        return QByteArray();
    QHash<QString, TZeitplan> plaene; // one read of "Zeitplan.ini" per source folder
    std::vector<std::pair<QString, TZeitraum>> bilder;
    bool mitZeitraum = false;
    for (int n = 1; n <= aQuellen.size(); ++n) {
        const QString ordner = MitTrenner(QFileInfo(aQuellen[n - 1]).path());
        auto it = plaene.find(ordner);
        if (it == plaene.end())
            it = plaene.insert(ordner, TZeitplan(ordner));
        const TZeitraum z = it->Zeitraum(TZeitplan::Satzname(aQuellen[n - 1]));
        mitZeitraum = mitZeitraum || !z.Immer();
        bilder.emplace_back(ZielDateiname(aZiel, n), z);
    }
    return mitZeitraum ? TZeitplanText::Schreibe(bilder) : QByteArray();
}

bool TSende::MitZeitplan(const TFilialZiel &aZiel) const { return aZiel.WaageTyp() == wtStick && !fZeitplan.isEmpty(); }

QString TSende::SchreibeZeitplan() const
{
    const QString datei = TempOrdner() + TZeitplanText::Dateiname;
    TScripte::SchreibeDatei(datei, fZeitplan);
    return datei;
}

bool TSende::EigeneDatei(TWaagentypen aTyp, const QString &aName, bool aMitScript)
{
    if (aMitScript && aName == TScripte::AnzBilderDatei)
        return true;
    if (aTyp == wtStick && aName == TZeitplanText::Dateiname)
        return true;
    // The name must be exactly what the pattern gives for its number: "Bild1.jpg"
    // is not a stick's image (that would be "Bild01.jpg"), so it stays.
    const TWaagetypEinstellRec &typ = Waagetyp(aTyp);
    const qsizetype prozent = typ.Zielname.indexOf(QLatin1Char('%'));
    const qsizetype d = typ.Zielname.indexOf(QLatin1Char('d'), prozent);
    if (prozent < 0 || d < 0)
        return false;
    const QString vorne = typ.Zielname.left(prozent);
    const QString hinten = typ.Zielname.mid(d + 1);
    if (!aName.startsWith(vorne) || !aName.endsWith(hinten) || aName.size() <= vorne.size() + hinten.size())
        return false;
    const QStringView ziffern = QStringView(aName).mid(vorne.size(), aName.size() - vorne.size() - hinten.size());
    if (ziffern.size() > 9 || !std::all_of(ziffern.begin(), ziffern.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return false;
    const int nr = ziffern.toInt();
    return nr >= 1 && typ.ZielDateiname(nr) == aName;
}

int TSende::LeereZielordner(const QString &aOrdner, TWaagentypen aTyp)
{
    // Files directly in the folder only; subfolders and what they hold stay, and so
    // does every file the sender did not write: a target set to the wrong folder
    // loses nothing of the user's.
    int fremde = 0;
    const QFileInfoList dateien = QDir(aOrdner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : dateien) {
        if (!EigeneDatei(aTyp, fi.fileName())) {
            ++fremde;
            continue;
        }
        QFile f(fi.absoluteFilePath());
        if (!f.remove())
            throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2")
                                   .arg(fi.absoluteFilePath(), f.errorString()).toStdString());
    }
    return fremde;
}

void TSende::MeldeFremde()
{
    if (fFremde > 0)
        fLog.Add(QString::asprintf("    - %d fremde Datei(en) im Zielordner nicht angerührt.", fFremde));
}

namespace {
// The folder as the file system resolves it (links and ".." followed), with "/".
QString Aufgeloest(const QString &aOrdner)
{
    const QFileInfo fi(aOrdner);
    const QString echt = fi.canonicalFilePath();
    return MitTrenner(echt.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : echt);
}
} // namespace

QString TSende::PruefeZielordner(const QString &aOrdner, const TFiliale *aFiliale)
{
    struct TGeschuetzt {
        QString Ordner;
        QString Was;
    };
    std::vector<TGeschuetzt> geschuetzt;
    const auto bilder = [&](const TBildpfadeRec &aPfade, const QString &aWas) {
        for (const QString &o : {aPfade.Bilder, aPfade.Thumbnail, aPfade.UC3S})
            geschuetzt.push_back({o, aWas});
    };
    const auto filiale = [&](const TFiliale &f) {
        bilder(f.Pfade(), QStringLiteral("den Bilderordner der Filiale \"%1\"").arg(f.Bezeichnung()));
    };
    // The widest first, so that the message names what matters most.
    if (Einstell) {
        geschuetzt.push_back({Einstell->ProgrammPfad(), QStringLiteral("den Programmordner")});
        geschuetzt.push_back({Einstell->DatenPfad(), QStringLiteral("den Datenordner des Programms")});
        geschuetzt.push_back({Einstell->BibliotheksPfad(), QStringLiteral("die Bildbibliothek")});
    }
    if (aFiliale)
        filiale(*aFiliale);
    if (Einstell) {
        if (const TFilialen *filialen = Einstell->Filialen())
            for (const auto &f : filialen->Filialen())
                filiale(*f);
        if (const TAblagen *ablagen = Einstell->Ablagen())
            for (const auto &a : ablagen->Ablagen())
                bilder(a->Pfade(), QStringLiteral("den Bilderordner der Ablage \"%1\"").arg(a->Name()));
    }
    const QString ziel = Aufgeloest(aOrdner);
    for (const TGeschuetzt &g : geschuetzt) {
        // An unset folder would stand for the working folder; it protects nothing.
        if (g.Ordner.isEmpty() || !Aufgeloest(g.Ordner).startsWith(ziel))
            continue;
        return QStringLiteral("Der Ordner \"%1\" kann nicht Ziel einer Dateikopie sein: Er ist oder enthält %2. "
                              "Bitte für das Ziel einen eigenen Ordner wählen.")
            .arg(aOrdner, g.Was);
    }
    return QString();
}

bool TSende::ToNetz(TFilialZiel &aZiel)
{
    fGrund.clear();
    fFremde = 0;
    const QString ordner = aZiel.ZielPfadFull();
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        fGrund = QStringLiteral("Verzeichnis \"%1\" existiert nicht oder ist zur Zeit nicht erreichbar.").arg(ordner);
        return false;
    }
    if (const QString verboten = PruefeZielordner(ordner, aZiel.Filiale()); !verboten.isEmpty()) {
        fGrund = verboten;
        return false;
    }
    const int zeile = fLog.Add(kKopiere);
    fFremde = LeereZielordner(ordner, aZiel.WaageTyp());
    const int anzahl = int(fSendeBilder.Bilder.size());
    const QStringList &quellen = aZiel.WaageTyp() == wtUC3S ? fSendeBilder.UC3S : fSendeBilder.Bilder;
    const auto kopiere = [&](int n) { KopiereDatei(quellen.value(n - 1), MitTrenner(ordner) + ZielDateiname(aZiel, n)); };
    for (int n = 1; n <= anzahl; ++n) {
        fLog.Setze(zeile, Fortschritt(n, anzahl));
        kopiere(n);
        QCoreApplication::processEvents();
        PruefeAbbruch();
    }
    const QString zeitplan = MitTrenner(ordner) + TZeitplanText::Dateiname;
    if (MitZeitplan(aZiel))
        TScripte::SchreibeDatei(zeitplan, fZeitplan);
    fLog.Add(kFertig);
    MeldeFremde();
    if (!Einstell || !Einstell->PruefeNachSenden())
        return true;
    const auto lies = [&] {
        std::vector<std::pair<QString, qint64>> da;
        for (const QFileInfo &fi : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            da.emplace_back(fi.fileName(), fi.size());
        return da;
    };
    std::vector<TErwartet> erwartet = ErwarteteBilder(aZiel, quellen, anzahl);
    if (MitZeitplan(aZiel))
        erwartet.push_back({TZeitplanText::Dateiname, fZeitplan.size()});
    QStringList falsch;
    if (Vergleiche(erwartet, lies(), &falsch))
        return true;
    // One more copy of each file that did not arrive whole, then the last word.
    for (int n = 1; n <= anzahl; ++n) {
        if (!falsch.contains(ZielDateiname(aZiel, n)))
            continue;
        QFile::remove(MitTrenner(ordner) + ZielDateiname(aZiel, n));
        kopiere(n);
    }
    if (falsch.contains(TZeitplanText::Dateiname))
        TScripte::SchreibeDatei(zeitplan, fZeitplan);
    fLog.Add(QStringLiteral("    - Erneut kopiert: %1").arg(falsch.join(QStringLiteral(", "))));
    if (Vergleiche(erwartet, lies(), &falsch))
        return true;
    fGrund = LetzterGrund();
    return false;
}

void TSende::PruefeAbbruch() const
{
    if (fAbbruch && fAbbruch())
        throw TSendeAbbruch("Senden wurde vom Benutzer abgebrochen!");
}

std::vector<TSende::TErwartet> TSende::ErwarteteBilder(const TFilialZiel &aZiel, const QStringList &aQuellen, int aAnzahl) const
{
    std::vector<TErwartet> r;
    for (int n = 1; n <= aAnzahl; ++n)
        r.push_back({ZielDateiname(aZiel, n), QFileInfo(aQuellen.value(n - 1)).size()});
    return r;
}

bool TSende::Vergleiche(const std::vector<TErwartet> &aErwartet, const std::vector<std::pair<QString, qint64>> &aDa,
                        QStringList *aFalsch)
{
    QHash<QString, qint64> da;
    for (const auto &[name, groesse] : aDa)
        da.insert(name, groesse);
    const int alle = int(aErwartet.size());
    int angekommen = 0;
    QString problem;
    if (aFalsch)
        aFalsch->clear();
    for (const TErwartet &e : aErwartet) {
        const auto it = da.constFind(e.Name);
        QString fehler;
        if (it == da.constEnd())
            fehler = QStringLiteral("\"%1\" fehlt auf dem Ziel").arg(e.Name);
        else if (e.Groesse >= 0 && *it >= 0 && *it != e.Groesse)
            fehler = QStringLiteral("\"%1\" ist unvollständig (%2 statt %3 Bytes)").arg(e.Name).arg(*it).arg(e.Groesse);
        if (fehler.isEmpty())
            ++angekommen;
        else {
            if (problem.isEmpty())
                problem = fehler;
            if (aFalsch)
                *aFalsch << e.Name;
        }
    }
    if (problem.isEmpty()) {
        fLog.Add(QString::asprintf("    - Geprüft: %d von %d Dateien angekommen.", angekommen, alle));
        return true;
    }
    fLog.Add(QStringLiteral("    - Prüfung fehlgeschlagen: %1 (%2 von %3 Dateien angekommen).").arg(problem).arg(angekommen).arg(alle));
    return false;
}

std::vector<std::pair<QString, qint64>> TSende::LiesFTP(const std::vector<TErwartet> &aErwartet)
{
    QHash<QString, qint64> erwartet;
    for (const TErwartet &e : aErwartet)
        erwartet.insert(e.Name, e.Groesse);
    std::vector<std::pair<QString, qint64>> da;
    bool nurNamen = false;
    for (const TFtpEintrag &e : fFTP.List()) {
        if (e.Art != TFtpEintragArt::Datei)
            continue;
        qint64 groesse = e.Groesse;
        // A listing without sizes would let a half-stored file pass: the server is
        // asked for the size of each file whose size matters.
        if (groesse < 0 && erwartet.value(e.Name, -1) >= 0) {
            groesse = fFTP.Size(e.Name);
            nurNamen = nurNamen || groesse < 0;
        }
        da.emplace_back(e.Name, groesse);
    }
    if (nurNamen)
        fLog.Add(QStringLiteral("    - Der FTP-Server nennt keine Dateigrößen: nur die Namen wurden geprüft."));
    return da;
}

QString TSende::LetzterGrund() const
{
    // The line reads "    - <reason>".
    return fLog.Zeile(fLog.Anzahl() - 1).trimmed().mid(2);
}

void TSende::PruefungFehlgeschlagen()
{
    // The log's last line says what failed; the job fails with that reason.
    throw TPruefFehler(LetzterGrund().toStdString());
}

void TSende::PruefeFTP(const TFilialZiel &aZiel, const QStringList &aListe)
{
    const TWaagentypen typ = aZiel.WaageTyp();
    std::vector<TErwartet> erwartet = ErwarteteBilder(aZiel, aListe, int(aListe.size()));
    if (MitScripten(typ) && typ != wtUC3S)
        erwartet.push_back({TScripte::AnzBilderDatei, -1});
    if (MitZeitplan(aZiel))
        erwartet.push_back({TZeitplanText::Dateiname, fZeitplan.size()});
    QStringList falsch;
    if (Vergleiche(erwartet, LiesFTP(erwartet), &falsch))
        return;
    PruefeAbbruch();
    // One more upload of each file that did not arrive whole, then the last word.
    for (int n = 1; n <= int(aListe.size()); ++n)
        if (falsch.contains(ZielDateiname(aZiel, n)))
            fFTP.Put(aListe[n - 1], ZielDateiname(aZiel, n), ftBinary);
    if (falsch.contains(TScripte::AnzBilderDatei))
        SendeTextdatei(SchreibeAnzBilder());
    if (falsch.contains(TZeitplanText::Dateiname))
        SendeTextdatei(SchreibeZeitplan(), ftBinary);
    fLog.Add(QStringLiteral("    - Erneut gesendet: %1").arg(falsch.join(QStringLiteral(", "))));
    PruefeAbbruch();
    if (!Vergleiche(erwartet, LiesFTP(erwartet)))
        PruefungFehlgeschlagen();
}

void TSende::PruefeOrdner()
{
    // The same listing tells a stick whether its player program is there: the login
    // folder need not be listed twice.
    bool ordner = false;
    fSpielerDa = false;
    for (const TFtpEintrag &e : fFTP.List()) {
        ordner = ordner || (e.Art == TFtpEintragArt::Ordner && e.Name == TScripte::BildOrdner);
        fSpielerDa = fSpielerDa || e.Name == Spielerprogramm;
    }
    if (!ordner)
        fFTP.MakeDir(TScripte::BildOrdner);
}

void TSende::LeereZielordner(TWaagentypen aTyp, const QStringList &aNeu)
{
    const bool mitScript = MitScripten(aTyp) && aTyp != wtUC3S;
    for (const TFtpEintrag &e : fFTP.List()) {
        if (e.Art != TFtpEintragArt::Datei)
            continue;
        if (!EigeneDatei(aTyp, e.Name, mitScript))
            ++fFremde;
        else if (!aNeu.contains(e.Name)) // the upload replaces the others
            fFTP.Delete(e.Name);
    }
}

QString TSende::SchreibeMarker(TMarker aMarker) const
{
    const QString datei = TempOrdner() + (aMarker == mkUpdate ? MarkerUpdate : MarkerUpdateOk);
    TScripte::SchreibeDatei(datei, QByteArray("Dummy\r\n"));
    return datei;
}

QString TSende::SchreibeAnzBilder() const
{
    const QString datei = TempOrdner() + TScripte::AnzBilderDatei;
    TScripte::SchreibeDatei(datei, TScripte::AnzBilderScript(int(fSendeBilder.Bilder.size())));
    return datei;
}

QString TSende::SchreibeSpielerSignatur()
{
    // A stick installs an uploaded player only when this installation's signature holds.
    QFile programm(Einstell->Diashow());
    if (!programm.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(Einstell->Diashow()).toStdString());
    const QString datei = TempOrdner() + Spielerprogramm + QStringLiteral(".sig");
    TScripte::SchreibeDatei(datei, TSignatur().Signiere(programm.readAll()));
    return datei;
}

void TSende::SendeTextdatei(const QString &aDatei, TFtpTransferTyp aTyp)
{
    // The local file is made anew for every target, so it goes also when the upload fails.
    try {
        fFTP.Put(aDatei, QString(), aTyp);
    } catch (...) {
        QFile::remove(aDatei);
        throw;
    }
    QFile::remove(aDatei);
}

void TSende::SendeScripte(const TFilialZiel &aZiel, int aAnzahl)
{
    // The job files tell the scale to fetch: they come last, both or none.
    fFTP.ChangeDirUp();
    fFTP.ChangeDir(QStringLiteral("in"));
    SendeTextdatei(TScripte::SaveSlideData(aZiel, aAnzahl, QDate::currentDate(), TempOrdner()));
    try {
        PruefeAbbruch();
    } catch (const TSendeAbbruch &) {
        // Ended between the two: the first goes again, so the scale fetches nothing.
        fFTP.Delete(TScripte::SlidedataDatei);
        throw;
    }
    SendeTextdatei(TScripte::SaveAnzBilder(aZiel.FTP().Host(), QDate::currentDate(), TempOrdner()));
}

// Only a marker's existence counts and it already holds CR LF: it goes in image type,
// which spares two type switches (two round trips) per stick.
void TSende::SendeStickVorher() { SendeTextdatei(SchreibeMarker(mkUpdate), ftBinary); }

void TSende::SendeStickNachher()
{
    fFTP.ChangeDirUp();
    // Known from the listing of the login folder at the start of the job.
    if (!fSpielerDa) {
        fFTP.Put(Einstell->Diashow(), Spielerprogramm, ftBinary);
        SendeTextdatei(SchreibeSpielerSignatur(), ftBinary);
    }
    PruefeAbbruch();
    SendeTextdatei(SchreibeMarker(mkUpdateOk), ftBinary);
}

bool TSende::ToFTP(TFilialZiel &aZiel)
{
    if (!Einstell)
        throw std::runtime_error("Die Programmeinstellungen sind nicht geladen.");
    fGrund.clear();
    fFremde = 0;
    fFTP.Connect();
    const int zeile = fLog.Add(kKopiere);
    bool ergebnis = true;
    try {
        const TWaagentypen typ = aZiel.WaageTyp();
        const QStringList &liste = typ == wtUC3S ? fSendeBilder.UC3S : fSendeBilder.Bilder;
        const int anzahl = int(liste.size());
        // Logs in while this connection prepares the folder.
        std::optional<TZweiteVerbindung> zweite;
        if (anzahl >= TZweiteVerbindung::AbBildern)
            zweite.emplace(fFTP, fAbbruch);
        QString ordner;
        if (MitBrennwick(typ)) {
            PruefeOrdner();
            if (typ == wtStick)
                SendeStickVorher();
            ordner = TScripte::BildOrdner;
        } else {
            ordner = aZiel.ZielFTP();
        }
        if (!ordner.isEmpty())
            fFTP.ChangeDir(ordner);
        QStringList namen;
        for (int n = 1; n <= anzahl; ++n)
            namen << ZielDateiname(aZiel, n);
        // A stick's old ranges go unless new ones replace them: they name the images
        // by position and would apply to the new set.
        LeereZielordner(typ, MitZeitplan(aZiel) ? namen + QStringList{TZeitplanText::Dateiname} : namen);
        TBildFolge folge(anzahl);
        // This connection takes the first image before the other starts, so the log's
        // progress begins with it as with one connection.
        int i = folge.Naechstes();
        if (zweite)
            zweite->Los(ordner, liste, namen, folge);
        const auto sendeBild = [&](int aIndex, int aNr) {
            fLog.Setze(zeile, Fortschritt(aNr, anzahl));
            fFTP.Put(liste[aIndex], namen[aIndex], ftBinary);
            QCoreApplication::processEvents();
            PruefeAbbruch();
        };
        // Handed out in order, so an image's place in the list is its progress count.
        for (; i >= 0; i = folge.Naechstes())
            sendeBild(i, i + 1);
        if (zweite) {
            const int offen = zweite->Ende();
            if (offen >= 0)
                sendeBild(offen, anzahl);
            fLog.Setze(zeile, Fortschritt(anzahl, anzahl));
        }
        if (MitScripten(typ) && typ != wtUC3S)
            SendeTextdatei(SchreibeAnzBilder());
        // The ranges lie beside the images before "update_ok.txt" lets the player read
        // them; in image type, so the check can hold them to their size.
        if (MitZeitplan(aZiel))
            SendeTextdatei(SchreibeZeitplan(), ftBinary);
        fLog.Add(kFertig);
        MeldeFremde();
        // What arrived is checked before the device is told to take it: a broken set
        // never gets its completion marker or job files.
        if (Einstell->PruefeNachSenden()) {
            PruefeAbbruch();
            PruefeFTP(aZiel, liste);
        }
        PruefeAbbruch();
        if (MitScripten(typ))
            SendeScripte(aZiel, anzahl);
        else if (typ == wtStick)
            SendeStickNachher();
        fFTP.Disconnect();
    } catch (const TSendeAbbruch &) {
        // The user ended the run: no error, the run writes its own line.
        if (fFTP.Connected())
            fFTP.Disconnect();
        throw;
    } catch (const TPruefFehler &e) {
        // The check has written its line; it is the reason.
        fGrund = QString::fromUtf8(e.what());
        ergebnis = false;
    } catch (const std::exception &e) {
        // The error guard of the job: the log keeps the reason under its target, the
        // run goes on with the next target. No text here holds the password.
        fGrund = QString::fromUtf8(e.what());
        fLog.Add(QStringLiteral("    - ") + fGrund);
        ergebnis = false;
    }
    if (fFTP.Connected())
        fFTP.Disconnect();
    return ergebnis;
}
