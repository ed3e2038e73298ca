#pragma once
// The target tree of the send window: active branches with their active targets,
// in list order, answering from the live objects. Holds the check marks and their
// rules (a branch's mark passes to its targets and back); it changes no stored data.
#include "sendelauf.h"

#include <QAbstractItemModel>
#include <vector>

class TFilialen;

class TSendenWahlModell : public QAbstractItemModel {
    Q_OBJECT
public:
    enum TSpalte { spName, spAdresse, spTyp, spZiel, spStatus, spAnzahl };

    explicit TSendenWahlModell(TFilialen &aFilialen, QObject *aEltern = nullptr);

    QModelIndex index(int aZeile, int aSpalte, const QModelIndex &aEltern = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &aIndex) const override;
    int rowCount(const QModelIndex &aEltern = QModelIndex()) const override;
    int columnCount(const QModelIndex &aEltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRolle = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aWert, int aRolle = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    QVariant headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle = Qt::DisplayRole) const override;

    // Checks or unchecks a node (branch: with all its targets); the branch of a
    // target follows its targets.
    void Markiere(const QModelIndex &aIndex, bool aAn);
    // Every node, branches and targets.
    void MarkiereAlle(bool aAn);
    int AnzahlZiele() const;
    int AnzahlMarkiert() const;
    // Reads each target's last result anew (after a run) for the column "Letztes Senden".
    void LiesStatus();
    // Marks exactly these targets (and their branches), nothing else.
    void MarkiereNur(const std::vector<TFilialZiel *> &aZiele);
    // The checked targets, grouped by branch in tree order; branches without a
    // checked target are left out.
    std::vector<TZielAuswahl> Auswahl() const;

signals:
    // After every change of a check mark.
    void MarkierungGeaendert();

private:
    struct TZweig {
        TFiliale *Filiale;
        std::vector<TFilialZiel *> Ziele;
        std::vector<bool> Markiert;
    };
    static constexpr quintptr kZweig = 0; // internal id of branch rows; targets carry their branch row + 1

    bool IstZweig(const QModelIndex &aIndex) const { return aIndex.internalId() == kZweig; }
    const TZweig &ZweigVon(const QModelIndex &aIndex) const;
    bool ZweigMarkiert(const TZweig &aZweig) const;
    void Geaendert(int aZweig);

    std::vector<TZweig> fZweige;
    TSendeStatus fStatus;
};
