/*
 * Feeds a two-level tree without node objects: the internal id is 0 for a branch row and the
 * branch row plus one for a target. The constructor fills fZweige once, and Ziele and Markiert in
 * each entry keep the same length, so one row number serves both. Markiere, MarkiereAlle and
 * MarkiereNur write the marks, repaint the boxes through Geaendert and then emit
 * MarkierungGeaendert. Auswahl turns the marks back into the groups a run takes.
 */
#include "sendenwahlmodell.h"

#include "filialen.h"

#include <QFont>

TSendenWahlModell::TSendenWahlModell(TFilialen &aFilialen, QObject *aEltern)
    : QAbstractItemModel(aEltern)
{
    for (TZielAuswahl &a : TSendeLauf::AktiveZiele(aFilialen)) {
        // The size is taken before std::move empties a.Ziele; the braces evaluate left to right,
        // so asking for it in the third member would give 0 marks.
        const size_t anzahl = a.Ziele.size();
        fZweige.push_back(TZweig{a.Filiale, std::move(a.Ziele), std::vector<bool>(anzahl, false)});
    }
    // Without settings there is no file to read: the column stays empty.
    fStatus.Lies();
}

// Row 2 of the branch in row 1 gets the internal id 2, from which parent() finds branch 1 again. A
// target as parent gives an invalid index, since the tree ends at two levels.
QModelIndex TSendenWahlModell::index(int aZeile, int aSpalte, const QModelIndex &aEltern) const
{
    if (aSpalte < 0 || aSpalte >= spAnzahl || aZeile < 0)
        return {};
    if (!aEltern.isValid())
        return aZeile < int(fZweige.size()) ? createIndex(aZeile, aSpalte, kZweig) : QModelIndex();
    if (!IstZweig(aEltern) || aZeile >= int(fZweige[size_t(aEltern.row())].Ziele.size()))
        return {};
    return createIndex(aZeile, aSpalte, quintptr(aEltern.row()) + 1);
}

QModelIndex TSendenWahlModell::parent(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid() || IstZweig(aIndex))
        return {};
    return createIndex(int(aIndex.internalId() - 1), 0, kZweig);
}

int TSendenWahlModell::rowCount(const QModelIndex &aEltern) const
{
    if (!aEltern.isValid())
        return int(fZweige.size());
    if (aEltern.column() != 0 || !IstZweig(aEltern))
        return 0;
    return int(fZweige[size_t(aEltern.row())].Ziele.size());
}

int TSendenWahlModell::columnCount(const QModelIndex &) const { return spAnzahl; }

// An invalid index has internal id 0 and row -1, so it would pass for a branch and reach outside
// fZweige; callers check validity first.
const TSendenWahlModell::TZweig &TSendenWahlModell::ZweigVon(const QModelIndex &aIndex) const
{
    return fZweige[size_t(IstZweig(aIndex) ? aIndex.row() : int(aIndex.internalId() - 1))];
}

// One marked target is enough: with 1 of 3 marked the branch shows a checked box, and a click on
// it then unchecks all three.
bool TSendenWahlModell::ZweigMarkiert(const TZweig &aZweig) const
{
    return std::find(aZweig.Markiert.begin(), aZweig.Markiert.end(), true) != aZweig.Markiert.end();
}

QVariant TSendenWahlModell::data(const QModelIndex &aIndex, int aRolle) const
{
    if (!aIndex.isValid())
        return {};
    const TZweig &zweig = ZweigVon(aIndex);
    if (IstZweig(aIndex)) {
        if (aIndex.column() != spName)
            return {};
        switch (aRolle) {
        case Qt::DisplayRole:
            return zweig.Filiale->Bezeichnung();
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        case Qt::CheckStateRole:
            // A branch without active targets has no box.
            if (zweig.Ziele.empty())
                return {};
            return ZweigMarkiert(zweig) ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
        }
    }
    const TFilialZiel &ziel = *zweig.Ziele[size_t(aIndex.row())];
    if (aRolle == Qt::CheckStateRole && aIndex.column() == spName)
        return zweig.Markiert[size_t(aIndex.row())] ? Qt::Checked : Qt::Unchecked;
    // The last result may be cut in its column; the tool tip shows it whole.
    if (aRolle == Qt::ToolTipRole && aIndex.column() == spStatus)
        return data(aIndex, Qt::DisplayRole);
    if (aRolle != Qt::DisplayRole)
        return {};
    switch (aIndex.column()) {
    case spName: return ziel.Bezeichnung();
    case spAdresse: return ziel.ZielTyp() == ztFTP ? ziel.FTP().Host() : QString();
    case spTyp: return Waagetyp(ziel.WaageTyp()).Name;
    case spZiel: return ZielTypName(ziel.ZielTyp());
    case spStatus: {
        const TZielStatus *status = fStatus.Status(ziel);
        return status ? status->Anzeige() : QString();
    }
    default: return {};
    }
}

// fStatus starts again from an empty object, so no result of the earlier read stays behind.
// Branches without targets are skipped, since they have no status cells to report.
void TSendenWahlModell::LiesStatus()
{
    fStatus = TSendeStatus();
    fStatus.Lies();
    for (int z = 0; z < int(fZweige.size()); ++z) {
        const QModelIndex zweig = index(z, 0);
        const int ziele = rowCount(zweig);
        if (ziele > 0)
            emit dataChanged(index(0, spStatus, zweig), index(ziele - 1, spStatus, zweig), {Qt::DisplayRole});
    }
}

void TSendenWahlModell::MarkiereNur(const std::vector<TFilialZiel *> &aZiele)
{
    for (int z = 0; z < int(fZweige.size()); ++z) {
        TZweig &zweig = fZweige[size_t(z)];
        // Targets are compared by pointer, so aZiele must hold the same live objects as the model;
        // pointers it doesn't know are ignored, and an empty list clears every mark.
        for (size_t i = 0; i < zweig.Ziele.size(); ++i)
            zweig.Markiert[i] = std::find(aZiele.begin(), aZiele.end(), zweig.Ziele[i]) != aZiele.end();
        Geaendert(z);
    }
    emit MarkierungGeaendert();
}

Qt::ItemFlags TSendenWahlModell::flags(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (aIndex.column() == spName && (!IstZweig(aIndex) || !ZweigVon(aIndex).Ziele.empty()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TSendenWahlModell::setData(const QModelIndex &aIndex, const QVariant &aWert, int aRolle)
{
    // flags() also refuses an invalid index, a column other than spName and a branch without
    // targets, so Markiere() gets only rows with a box.
    if (aRolle != Qt::CheckStateRole || !(flags(aIndex) & Qt::ItemIsUserCheckable))
        return false;
    Markiere(aIndex, aWert.toInt() == Qt::Checked);
    return true;
}

QVariant TSendenWahlModell::headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle) const
{
    if (aRichtung != Qt::Horizontal || aRolle != Qt::DisplayRole)
        return {};
    switch (aSpalte) {
    case spName: return QStringLiteral("Filiale / Waage");
    case spAdresse: return QStringLiteral("Adresse");
    case spTyp: return QStringLiteral("Typ");
    case spZiel: return QStringLiteral("Ziel");
    case spStatus: return QStringLiteral("Letztes Senden");
    default: return {};
    }
}

// Reports the branch box and all its target boxes together, because a click on either level can
// change the other.
void TSendenWahlModell::Geaendert(int aZweig)
{
    const QModelIndex zweig = index(aZweig, 0);
    emit dataChanged(zweig, zweig, {Qt::CheckStateRole});
    const int ziele = rowCount(zweig);
    if (ziele > 0)
        emit dataChanged(index(0, 0, zweig), index(ziele - 1, 0, zweig), {Qt::CheckStateRole});
}

void TSendenWahlModell::Markiere(const QModelIndex &aIndex, bool aAn)
{
    if (!aIndex.isValid())
        return;
    const int zweigZeile = IstZweig(aIndex) ? aIndex.row() : int(aIndex.internalId() - 1);
    TZweig &zweig = fZweige[size_t(zweigZeile)];
    // assign() gives each target of the branch the same mark and keeps the length of Ziele; the
    // branch box needs no write, since data() works it out from the targets.
    if (IstZweig(aIndex))
        zweig.Markiert.assign(zweig.Ziele.size(), aAn);
    else
        zweig.Markiert[size_t(aIndex.row())] = aAn;
    Geaendert(zweigZeile);
    emit MarkierungGeaendert();
}

void TSendenWahlModell::MarkiereAlle(bool aAn)
{
    for (size_t i = 0; i < fZweige.size(); ++i) {
        fZweige[i].Markiert.assign(fZweige[i].Ziele.size(), aAn);
        Geaendert(int(i));
    }
    emit MarkierungGeaendert();
}

int TSendenWahlModell::AnzahlZiele() const
{
    int n = 0;
    for (const TZweig &z : fZweige)
        n += int(z.Ziele.size());
    return n;
}

int TSendenWahlModell::AnzahlMarkiert() const
{
    int n = 0;
    for (const TZweig &z : fZweige)
        n += int(std::count(z.Markiert.begin(), z.Markiert.end(), true));
    return n;
}

std::vector<TZielAuswahl> TSendenWahlModell::Auswahl() const
{
    std::vector<TZielAuswahl> r;
    for (const TZweig &z : fZweige) {
        TZielAuswahl a{z.Filiale, {}};
        // Index i is the same target in Ziele and Markiert. Marks on the first and third of three
        // targets give a group of two, in list order.
        for (size_t i = 0; i < z.Ziele.size(); ++i)
            if (z.Markiert[i])
                a.Ziele.push_back(z.Ziele[i]);
        if (!a.Ziele.empty())
            r.push_back(std::move(a));
    }
    return r;
}
