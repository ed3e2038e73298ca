#include "lauftext.h"

#include "inifile.h"
#include "meldung.h"

#include <QDir>

namespace {
const QString kLauftext = QStringLiteral("Lauftext");

// Cuts aText after aGrenze characters (never inside a surrogate pair); true when it did.
bool Kuerze(QString &aText, int aGrenze)
{
    if (aText.size() <= aGrenze)
        return false;
    int n = aGrenze;
    if (n > 0 && aText.at(n - 1).isHighSurrogate())
        --n;
    aText.truncate(n);
    return true;
}

// A format holds one "%s" for its text; an empty format leaves the text as it is.
QString Formatiere(const QString &aFormat, const QString &aText)
{
    if (aFormat.isEmpty())
        return aText;
    QString s = aFormat;
    const int p = s.indexOf(QStringLiteral("%s"));
    if (p >= 0)
        s.replace(p, 2, aText);
    return s;
}
} // namespace

QStringList TLauftext::Eintraege(const QString &aDatei, const QDate &aHeute, const QLocale &aLocale)
{
    // A shop's running text is a few hundred characters. Far more is a wrong or
    // hostile file; read only its beginning, so the window never waits for it.
    const TIniFile ini(aDatei, DateiGrenze);
    bool gekuerzt = ini.Gekuerzt();
    QString eins = Formatiere(ini.ReadString(kLauftext, QStringLiteral("BrennwickFmt"), QString()),
                              ini.ReadString(kLauftext, QStringLiteral("BrennwickText"), QString()));
    gekuerzt |= Kuerze(eins, ZeichenGrenze);
    QString zwei;
    const int anzahl = ini.ReadCount(kLauftext, QStringLiteral("TextAnzahl"), 0);
    // Every text from 1 to the count: leaving one out would silently lose a user's text.
    for (int n = 1; n <= anzahl && zwei.size() <= ZeichenGrenze; ++n)
        zwei += Formatiere(ini.ReadString(kLauftext, QStringLiteral("Text%1Fmt").arg(n), QString()),
                           ini.ReadString(kLauftext, QStringLiteral("Text%1Text").arg(n), QString()));
    gekuerzt |= Kuerze(zwei, ZeichenGrenze);
    if (gekuerzt)
        Melde(TMeldungsArt::Warnung,
              QStringLiteral("Die Laufschrift in \"%1\" ist zu lang; sie wird nach %2 Zeichen abgeschnitten.")
                  .arg(QDir::toNativeSeparators(aDatei))
                  .arg(ZeichenGrenze));
    return {eins, zwei, Datumszeile(aHeute, aLocale)};
}

QString TLauftext::Datumszeile(const QDate &aHeute, const QLocale &aLocale)
{
    const int tagImJahr = aHeute.dayOfYear();
    return QStringLiteral("<font size=\"+6\">Heute ist <b>%1</b>, der <b>%2. %3 %4</b>, der <b>%5.</b> Tag im Jahr, "
                          "die <b>%6.</b> Kalenderwoche, noch <b>%7</b> Tage bis Silvester (31.12.).</font>")
        .arg(aLocale.dayName(aHeute.dayOfWeek(), QLocale::LongFormat))
        .arg(aHeute.day())
        .arg(aLocale.monthName(aHeute.month(), QLocale::LongFormat))
        .arg(aHeute.year())
        .arg(tagImJahr)
        .arg(aHeute.weekNumber())
        .arg(aHeute.daysInYear() - tagImJahr);
}
