/*
 * Helpers that find, count and rename a graph's elements by class, build file names from a point
 * in time, and fit a text node to its text. Results come from the element list at the time of the
 * call, so an index from HatHintergrund holds only until the order changes.
 */
#include "editortools.h"

#include "graphzeichnen.h"
#include "simplegraph.h"

#include <QFontMetrics>

namespace {
const QString kZwischenablage = QStringLiteral(" aus Zwischenablage");
}

void TEditorTools::EntferneMarkierung() { fEditor->ClearSelection(); }

void TEditorTools::BereinigeNamen()
{
    for (const auto &o : fEditor->Objects()) {
        if (!dynamic_cast<TTextNode *>(o.get()) && !dynamic_cast<TBildNode *>(o.get()))
            continue;
        QString name = o->Name();
        const int i = int(name.indexOf(kZwischenablage));
        if (i < 0)
            continue;
        // "Text aus Zwischenablage" becomes "Text".
        name.remove(i, kZwischenablage.size());
        o->setName(name);
    }
}

int TEditorTools::HatHintergrund() const
{
    for (int i = 0; i < fEditor->ObjectCount(); ++i)
        if (dynamic_cast<THintergrundBild *>(fEditor->Object(i)))
            return i;
    return -1;
}

int TEditorTools::TextfeldNr() const
{
    int n = 0;
    for (const auto &o : fEditor->Objects())
        if (dynamic_cast<TTextNode *>(o.get()))
            ++n;
    return n;
}

QString TEditorTools::MakeDateiName(const QString &aPfad) { return MakeDateiName(aPfad, QDateTime::currentDateTime()); }

QString TEditorTools::MakeDateiName(const QString &aPfad, const QDateTime &aZeit)
{
    const QDate d = aZeit.date();
    const QTime t = aZeit.time();
    // Nothing is put between path and name, so aPfad must already end with a separator. The fields
    // after the year are padded to two digits, 9:07:03 giving 090703, which makes names sort by
    // time. Two calls within one second give the same name.
    return aPfad
        + QString::asprintf("%d%02d%02d%02d%02d%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second())
        + QStringLiteral(".ftv");
}

void TEditorTools::BerechneTextGroesse(TBrennwickNode *aNode, const QStringList &aText)
{
    // The measuring surface is the element's picture as a bitmap: one without a
    // picture gets an empty bitmap, which draws nothing and is stored.
    if (aNode->Background().Leer())
        aNode->setBackground(TGraphPicture::LeeresBitmap());
    const QFontMetrics fm(SchriftAus(aNode->Font()));
    int w = 0;
    QString gemessen;
    if (aText.isEmpty()) {
        w = fm.horizontalAdvance(aNode->Text());
        gemessen = aNode->Text();
    } else {
        for (const QString &zeile : aText) {
            w = qMax(w, fm.horizontalAdvance(zeile));
            gemessen += zeile + QStringLiteral("\r\n");
        }
        // Only the variant with given lines changes alignment and layout; with an empty list the
        // node keeps its own.
        aNode->setAlignment(taLeftJustify);
        aNode->setLayout(tlTop);
    }
    // A text of a million lines (an old memo file can hold one) must not overflow.
    const qint64 h = qint64(TextZeilen(gemessen).size()) * fm.height();
    const qint64 m = aNode->Margin();
    // The value is limited in 64 bits before it is narrowed to int; the other way round it could
    // already have wrapped.
    const auto seite = [](qint64 a) { return int(qBound(qint64(-MaxGraphKoordinate), a, qint64(MaxGraphKoordinate))); };
    // The margin counts on both sides: a text 120 wide with margin 5 gives a width of 130.
    aNode->SetBounds(aNode->Left(), aNode->Top(), seite(w + 2 * m), seite(h + 2 * m));
}
