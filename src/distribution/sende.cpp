#include "sende.h"

#include "ablagen.h"
#include "einstell.h"
#include "filialen.h"
#include "ftpclient.h"
#include "meldung.h"
#include "programmpfad.h"
#include "scripte.h"
#include "signatur.h"
#include "tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

void TSende::LeereZielordner(const QString &aOrdner)
{
    // Files directly in the folder only; subfolders and what they hold stay.
    const QFileInfoList dateien = QDir(aOrdner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &fi : dateien) {
        QFile f(fi.absoluteFilePath());
        if (!f.remove())
            throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2")
                                   .arg(fi.absoluteFilePath(), f.errorString()).toStdString());
    }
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
        return QStringLiteral("Der Ordner \"%1\" kann nicht Ziel einer Dateikopie sein: Vor dem Kopieren werden alle "
                              "Dateien darin gelöscht, und er ist oder enthält %2. Bitte für das Ziel einen eigenen Ordner wählen.")
            .arg(aOrdner, g.Was);
    }
    return QString();
}

bool TSende::ToNetz(TFilialZiel &aZiel)
{
    const QString ordner = aZiel.ZielPfadFull();
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        MeldeFehler(QStringLiteral("Verzeichnis \"%1\" existiert nicht oder ist zur Zeit nicht erreichbar.").arg(ordner));
        return false;
    }
    if (const QString verboten = PruefeZielordner(ordner, aZiel.Filiale()); !verboten.isEmpty()) {
        MeldeFehler(verboten);
        return false;
    }
    const int zeile = fLog.Add(kKopiere);
    LeereZielordner(ordner);
    const int anzahl = int(fSendeBilder.Bilder.size());
    const QStringList &quellen = aZiel.WaageTyp() == wtUC3S ? fSendeBilder.UC3S : fSendeBilder.Bilder;
    for (int n = 1; n <= anzahl; ++n) {
        fLog.Setze(zeile, Fortschritt(n, anzahl));
        const QString quelle = quellen.value(n - 1);
        const QString ziel = MitTrenner(ordner) + ZielDateiname(aZiel, n);
        KopiereDatei(quelle, ziel);
        QCoreApplication::processEvents();
        PruefeAbbruch();
    }
    fLog.Add(kFertig);
    if (!Einstell || !Einstell->PruefeNachSenden())
        return true;
    std::vector<std::pair<QString, qint64>> da;
    for (const QFileInfo &fi : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        da.emplace_back(fi.fileName(), fi.size());
    return Vergleiche(ErwarteteBilder(aZiel, quellen, anzahl), da);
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

bool TSende::Vergleiche(const std::vector<TErwartet> &aErwartet, const std::vector<std::pair<QString, qint64>> &aDa)
{
    QHash<QString, qint64> da;
    for (const auto &[name, groesse] : aDa)
        da.insert(name, groesse);
    const int alle = int(aErwartet.size());
    int angekommen = 0;
    QString problem;
    for (const TErwartet &e : aErwartet) {
        const auto it = da.constFind(e.Name);
        QString fehler;
        if (it == da.constEnd())
            fehler = QStringLiteral("\"%1\" fehlt auf dem Ziel").arg(e.Name);
        else if (e.Groesse >= 0 && *it >= 0 && *it != e.Groesse)
            fehler = QStringLiteral("\"%1\" ist unvollständig (%2 statt %3 Bytes)").arg(e.Name).arg(*it).arg(e.Groesse);
        if (fehler.isEmpty())
            ++angekommen;
        else if (problem.isEmpty())
            problem = fehler;
    }
    if (problem.isEmpty()) {
        fLog.Add(QString::asprintf("    - Geprüft: %d von %d Dateien angekommen.", angekommen, alle));
        return true;
    }
    fLog.Add(QStringLiteral("    - Prüfung fehlgeschlagen: %1 (%2 von %3 Dateien angekommen).").arg(problem).arg(angekommen).arg(alle));
    return false;
}

bool TSende::PruefeFTP(const TFilialZiel &aZiel, const QStringList &aListe)
{
    const TWaagentypen typ = aZiel.WaageTyp();
    std::vector<TErwartet> erwartet = ErwarteteBilder(aZiel, aListe, int(aListe.size()));
    std::vector<std::pair<QString, qint64>> da;
    // aOrdner prefixes the names, so that a file in one folder can't stand in for
    // a missing one in the other.
    const auto lies = [this, &da](const QString &aOrdner) {
        for (const TFtpEintrag &e : fFTP.List())
            if (e.Art == TFtpEintragArt::Datei)
                da.emplace_back(aOrdner + e.Name, e.Groesse);
    };
    // The job ended in "in" (scales), in the login folder (sticks) or in the image folder.
    if (MitScripten(typ)) {
        const QString in = QStringLiteral("in/");
        lies(in);
        erwartet.push_back({in + TScripte::SlidedataDatei, -1});
        erwartet.push_back({in + TScripte::SlideanzahlDatei, -1});
        if (typ != wtUC3S)
            erwartet.push_back({TScripte::AnzBilderDatei, -1});
        fFTP.ChangeDirUp();
        fFTP.ChangeDir(TScripte::BildOrdner);
    } else if (typ == wtStick) {
        fFTP.ChangeDir(TScripte::BildOrdner);
    }
    lies(QString());
    return Vergleiche(erwartet, da);
}

void TSende::PruefeOrdner()
{
    for (const TFtpEintrag &e : fFTP.List())
        if (e.Art == TFtpEintragArt::Ordner && e.Name == TScripte::BildOrdner)
            return;
    fFTP.MakeDir(TScripte::BildOrdner);
}

void TSende::LeereZielordner()
{
    for (const TFtpEintrag &e : fFTP.List())
        if (e.Art == TFtpEintragArt::Datei)
            fFTP.Delete(e.Name);
}

QString TSende::SchreibeMarker(TMarker aMarker)
{
    const QString datei = Einstell->TempPfad() + (aMarker == mkUpdate ? MarkerUpdate : MarkerUpdateOk);
    TScripte::SchreibeDatei(datei, QByteArray("Dummy\r\n"));
    return datei;
}

QString TSende::SchreibeAnzBilder() const
{
    const QString datei = Einstell->TempPfad() + TScripte::AnzBilderDatei;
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
    const QString datei = Einstell->TempPfad() + Spielerprogramm + QStringLiteral(".sig");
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
    if (aZiel.WaageTyp() != wtUC3S)
        SendeTextdatei(SchreibeAnzBilder());
    fFTP.ChangeDirUp();
    fFTP.ChangeDir(QStringLiteral("in"));
    SendeTextdatei(TScripte::SaveSlideData(aZiel, aAnzahl));
    SendeTextdatei(TScripte::SaveAnzBilder(aZiel.FTP().Host()));
}

void TSende::SendeStickVorher() { SendeTextdatei(SchreibeMarker(mkUpdate)); }

void TSende::SendeStickNachher()
{
    fFTP.ChangeDirUp();
    bool vorhanden = false;
    // The whole login folder is listed: servers answer a listing of a missing name
    // with an error rather than with an empty list.
    for (const TFtpEintrag &e : fFTP.List())
        vorhanden = vorhanden || e.Name == Spielerprogramm;
    if (!vorhanden) {
        fFTP.Put(Einstell->Diashow(), Spielerprogramm, ftBinary);
        SendeTextdatei(SchreibeSpielerSignatur(), ftBinary);
    }
    SendeTextdatei(SchreibeMarker(mkUpdateOk));
}

bool TSende::ToFTP(TFilialZiel &aZiel)
{
    if (!Einstell)
        throw std::runtime_error("Die Programmeinstellungen sind nicht geladen.");
    fFTP.Connect();
    const int zeile = fLog.Add(kKopiere);
    bool ergebnis = true;
    try {
        const TWaagentypen typ = aZiel.WaageTyp();
        if (MitBrennwick(typ)) {
            PruefeOrdner();
            if (typ == wtStick)
                SendeStickVorher();
            fFTP.ChangeDir(TScripte::BildOrdner);
        } else if (!aZiel.ZielFTP().isEmpty()) {
            fFTP.ChangeDir(aZiel.ZielFTP());
        }
        LeereZielordner();
        const QStringList &liste = typ == wtUC3S ? fSendeBilder.UC3S : fSendeBilder.Bilder;
        const int anzahl = int(liste.size());
        for (int n = 1; n <= anzahl; ++n) {
            fLog.Setze(zeile, Fortschritt(n, anzahl));
            fFTP.Put(liste[n - 1], ZielDateiname(aZiel, n), ftBinary);
            QCoreApplication::processEvents();
            PruefeAbbruch();
        }
        if (MitScripten(typ))
            SendeScripte(aZiel, anzahl);
        else if (typ == wtStick)
            SendeStickNachher();
        fLog.Add(kFertig);
        if (Einstell->PruefeNachSenden())
            ergebnis = PruefeFTP(aZiel, liste);
        fFTP.Disconnect();
    } catch (const TSendeAbbruch &) {
        // The user ended the run: no error box, the run writes its own line.
        if (fFTP.Connected())
            fFTP.Disconnect();
        throw;
    } catch (const std::exception &e) {
        // The error guard of the job: the user sees the text, the log keeps it, the
        // run goes on with the next target.
        QString text = QString::fromUtf8(e.what());
        if (!aZiel.FTP().Passwort().isEmpty())
            text.replace(aZiel.FTP().Passwort(), QStringLiteral("********"));
        MeldeFehler(text);
        fLog.Add(text);
        ergebnis = false;
    }
    if (fFTP.Connected())
        fFTP.Disconnect();
    return ergebnis;
}
