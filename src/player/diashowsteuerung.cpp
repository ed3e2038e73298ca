/*
 * Runs the logic of the slide show, one step per second. LeseArgumente turns the command line into
 * settings, LeseVerzeichnis fills the picture list, sorted by NameVor, together with the date
 * ranges, and Tick counts up to the next switch. fZaehler is an index into fBilder that
 * NaechstesGueltiges moves on to a picture valid today. Whenever the countdown returns to zero,
 * PruefeUpdate looks for the marker file, and a reload resets index and countdown.
 */
#include "diashowsteuerung.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
const QString kPfad = QStringLiteral("/Pfad=");
// The "=" belongs to the key, so "/Zeitplan=" does not contain "/Zeit=".
const QString kZeit = QStringLiteral("/Zeit=");
const QString kPanels = QStringLiteral("/Panels=");
const QString kZeitplan = QStringLiteral("/Zeitplan=");

QString MitTrenner(const QString &aOrdner)
{
    // An empty name stays empty, since a lone "/" would be the root folder.
    if (aOrdner.isEmpty() || aOrdner.endsWith(QLatin1Char('/')))
        return aOrdner;
    return aOrdner + QLatin1Char('/');
}
} // namespace

TDiashowStart LeseArgumente(const QStringList &aArgumente, const QString &aProgrammOrdner)
{
    TDiashowStart start;
    if (aArgumente.isEmpty()) {
        start.Verzeichnis = MitTrenner(aProgrammOrdner);
        return start;
    }
    // Every argument in turn, so a later one wins; the keys are case-sensitive.
    for (const QString &argument : aArgumente) {
        if (argument.contains(kPfad))
            start.Verzeichnis = MitTrenner(argument.mid(kPfad.size()));
        if (argument.startsWith(kZeitplan))
            start.Zeitplan = argument.mid(kZeitplan.size());
        else if (argument.contains(kZeit)) {
            bool ok = false;
            const int zeit = argument.mid(kZeit.size()).trimmed().toInt(&ok);
            if (ok) {
                start.ShowZeit = zeit;
            } else {
                // Also undoes an earlier valid value: "/Zeit=5" followed by "/Zeit=x" gives 10.
                start.ShowZeit = 10;
                start.Fehler << QStringLiteral("\"%1\" ist keine gültige Anzeigedauer; es gelten 10 Sekunden.").arg(argument);
            }
        }
        if (argument.contains(kPanels)) {
            const QChar ziffer = argument.size() > kPanels.size() ? argument.at(kPanels.size()) : QChar();
            if (ziffer.isDigit() && ziffer.digitValue() >= 0) {
                start.ShowPanels = ziffer.digitValue() != 0;
            } else {
                start.ShowPanels = true;
                start.Fehler << QStringLiteral("\"%1\" ist kein gültiger Wert für die Kopf- und Fußzeile; sie werden angezeigt.").arg(argument);
            }
        }
    }
    return start;
}

// Serves std::sort as a strict order. "Bild2" and "Bild10" agree up to the digit runs 2 and 10,
// and the shorter run is the smaller number. Comparing lengths and characters avoids a conversion
// to an integer, so long runs cannot overflow.
bool NameVor(const QString &aLinks, const QString &aRechts)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < aLinks.size() && j < aRechts.size()) {
        if (aLinks.at(i).isDigit() && aRechts.at(j).isDigit()) {
            qsizetype iEnde = i;
            qsizetype jEnde = j;
            while (iEnde < aLinks.size() && aLinks.at(iEnde).isDigit())
                ++iEnde;
            while (jEnde < aRechts.size() && aRechts.at(jEnde).isDigit())
                ++jEnde;
            // Compare the runs by value: drop leading zeros, then the longer run is larger.
            QStringView a = QStringView(aLinks).mid(i, iEnde - i);
            QStringView b = QStringView(aRechts).mid(j, jEnde - j);
            // Stops at one character, so "00" becomes "0" and not an empty run.
            while (a.size() > 1 && a.front() == QLatin1Char('0'))
                a = a.mid(1);
            while (b.size() > 1 && b.front() == QLatin1Char('0'))
                b = b.mid(1);
            if (a.size() != b.size())
                return a.size() < b.size();
            if (const int c = a.compare(b); c != 0)
                return c < 0;
            // Equal values: fewer leading zeros first, so the order stays total.
            if (iEnde - i != jEnde - j)
                return iEnde - i < jEnde - j;
            i = iEnde;
            j = jEnde;
            continue;
        }
        const QChar a = aLinks.at(i).toCaseFolded();
        const QChar b = aRechts.at(j).toCaseFolded();
        if (a != b)
            return a < b;
        ++i;
        ++j;
    }
    if (aLinks.size() - i != aRechts.size() - j)
        return aLinks.size() - i < aRechts.size() - j;
    // Here the names differ at most in case; the exact comparison gives "A.jpg" and "a.jpg" a
    // fixed order.
    return aLinks < aRechts;
}

TDiashowSteuerung::TDiashowSteuerung(const QString &aMarkerOrdner)
    : fMarkerOrdner(MitTrenner(aMarkerOrdner))
{
}

void TDiashowSteuerung::LeseVerzeichnis(const QString &aVerzeichnis)
{
    fVerzeichnis = aVerzeichnis;
    // An empty folder name is the working folder, as a bare "*.jpg" would list it.
    const QDir ordner(aVerzeichnis.isEmpty() ? QDir::currentPath() : aVerzeichnis);
    fVerzeichnisFehlt = !ordner.exists();
    fBilder.clear();
    if (!fVerzeichnisFehlt) {
        QStringList namen = ordner.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Unsorted);
        std::sort(namen.begin(), namen.end(), NameVor);
        for (const QString &name : namen)
            fBilder << ordner.filePath(name);
    }
    // A ranges file set through setZeitplanDatei is read even when the picture folder is missing.
    fZeitraeume = fVerzeichnisFehlt && fZeitplanDatei.isEmpty()
        ? QHash<QString, TZeitraum>()
        : TZeitplanText::LiesDatei(fZeitplanDatei.isEmpty() ? ordner.filePath(TZeitplanText::Dateiname) : fZeitplanDatei);
    // This is the last index, not the count: three pictures give 2, none gives -1.
    fAnzBilder = int(fBilder.size()) - 1;
    // Needs the new list and ranges. If no picture is valid, -1 becomes 0, so AktuellesBild has to
    // check the index again.
    fZaehler = std::max(0, NaechstesGueltiges(0));
    fSekunden = 0;
}

bool TDiashowSteuerung::Gueltig(int aIndex) const { return Gueltig(aIndex, fUhr()); }

bool TDiashowSteuerung::Gueltig(int aIndex, const QDate &aHeute) const
{
    if (aIndex < 0 || aIndex >= fBilder.size())
        return false;
    if (fZeitraeume.isEmpty())
        return true;
    // A picture without an entry is judged by a default-constructed TZeitraum.
    return fZeitraeume.value(QFileInfo(fBilder.at(aIndex)).fileName()).GiltAm(aHeute);
}

int TDiashowSteuerung::NaechstesGueltiges(int aAb) const
{
    const QDate heute = fUhr();
    const int anzahl = int(fBilder.size());
    // Tries each index once, the start included: from 2 with three pictures the order is 2, 0, 1.
    // Without pictures the loop body is skipped, and with it a modulo by zero.
    for (int n = 0; n < anzahl; ++n) {
        const int i = (aAb + n) % anzahl;
        if (Gueltig(i, heute))
            return i;
    }
    return -1;
}

TDiashowSteuerung::TTakt TDiashowSteuerung::Tick()
{
    TTakt takt;
    ++fSekunden;
    if (fSekunden == fShowZeit) {
        // Pictures outside their range today are passed over, so a stick changes its
        // offers at midnight by itself.
        const int naechstes = NaechstesGueltiges(fZaehler < fAnzBilder ? fZaehler + 1 : 0);
        if (naechstes >= 0)
            fZaehler = naechstes;
        // While a send is running the index moves on but nothing new is loaded.
        takt.Gewechselt = true;
        takt.Zeigen = !UpdateLaeuft();
        fSekunden = 0;
    } else if (fSekunden > fShowZeit) {
        // Reached, for example, when the time was shortened during the countdown: at 8 seconds,
        // setShowZeit(5) makes the next tick compare 9 > 5, which restarts the countdown without a
        // switch.
        fSekunden = 0;
    }
    // Holds only when the countdown has just restarted, so the marker is looked for once per
    // display time.
    if (fSekunden == 0)
        takt.NeuGelesen = PruefeUpdate();
    return takt;
}

QString TDiashowSteuerung::Marker(const QString &aName) const { return fMarkerOrdner + aName; }

bool TDiashowSteuerung::UpdateLaeuft() const { return QFileInfo::exists(Marker(UpdateMarker())); }

bool TDiashowSteuerung::PruefeUpdate()
{
    if (!QFileInfo::exists(Marker(UpdateOkMarker())))
        return false;
    // Read before the markers go, so update.txt stands until the new list is in place.
    LeseVerzeichnis(fVerzeichnis);
    // A marker that is already gone or cannot be removed is seen again at the next test.
    QFile::remove(Marker(UpdateOkMarker()));
    QFile::remove(Marker(UpdateMarker()));
    return true;
}

QString TDiashowSteuerung::AktuellesBild() const
{
    // fZaehler can be 0 with an empty list, or point to a picture whose range ended at midnight.
    if (!Gueltig(fZaehler))
        return QString();
    return fBilder.at(fZaehler);
}

QString TDiashowSteuerung::NaechstesBildText() const
{
    const int rest = fShowZeit - fSekunden;
    if (rest == 1)
        return QStringLiteral(" nächstes Bild in 1 Sekunde");
    return QStringLiteral(" nächstes Bild in %1 Sekunden").arg(rest);
}

QString TDiashowSteuerung::BilderText() const
{
    if (fZeitraeume.isEmpty())
        return QStringLiteral("Bild %1 von %2  ").arg(fZaehler + 1).arg(fAnzBilder + 1);
    // Counted among today's pictures.
    const QDate heute = fUhr();
    int nr = 0;
    int anzahl = 0;
    for (int i = 0; i < fBilder.size(); ++i) {
        if (!Gueltig(i, heute))
            continue;
        ++anzahl;
        // Gives the position among the valid pictures: with 0, 2 and 4 valid out of five and
        // fZaehler at 2, the text is "Bild 2 von 3".
        if (i <= fZaehler)
            ++nr;
    }
    return QStringLiteral("Bild %1 von %2  ").arg(nr).arg(anzahl);
}
