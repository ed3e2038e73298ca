#include "ablagelauf.h"

#include "programmpfad.h"
#include "tools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// A copy of the tree aQuelle in aZiel (which must not exist); false when a file or
// folder could not be made, the partial copy is removed again.
bool KopiereBaum(const QString &aQuelle, const QString &aZiel)
{
    bool ok = QDir().mkpath(aZiel);
    QDirIterator it(aQuelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (ok && it.hasNext()) {
        const QString quelle = it.next();
        const QString ziel = aZiel + QDir(aQuelle).relativeFilePath(quelle);
        ok = it.fileInfo().isDir() ? QDir().mkpath(ziel) : QFile::copy(quelle, ziel);
    }
    if (!ok)
        QDir(aZiel).removeRecursively();
    return ok;
}

// The thumbnail and UC3S folders of a set of image folders; false when one cannot be made.
bool ErstelleUnterordner(const TBildpfadeRec &aPfade)
{
    return QDir().mkpath(aPfade.Thumbnail) && QDir().mkpath(aPfade.UC3S);
}

// The same below an archive folder aOrdner (with "/").
bool ErstelleUnterordner(const QString &aOrdner)
{
    return ErstelleUnterordner({aOrdner, aOrdner + ThumbnailOrdner, aOrdner + UC3SOrdner});
}

QString OhneTrenner(const QString &aOrdner)
{
    return aOrdner.endsWith(QLatin1Char('/')) ? aOrdner.chopped(1) : aOrdner;
}

} // namespace

TLaufErgebnis TAblageLauf::Ablegen(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen, TAblage &aAblage,
                                   const QStringList &aBilder) const
{
    TLaufErgebnis e;
    e.Gesamt = int(aBilder.size());
    const QString ziel = aAblage.Pfade().Bilder;
    // A folder that vanished is made again; one that cannot be made lets the first
    // move fail with its own message.
    ErstelleUnterordner(aAblage.Pfade());
    for (int i = 0; i < aBilder.size(); ++i) {
        if (Fortschritt)
            Fortschritt(i + 1, e.Gesamt);
        // A move: a rename within one file system, and a set that fails goes back
        // whole, so it is never in both places nor split between them.
        if (!TTools::Verschiebe(aFiliale.Bilderpfad(), ziel, TTools::Bildernamen(aBilder[i]))) {
            e.Offen << aBilder.mid(i);
            break;
        }
        ++e.Verschoben;
    }
    if (e.Verschoben > 0) {
        aFilialen.UpdateBilderanzahl(&aFiliale, -e.Verschoben);
        aAblagen.UpdateBilderanzahl(&aAblage, e.Verschoben);
    }
    return e;
}

TLaufErgebnis TAblageLauf::Zurueckholen(TFilialen &aFilialen, TFiliale &aFiliale, TAblagen &aAblagen,
                                        TAblage &aAblage, const QStringList &aThumbnails) const
{
    TLaufErgebnis e;
    e.Gesamt = int(aThumbnails.size());
    // As above: a missing folder is made again, a failure shows in the first move.
    ErstelleUnterordner(aFiliale.Pfade());
    for (int i = 0; i < aThumbnails.size(); ++i) {
        if (Fortschritt)
            Fortschritt(i + 1, e.Gesamt);
        const QString bild = TTools::BildnameAusThumbnailname(aThumbnails[i], QFileInfo(aThumbnails[i]).path() + QLatin1Char('/'));
        if (!TTools::Verschiebe(aAblage.Pfade().Bilder, aFiliale.Bilderpfad(), TTools::Bildernamen(bild))) {
            e.Offen << aThumbnails.mid(i);
            break;
        }
        ++e.Verschoben;
    }
    if (e.Verschoben > 0) {
        aFilialen.UpdateBilderanzahl(&aFiliale, e.Verschoben);
        aAblagen.UpdateBilderanzahl(&aAblage, -e.Verschoben);
    }
    return e;
}

QString TAblageLauf::Ordner(const QString &aAblagePfad, const QString &aName)
{
    return aAblagePfad + TTools::CheckVerzeichniss(aName, false);
}

QString TAblageLauf::OrdnerKonflikt(const TAblagen &aAblagen, const QString &aAblagePfad, const QString &aName,
                                    const TAblage *aAusser)
{
    const QString ordner = QDir::cleanPath(Ordner(aAblagePfad, aName));
    for (const auto &a : aAblagen.Ablagen())
        if (a.get() != aAusser && QDir::cleanPath(a->Pfad()) == ordner)
            return QStringLiteral("Der Ordner \"%1\" gehört bereits zur Ablage \"%2\".\r\nBitte vergeben Sie einen anderen Namen.")
                .arg(QDir::toNativeSeparators(ordner), a->Name());
    return QString();
}

bool TAblageLauf::LegeOrdnerAn(TAblage &aAblage, const QString &aAblagePfad, QString &aFehler)
{
    const QString ordner = Ordner(aAblagePfad, aAblage.Name());
    if (QFileInfo(OhneTrenner(ordner)).isFile()) {
        aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden, dort liegt eine Datei.")
                      .arg(QDir::toNativeSeparators(OhneTrenner(ordner)));
        return false;
    }
    if (!ErstelleUnterordner(ordner)) {
        aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ordner));
        return false;
    }
    aAblage.setPfad(ordner);
    aAblage.setBilder(ZaehleBilder(ordner));
    return true;
}

bool TAblageLauf::VerschiebeOrdner(TAblage &aAblage, const QString &aAblagePfad, const QString &aNeuerName,
                                   QString &aFehler)
{
    const QString alt = OhneTrenner(QDir::cleanPath(aAblage.Pfad()));
    const QString neu = OhneTrenner(QDir::cleanPath(Ordner(aAblagePfad, aNeuerName)));
    if (alt == neu)
        return true;
    if (QFileInfo::exists(neu)) {
        aFehler = QStringLiteral("Der Ordner \"%1\" existiert bereits; die Ablage kann nicht dorthin umbenannt werden.\r\n"
                                 "Bitte vergeben Sie einen anderen Namen.")
                      .arg(QDir::toNativeSeparators(neu));
        return false;
    }
    if (!QFileInfo(alt).isDir()) {
        // Nothing to move: the archive gets an empty folder of its new name.
        if (!ErstelleUnterordner(neu + QLatin1Char('/'))) {
            aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(neu));
            return false;
        }
    } else if (!QDir().rename(alt, neu)) {
        // Another file system: copy whole, then remove the old folder.
        if (!KopiereBaum(alt + QLatin1Char('/'), neu + QLatin1Char('/'))) {
            aFehler = QStringLiteral("Der Ordner \"%1\" kann nicht nach \"%2\" verschoben werden.")
                          .arg(QDir::toNativeSeparators(alt), QDir::toNativeSeparators(neu));
            return false;
        }
        QDir(alt).removeRecursively();
    }
    aAblage.setPfad(neu + QLatin1Char('/'));
    return true;
}

TAblage *TAblageLauf::NimmAuf(TAblagen &aAblagen, std::unique_ptr<TAblage> aNeu, const QString &aAblagePfad,
                              QString &aFehler)
{
    aFehler = OrdnerKonflikt(aAblagen, aAblagePfad, aNeu->Name(), nullptr);
    if (!aFehler.isEmpty() || !LegeOrdnerAn(*aNeu, aAblagePfad, aFehler))
        return nullptr;
    aNeu->setEditTyp(etNone);
    TAblage *ablage = aNeu.get();
    aAblagen.Ablagen().push_back(std::move(aNeu));
    aAblagen.Sortiere(false);
    aAblagen.setGeaendert(true);
    return ablage;
}

bool TAblageLauf::Uebernimm(TAblagen &aAblagen, TAblage &aAblage, TAblage &aKopie, const QString &aAblagePfad,
                            QString &aFehler)
{
    if (aKopie.Name() != aAblage.Name()) {
        aFehler = OrdnerKonflikt(aAblagen, aAblagePfad, aKopie.Name(), &aAblage);
        if (!aFehler.isEmpty() || !VerschiebeOrdner(aKopie, aAblagePfad, aKopie.Name(), aFehler))
            return false;
    }
    aKopie.setEditTyp(etNone);
    aAblage.Assign(aKopie);
    aAblagen.Sortiere(false);
    aAblagen.setGeaendert(true);
    return true;
}

int TAblageLauf::ZaehleBilder(const QString &aOrdner)
{
    return int(QDir(MitTrenner(aOrdner) + ThumbnailOrdner).entryList({QStringLiteral("*.bmp")}, QDir::Files).size());
}
