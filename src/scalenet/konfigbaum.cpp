/*
 * Answers a tree view's questions about branches and their targets straight from the live branch
 * list, two levels deep. An index holds numbers, not pointers: index() packs the branch's row into
 * the internal id, and parent(), Filiale() and Ziel() unpack it. data() resolves the index to a
 * branch and perhaps a target, then picks the value by role and column. Only the last sends are
 * held here; they are read on construction and again in Neu(), which is needed after rows were
 * added, removed or moved.
 */
#include "konfigbaum.h"

#include "filialen.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

// A branch row carries internal id 0; a target row its branch's index plus 1.
TKonfigBaum::TKonfigBaum(TFilialen &aListe, TColor aAltFiliale, TColor aAltZiel, QObject *aEltern)
    : QAbstractItemModel(aEltern)
    , fListe(aListe)
    , fAltFiliale(aAltFiliale)
    , fAltZiel(aAltZiel)
{
    if (!fStatus.Datei().isEmpty())
        fStatus.Lies();
}

QModelIndex TKonfigBaum::index(int aZeile, int aSpalte, const QModelIndex &aEltern) const
{
    if (aZeile < 0 || aSpalte < 0 || aSpalte >= spSpalten || aZeile >= rowCount(aEltern))
        return {};
    // A target under branch row 2 gets id 3. Adding 1 keeps the targets of branch row 0 apart from
    // the branch rows, whose id is 0.
    return createIndex(aZeile, aSpalte, aEltern.isValid() ? quintptr(aEltern.row() + 1) : quintptr(0));
}

QModelIndex TKonfigBaum::parent(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid() || aIndex.internalId() == 0)
        return {};
    // Id 3 leads back to branch row 2, in column 0 because rowCount() gives children to that
    // column only.
    return createIndex(int(aIndex.internalId()) - 1, 0, quintptr(0));
}

int TKonfigBaum::rowCount(const QModelIndex &aEltern) const
{
    if (!aEltern.isValid())
        return fListe.Anzahl();
    // Targets have no children. The check against Anzahl() covers an index from before the list
    // became shorter.
    if (aEltern.internalId() != 0 || aEltern.column() != 0 || aEltern.row() >= fListe.Anzahl())
        return 0;
    return fListe.Filialen()[size_t(aEltern.row())]->AnzahlZiele();
}

int TKonfigBaum::columnCount(const QModelIndex &) const
{
    return spSpalten;
}

TFiliale *TKonfigBaum::Filiale(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid())
        return nullptr;
    // A branch row is its own position; a target row finds its branch by the id alone, so id 3
    // means branch 2 whatever the row.
    const int zeile = aIndex.internalId() == 0 ? aIndex.row() : int(aIndex.internalId()) - 1;
    return zeile < fListe.Anzahl() ? fListe.Filialen()[size_t(zeile)].get() : nullptr;
}

TFilialZiel *TKonfigBaum::Ziel(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid() || aIndex.internalId() == 0)
        return nullptr;
    TFiliale *f = Filiale(aIndex);
    return f && aIndex.row() < f->AnzahlZiele() ? f->Ziele()[size_t(aIndex.row())].get() : nullptr;
}

QVariant TKonfigBaum::data(const QModelIndex &aIndex, int aRolle) const
{
    TFiliale *f = Filiale(aIndex);
    if (!f)
        return {};
    TFilialZiel *z = Ziel(aIndex);
    const int spalte = aIndex.column();
    switch (aRolle) {
    case Qt::DisplayRole: {
        const auto jaNein = [](bool a) { return a ? QStringLiteral("Ja") : QStringLiteral("Nein"); };
        if (!z) {
            switch (spalte) {
            case spNr: return QString::number(f->Nr());
            case spBezeichnung: return f->Bezeichnung();
            case spAnzahl: return QString::number(f->AnzahlZiele());
            case spAktiv: return jaNein(f->Aktiv());
            // Serial number, type, address and last send belong to targets, so these cells stay
            // blank for a branch.
            default: return QString();
            }
        }
        switch (spalte) {
        case spNr: return QString::number(z->Nr());
        case spBezeichnung: return z->Bezeichnung();
        case spSerienNr: return z->SerienNr();
        case spTyp: return Waagetyp(z->WaageTyp()).Name;
        case spZiel: return ZielTypName(z->ZielTyp());
        case spIP: return z->IP();
        case spAktiv: return jaNein(z->Aktiv());
        case spStatus: {
            // A target without a recorded send is a normal case and shows an empty cell, and no
            // tool tip further down.
            const TZielStatus *status = fStatus.Status(*z);
            return status ? status->Anzeige() : QString();
        }
        default: return QString();
        }
    }
    case Qt::ToolTipRole:
        if (spalte == spStatus && z) {
            const TZielStatus *status = fStatus.Status(*z);
            return status ? status->Anzeige() : QVariant();
        }
        return {};
    case Qt::DecorationRole:
        if (spalte != spNr)
            return {};
        return QApplication::style()->standardIcon(z ? QStyle::SP_DriveNetIcon : QStyle::SP_DirIcon);
    case Qt::FontRole:
        if (!z && spalte == spBezeichnung) {
            QFont fett;
            fett.setBold(true);
            return fett;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (spalte == spNr || spalte == spAnzahl)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // Every other row among its siblings, branches and targets in colours of their own.
        if (aIndex.row() % 2 == 1)
            return ColorToQColor(z ? fAltZiel : fAltFiliale);
        return {};
    default:
        return {};
    }
}

QVariant TKonfigBaum::headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle) const
{
    if (aRichtung != Qt::Horizontal)
        return {};
    // The order has to follow TSpalte, as the column number is the index into this array.
    static const QString kKoepfe[spSpalten] = {
        QStringLiteral("Nr."),  QStringLiteral("Bezeichnung"), QStringLiteral("Serien-Nr."), QStringLiteral("Typ"),
        QStringLiteral("Ziel"), QStringLiteral("IP-Adresse"),  QStringLiteral("Anz.Ziele"),  QStringLiteral("Aktiv"),
        QStringLiteral("Letztes Senden")};
    if (aRolle == Qt::DisplayRole && aSpalte >= 0 && aSpalte < spSpalten)
        return kKoepfe[aSpalte];
    if (aRolle == Qt::TextAlignmentRole && (aSpalte == spNr || aSpalte == spAnzahl))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void TKonfigBaum::Neu()
{
    // The reset makes attached views drop selection and expanded rows; the caller has to restore
    // both.
    beginResetModel();
    // Starting from a new object keeps entries of the previous read out of the next one.
    fStatus = TSendeStatus();
    if (!fStatus.Datei().isEmpty())
        fStatus.Lies();
    endResetModel();
}
