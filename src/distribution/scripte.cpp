#include "scripte.h"

#include "einstell.h"
#include "filialen.h"
#include "tools.h"

#include <QSaveFile>
#include <QStringList>

namespace {
const QString kZeilenende = QStringLiteral("\r\n");

// A line of a job: aEinzug blanks, then the text.
QString Zeile(int aEinzug, const QString &aText) { return QString(aEinzug, QLatin1Char(' ')) + aText + kZeilenende; }

// The originator comes from the settings; it is escaped so that an address with
// "&" or "<" still gives a readable job.
QString Absender()
{
    return Einstell ? Einstell->Absender().toHtmlEscaped() : QString();
}

const TEinstell &Einstellungen()
{
    if (!Einstell)
        throw std::runtime_error("Die Programmeinstellungen sind nicht geladen.");
    return *Einstell;
}

QString ErsetzeErstes(QString aText, const QString &aPlatzhalter, const QString &aWert)
{
    const qsizetype p = aText.indexOf(aPlatzhalter);
    if (p >= 0)
        aText.replace(p, aPlatzhalter.size(), aWert);
    return aText;
}

// One file the scale fetches: aName from the image folder of host %FTP-ADRESSE%.
// The lines inside <trn> stand aEinzug deep, those inside <iad> aEinzugIad.
QString Auftrag(const QString &aName, int aEinzug, int aEinzugIad)
{
    return Zeile(2, QStringLiteral("<_/>")) + Zeile(2, QStringLiteral("<adm>")) + Zeile(4, QStringLiteral("<dvn>u</dvn>"))
        + Zeile(4, QStringLiteral("<trn>")) + Zeile(aEinzug, QStringLiteral("<nam>") + aName + QStringLiteral("</nam>"))
        + Zeile(aEinzug, QStringLiteral("<ori>") + Absender() + QStringLiteral("</ori>"))
        + Zeile(aEinzug, QStringLiteral("<lch>%DATUM%</lch>")) + Zeile(aEinzug, QStringLiteral("<iad m=\"w\">"))
        + Zeile(aEinzugIad, QStringLiteral("<src>ftp://%FTP-ADRESSE%/%DIR%/") + aName + QStringLiteral("</src>"))
        + Zeile(aEinzugIad, QStringLiteral("<dst>") + aName + QStringLiteral("</dst>"))
        + Zeile(aEinzugIad, QStringLiteral("<ctg>Advertisement</ctg>")) + Zeile(aEinzug, QStringLiteral("</iad>"))
        + Zeile(4, QStringLiteral("</trn>")) + Zeile(2, QStringLiteral("</adm>"));
}

QString Kopf() { return Zeile(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")) + Zeile(0, QStringLiteral("<dat>")); }
QString Ende() { return Zeile(2, QStringLiteral("<_/>")) + Zeile(0, QStringLiteral("</dat>")); }
} // namespace

QString TScripte::JobDatum(const QDate &aHeute)
{
    return QString::asprintf("%04d-%02d-%02dT01:00:00", aHeute.year(), aHeute.month(), aHeute.day());
}

QString TScripte::ErsetzePlatzhalter(QString aText, const QString &aAdresse, const QDate &aHeute)
{
    aText = ErsetzeErstes(aText, QStringLiteral("%DATUM%"), JobDatum(aHeute));
    aText = ErsetzeErstes(aText, QStringLiteral("%FTP-ADRESSE%"), aAdresse.toHtmlEscaped());
    return ErsetzeErstes(aText, QStringLiteral("%DIR%"), BildOrdner);
}

QString TScripte::AnzBilder(const QString &aAdresse, const QDate &aHeute)
{
    const QString text = Kopf() + Auftrag(AnzBilderDatei, 8, 12) + Ende();
    return ErsetzePlatzhalter(text, aAdresse, aHeute);
}

QString TScripte::SlideData(const TFilialZiel &aZiel, int aAnzahl, const QDate &aHeute)
{
    // Exactly the slides that were uploaded: a block for a slide that is not there
    // makes the scale fetch a file that does not exist.
    const int anzahl = std::max(0, aAnzahl);
    const TWaagetypEinstellRec &typ = Waagetyp(aZiel.WaageTyp());
    const QString block = ErsetzePlatzhalter(Auftrag(QStringLiteral("%SLIDE%"), 6, 8), aZiel.FTP().Host(), aHeute);
    QString text = Kopf();
    for (int i = 1; i <= anzahl; ++i) {
        // The name pattern is filled before it goes into the block, so that no text of
        // the user (host, originator) is ever read as a format.
        QString b = block;
        text += b.replace(QStringLiteral("%SLIDE%"), typ.ZielDateiname(i));
    }
    return text + Ende();
}

QByteArray TScripte::AnzBilderScript(int aAnzahl)
{
    return QByteArray("var AnzahlBilder=") + QByteArray::number(aAnzahl) + QByteArray("\r\n");
}

QByteArray TScripte::JobBytes(const QString &aText)
{
    QStringList zeilen = aText.split(kZeilenende);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    QString alles;
    for (const QString &z : zeilen)
        alles += z + kZeilenende;
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : alles) {
        const char16_t u = c.unicode();
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    return bytes;
}

void TScripte::SchreibeJob(const QString &aDatei, const QString &aText) { SchreibeDatei(aDatei, JobBytes(aText)); }

void TScripte::SchreibeDatei(const QString &aDatei, const QByteArray &aInhalt)
{
    QSaveFile f(aDatei);
    if (!f.open(QIODevice::WriteOnly) || f.write(aInhalt) < 0 || !f.commit())
        throw TDateiFehler(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(aDatei, f.errorString()).toStdString());
}

QString TScripte::SaveAnzBilder(const QString &aAdresse, const QDate &aHeute, const QString &aOrdner)
{
    const QString datei = (aOrdner.isEmpty() ? Einstellungen().TempPfad() : aOrdner) + SlideanzahlDatei;
    SchreibeJob(datei, AnzBilder(aAdresse, aHeute));
    return datei;
}

QString TScripte::SaveSlideData(const TFilialZiel &aZiel, int aAnzahl, const QDate &aHeute, const QString &aOrdner)
{
    const QString datei = (aOrdner.isEmpty() ? Einstellungen().TempPfad() : aOrdner) + SlidedataDatei;
    SchreibeJob(datei, SlideData(aZiel, aAnzahl, aHeute));
    return datei;
}
