#pragma once
// The configuration tree: branches with their targets under them, answered from the
// live branch list.
#include "colors.h"
#include "sendestatus.h"

#include <QAbstractItemModel>

class TFiliale;
class TFilialZiel;
class TFilialen;

class TKonfigBaum : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TSpalte { spNr, spBezeichnung, spSerienNr, spTyp, spZiel, spIP, spAnzahl, spAktiv, spStatus, spSpalten };

    TKonfigBaum(TFilialen &aListe, TColor aAltFiliale, TColor aAltZiel, QObject *aEltern = nullptr);

    QModelIndex index(int aZeile, int aSpalte, const QModelIndex &aEltern = {}) const override;
    QModelIndex parent(const QModelIndex &aIndex) const override;
    int rowCount(const QModelIndex &aEltern = {}) const override;
    int columnCount(const QModelIndex &aEltern = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRolle) const override;
    QVariant headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle) const override;

    // The branch of a row, and its target (nullptr for a branch row).
    TFiliale *Filiale(const QModelIndex &aIndex) const;
    TFilialZiel *Ziel(const QModelIndex &aIndex) const;
    // Rebuilds after the list changed; reads each target's last send anew.
    void Neu();

private:
    TFilialen &fListe;
    TColor fAltFiliale;
    TColor fAltZiel;
    TSendeStatus fStatus; // each target's last send, for the column "Letztes Senden"
};
