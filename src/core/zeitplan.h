#pragma once
// The validity ranges of the image sets of one folder (a branch's or an archive's),
// kept in "Zeitplan.ini" beside the sets, keyed by the set's name. The sets' own
// files and "Filialen.dat" know nothing of it, so a folder without the file is a
// folder whose slides are all valid "immer".
#include "zeitraum.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>

class TZeitplan {
public:
    static inline const QString Dateiname = QStringLiteral("Zeitplan.ini");

    // Reads aOrdner + "Zeitplan.ini"; a missing file, and every entry that cannot
    // be read, gives "immer".
    explicit TZeitplan(const QString &aOrdner = QString());

    QString Ordner() const { return fOrdner; }
    QString Datei() const { return fOrdner + Dateiname; }
    // The range of the set named aSatz (its document's name without ".ftv").
    TZeitraum Zeitraum(const QString &aSatz) const;
    // "immer" removes the entry.
    void Setze(const QString &aSatz, const TZeitraum &aZeitraum);
    const std::map<QString, TZeitraum> &Eintraege() const { return fEintraege; }
    // Drops the entries of aSaetze; the first of them that had one, or empty when
    // nothing changed.
    QString Streiche(const QStringList &aSaetze);

    // Replaces the file in one step; without entries the file is removed. Raises
    // TDateiFehler when that fails.
    void Speichere() const;
    // Speichere, telling the user of a failure as the range of the set aSatz; false then.
    bool SpeichereGemeldet(const QString &aSatz) const;

    // The ranges as the player reads them, one line per set's picture ("N.jpg"),
    // written in one step to aDatei. Raises TDateiFehler.
    void SchreibeText(const QString &aDatei) const;

    // The set a file belongs to: "N" for ".../N.ftv", ".../N.jpg" and ".../UC3S/N.bmp".
    static QString Satzname(const QString &aDatei);

    // The range travels with its set. Each returns false after telling the user when
    // the range could not be written; the set's files are not touched.
    // aNeuerSatz: the copy's name when it differs (a copy made by the editor).
    static bool Kopiere(const QString &aQuelle, const QString &aZiel, const QString &aSatz,
                        const QString &aNeuerSatz = QString());
    static bool Verschiebe(const QString &aQuelle, const QString &aZiel, const QString &aSatz);
    static bool Umbenenne(const QString &aOrdner, const QString &aAlt, const QString &aNeu);
    static bool Entferne(const QString &aOrdner, const QString &aSatz);
    // The same for many sets, each file read and written once: the ranges aQuelle has
    // for aSaetze set in aZiel (a set valid "immer" drops an entry aZiel had for its
    // name), and the ranges of aSaetze dropped from aOrdner.
    static bool Uebernimm(const QString &aQuelle, const QString &aZiel, const QStringList &aSaetze);
    static bool Entferne(const QString &aOrdner, const QStringList &aSaetze);

    // Of aBilder (full names of the sets' pictures), those valid on aTag, in their order.
    static QStringList Gueltige(const QStringList &aBilder, const QDate &aTag);

private:
    QString fOrdner;
    std::map<QString, TZeitraum> fEintraege;
};
