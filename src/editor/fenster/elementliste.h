#pragma once
// The element list of the editor: one row per element in z-order, answered from the
// canvas on demand, so a rebuild after every change costs nothing.
#include <QAbstractTableModel>

class TSimpleGraph;
class TGraphObject;

class TElementListe : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TElementListe(TSimpleGraph &aGraph, QObject *aEltern = nullptr);

    // 3 for an arrow, 0 background, 1 text, 2 picture; taken from the element's class,
    // so a plain element (a crafted file, foreign clipboard data) has no kind: KeineArt.
    static constexpr int KeineArt = -1;
    static int Art(const TGraphObject *aObjekt);
    static QString Info(const TGraphObject *aObjekt);
    TGraphObject *Objekt(int aZeile) const;
    void Neuaufbau();

    int rowCount(const QModelIndex &aEltern = {}) const override;
    int columnCount(const QModelIndex &aEltern = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRolle) const override;
    QVariant headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle) const override;

private:
    TSimpleGraph &fGraph;
};
