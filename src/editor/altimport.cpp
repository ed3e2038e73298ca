/*
 * Brings slides of the old format into the graph in two steps. LeseImportDatei cuts the file into
 * records of fixed size and pairs them with the texts and pictures lying beside it, found by
 * record number; ImportListe then turns that list into nodes, in list order. Pictures are just
 * named in the first step and opened in the second, so a missing one shows up only there. Unusable
 * files end in a TDateiFehler, while a missing text file merely leaves its element without text.
 */
#include "altimport.h"

#include "editortools.h"
#include "graphzeichnen.h"
#include "simplegraph.h"
#include "tools.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>
#include <QtEndian>

namespace {
// Old slides hold a handful of elements; a file claiming more is not one of them.
constexpr qint64 kMaxDatensaetze = 10000;
// Positions far off any canvas are pulled back, so sizes stay in the integer range.
constexpr int kMaxKoordinate = 100000;

// Reads four bytes without a range check, so the caller must have made sure of the size. The file
// is little-endian whatever the host is.
qint32 I32(const QByteArray &d, int aPos) { return qFromLittleEndian<qint32>(d.constData() + aPos); }

// The picture a record names must be there; without this check a missing background
// picture would be taken for a colour name and fail as a number conversion.
void PruefeBilddatei(const QString &aDatei)
{
    if (!QFileInfo(aDatei).isFile())
        throw TDateiFehler(QStringLiteral("Die Bilddatei \"%1\" fehlt.").arg(aDatei).toStdString());
}

QImage LadeBitmap(const QString &aDatei)
{
    PruefeBilddatei(aDatei);
    QImageReader leser(aDatei);
    // The limit is in megabytes and static in Qt, so it holds for every QImageReader in the
    // process. A larger picture fails in read and throws below.
    leser.setAllocationLimit(256);
    QImage bild;
    if (!leser.read(&bild) || bild.isNull())
        throw TDateiFehler(QStringLiteral("Das Bild \"%1\" kann nicht geladen werden: %2")
                               .arg(aDatei, leser.errorString())
                               .toStdString());
    return bild;
}

// The picture with the colour of its pixel at (1, 1) left out, kept as alpha so the
// element stays transparent after the document is saved and opened again.
QImage MitTransparenz(const QImage &aBild)
{
    // A picture one pixel wide or high, such as 1 x 20, has no pixel at (1, 1), so its corner
    // pixel gives the colour.
    const QPoint p = aBild.width() > 1 && aBild.height() > 1 ? QPoint(1, 1) : QPoint(0, 0);
    return OhneFarbe(aBild, aBild.pixel(p));
}
} // namespace

// The offsets are those of the stored record, not of this struct: after the single bytes at 0 and
// 20 the next number starts at a multiple of four. The size is asserted in debug builds only, so
// callers must pass a full record.
Objekt_Save_Rec Objekt_Save_Rec::AusBytes(const QByteArray &aDaten)
{
    Q_ASSERT(aDaten.size() == ObjektSaveRecGroesse);
    Objekt_Save_Rec r;
    r.Art = quint8(aDaten[0]);
    r.Top = I32(aDaten, 4);
    r.Left = I32(aDaten, 8);
    r.Height = I32(aDaten, 12);
    r.width = I32(aDaten, 16);
    r.f_Style = quint8(aDaten[20]);
    r.f_Color = TColor(quint32(I32(aDaten, 24)));
    r.f_Size = I32(aDaten, 28);
    // A length byte followed by up to 255 characters: 33 + 255 = 288, so even the longest name
    // ends right before hg_Color.
    const int laenge = quint8(aDaten[32]);
    r.f_Name = Windows1252(aDaten.mid(33, laenge));
    r.hg_Color = TColor(quint32(I32(aDaten, 288)));
    return r;
}

// A byte order mark decides between UTF-8 and the two UTF-16 orders and is cut off before
// decoding. Text without one is read as Windows-1252, even if it happens to be UTF-8.
QString DekodiereAltText(const QByteArray &aDaten)
{
    if (aDaten.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(aDaten.mid(3));
    if (aDaten.startsWith("\xFF\xFE") || aDaten.startsWith("\xFE\xFF")) {
        auto dekoder = QStringDecoder(aDaten.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return dekoder.decode(aDaten.mid(2));
    }
    return Windows1252(aDaten);
}

void LeseImportDatei(const QString &aDatDatei, TImportListe &aListe)
{
    aListe.clear();
    const QString ordner = QFileInfo(aDatDatei).absolutePath() + u'/';
    auto hintergrund = std::make_unique<TImportObjekt>();
    if (QFileInfo(ordner + QStringLiteral("Hintergrund.bmp")).isFile())
        hintergrund->Img = ordner + QStringLiteral("Hintergrund.bmp");
    // The list starts with this entry even when there is no background picture; its Img then stays
    // unset. It is added before the file is opened, so the list is not empty after an exception.
    aListe.push_back(std::move(hintergrund));

    QFile f(aDatDatei);
    if (!f.open(QIODevice::ReadOnly))
        throw TDateiFehler(
            QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(aDatDatei, f.errorString()).toStdString());
    // An empty file passes this test and yields just the background entry.
    if (f.size() % ObjektSaveRecGroesse != 0 || f.size() / ObjektSaveRecGroesse > kMaxDatensaetze)
        throw TDateiFehler(QStringLiteral("Die Datei \"%1\" ist keine Bilddatei der Vorversion (Größe %2 Bytes).")
                               .arg(aDatDatei)
                               .arg(f.size())
                               .toStdString());
    // n counts records of both kinds together, from 1: a text followed by a picture uses
    // Memo_1.txt and 2.bmp.
    for (int n = 1; !f.atEnd(); ++n) {
        const QByteArray satz = f.read(ObjektSaveRecGroesse);
        if (satz.size() != ObjektSaveRecGroesse)
            throw TDateiFehler(
                QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(aDatDatei, f.errorString()).toStdString());
        auto o = std::make_unique<TImportObjekt>();
        o->Objekt = Objekt_Save_Rec::AusBytes(satz);
        if (o->Objekt.Art == oaText) {
            QFile memo(ordner + QStringLiteral("Memo_%1.txt").arg(n));
            if (memo.open(QIODevice::ReadOnly)) {
                const QString text = DekodiereAltText(memo.readAll());
                // The last line gets a line end too: the lines "A" and "B" become "A\r\nB\r\n".
                if (!text.isEmpty())
                    o->Txt = TextZeilen(text).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            }
        } else {
            o->Img = ordner + QStringLiteral("%1.bmp").arg(n);
        }
        aListe.push_back(std::move(o));
    }
}

// If a picture is missing or can't be loaded, the exception leaves the nodes inserted so far in
// aGraph.
TImportErgebnis ImportListe(TSimpleGraph &aGraph, const TImportListe &aListe, const QString &aBilderpfad)
{
    TImportErgebnis e;
    e.Dokumentname = TEditorTools::MakeDateiName(aBilderpfad);
    for (const auto &eintrag : aListe) {
        const Objekt_Save_Rec &r = eintrag->Objekt;
        // Only Left and Top survive: texts and pictures take their size from their content.
        const int left = qBound(-kMaxKoordinate, r.Left, kMaxKoordinate);
        const int top = qBound(-kMaxKoordinate, r.Top, kMaxKoordinate);
        // The record's width and Height are taken as right and bottom edges: Left 100 and width
        // 300 give a node 200 wide. The subtraction is done in 64 bits because an extreme edge
        // minus a negative left would overflow an int; edges in the wrong order give size 1.
        const QRect rechteck(left, top, int(qBound(qint64(1), qint64(r.width) - left, qint64(kMaxKoordinate))),
                             int(qBound(qint64(1), qint64(r.Height) - top, qint64(kMaxKoordinate))));
        if (r.Art == oaNone) {
            if (eintrag->Img.isEmpty())
                continue; // the old slide had no background picture
            PruefeBilddatei(eintrag->Img);
            auto *h = aGraph.InsertNode<THintergrundBild>(QRect(0, 0, 200, 100));
            h->AddBild(eintrag->Img);
            h->setZOrder(0);
            h->setNodeOptions({gnoShowBackground});
            e.HatHintergrund = true;
        } else if (r.Art == oaText) {
            auto *t = aGraph.InsertNode<TTextNode>(rechteck);
            TGraphFont f = t->Font();
            f.Name = r.f_Name;
            f.setSize(qBound(1, r.f_Size, 1000));
            f.Color = r.f_Color;
            // Only the low four bits are passed on, so 0x13 becomes 0x03.
            f.Style = TFontStyles::AusBits(r.f_Style & 0x0F);
            t->setFont(f);
            t->setText(eintrag->Txt);
            t->setName(QStringLiteral("Text"));
            // Comes after font and text are set, as the size is worked out from the node's
            // content.
            TEditorTools::BerechneTextGroesse(t, eintrag->Txt.isEmpty() ? QStringList() : TextZeilen(eintrag->Txt));
        } else {
            // Loaded before the node is inserted, so a bad picture leaves no empty node behind.
            const QImage bild = LadeBitmap(eintrag->Img);
            auto *b = aGraph.InsertNode<TBildNode>(rechteck);
            b->SetBounds(left, top, bild.width(), bild.height());
            b->setName(QStringLiteral("Bild: Import ") + QFileInfo(eintrag->Img).completeBaseName());
            b->setBackground(TGraphPicture::AusBild(MitTransparenz(bild)));
        }
    }
    // Counts all objects in aGraph, so texts, the background and anything it held before the
    // import make this true as well.
    e.HatBild = aGraph.ObjectCount() > 0;
    return e;
}
