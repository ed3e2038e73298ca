#pragma once
// The days on which a slide may be shown: an optional first and last day, both
// inclusive; without either the slide is valid "immer". Also the plain text file
// "Zeitplan.txt" that carries the ranges of a stick's images to its player, which
// links this unit and nothing else of the core.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

struct TZeitraum {
    QDate Ab;  // first valid day; invalid: open
    QDate Bis; // last valid day; invalid: open

    bool Immer() const { return !Ab.isValid() && !Bis.isValid(); }
    // False only for an end before the start.
    bool Stimmig() const { return !Ab.isValid() || !Bis.isValid() || Ab <= Bis; }
    bool GiltAm(const QDate &aTag) const;

    enum TLage { zlGueltig, zlNochNicht, zlAbgelaufen };
    TLage Lage(const QDate &aTag) const;
    // The short label of a thumbnail that is not valid on aTag: "ab 01.03." or
    // "bis 28.02."; empty while it is valid.
    QString Marke(const QDate &aTag) const;
    // "immer", "ab 01.03.2027", "bis 28.02.2027" or "01.03.2027 bis 31.03.2027".
    QString Text() const;
    // The status line of a chosen slide on aTag: "gültig: " and Text(), followed by
    // " (noch nicht gültig)" or " (abgelaufen)" when it is not valid that day.
    QString Gueltigkeit(const QDate &aTag) const;

    bool operator==(const TZeitraum &a) const { return Ab == a.Ab && Bis == a.Bis; }
    bool operator!=(const TZeitraum &a) const { return !(*this == a); }

    // A day as stored in files: "JJJJ-MM-TT", empty for an open end.
    static QString DatumText(const QDate &aTag);
    // Exactly "JJJJ-MM-TT" (blanks around it allowed) naming a real day; anything else
    // is an invalid date.
    static QDate LeseDatum(QStringView aText);
    // A range from two stored days; one that cannot be read as a whole, or whose end
    // lies before its start, is "immer": a slide is never hidden by a bad line.
    static TZeitraum Lies(QStringView aAb, QStringView aBis);
};

// "Zeitplan.txt": one line per image name, "NAME;JJJJ-MM-TT;JJJJ-MM-TT" (an empty
// field is an open end), lines starting with "#" are comments. The two dates are the
// last two fields, so a name may hold ";" itself.
class TZeitplanText {
public:
    TZeitplanText() = delete;
    static inline const QString Dateiname = QStringLiteral("Zeitplan.txt");
    // Longest line and most bytes read: what lies beyond is left unread (those images
    // then count as "immer").
    static constexpr int MaxZeile = 4096;
    static constexpr qint64 MaxGroesse = 4 * 1024 * 1024;

    // Lines only for ranges that are not "immer", in the given order.
    static QByteArray Schreibe(const std::vector<std::pair<QString, TZeitraum>> &aBilder);
    // The ranges by image name; unreadable lines are skipped one by one.
    static QHash<QString, TZeitraum> Lies(const QByteArray &aText);
    // The file; a missing or unreadable one gives no ranges.
    static QHash<QString, TZeitraum> LiesDatei(const QString &aDatei);
};
