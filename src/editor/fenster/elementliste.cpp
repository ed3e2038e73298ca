/*
 * Presents the elements of a canvas as a table of number, kind and info text. Row n is the object
 * with index n, and each answer is read from the graph when a view asks, so the model holds no
 * copy that could go stale. The class test in Art decides the kind, and with it the text, symbol
 * and tooltip. After a change to the elements Neuaufbau has to run so that views ask again.
 */
#include "elementliste.h"

#include "simplegraph.h"
#include "symbolbilder.h"

namespace {
const QString kBildPraefix = QStringLiteral("Bild: ");

QString OhneBildPraefix(QString aName)
{
    // Cuts the first occurrence wherever it stands: "Alt Bild: Haus" becomes "Alt Haus".
    const int i = int(aName.indexOf(kBildPraefix));
    if (i >= 0)
        aName.remove(i, kBildPraefix.size());
    return aName;
}
} // namespace

TElementListe::TElementListe(TSimpleGraph &aGraph, QObject *aEltern) : QAbstractTableModel(aEltern), fGraph(aGraph) {}

int TElementListe::Art(const TGraphObject *aObjekt)
{
    // Typ is not stored: a plain base element read from a file says "background"
    // without being one. The class says what an element is.
    if (dynamic_cast<const TBrennwickLink *>(aObjekt))
        return 3;
    // Asked before TBildNode, so a background is reported as 0 even where it is a TBildNode as
    // well.
    if (dynamic_cast<const THintergrundBild *>(aObjekt))
        return 0;
    if (dynamic_cast<const TBildNode *>(aObjekt))
        return 2;
    if (dynamic_cast<const TTextNode *>(aObjekt))
        return 1;
    return KeineArt;
}

QString TElementListe::Info(const TGraphObject *aObjekt)
{
    switch (Art(aObjekt)) {
    // The cut comes before the replacement, so a CR LF counts as two of the 20 characters.
    case 1: return aObjekt->Text().left(20).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    case 3: return aObjekt->Text().isEmpty() ? QStringLiteral("----") : aObjekt->Text();
    default: return OhneBildPraefix(aObjekt->Name());
    }
}

TGraphObject *TElementListe::Objekt(int aZeile) const { return fGraph.Object(aZeile); }

void TElementListe::Neuaufbau()
{
    // There is no data to exchange between the two calls; the reset alone makes views drop their
    // indexes and read everything anew.
    beginResetModel();
    endResetModel();
}

int TElementListe::rowCount(const QModelIndex &aEltern) const { return aEltern.isValid() ? 0 : fGraph.ObjectCount(); }

int TElementListe::columnCount(const QModelIndex &aEltern) const { return aEltern.isValid() ? 0 : 3; }

QVariant TElementListe::data(const QModelIndex &aIndex, int aRolle) const
{
    const TGraphObject *o = Objekt(aIndex.row());
    if (!o)
        return {};
    if (aRolle == Qt::DisplayRole) {
        switch (aIndex.column()) {
        case 0: return aIndex.row() + 1;
        case 1: {
            static const QString arten[4] = {QString(), QStringLiteral("Text"), QStringLiteral("Bild"), QStringLiteral("Pfeil")};
            const int art = Art(o);
            // KeineArt is -1 and must not reach the array as an index. A background, kind 0, gets
            // the empty first entry.
            return art == KeineArt ? QString() : arten[art];
        }
        default: return Info(o);
        }
    }
    if (aRolle == Qt::DecorationRole && aIndex.column() == 1)
        return TSymbolbilder::Elementart(Art(o));
    if (aRolle == Qt::ToolTipRole)
        return Art(o) == 1 ? o->Text() : OhneBildPraefix(o->Name());
    if (aRolle == Qt::TextAlignmentRole && aIndex.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TElementListe::headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle) const
{
    if (aRichtung != Qt::Horizontal)
        return {};
    if (aRolle == Qt::DisplayRole) {
        static const QString k[3] = {QStringLiteral("Nr."), QStringLiteral("Art"), QStringLiteral("Info")};
        // A section beyond the three columns is pulled to the nearest one, so 5 yields "Info".
        return k[qBound(0, aSpalte, 2)];
    }
    if (aRolle == Qt::TextAlignmentRole && aSpalte == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}
