/*
 * Decides whether a day falls in a range with optional ends, puts ranges into words for the user,
 * and reads and writes them as text. Lage makes the decision, and GiltAm, Marke and Gueltigkeit
 * build on it. In the other direction LeseDatum checks single days, TZeitraum::Lies joins two of
 * them into a range, and TZeitplanText::Lies applies that to each line of a file. Bad input ends
 * as "immer" on this path, not as an error.
 */
#include "zeitraum.h"

#include <QFile>
#include <QList>

bool TZeitraum::GiltAm(const QDate &aTag) const { return Lage(aTag) == zlGueltig; }

TZeitraum::TLage TZeitraum::Lage(const QDate &aTag) const
{
    // The validity tests are needed because an invalid QDate compares as earlier than every real
    // day: without the one on Bis, an open end would make each day count as expired.
    if (Ab.isValid() && aTag < Ab)
        return zlNochNicht;
    if (Bis.isValid() && aTag > Bis)
        return zlAbgelaufen;
    return zlGueltig;
}

QString TZeitraum::Marke(const QDate &aTag) const
{
    switch (Lage(aTag)) {
    case zlNochNicht:
        // This case arises only with a valid Ab, and the one below only with a valid Bis, so the
        // date can be formatted unchecked.
        return QStringLiteral("ab ") + Ab.toString(QStringLiteral("dd.MM."));
    case zlAbgelaufen:
        return QStringLiteral("bis ") + Bis.toString(QStringLiteral("dd.MM."));
    case zlGueltig:
        break;
    }
    return QString();
}

QString TZeitraum::Text() const
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    if (Immer())
        return QStringLiteral("immer");
    // At least one end is set from here on, so a missing Bis means that Ab is valid.
    if (!Bis.isValid())
        return QStringLiteral("ab ") + Ab.toString(format);
    if (!Ab.isValid())
        return QStringLiteral("bis ") + Bis.toString(format);
    return Ab.toString(format) + QStringLiteral(" bis ") + Bis.toString(format);
}

QString TZeitraum::Gueltigkeit(const QDate &aTag) const
{
    QString text = QStringLiteral("gültig: ") + Text();
    switch (Lage(aTag)) {
    case zlNochNicht:
        text += QStringLiteral(" (noch nicht gültig)");
        break;
    case zlAbgelaufen:
        text += QStringLiteral(" (abgelaufen)");
        break;
    case zlGueltig:
        break;
    }
    return text;
}

QString TZeitraum::DatumText(const QDate &aTag) { return aTag.isValid() ? aTag.toString(Qt::ISODate) : QString(); }

QDate TZeitraum::LeseDatum(QStringView aText)
{
    const QStringView t = aText.trimmed();
    // Qt's ISO reading also takes a time or other lengths; a stored day is exactly ten characters.
    if (t.size() != 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-'))
        return QDate();
    // Each place is checked because toInt() would also take a sign, as in "2027-+3-01".
    for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return QDate();
    // The QDate constructor checks the calendar: 2027-02-30 gives an invalid date.
    return QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
}

TZeitraum TZeitraum::Lies(QStringView aAb, QStringView aBis)
{
    TZeitraum r{LeseDatum(aAb), LeseDatum(aBis)};
    // A field that holds something but no day makes the whole line unreadable.
    const bool abKaputt = !aAb.trimmed().isEmpty() && !r.Ab.isValid();
    const bool bisKaputt = !aBis.trimmed().isEmpty() && !r.Bis.isValid();
    // One bad field discards the good one too: "abc" with "2027-02-28" gives "immer", not a range
    // that ends in February.
    if (abKaputt || bisKaputt || !r.Stimmig())
        return TZeitraum();
    return r;
}

QByteArray TZeitplanText::Schreibe(const std::vector<std::pair<QString, TZeitraum>> &aBilder)
{
    QByteArray text("# Lumadeck Zeitplan: Bild;gueltig ab;gueltig bis (JJJJ-MM-TT, leer = offen)\n");
    for (const auto &[name, zeitraum] : aBilder) {
        // A line break inside a name would split its line in two, so such an image is left out and
        // counts as "immer" to the reader.
        if (zeitraum.Immer() || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            continue;
        text += name.toUtf8() + ';' + TZeitraum::DatumText(zeitraum.Ab).toLatin1() + ';'
                + TZeitraum::DatumText(zeitraum.Bis).toLatin1() + '\n';
    }
    return text;
}

QHash<QString, TZeitraum> TZeitplanText::Lies(const QByteArray &aText)
{
    QHash<QString, TZeitraum> r;
    const QByteArray text = aText.left(MaxGroesse);
    for (const QByteArray &zeile : text.split('\n')) {
        if (zeile.size() > MaxZeile)
            continue;
        // Trimming also removes the "\r" that lines ending in CRLF keep after the split.
        const QString z = QString::fromUtf8(zeile).trimmed();
        if (z.isEmpty() || z.startsWith(QLatin1Char('#')))
            continue;
        // Searching from the end keeps ";" usable in names: in "A;B.jpg;2027-03-01;" the
        // separators are found at 18 and 7, which leaves "A;B.jpg" as the name and an open end.
        const qsizetype zweites = z.lastIndexOf(QLatin1Char(';'));
        // The test for zweites > 0 matters, since a start position of -1 would make lastIndexOf
        // search from the end again.
        const qsizetype erstes = zweites > 0 ? z.lastIndexOf(QLatin1Char(';'), zweites - 1) : -1;
        if (erstes <= 0)
            continue;
        const QString name = z.left(erstes).trimmed();
        const TZeitraum zeitraum = TZeitraum::Lies(QStringView(z).mid(erstes + 1, zweites - erstes - 1),
                                                   QStringView(z).mid(zweites + 1));
        // Ranges that are "immer" are not stored, so a name missing from the result means the
        // same. A later line with a range replaces an earlier one for that name.
        if (!name.isEmpty() && !zeitraum.Immer())
            r.insert(name, zeitraum);
    }
    return r;
}

QHash<QString, TZeitraum> TZeitplanText::LiesDatei(const QString &aDatei)
{
    QFile f(aDatei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Lies(f.read(MaxGroesse));
}
