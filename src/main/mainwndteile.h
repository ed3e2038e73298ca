#pragma once
// The views of the main window: branch and archive lists, the thumbnail list that
// loads only the thumbnails it paints, the preview and the status panel.
#include "colors.h"
#include "thumbnailmodell.h"
#include "zeitplan.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QWidget>

// The branches or the archives of Einstell, answered from the live lists.
class TListenModell : public QAbstractListModel {
    Q_OBJECT
public:
    enum TArt { Filialen, Ablagen };
    explicit TListenModell(TArt aArt, QObject *aEltern = nullptr);

    int rowCount(const QModelIndex &aEltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRolle) const override;
    // Index of the first entry whose text equals aText exactly, else -1.
    int Finde(const QString &aText) const;
    // The lists changed size or content.
    void Aktualisiere();
    TArt Art() const { return fArt; }

    static constexpr int AnzahlRolle = Qt::UserRole + 1;

private:
    TArt fArt;
};

// Rows of 18 pixels: icon, name, image count at the right; every second row in
// the alternate colour.
class TListenDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TListenDelegate(const QIcon &aSymbol, QObject *aEltern);
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;

private:
    QIcon fSymbol;
};

class TThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TThumbnailDelegate(const TThumbnailModell *aModell, QObject *aEltern);
    void setKlein(bool aKlein) { fKlein = aKlein; }
    // The ranges of the folder shown: a slide not valid today is drawn dimmed with
    // its short label. aHeute invalid: the day the cell is painted.
    void setZeitplan(const TZeitplan *aZeitplan, const QDate &aHeute = QDate())
    {
        fZeitplan = aZeitplan;
        fHeute = aHeute;
    }
    // The label a thumbnail gets, empty while its slide is valid.
    QString Marke(const QString &aThumbnail) const;
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override;

private:
    const TThumbnailModell *fModell;
    bool fKlein = false;
    const TZeitplan *fZeitplan = nullptr;
    QDate fHeute;
};

// The preview: the picture fitted into the area (never enlarged), centred, on grey.
class TVorschau : public QWidget {
    Q_OBJECT
public:
    explicit TVorschau(QWidget *aEltern = nullptr);
    // Loads the picture; false (picture cleared) when it cannot be read.
    bool Lade(const QString &aDatei);
    QString Datei() const { return fDatei; }
    const QImage &Bild() const { return fVorschauBild; }
    const QImage &Angezeigt() const { return fCopy; }

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    void Einpassen();
    QString fDatei;
    QImage fVorschauBild;
    QImage fCopy;
};

// The last status bar panel: icon of the current kind and the name.
class TStatusPanel : public QWidget {
    Q_OBJECT
public:
    explicit TStatusPanel(QWidget *aEltern = nullptr);
    void Setze(const QIcon &aSymbol, const QString &aName);
    QString Name() const { return fName; }

protected:
    void paintEvent(QPaintEvent *aEvent) override;

private:
    QIcon fSymbol;
    QString fName;
};
