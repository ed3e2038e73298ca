#pragma once
// Drop-down lists of branches or archives: each row with its icon and name, and in
// the open list its image count at the right; the object rides along with the row.
#include <QComboBox>
#include <QIcon>
#include <vector>

class TAblage;
class TAblagen;
class TFiliale;
class TFilialen;

class TListenCombo {
public:
    TListenCombo() = delete;
    // Rows drawn with icon, name and count; the open list 50 pixels wider than the box.
    static void Einrichten(QComboBox *aCombo, const QIcon &aSymbol);
    static void Hinzu(QComboBox *aCombo, const QIcon &aSymbol, const QString &aName, int aBilder, void *aObjekt);
    // Refills the box with every branch, or with the archives that hold images, each
    // with its symbol and count; returns the objects in row order.
    static std::vector<TFiliale *> FuelleFilialen(QComboBox *aCombo, const TFilialen &aFilialen);
    static std::vector<TAblage *> FuelleAblagen(QComboBox *aCombo, const TAblagen &aAblagen);
    template<typename T> static T *Objekt(const QComboBox *aCombo, int aIndex)
    {
        return aIndex < 0 ? nullptr : static_cast<T *>(aCombo->itemData(aIndex).value<void *>());
    }
    template<typename T> static T *Gewaehlt(const QComboBox *aCombo) { return Objekt<T>(aCombo, aCombo->currentIndex()); }
};
