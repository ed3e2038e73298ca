#include "thumbnailmodell.h"

#include "picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace {
// Compares two runs of digits by value without converting them (any length).
int VergleicheZahlen(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

qsizetype Ziffernende(QStringView a, qsizetype aVon)
{
    while (aVon < a.size() && a[aVon].isDigit())
        ++aVon;
    return aVon;
}
} // namespace

bool TThumbnailModell::Vergleiche(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype ei = Ziffernende(a, i), ej = Ziffernende(b, j);
            const int z = VergleicheZahlen(QStringView(a).mid(i, ei - i), QStringView(b).mid(j, ej - j));
            if (z != 0)
                return z < 0;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Equal without case and leading zeros: a fixed order all the same.
    return a < b;
}

TThumbnailModell::TThumbnailModell(QObject *aEltern)
    : QAbstractListModel(aEltern)
{
    // About 200 thumbnails of the main window's size: more than any screen shows at once.
    fCache.setMaxCost(40 * 1024 * 1024);
}

int TThumbnailModell::rowCount(const QModelIndex &aEltern) const
{
    return aEltern.isValid() ? 0 : int(fThumbnails.size());
}

QVariant TThumbnailModell::data(const QModelIndex &aIndex, int aRolle) const
{
    if (!aIndex.isValid() || aIndex.row() >= fThumbnails.size())
        return {};
    const QString &datei = fThumbnails[aIndex.row()];
    if (aRolle == Qt::DisplayRole)
        return datei;
    if (aRolle == Qt::ToolTipRole) {
        const QString name = QFileInfo(datei).completeBaseName();
        return name.startsWith(QLatin1String("tmb_")) ? name.mid(4) : name;
    }
    return {};
}

void TThumbnailModell::Lade(const QString &aOrdner, const QStringList &aMasken, QSize aBox)
{
    beginResetModel();
    fThumbnails.clear();
    fCache.clear();
    fBox = aBox;
    fFehlerGemeldet = false;
    fGelesen = 0;
    if (!aOrdner.isEmpty()) {
        // Without QDir::CaseSensitive the masks match "*.JPG" as well as "*.jpg".
        QStringList namen = QDir(aOrdner).entryList(aMasken, QDir::Files, QDir::Unsorted);
        std::sort(namen.begin(), namen.end(), &TThumbnailModell::Vergleiche);
        const QString pfad = aOrdner.endsWith(QLatin1Char('/')) ? aOrdner : aOrdner + QLatin1Char('/');
        for (const QString &name : namen)
            fThumbnails << pfad + name;
    }
    endResetModel();
}

QImage TThumbnailModell::Thumbnail(int aZeile) const
{
    if (aZeile < 0 || aZeile >= fThumbnails.size())
        return {};
    if (const QImage *bild = fCache.object(aZeile))
        return *bild;
    ++fGelesen;
    QImageReader leser(fThumbnails[aZeile]);
    leser.setAutoTransform(false);
    if (fBox.isValid()) {
        // Decoding straight to the small size: a JPEG decoder skips most of the work.
        const QSize groesse = leser.size();
        if (groesse.isValid() && (groesse.width() > fBox.width() || groesse.height() > fBox.height()))
            leser.setScaledSize(FitSize(groesse, fBox));
    }
    QImage bild = leser.read();
    if (bild.isNull()) {
        if (!fFehlerGemeldet) {
            fFehlerGemeldet = true;
            emit LadeFehler(fThumbnails[aZeile]);
        }
        // Kept as a null image, so that a broken file is not read again on every paint.
        fCache.insert(aZeile, new QImage(), 1);
        return {};
    }
    const qsizetype kosten = std::max<qsizetype>(1, bild.sizeInBytes());
    fCache.insert(aZeile, new QImage(bild), kosten);
    return bild;
}
