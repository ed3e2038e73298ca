#pragma once
// Drop-down lists of branches or archives: each row with its icon and name, and in
// the open list its image count at the right; the object rides along with the row.
#include <QComboBox>
#include <QIcon>

class TListenCombo {
public:
    TListenCombo() = delete;
    // Rows drawn with icon, name and count; the open list 50 pixels wider than the box.
    static void Einrichten(QComboBox *aCombo, const QIcon &aSymbol);
    static void Hinzu(QComboBox *aCombo, const QIcon &aSymbol, const QString &aName, int aBilder, void *aObjekt);
    template<typename T> static T *Objekt(const QComboBox *aCombo, int aIndex)
    {
        return aIndex < 0 ? nullptr : static_cast<T *>(aCombo->itemData(aIndex).value<void *>());
    }
    template<typename T> static T *Gewaehlt(const QComboBox *aCombo) { return Objekt<T>(aCombo, aCombo->currentIndex()); }
};
