#pragma once
// The pictures of one folder for a thumbnail list or grid. A picture is read only when
// it is first asked for (that is, painted), scaled once into the model's box and kept
// in a bounded cache, so a folder of thousands of pictures costs only what is on screen.
#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QSize>
#include <QStringList>

class TThumbnailModell : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TThumbnailModell(QObject *aEltern = nullptr);

    int rowCount(const QModelIndex &aEltern = QModelIndex()) const override;
    // DisplayRole: the full file name; ToolTipRole: the file name without extension
    // (and without "tmb_" for thumbnail files).
    QVariant data(const QModelIndex &aIndex, int aRolle) const override;

    // Reads the names of the files of aOrdner that match one of aMasken ("*.jpg";
    // compared without case) in name order (see Vergleiche). A missing folder gives an
    // empty list. Pictures larger than aBox are scaled to fit it when read; an empty
    // box keeps them as they are.
    void Lade(const QString &aOrdner, const QStringList &aMasken = {QStringLiteral("*.bmp")},
              QSize aBox = QSize());
    const QStringList &Thumbnails() const { return fThumbnails; }
    int Finde(const QString &aDateiname) const { return fThumbnails.indexOf(aDateiname); }
    // The picture of entry aZeile, fitted into the box; a null image when it cannot be read.
    QImage Thumbnail(int aZeile) const;
    // How many pictures were read from disk since the last Lade (for tests and benchmarks).
    int GeleseneDateien() const { return fGelesen; }

    // Name order of the lists: letters without case, runs of digits by their value
    // ("Bild2" before "bild10"); names equal so far keep a fixed order by their text.
    static bool Vergleiche(const QString &a, const QString &b);

signals:
    // Once per folder: the first picture that could not be read.
    void LadeFehler(const QString &aDatei) const;

private:
    QStringList fThumbnails;
    QSize fBox;
    mutable QCache<int, QImage> fCache;
    mutable bool fFehlerGemeldet = false;
    mutable int fGelesen = 0;
};
