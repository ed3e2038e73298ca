#pragma once
// The devices a network scan found, each with a check box; the checked ones are
// taken over as targets of a branch.
#include "colors.h"
#include "xmllumadeck.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class TFiliale;
class TFilialen;
class TVirtualStringTree;

class TNetmapModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TNetmapModell(const TNetzmapListe &aListe, QObject *aEltern = nullptr);
    int rowCount(const QModelIndex &aEltern = {}) const override;
    int columnCount(const QModelIndex &aEltern = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRolle) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aWert, int aRolle) override;
    QVariant headerData(int aSpalte, Qt::Orientation aRichtung, int aRolle) const override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;

    bool Markiert(int aZeile) const { return fMarkiert[size_t(aZeile)]; }
    int AnzahlMarkiert() const;

private:
    const TNetzmapListe &fListe;
    std::vector<bool> fMarkiert;
};

class TNetmapDlg : public QDialog {
    Q_OBJECT
public:
    TNetmapDlg(TNetzmapListe &aListe, TColor aAltClr, QWidget *aEltern = nullptr);

    // On "Ok" only the checked entries stay in the list.
    void accept() override;
    static bool Ausfuehren(QWidget *aEltern, TNetzmapListe &aListe, TColor aAltClr);

    TVirtualStringTree *vtImport;
    QLabel *lblMarkiert;
    QPushButton *btnOk;
    QPushButton *btnCancel;
    TNetmapModell *Modell() const { return fModell; }

private:
    void vtImportChecked();

    TNetzmapListe &fListe;
    TNetmapModell *fModell;
};

// Reads the answer file aDatei, lets aAuswahl choose (it keeps the chosen entries
// in the list and answers true) and appends the chosen devices as targets of
// aFiliale. An unreadable answer is reported and nothing changes. True when
// targets were added.
bool NetzmapImport(TFilialen &aFilialen, TFiliale *aFiliale, const QString &aDatei,
                   const std::function<bool(TNetzmapListe &)> &aAuswahl);
