#include "bildsaetze.h"

#include "ablagen.h"
#include "einstell.h"
#include "filialen.h"
#include "inifile.h"
#include "meldung.h"
#include "programmpfad.h"
#include "tools.h"
#include "zeitplan.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

#include <atomic>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

const QString kNichtGefunden = QStringLiteral("Das System kann die angegebene Datei nicht finden.");
const QString kVorhanden = QStringLiteral("Die Datei ist bereits vorhanden.");
const QString kJournalMuster = QStringLiteral("Bildsatz_*.journal");

QString gJournalOrdner;
std::function<void()> gSchrittHaken;

enum class TArt { Verschieben, Kopieren, Loeschen, Schreiben, Unbekannt };

const std::pair<TArt, QString> kArten[] = {
    {TArt::Verschieben, QStringLiteral("verschieben")},
    {TArt::Kopieren, QStringLiteral("kopieren")},
    {TArt::Loeschen, QStringLiteral("loeschen")},
    {TArt::Schreiben, QStringLiteral("schreiben")},
};

QString ArtText(TArt aArt)
{
    for (const auto &[art, text] : kArten)
        if (art == aArt)
            return text;
    return QString();
}

TArt ArtAus(const QString &aText)
{
    for (const auto &[art, text] : kArten)
        if (text == aText)
            return art;
    return TArt::Unbekannt;
}

void Berichte(const QString &aZeile, QStringList *aBericht = nullptr)
{
    qWarning().noquote() << aZeile;
    if (aBericht)
        *aBericht << aZeile;
}

QString DateiFehler(const QString &aFehler, const QString &aDatei)
{
    return aFehler + QStringLiteral("\r\nDatei: ") + aDatei;
}

bool Da(const QString &aDatei)
{
    return QFileInfo::exists(aDatei);
}

std::filesystem::path Pfad(const QString &aDatei)
{
    return std::filesystem::path(aDatei.toStdString());
}

// Renames within one file system, replacing aZiel; the error text, or empty.
QString Benenne(const QString &aQuelle, const QString &aZiel, bool *aAnderesDateisystem = nullptr)
{
    TBildsaetze::Schritt();
    std::error_code fehler;
    std::filesystem::rename(Pfad(aQuelle), Pfad(aZiel), fehler);
    if (aAnderesDateisystem)
        *aAnderesDateisystem = fehler.value() == EXDEV;
    return fehler ? QString::fromStdString(fehler.message()) : QString();
}

QString Entferne(const QString &aDatei)
{
    TBildsaetze::Schritt();
    QFile f(aDatei);
    return f.remove() ? QString() : f.errorString();
}

// What one run intends, as written into its journal.
struct TJournal {
    TArt Art = TArt::Unbekannt;
    QString Quelle;
    QString Ziel;
    bool Bereit = false;  // a write whose temporaries are all complete
    QStringList Saetze;   // base names (move, copy, delete)
    QStringList Dateien;  // full names (write)
    QString Datei;        // the journal file itself

    QByteArray Text() const
    {
        QString t = QStringLiteral("Art=") + ArtText(Art) + QLatin1Char('\n');
        if (!Quelle.isEmpty())
            t += QStringLiteral("Quelle=") + Quelle + QLatin1Char('\n');
        if (!Ziel.isEmpty())
            t += QStringLiteral("Ziel=") + Ziel + QLatin1Char('\n');
        if (Art == TArt::Schreiben)
            t += QStringLiteral("Stand=") + (Bereit ? QStringLiteral("bereit") : QStringLiteral("vorbereitet")) + QLatin1Char('\n');
        for (const QString &s : Saetze)
            t += QStringLiteral("Satz=") + s + QLatin1Char('\n');
        for (const QString &d : Dateien)
            t += QStringLiteral("Datei=") + d + QLatin1Char('\n');
        return t.toUtf8();
    }

    static TJournal Lies(const QString &aDatei)
    {
        TJournal j;
        j.Datei = aDatei;
        QFile f(aDatei);
        if (!f.open(QIODevice::ReadOnly))
            return j;
        for (const QString &zeile : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const int gleich = zeile.indexOf(QLatin1Char('='));
            if (gleich < 0)
                continue;
            const QString schluessel = zeile.left(gleich), wert = zeile.mid(gleich + 1);
            if (schluessel == QLatin1String("Art"))
                j.Art = ArtAus(wert);
            else if (schluessel == QLatin1String("Quelle"))
                j.Quelle = wert;
            else if (schluessel == QLatin1String("Ziel"))
                j.Ziel = wert;
            else if (schluessel == QLatin1String("Stand"))
                j.Bereit = wert == QLatin1String("bereit");
            else if (schluessel == QLatin1String("Satz"))
                j.Saetze << wert;
            else if (schluessel == QLatin1String("Datei"))
                j.Dateien << wert;
        }
        return j;
    }

    // Written whole and to disk before the run touches a set; the error text, or empty.
    QString Schreibe()
    {
        if (Datei.isEmpty()) {
            static std::atomic<int> zaehler{0};
            const QString ordner = TBildsaetze::JournalOrdner();
            QDir().mkpath(ordner);
            Datei = ordner + QStringLiteral("Bildsatz_%1_%2_%3.journal")
                                 .arg(QDateTime::currentMSecsSinceEpoch())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++zaehler);
        }
        TBildsaetze::Schritt();
        QSaveFile f(Datei);
        const QByteArray daten = Text();
        if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit())
            return QStringLiteral("Das Journal \"%1\" kann nicht geschrieben werden: %2")
                .arg(QDir::toNativeSeparators(Datei), f.errorString());
        return QString();
    }

    void Entferne() const
    {
        if (!Datei.isEmpty()) {
            TBildsaetze::Schritt();
            QFile::remove(Datei);
        }
    }
};

QString OrdnerFehler(const QString &aOrdner)
{
    return QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(aOrdner));
}

// A name that would break the journal's lines cannot be carried through it.
bool Zeilenfrei(const QString &aText)
{
    return !aText.contains(QLatin1Char('\n')) && !aText.contains(QLatin1Char('\r'));
}

// Why the set aName cannot go from aQuelle to aZiel, empty when it can: the first of
// its files missing in the source or present in the destination. A temporary left in
// the destination by an older run does not count: it is overwritten or swept.
QString Pruefe(const QString &aQuelle, const QString &aZiel, const QString &aName)
{
    for (const QString &d : TBildsaetze::Dateien(aName)) {
        if (!Zeilenfrei(d) || !Da(aQuelle + d))
            return DateiFehler(kNichtGefunden, aQuelle + d);
        if (Da(aZiel + d))
            return DateiFehler(kVorhanden, aQuelle + d);
    }
    return QString();
}

} // namespace

// No sync to disk: the copies are many and their sources stay.
QString TBildsaetze::KopiereDatei(const QString &aQuelle, const QString &aZiel)
{
    QFile quelle(aQuelle);
    if (!quelle.open(QIODevice::ReadOnly))
        return quelle.errorString();
    const QString teil = aZiel + TBildsaetze::Teilendung;
    TBildsaetze::Schritt();
    QFile ziel(teil);
    if (!ziel.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return ziel.errorString();
    QString grund;
    TBildsaetze::Schritt();
    while (!quelle.atEnd() && grund.isEmpty()) {
        const QByteArray block = quelle.read(1 << 20);
        if (ziel.write(block) != block.size())
            grund = ziel.errorString();
    }
    ziel.close();
    if (grund.isEmpty() && ziel.error() != QFileDevice::NoError)
        grund = ziel.errorString();
    if (grund.isEmpty())
        grund = Benenne(teil, aZiel);
    if (!grund.isEmpty())
        QFile::remove(teil);
    return grund;
}

namespace {

// One file of a set into place; the error text, or empty.
QString UebertrageDatei(const QString &aQuelle, const QString &aZiel, bool aVerschieben)
{
    if (!aVerschieben)
        return TBildsaetze::KopiereDatei(aQuelle, aZiel);
    bool anderes = false;
    QString grund = Benenne(aQuelle, aZiel, &anderes);
    if (anderes) {
        // Another file system: a whole copy arrives first, then the source goes.
        grund = TBildsaetze::KopiereDatei(aQuelle, aZiel);
        if (grund.isEmpty())
            grund = Entferne(aQuelle);
    }
    return grund;
}

// Moves or copies one set; after a failure the files of the set already handled are
// taken back, so neither folder keeps half of it. The error text, or empty.
QString UebertrageSatz(const QString &aQuelle, const QString &aZiel, const QString &aName, bool aVerschieben)
{
    const QStringList dateien = TBildsaetze::Dateien(aName);
    int erledigt = 0;
    QString fehler;
    for (const QString &d : dateien) {
        fehler = UebertrageDatei(aQuelle + d, aZiel + d, aVerschieben);
        if (!fehler.isEmpty()) {
            fehler = DateiFehler(fehler, aQuelle + d);
            break;
        }
        ++erledigt;
    }
    for (int i = erledigt - 1; i >= 0 && !fehler.isEmpty(); --i) {
        const QString &d = dateien[i];
        if (aVerschieben)
            UebertrageDatei(aZiel + d, aQuelle + d, true);
        else
            Entferne(aZiel + d);
    }
    return fehler;
}

int UebertrageSaetze(const QString &aQuelle, const QString &aZiel, const QStringList &aNamen, bool aVerschieben,
                     const std::function<void(int)> &aVorSatz)
{
    TJournal j;
    j.Art = aVerschieben ? TArt::Verschieben : TArt::Kopieren;
    j.Quelle = MitTrenner(aQuelle);
    j.Ziel = MitTrenner(aZiel);
    // Only sets that can go are journalled: the run stops at the first that cannot.
    QString fehler;
    for (const QString &n : aNamen) {
        fehler = Pruefe(j.Quelle, j.Ziel, n);
        if (!fehler.isEmpty())
            break;
        j.Saetze << n;
    }
    int erledigt = 0;
    if (!j.Saetze.isEmpty()) {
        if (!TBildsaetze::ErstelleOrdner(j.Ziel)) {
            fehler = OrdnerFehler(j.Ziel);
        } else if (const QString f = j.Schreibe(); !f.isEmpty()) {
            fehler = f;
        } else {
            // The validity ranges go ahead of their sets, once the journal is written: a
            // run cut short loses none, and the repair takes back what went ahead of a
            // set that did not go.
            const bool zeitraeumeDa = TZeitplan::Uebernimm(j.Quelle, j.Ziel, j.Saetze);
            for (const QString &n : std::as_const(j.Saetze)) {
                if (aVorSatz)
                    aVorSatz(erledigt);
                if (const QString f = UebertrageSatz(j.Quelle, j.Ziel, n, aVerschieben); !f.isEmpty()) {
                    fehler = f;
                    break;
                }
                ++erledigt;
            }
            TZeitplan::Entferne(j.Ziel, j.Saetze.mid(erledigt));
            // A range that could not go with its set stays where it was.
            if (aVerschieben && zeitraeumeDa)
                TZeitplan::Entferne(j.Quelle, j.Saetze.mid(0, erledigt));
            j.Entferne();
        }
    }
    // The set that could not go is announced like the others before it is reported.
    if (!fehler.isEmpty() && erledigt == j.Saetze.size() && erledigt < aNamen.size() && aVorSatz)
        aVorSatz(erledigt);
    if (!fehler.isEmpty())
        MeldeFehler(fehler);
    return erledigt;
}

// --- the repair of a journal left behind -------------------------------------------

// Drops the ranges of aSaetze in aOrdner without asking; a file that cannot be written
// is reported.
void StreicheZeitraeume(const QString &aOrdner, const QStringList &aSaetze, QStringList &aBericht)
{
    TZeitplan plan(aOrdner);
    if (plan.Streiche(aSaetze).isEmpty())
        return;
    try {
        plan.Speichere();
    } catch (const TDateiFehler &e) {
        Berichte(QString::fromUtf8(e.what()), &aBericht);
    }
}

void RepariereUebertragung(const TJournal &aJ, QStringList &aBericht)
{
    const bool verschieben = aJ.Art == TArt::Verschieben;
    // The ranges went ahead of the sets: a set that did not go takes its range back
    // from the destination, one that left the source drops it there.
    QStringList nichtBegonnen, angekommene;
    for (const QString &n : aJ.Saetze) {
        const QStringList dateien = TBildsaetze::Dateien(n);
        bool angekommen = false;
        for (const QString &d : dateien)
            angekommen = angekommen || Da(aJ.Ziel + d) || Da(aJ.Ziel + d + TBildsaetze::Teilendung);
        if (!angekommen) {
            nichtBegonnen << n;
            continue; // not begun: the set is whole where it was
        }
        angekommene << n;
        QStringList fehlt;
        for (const QString &d : dateien) {
            const QString quelle = aJ.Quelle + d, ziel = aJ.Ziel + d, teil = ziel + TBildsaetze::Teilendung;
            if (Da(teil))
                QFile::remove(teil);
            if (Da(ziel)) {
                // Arrived whole (by a rename); a source left beside it is the copy of
                // a move across file systems that was not yet removed.
                if (verschieben && Da(quelle))
                    QFile::remove(quelle);
            } else if (Da(quelle)) {
                if (!UebertrageDatei(quelle, ziel, verschieben).isEmpty())
                    fehlt << d;
            } else {
                fehlt << d;
            }
        }
        Berichte(QStringLiteral("Bildsatz \"%1\": %2 von \"%3\" nach \"%4\" nach einem Abbruch zu Ende geführt%5.")
                     .arg(n, verschieben ? QStringLiteral("Verschieben") : QStringLiteral("Kopieren"), aJ.Quelle, aJ.Ziel,
                          fehlt.isEmpty() ? QString() : QStringLiteral(" (fehlt: %1)").arg(fehlt.join(QStringLiteral(", ")))),
                 &aBericht);
    }
    StreicheZeitraeume(aJ.Ziel, nichtBegonnen, aBericht);
    if (verschieben)
        StreicheZeitraeume(aJ.Quelle, angekommene, aBericht);
}

void RepariereLoeschen(const TJournal &aJ, QStringList &aBericht)
{
    QStringList geloescht;
    for (const QString &n : aJ.Saetze) {
        QStringList da;
        for (const QString &d : TBildsaetze::Dateien(n))
            if (Da(aJ.Quelle + d))
                da << d;
        if (da.size() == TBildsaetze::Dateien(n).size())
            continue; // not begun
        geloescht << n;
        if (da.isEmpty())
            continue; // done but for its range, perhaps
        for (const QString &d : da)
            QFile::remove(aJ.Quelle + d);
        Berichte(QStringLiteral("Bildsatz \"%1\" in \"%2\": Löschen nach einem Abbruch zu Ende geführt.").arg(n, aJ.Quelle),
                 &aBericht);
    }
    StreicheZeitraeume(aJ.Quelle, geloescht, aBericht);
}

void RepariereSchreiben(const TJournal &aJ, QStringList &aBericht)
{
    bool etwas = false;
    for (const QString &d : aJ.Dateien) {
        const QString teil = TBildsaetze::TSchreiben::Teil(d);
        if (!Da(teil))
            continue;
        etwas = true;
        if (aJ.Bereit) {
            std::error_code fehler;
            std::filesystem::rename(Pfad(teil), Pfad(d), fehler);
            if (fehler)
                Berichte(QStringLiteral("Bildsatz \"%1\": die Datei \"%2\" kann nach einem Abbruch nicht an ihren Platz gebracht werden: %3")
                             .arg(aJ.Dateien.first(), d, QString::fromStdString(fehler.message())),
                         &aBericht);
        } else {
            QFile::remove(teil);
        }
    }
    if (etwas && !aJ.Dateien.isEmpty())
        Berichte((aJ.Bereit ? QStringLiteral("Bildsatz \"%1\": Speichern nach einem Abbruch zu Ende geführt.")
                            : QStringLiteral("Bildsatz \"%1\": abgebrochenes Speichern verworfen, der alte Stand bleibt."))
                     .arg(aJ.Dateien.first()),
                 &aBericht);
}

} // namespace

QStringList TBildsaetze::Dateien(const QString &aName)
{
    return {aName + QStringLiteral(".ftv"), aName + QStringLiteral(".jpg"), UC3SOrdner + aName + QStringLiteral(".bmp"),
            ThumbnailOrdner + QStringLiteral("tmb_") + aName + QStringLiteral(".bmp")};
}

QString TBildsaetze::Basisname(const QString &aDatei)
{
    return TZeitplan::Satzname(aDatei);
}

void TBildsaetze::setJournalOrdner(const QString &aOrdner)
{
    gJournalOrdner = aOrdner.isEmpty() ? QString() : MitTrenner(aOrdner);
}

QString TBildsaetze::JournalOrdner()
{
    if (!gJournalOrdner.isEmpty())
        return gJournalOrdner;
    // The settings' own reading of the entry, so a run without them journals where the
    // main program's start-up looks.
    const QString programm = ProgrammOrdner();
    return TEinstell::DatenOrdner(programm, TIniFile(programm + QStringLiteral("Lumadeck.ini"))
                                                .ReadString(QStringLiteral("Pfade"), QStringLiteral("Daten"), QString()));
}

bool TBildsaetze::ErstelleOrdner(const QString &aOrdner)
{
    const QString ordner = MitTrenner(aOrdner);
    return QDir().mkpath(ordner + ThumbnailOrdner) && QDir().mkpath(ordner + UC3SOrdner);
}

int TBildsaetze::Verschiebe(const QString &aQuelle, const QString &aZiel, const QStringList &aNamen,
                            const std::function<void(int)> &aVorSatz)
{
    return UebertrageSaetze(aQuelle, aZiel, aNamen, true, aVorSatz);
}

int TBildsaetze::Kopiere(const QString &aQuelle, const QString &aZiel, const QStringList &aNamen,
                         const std::function<void(int)> &aVorSatz)
{
    return UebertrageSaetze(aQuelle, aZiel, aNamen, false, aVorSatz);
}

bool TBildsaetze::Loesche(const QString &aOrdner, const QString &aName)
{
    TJournal j;
    j.Art = TArt::Loeschen;
    j.Quelle = MitTrenner(aOrdner);
    j.Saetze << aName;
    if (!Zeilenfrei(aName)) {
        MeldeFehler(DateiFehler(kNichtGefunden, j.Quelle + aName));
        return false;
    }
    if (const QString f = j.Schreibe(); !f.isEmpty()) {
        MeldeFehler(f);
        return false;
    }
    // The thumbnail first, so the set leaves the lists at once.
    const QStringList d = Dateien(aName);
    QString fehler;
    for (const QString &datei : {d[3], d[1], d[0], d[2]}) {
        const QString voll = j.Quelle + datei;
        QString f;
        if (!Da(voll))
            f = DateiFehler(kNichtGefunden, voll);
        else if (const QString grund = Entferne(voll); !grund.isEmpty())
            f = DateiFehler(grund, voll);
        if (fehler.isEmpty())
            fehler = f;
    }
    // Once the set has left the lists its range goes too; a set whose thumbnail is still
    // there keeps it, so a slide that stays visible never turns valid "immer".
    if (!Da(j.Quelle + d[3]))
        TZeitplan::Entferne(j.Quelle, aName);
    j.Entferne();
    if (!fehler.isEmpty())
        MeldeFehler(fehler);
    return fehler.isEmpty();
}

bool TBildsaetze::LoescheBildDateien(const QString &aThumbnail, const TFiliale &aFiliale)
{
    return Loesche(aFiliale.Bilderpfad(),
                   Basisname(TTools::BildnameAusThumbnailname(aThumbnail, aFiliale.Bilderpfad())));
}

bool TBildsaetze::KopiereBildInAlleFilialen(TFilialen &aFilialen, const QString &aBild, int aFilialNr, int aNotCopy)
{
    const QString name = Basisname(aBild);
    const QString quelle = MitTrenner(QFileInfo(aBild).path());
    // Only a branch that holds the set afterwards has its count raised.
    QStringList fehlgeschlagen;
    for (auto &f : aFilialen.Filialen()) {
        if (f->Nr() == aFilialNr)
            continue;
        if (f->Nr() == aNotCopy || Kopiere(quelle, f->Bilderpfad(), {name}) == 1)
            f->setBilder(f->Bilder() + 1);
        else
            fehlgeschlagen << QStringLiteral("\"%1\"").arg(f->Bezeichnung());
    }
    aFilialen.setGeaendert(true);
    TFiliale *herkunft = nullptr;
    for (auto &f : aFilialen.Filialen())
        if (aFilialNr != -1 && f->Nr() == aFilialNr)
            herkunft = f.get();
    if (!fehlgeschlagen.isEmpty()) {
        QString text = QStringLiteral("Das Bild \"%1\" konnte nicht in %2 %3 kopiert werden.")
                           .arg(name + QStringLiteral(".ftv"),
                                fehlgeschlagen.size() == 1 ? QStringLiteral("die Filiale") : QStringLiteral("die Filialen"),
                                fehlgeschlagen.join(QStringLiteral(", ")));
        // Moved out only when it arrived everywhere: a set the user just made is never lost.
        if (herkunft)
            text += QStringLiteral("\r\n\r\nEs bleibt deshalb auch in der Filiale \"%1\".").arg(herkunft->Bezeichnung());
        MeldeFehler(text);
        return false;
    }
    if (herkunft) {
        if (!Loesche(herkunft->Bilderpfad(), name))
            return false;
        herkunft->setBilder(herkunft->Bilder() - 1);
    }
    return true;
}

TBildsaetze::TSchreiben::TSchreiben(const QStringList &aDateien) : fDateien(aDateien)
{
    TJournal j;
    j.Art = TArt::Schreiben;
    j.Dateien = fDateien;
    for (const QString &d : fDateien) {
        if (!Zeilenfrei(d))
            throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(d).toStdString());
        // The first set written into a branch makes its folders.
        // The message names the file as well: the user saved a slide, not a folder.
        if (const QString ordner = QFileInfo(d).absolutePath(); !QDir().mkpath(ordner))
            throw TDateiFehler(
                QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(d, OrdnerFehler(ordner)).toStdString());
    }
    if (const QString f = j.Schreibe(); !f.isEmpty())
        throw TDateiFehler(f.toStdString());
    fJournal = j.Datei;
}

TBildsaetze::TSchreiben::~TSchreiben()
{
    if (fFertig)
        return;
    for (const QString &d : std::as_const(fDateien))
        QFile::remove(Teil(d));
    QFile::remove(fJournal);
}

void TBildsaetze::TSchreiben::Uebernimm()
{
    for (const QString &d : std::as_const(fDateien))
        if (!Da(Teil(d)))
            throw TDateiFehler(QStringLiteral("Die Datei \"%1\" wurde nicht geschrieben.").arg(Teil(d)).toStdString());
    // From here on the new set counts: a kill leaves it for the repair to finish.
    TJournal j;
    j.Art = TArt::Schreiben;
    j.Dateien = fDateien;
    j.Bereit = true;
    j.Datei = fJournal;
    if (const QString f = j.Schreibe(); !f.isEmpty())
        throw TDateiFehler(f.toStdString());
    fFertig = true;
    for (const QString &d : std::as_const(fDateien))
        if (const QString f = Benenne(Teil(d), d); !f.isEmpty())
            throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(d, f).toStdString());
    j.Entferne();
}

QStringList TBildsaetze::Repariere(const QStringList &aOrdner)
{
    QStringList bericht;
    const QString journalOrdner = JournalOrdner();
    const QDir jd(journalOrdner);
    for (const QString &name : jd.entryList({kJournalMuster}, QDir::Files, QDir::Name)) {
        const TJournal j = TJournal::Lies(journalOrdner + name);
        switch (j.Art) {
        case TArt::Verschieben:
        case TArt::Kopieren:
            RepariereUebertragung(j, bericht);
            break;
        case TArt::Loeschen:
            RepariereLoeschen(j, bericht);
            break;
        case TArt::Schreiben:
            RepariereSchreiben(j, bericht);
            break;
        case TArt::Unbekannt:
            Berichte(QStringLiteral("Unlesbares Journal \"%1\" entfernt.").arg(j.Datei), &bericht);
            break;
        }
        QFile::remove(j.Datei);
    }
    // What a journal write left when it was cut short.
    for (const QString &name : jd.entryList({kJournalMuster + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        QFile::remove(journalOrdner + name);
    for (const QString &o : aOrdner) {
        const QString ordner = MitTrenner(o);
        for (const QString &unter : {QString(), ThumbnailOrdner, UC3SOrdner}) {
            const QString voll = ordner + unter;
            // Also what a write to a temporary left of its own when it was cut short.
            const QStringList muster{QStringLiteral("*") + Teilendung, QStringLiteral("*") + Teilendung + QStringLiteral(".*")};
            for (const QString &name : QDir(voll).entryList(muster, QDir::Files | QDir::Hidden))
                if (QFile::remove(voll + name))
                    Berichte(QStringLiteral("Zwischendatei \"%1\" entfernt.").arg(voll + name), &bericht);
        }
    }
    return bericht;
}

int TBildsaetze::Anzahl(const QString &aOrdner)
{
    return int(QDir(MitTrenner(aOrdner) + ThumbnailOrdner).entryList({QStringLiteral("*.bmp")}, QDir::Files).size());
}

namespace {
template <typename TListe, typename TEintrag>
std::optional<QString> Abgleich(TListe &aListe, TEintrag &aEintrag, const QString &aOrdner, const QString &aArt,
                                const QString &aName)
{
    const int n = TBildsaetze::Anzahl(aOrdner);
    if (n == aEintrag.Bilder())
        return std::nullopt;
    const QString zeile = QStringLiteral("Bildanzahl %1 \"%2\" von %3 auf %4 berichtigt, so viele Bilder hat ihr Ordner.")
                              .arg(aArt, aName)
                              .arg(aEintrag.Bilder())
                              .arg(n);
    aEintrag.setBilder(n);
    aListe.setGeaendert(true);
    return zeile;
}
} // namespace

bool TBildsaetze::GleicheAb(TFilialen &aListe, TFiliale &aFiliale)
{
    const auto zeile = Abgleich(aListe, aFiliale, aFiliale.Bilderpfad(), QStringLiteral("der Filiale"), aFiliale.Bezeichnung());
    if (zeile)
        Berichte(*zeile);
    return bool(zeile);
}

bool TBildsaetze::GleicheAb(TAblagen &aListe, TAblage &aAblage)
{
    const auto zeile = Abgleich(aListe, aAblage, aAblage.Pfad(), QStringLiteral("der Ablage"), aAblage.Name());
    if (zeile)
        Berichte(*zeile);
    return bool(zeile);
}

QStringList TBildsaetze::GleicheAlleAb(TFilialen &aFilialen, TAblagen &aAblagen)
{
    QStringList bericht;
    for (auto &f : aFilialen.Filialen())
        if (const auto z = Abgleich(aFilialen, *f, f->Bilderpfad(), QStringLiteral("der Filiale"), f->Bezeichnung()))
            Berichte(*z, &bericht);
    for (auto &a : aAblagen.Ablagen())
        if (const auto z = Abgleich(aAblagen, *a, a->Pfad(), QStringLiteral("der Ablage"), a->Name()))
            Berichte(*z, &bericht);
    return bericht;
}

void TBildsaetze::Startpruefung(TFilialen &aFilialen, TAblagen &aAblagen)
{
    // Runs before any window: whatever goes wrong here is logged, never asked about.
    try {
        QStringList ordner;
        for (const auto &f : aFilialen.Filialen())
            ordner << f->Bilderpfad();
        for (const auto &a : aAblagen.Ablagen())
            ordner << a->Pfad();
        Repariere(ordner);
        GleicheAlleAb(aFilialen, aAblagen);
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("Prüfung der Bildsätze beim Start: %1").arg(QString::fromStdString(e.what()));
    }
}

void TBildsaetze::setSchrittHaken(std::function<void()> aHaken)
{
    gSchrittHaken = std::move(aHaken);
}

void TBildsaetze::Schritt()
{
    if (gSchrittHaken)
        gSchrittHaken();
}
