/*
 * Shows the devices of a network map in a table with check boxes, cuts the list down to the
 * checked ones on "Ok" and hands the remaining ones to a branch as targets. Model and dialog refer
 * to the same list, which belongs to the caller; the check marks lie beside it in a vector with
 * the same indexes. A changed mark reaches the dialog through dataChanged, and the dialog then
 * refreshes its counter and the "Ok" button. NetzmapImport sets the order: read the file, let the
 * callback choose, pass on what is left.
 */
#include "netmapdlg.h"

#include "dialograhmen.h"
#include "filialen.h"
#include "meldung.h"
#include "okabbrechen.h"
#include "virtualstringtree.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The values are the column numbers and spAnzahl, standing last, is their count. A new column goes
// before it and also needs a heading in headerData and a case in data.
enum TSpalte { spSerienNr, spNr, spBezeichnung, spIP, spAnzahl };
}

// The marks get their size once, here, all unchecked. Nothing resizes them later, so a row only
// matches its mark while the list keeps its order.
TNetmapModell::TNetmapModell(const TNetzmapListe &aListe, QObject *aEltern)
    : QAbstractTableModel(aEltern)
    , fListe(aListe)
    , fMarkiert(aListe.size(), false)
{
}

int TNetmapModell::rowCount(const QModelIndex &aEltern) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return aEltern.isValid() ? 0 : int(fListe.size());
}

int TNetmapModell::columnCount(const QModelIndex &aEltern) const
{
    return aEltern.isValid() ? 0 : spAnzahl;
}

QVariant TNetmapModell::data(const QModelIndex &aIndex, int aRolle) const
{
    if (!aIndex.isValid() || size_t(aIndex.row()) >= fListe.size())
        return {};
    const TFilialBasis &e = *fListe[size_t(aIndex.row())];
    if (aRolle == Qt::CheckStateRole && aIndex.column() == 0)
        return fMarkiert[size_t(aIndex.row())] ? Qt::Checked : Qt::Unchecked;
    if (aRolle == Qt::TextAlignmentRole && aIndex.column() == spNr)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRolle != Qt::DisplayRole)
        return {};
    switch (aIndex.column()) {
    case spSerienNr: return e.SerienNr();
    case spNr: return QString::number(e.Nr());
    case spBezeichnung: return e.Bezeichnung();
    case spIP: return e.IP();
    }
    return {};
}

bool TNetmapModell::setData(const QModelIndex &aIndex, const QVariant &aWert, int aRolle)
{
    // An invalid index has column -1 and is refused by the column test.
    if (aRolle != Qt::CheckStateRole || aIndex.column() != 0 || size_t(aIndex.row()) >= fListe.size())
        return false;
    // Only Qt::Checked sets the mark; a partial check counts as unchecked.
    fMarkiert[size_t(aIndex.row())] = aWert.toInt() == Qt::Checked;
    emit dataChanged(aIndex, aIndex, {Qt::CheckStateRole});
    return true;
}

QVariant TNetmapModell::headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle) const
{
    if (aRichtung != Qt::Horizontal || aRolle != Qt::DisplayRole)
        return {};
    static const QString kKoepfe[spAnzahl] = {QStringLiteral("Serien-Nr."), QStringLiteral("Nr."),
                                              QStringLiteral("Bezeichnung"), QStringLiteral("IP-Adresse")};
    return aSpalte >= 0 && aSpalte < spAnzahl ? kKoepfe[aSpalte] : QVariant();
}

Qt::ItemFlags TNetmapModell::flags(const QModelIndex &aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    if (aIndex.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

int TNetmapModell::AnzahlMarkiert() const
{
    return int(std::count(fMarkiert.begin(), fMarkiert.end(), true));
}

TNetmapDlg::TNetmapDlg(TNetzmapListe &aListe, TColor aAltClr, QWidget *aEltern)
    : QDialog(aEltern)
    , fListe(aListe)
{
    TDialogRahmen::Einrichten(this, 0);
    setFixedSize(548, 443);
    QVBoxLayout *layout = TDialogRahmen::Aufbau(this, QStringLiteral("Netzwerkübersicht"));

    fModell = new TNetmapModell(aListe, this);
    vtImport = new TVirtualStringTree(this);
    vtImport->setRootIsDecorated(false);
    vtImport->setUseDefaultSort(false);
    vtImport->setModel(fModell);
    vtImport->setAltColor(aAltClr);
    vtImport->setUseAltClr(true);
    for (const auto &[spalte, breite] : {std::pair{spSerienNr, 150}, {spNr, 40}, {spBezeichnung, 150}, {spIP, 100}})
        vtImport->setColumnWidth(spalte, breite);
    vtImport->setSpaltenAusrichtung(spNr, Qt::AlignRight | Qt::AlignVCenter);
    auto *mitte = new QVBoxLayout;
    mitte->setContentsMargins(6, 6, 6, 6);
    mitte->addWidget(vtImport, 1);
    layout->addLayout(mitte, 1);

    QHBoxLayout *fuss = TOkAbbrechen::Fuss(this, layout, &btnOk, &btnCancel);
    fuss->insertWidget(0, new QLabel(QStringLiteral("Markiert:"), this));
    lblMarkiert = new QLabel(this);
    fuss->insertWidget(1, lblMarkiert);

    connect(fModell, &QAbstractItemModel::dataChanged, this, &TNetmapDlg::vtImportChecked);
    // No dataChanged has come yet, so the first state is set by hand: "0 von n" and "Ok" disabled.
    // It needs the label and the button, so it must follow the footer.
    vtImportChecked();
}

void TNetmapDlg::vtImportChecked()
{
    const int markiert = fModell->AnzahlMarkiert();
    lblMarkiert->setText(QStringLiteral("%1 von %2").arg(markiert).arg(fModell->rowCount()));
    btnOk->setEnabled(markiert > 0);
}

void TNetmapDlg::accept()
{
    // The button is disabled at zero, but accept can also be called without it; the dialog then
    // stays open and the list stays whole.
    if (fModell->AnzahlMarkiert() == 0)
        return;
    // Runs from the back because erasing moves only the entries behind i, which are done already.
    // With marks 1, 0, 1 entry 1 goes and entry 0 still matches mark 0; going forward, the old
    // entry 2 would now stand at 1 and meet the wrong mark.
    for (int i = int(fListe.size()) - 1; i >= 0; --i)
        if (!fModell->Markiert(i))
            fListe.erase(fListe.begin() + i);
    QDialog::accept();
}

bool TNetmapDlg::Ausfuehren(QWidget *aEltern, TNetzmapListe &aListe, TColor aAltClr)
{
    TNetmapDlg dlg(aListe, aAltClr, aEltern);
    // Only accept erases entries, so after a cancel the list is as it was.
    return dlg.exec() == QDialog::Accepted;
}

bool NetzmapImport(TFilialen &aFilialen, TFiliale *aFiliale, const QString &aDatei,
                   const std::function<bool(TNetzmapListe &)> &aAuswahl)
{
    if (!aFiliale)
        return false;
    TNetzmapListe liste;
    try {
        TXMLLumadeck::Netmap(aDatei, liste);
    } catch (const TXMLFehler &e) {
        MeldeFehler(e.Text());
        return false;
    }
    // The callback runs even on an empty list; emptiness is tested after it because it may have
    // removed entries.
    if (!aAuswahl(liste) || liste.empty())
        return false;
    // Borrowed pointers: liste keeps the ownership and destroys the entries when this function
    // returns.
    std::vector<const TFilialBasis *> gewaehlt;
    for (const auto &e : liste)
        gewaehlt.push_back(e.get());
    aFilialen.AddZieleFromImportListe(gewaehlt, aFiliale);
    return true;
}
