/*
 * Fills combo boxes whose rows carry an object pointer beside name, icon and image count. The two
 * public fill methods fetch names and objects, and the Fuelle template turns them into rows
 * through Hinzu. The boxes do not own the objects, so a row must not be read after its object is
 * deleted.
 */
#include "listencombo.h"

#include "ablagen.h"
#include "fenstertools.h"
#include "filialen.h"
#include "mainwndteile.h"
#include "symbole.h"

void TListenCombo::Einrichten(QComboBox *aCombo, const QIcon &aSymbol)
{
    aCombo->setItemDelegate(new TListenDelegate(aSymbol, aCombo));
    aCombo->setIconSize(QSize(16, 16));
    TFensterTools::ComboDropdownBreiter(aCombo, 50);
}

void TListenCombo::Hinzu(QComboBox *aCombo, const QIcon &aSymbol, const QString &aName, int aBilder, void *aObjekt)
{
    // Stored as void *, the type Objekt asks for before casting back.
    aCombo->addItem(aSymbol, aName, QVariant::fromValue(aObjekt));
    aCombo->setItemData(aCombo->count() - 1, aBilder, TListenModell::AnzahlRolle);
}

namespace {
template<typename T>
const std::vector<T *> &Fuelle(QComboBox *aCombo, const QIcon &aSymbol, const QStringList &aNamen,
                               const std::vector<T *> &aObjekte)
{
    aCombo->clear();
    // Name and object share an index, so aNamen must not be shorter than aObjekte.
    for (size_t i = 0; i < aObjekte.size(); ++i)
        TListenCombo::Hinzu(aCombo, aSymbol, aNamen[int(i)], aObjekte[i]->Bilder(), aObjekte[i]);
    return aObjekte;
}
} // namespace

std::vector<TFiliale *> TListenCombo::FuelleFilialen(QComboBox *aCombo, const TFilialen &aFilialen)
{
    QStringList namen;
    std::vector<TFiliale *> filialen;
    aFilialen.Filialen2Liste(namen, filialen);
    return Fuelle(aCombo, TSymbole::Filiale(), namen, filialen);
}

std::vector<TAblage *> TListenCombo::FuelleAblagen(QComboBox *aCombo, const TAblagen &aAblagen)
{
    QStringList namen;
    std::vector<TAblage *> ablagen;
    aAblagen.Ablagen2ListeMitBildern(namen, ablagen);
    return Fuelle(aCombo, TSymbole::Ablage(), namen, ablagen);
}
