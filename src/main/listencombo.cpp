#include "listencombo.h"

#include "fenstertools.h"
#include "mainwndteile.h"

void TListenCombo::Einrichten(QComboBox *aCombo, const QIcon &aSymbol)
{
    aCombo->setItemDelegate(new TListenDelegate(aSymbol, aCombo));
    aCombo->setIconSize(QSize(16, 16));
    TFensterTools::ComboDropdownWidth(aCombo, aCombo->sizeHint().width() + 50);
}

void TListenCombo::Hinzu(QComboBox *aCombo, const QIcon &aSymbol, const QString &aName, int aBilder, void *aObjekt)
{
    aCombo->addItem(aSymbol, aName, QVariant::fromValue(aObjekt));
    aCombo->setItemData(aCombo->count() - 1, aBilder, TListenModell::AnzahlRolle);
}
