/*
 * Keeps the elements of a slide in one z-ordered list and turns edits into signals, a modified
 * flag and repaint requests. Repaint requests are held back while the update counter is above zero
 * and merge into one when it returns to zero. Documents and clipboard data share one entry format,
 * read completely into a separate list before the live elements are touched. Class names in that
 * data are resolved through a global registry, so the factories must be registered before reading.
 * Image rendering and printing share one drawing loop and differ only in the painter's
 * transformation.
 */
#include "simplegraph.h"

#include "ftvstream.h"
#include "tools.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {
// The table is created on the first call, so registrations made during static initialisation of
// other source files find it ready.
QHash<QString, TGraphFabrik> &Klassen()
{
    static QHash<QString, TGraphFabrik> k;
    return k;
}

// SchreibeEintrag puts both markers behind the class name and LeseEintraege rejects an entry where
// either differs. Changing them makes stored documents unreadable.
const QByteArray kRecordKennung("TPF0");
const QByteArray kRecordKlasse("TGraphStreamableObject");
// Class names of elements are short; anything longer is damage.
constexpr int kMaxKlassenname = 128;
// The fewest bytes an element entry can take: name length, one character, "TPF0",
// two short strings and the two end bytes.
constexpr qsizetype kMinEintrag = 4 + 2 + 4 + 1 + 1 + 2;

[[noreturn]] void Lesefehler() { throw TStreamFehler("Stream-Lesefehler"); }
} // namespace

// Free IDs for new elements: the first number from a start that no element holds. The
// start only grows from one call to the next (the element count grows, the taken IDs
// only get more), so numbering a whole document is linear in its element count.
class TIDVergabe {
public:
    // Takes the IDs as they are at this moment. Later elements are known only if their IDs pass
    // through Vergeben or Naechste, so one object must serve a whole bulk operation.
    explicit TIDVergabe(const std::vector<std::unique_ptr<TGraphObject>> &aListe)
    {
        fBelegt.reserve(aListe.size());
        for (const auto &o : aListe)
            if (o->ID() != 0)
                fBelegt.insert(o->ID());
    }
    // True when aID is 0 or taken already; otherwise aID counts as taken from now on.
    bool Vergeben(quint32 aID) { return aID == 0 || !fBelegt.insert(aID).second; }
    // With 1, 2 and 5 taken, a start of 4 returns 4. The next call with start 5 finds 5 taken and
    // returns 6.
    quint32 Naechste(quint32 aAb)
    {
        // A start of 0 is raised to 1, because 0 means "no ID".
        fKandidat = qMax(fKandidat, qMax<quint32>(1, aAb));
        while (fBelegt.count(fKandidat))
            ++fKandidat;
        fBelegt.insert(fKandidat);
        return fKandidat;
    }

private:
    std::unordered_set<quint32> fBelegt;
    quint32 fKandidat = 1;
};

// Registering a name again replaces its earlier factory.
void RegisterGraphClass(const QString &aName, TGraphFabrik aFabrik) { Klassen().insert(aName, std::move(aFabrik)); }
void UnregisterGraphClass(const QString &aName) { Klassen().remove(aName); }
bool GraphClassRegistered(const QString &aName) { return Klassen().contains(aName); }

TSimpleGraph::TSimpleGraph(QObject *aParent) : QObject(aParent) {}

TSimpleGraph::~TSimpleGraph()
{
    // Elements do not report to a canvas that is going away.
    for (auto &o : fObjekte)
        o->fEingefuegt = false;
}

TGraphObject *TSimpleGraph::Object(int aIndex) const
{
    // The range is checked on the signed index before the cast; a negative value would otherwise
    // become a huge size_t.
    return aIndex >= 0 && aIndex < ObjectCount() ? fObjekte[size_t(aIndex)].get() : nullptr;
}

// Compares addresses only and never dereferences aObjekt, so null or an element of another canvas
// simply gives -1. Delete and setZOrder rely on this to ignore such pointers.
int TSimpleGraph::IndexOf(const TGraphObject *aObjekt) const
{
    for (size_t i = 0; i < fObjekte.size(); ++i)
        if (fObjekte[i].get() == aObjekt)
            return int(i);
    return -1;
}

TGraphObject *TSimpleGraph::FindObjectByID(quint32 aID) const
{
    for (const auto &o : fObjekte)
        if (o->ID() == aID)
            return o.get();
    return nullptr;
}

// Builds the ID set from the whole list for a single element. Bulk work should call Einfuegen with
// one shared TIDVergabe instead, as PasteFromStream does.
TGraphObject *TSimpleGraph::Insert(std::unique_ptr<TGraphObject> aObjekt)
{
    TIDVergabe ids(fObjekte);
    return Einfuegen(std::move(aObjekt), ids);
}

TGraphObject *TSimpleGraph::Einfuegen(std::unique_ptr<TGraphObject> aObjekt, TIDVergabe &aIDs)
{
    // The raw pointer stays valid after the move into the list, since a growing vector relocates
    // only the unique_ptrs. aObjekt must not be null.
    TGraphObject *p = aObjekt.get();
    p->fOwner = this;
    // Vergeben both tests and reserves the ID. With elements 1, 2 and 3 present, a newcomer with
    // ID 0 or 2 gets 4, while one with ID 9 keeps it.
    if (aIDs.Vergeben(p->fID))
        p->fID = aIDs.Naechste(quint32(fObjekte.size()) + 1);
    fObjekte.push_back(std::move(aObjekt));
    p->fEingefuegt = true;
    // Emitted after the element has its final ID and its place in the list, so a handler can
    // already look it up.
    emit ObjectInsert(p);
    Veraendert();
    return p;
}

bool TSimpleGraph::Delete(TGraphObject *aObjekt)
{
    const int i = IndexOf(aObjekt);
    if (i < 0)
        return false;
    // Without a handler the deletion goes ahead. The answer is read right after the emit, so
    // handlers must be connected directly, not queued.
    bool erlaubt = true;
    emit CanRemoveObject(aObjekt, &erlaubt);
    if (!erlaubt)
        return false;
    // Handlers still find the element alive and in the list; the erase below destroys it and
    // leaves pointers to it dangling. They must not insert, remove or reorder elements, because
    // index i was determined before the signals.
    emit ObjectRemove(aObjekt);
    aObjekt->fEingefuegt = false;
    fObjekte.erase(fObjekte.begin() + i);
    Veraendert();
    return true;
}

void TSimpleGraph::Clear()
{
    if (fObjekte.empty())
        return;
    // The list stays complete during this loop, so handlers can still reach the other elements.
    // Destruction follows only after the last signal.
    for (auto &o : fObjekte) {
        emit ObjectRemove(o.get());
        o->fEingefuegt = false;
    }
    fObjekte.clear();
    Veraendert();
}

void TSimpleGraph::setZOrder(TGraphObject *aObjekt, int aIndex)
{
    const int alt = IndexOf(aObjekt);
    if (alt < 0)
        return;
    const int neu = aIndex < 0 || aIndex >= ObjectCount() ? ObjectCount() - 1 : aIndex;
    if (neu == alt)
        return;
    // Moving the pointer out first keeps the element alive, as erase then destroys only an empty
    // slot.
    std::unique_ptr<TGraphObject> o = std::move(fObjekte[size_t(alt)]);
    fObjekte.erase(fObjekte.begin() + alt);
    // neu is the final index, counted after the removal. Moving A to 2 in A B C D leaves B C D and
    // then gives B C A D.
    fObjekte.insert(fObjekte.begin() + neu, std::move(o));
    emit ObjectChange(aObjekt);
    Veraendert();
}

// The result runs from bottom to top, not in the order of selecting.
QList<TGraphObject *> TSimpleGraph::SelectedObjects() const
{
    QList<TGraphObject *> l;
    for (const auto &o : fObjekte)
        if (o->Selected())
            l << o.get();
    return l;
}

void TSimpleGraph::SelectAll()
{
    for (auto &o : fObjekte)
        o->setSelected(true);
}

void TSimpleGraph::ClearSelection()
{
    for (auto &o : fObjekte)
        o->setSelected(false);
}

QRect TSimpleGraph::PruefeBounds(const TGraphNode *aNode, const QRect &aGewuenscht)
{
    // A rectangle dragged up or left has negative extents; normalising it makes the size checks
    // below meaningful.
    QRect b = aGewuenscht.normalized();
    b.setWidth(qMax(b.width(), fMinNodeSize));
    b.setHeight(qMax(b.height(), fMinNodeSize));
    if (fMaxRight > 0) {
        // The width is limited before the position, so the upper bound fMaxRight - width cannot go
        // below 0. With a limit of 1000, a left of 950 and a width of 200, the node moves to 800.
        // If the minimum size exceeds the limit, the limit wins.
        b.setWidth(qMin(b.width(), fMaxRight));
        b.moveLeft(qBound(0, b.left(), fMaxRight - b.width()));
    }
    if (fMaxBottom > 0) {
        b.setHeight(qMin(b.height(), fMaxBottom));
        b.moveTop(qBound(0, b.top(), fMaxBottom - b.height()));
    }
    bool verschieben = true;
    bool groesse = true;
    // Handlers see the already limited rectangle, and what they write into it is not limited
    // again.
    emit CanMoveResizeNode(const_cast<TGraphNode *>(aNode), &b, &verschieben, &groesse);
    // Move and resize are refused independently: moveTopLeft keeps the new size, and setSize keeps
    // the new position.
    if (!verschieben)
        b.moveTopLeft(aNode->BoundsRect().topLeft());
    if (!groesse)
        b.setSize(aNode->BoundsRect().size());
    return b;
}

void TSimpleGraph::EndUpdate()
{
    // A surplus call is ignored, so the counter cannot become negative.
    if (fUpdateZaehler == 0)
        return;
    if (--fUpdateZaehler == 0 && fNeuzeichnenOffen) {
        // Cleared before the signal, so an update bracket opened by a handler does not repeat this
        // repaint.
        fNeuzeichnenOffen = false;
        emit Neuzeichnen();
    }
}

void TSimpleGraph::setZoom(int aProzent)
{
    aProzent = qBound(5, aProzent, 3600);
    if (aProzent == fZoom)
        return;
    fZoom = aProzent;
    emit ZoomChange();
    NeuzeichnenAnfordern();
}

void TSimpleGraph::NeuzeichnenAnfordern()
{
    if (IsUpdating())
        fNeuzeichnenOffen = true;
    else
        emit Neuzeichnen();
}

void TSimpleGraph::setGridSize(int a) { fGridSize = qBound(4, a, 128); }

void TSimpleGraph::setShowGrid(bool a)
{
    if (fShowGrid == a)
        return;
    fShowGrid = a;
    NeuzeichnenAnfordern();
}

void TSimpleGraph::setCursorPos(const QPoint &a)
{
    fCursorPos = a;
    emit MouseMove(a);
}

// GraphChange is sent only when the flag really flips, whereas Veraendert sends it for each
// change.
void TSimpleGraph::setModified(bool a)
{
    if (fModified == a)
        return;
    fModified = a;
    emit GraphChange();
}

void TSimpleGraph::setFont(const TGraphFont &a)
{
    fFont = a;
    // The font is written straight into the elements that follow the canvas, so there is no
    // ObjectChange for each of them, just the one Veraendert at the end.
    for (auto &o : fObjekte)
        if (o->fParentFont)
            o->fFont = a;
    Veraendert();
}

void TSimpleGraph::ObjektGeaendert(TGraphObject *aObjekt)
{
    emit ObjectChange(aObjekt);
    Veraendert();
}

// Selection is not part of the stored document, so this requests a repaint but leaves the modified
// flag alone.
void TSimpleGraph::AuswahlGeaendert(TGraphObject *aObjekt)
{
    emit ObjectSelect(aObjekt);
    NeuzeichnenAnfordern();
}

// The common end of content changes. Inside an update bracket only the repaint waits; GraphChange
// is still sent at once.
void TSimpleGraph::Veraendert()
{
    fModified = true;
    emit GraphChange();
    NeuzeichnenAnfordern();
}

// ---------------------------------------------------------------------------
// Stream

void TSimpleGraph::SchreibeEintrag(QByteArray &aZiel, const TGraphObject &aObjekt) const
{
    TStreamSchreiber s(aZiel);
    s.UTF16(aObjekt.ClassName());
    s.Roh(kRecordKennung);
    s.ShortString(kRecordKlasse);
    s.ShortString(QByteArray());
    aObjekt.SchreibeEigenschaften(s);
    // The reader takes this byte as a property name of length zero, which ends its loop.
    s.Byte(0); // end of the properties
    s.Byte(0); // end of the (empty) list of children
}

QByteArray TSimpleGraph::SaveToStream() const
{
    QByteArray daten;
    TStreamSchreiber s(daten);
    s.Int32(qint32(StreamSignature));
    s.Int32(qint32(fObjekte.size()));
    for (const auto &o : fObjekte)
        SchreibeEintrag(daten, *o);
    return daten;
}

std::vector<std::unique_ptr<TGraphObject>> TSimpleGraph::LeseEintraege(const QByteArray &aDaten, qsizetype aPos)
{
    TStreamLeser l(aDaten, aPos);
    const qint32 anzahl = l.Int32();
    // Guards the reserve below against a damaged count. An entry needs at least 14 bytes, so 30
    // remaining bytes allow two entries and a count of 3 is refused.
    if (anzahl < 0 || anzahl > l.Rest() / kMinEintrag)
        Lesefehler();
    std::vector<std::unique_ptr<TGraphObject>> liste;
    liste.reserve(size_t(anzahl));
    for (qint32 i = 0; i < anzahl; ++i) {
        const QString klasse = l.UTF16(kMaxKlassenname);
        const auto fabrik = Klassen().constFind(klasse);
        if (fabrik == Klassen().constEnd())
            throw TStreamFehler(QStringLiteral("Klasse %1 nicht gefunden").arg(klasse).toStdString());
        // The new element belongs to the local list once read, so an exception at any later entry
        // frees everything read so far.
        std::unique_ptr<TGraphObject> o = (*fabrik)(this);
        if (l.Roh(4) != kRecordKennung || l.ShortString() != kRecordKlasse)
            throw TStreamFehler("Ungültiges Stream-Format");
        l.ShortString(); // object name, always empty
        for (;;) {
            const QByteArray name = l.ShortString();
            if (name.isEmpty())
                break;
            // The element must consume exactly the value of its property, because the next name
            // follows directly. An unknown name ends the whole read.
            if (!o->LeseEigenschaft(name, l))
                throw TStreamFehler(
                    QStringLiteral("Eigenschaft %1 existiert nicht").arg(QString::fromLatin1(name)).toStdString());
        }
        // Nested children are not supported, so the list of children must be empty.
        if (l.Byte() != 0)
            throw TStreamFehler("Ungültiges Stream-Format");
        liste.push_back(std::move(o));
    }
    // Leftover bytes mean that the count and the entries do not agree.
    if (l.Rest() != 0)
        throw TStreamFehler("Ungültiges Stream-Format");
    return liste;
}

void TSimpleGraph::LoadFromStream(const QByteArray &aDaten)
{
    TStreamLeser l(aDaten);
    if (l.Rest() < 4 || quint32(l.Int32()) != StreamSignature)
        throw TStreamFehler("Invalid stream content");
    // Starts behind the four signature bytes. All parsing happens before the first change, so
    // damaged data throws while the old document is still whole.
    std::vector<std::unique_ptr<TGraphObject>> liste = LeseEintraege(aDaten, 4);

    BeginUpdate();
    for (auto &o : fObjekte) {
        emit ObjectRemove(o.get());
        o->fEingefuegt = false;
    }
    fObjekte.clear();
    // Stored IDs stay unless they collide; a colliding or missing one is renumbered.
    TIDVergabe ids(fObjekte);
    // The first pass reserves the stored IDs, the second hands out new ones. Stored IDs 0, 2, 2
    // become 4, 2, 5. In a single pass, a new number could take an ID stored further down and make
    // links to that element point to the wrong one.
    for (auto &o : liste) {
        if (ids.Vergeben(o->fID))
            o->fID = 0;
        fObjekte.push_back(std::move(o));
    }
    const quint32 ab = quint32(fObjekte.size()) + 1;
    for (auto &o : fObjekte)
        if (o->fID == 0)
            o->fID = ids.Naechste(ab);
    // Announced only when the list is complete and all IDs are final.
    for (auto &o : fObjekte) {
        o->fEingefuegt = true;
        emit ObjectInsert(o.get());
    }
    Veraendert();
    EndUpdate();
    // Veraendert has just set the flag, so this clears it and sends GraphChange once more, now
    // with the unmodified state.
    setModified(false);
}

void TSimpleGraph::SaveToFile(const QString &aDatei)
{
    const QByteArray daten = SaveToStream();
    QSaveFile f(aDatei);
    // QSaveFile writes to a temporary file that replaces the target only in commit. After a failed
    // open, a short write or a failed commit the old file remains, and the modified flag stays as
    // it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit())
        throw TDateiFehler(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                               .arg(aDatei, f.errorString())
                               .toStdString());
    setModified(false);
}

void TSimpleGraph::LoadFromFile(const QString &aDatei)
{
    QFile f(aDatei);
    if (!f.open(QIODevice::ReadOnly))
        throw TDateiFehler(
            QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(aDatei, f.errorString()).toStdString());
    LoadFromStream(f.readAll());
}

// ---------------------------------------------------------------------------
// Clipboard

QByteArray TSimpleGraph::CopyToStream(const QList<TGraphObject *> &aObjekte) const
{
    // Each element's place is looked up once, so copying a large selection stays fast.
    QHash<const TGraphObject *, int> platz;
    platz.reserve(ObjectCount());
    for (int i = 0; i < ObjectCount(); ++i)
        platz.insert(fObjekte[size_t(i)].get(), i);
    QList<TGraphObject *> sortiert = aObjekte;
    // Entries go out in z-order whatever the order of aObjekte, so pasting restores the stacking.
    // Elements not on this canvas get place -1 and come first.
    std::sort(sortiert.begin(), sortiert.end(), [&platz](const TGraphObject *a, const TGraphObject *b) {
        return platz.value(a, -1) < platz.value(b, -1);
    });
    QByteArray daten;
    TStreamSchreiber s(daten);
    s.Int32(qint32(sortiert.size()));
    for (const TGraphObject *o : sortiert)
        SchreibeEintrag(daten, *o);
    return daten;
}

QList<TGraphObject *> TSimpleGraph::PasteFromStream(const QByteArray &aDaten)
{
    // Parsed before the selection is cleared, so unreadable data changes nothing.
    std::vector<std::unique_ptr<TGraphObject>> liste = LeseEintraege(aDaten, 0);
    BeginUpdate();
    ClearSelection();
    // Pasted elements keep their IDs unless they collide; references among them follow.
    std::unordered_map<quint32, quint32> umbenannt;
    QList<TGraphObject *> neu;
    TIDVergabe ids(fObjekte);
    for (auto &o : liste) {
        TGraphObject *p = o.get();
        // Remembered here because Einfuegen may overwrite the ID.
        const quint32 alt = p->fID;
        Einfuegen(std::move(o), ids);
        if (p->fID != alt)
            umbenannt[alt] = p->fID;
        neu << p;
    }
    // A separate pass, since a link may refer to an element that stands after it in the data. If a
    // pasted node 3 became 8, a pasted link from 3 now starts at 8; IDs that were not renamed
    // stay.
    for (TGraphObject *p : neu) {
        if (auto *link = dynamic_cast<TGraphLink *>(p)) {
            if (link->fSource && umbenannt.count(*link->fSource))
                link->fSource = umbenannt[*link->fSource];
            if (link->fTarget && umbenannt.count(*link->fTarget))
                link->fTarget = umbenannt[*link->fTarget];
        }
        p->setSelected(true);
    }
    EndUpdate();
    return neu;
}

QMimeData *TSimpleGraph::KopierDaten() const
{
    const QList<TGraphObject *> auswahl = SelectedObjects();
    if (auswahl.isEmpty())
        return nullptr;
    // The caller owns the returned object; CopyToClipboard passes it on to the clipboard, which
    // takes ownership.
    auto *m = new QMimeData;
    m->setData(ClipboardFormat, CopyToStream(auswahl));
    // The bitmap shows the selection as rendered, without its selection marks.
    QRect bereich;
    for (const TGraphObject *o : auswahl)
        if (o->Visible())
            bereich = bereich.united(o->VisualRect());
    QImage bild(bereich.width() + 1, bereich.height() + 1, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.translate(-bereich.topLeft());
    for (const auto &o : fObjekte)
        if (o->Selected() && o->Visible()) {
            // Set directly on the field, so that hiding the marks for the drawing sends no
            // selection signal and requests no repaint.
            const bool sel = o->fSelected;
            o->fSelected = false;
            o->Zeichne(p);
            o->fSelected = sel;
        }
    // The painter must release the image before it is handed on.
    p.end();
    m->setImageData(bild);
    return m;
}

void TSimpleGraph::CopyToClipboard() const
{
    if (QMimeData *m = KopierDaten())
        QGuiApplication::clipboard()->setMimeData(m);
}

bool TSimpleGraph::PasteFromClipboard()
{
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    if (!m || !m->hasFormat(ClipboardFormat))
        return false;
    // False also when the data held no elements. Exceptions for damaged data pass through to the
    // caller.
    return !PasteFromStream(m->data(ClipboardFormat)).isEmpty();
}

// ---------------------------------------------------------------------------
// Drawing and rendering

QRect TSimpleGraph::GraphBounds() const
{
    // Starts as a null rectangle, which united ignores, so the origin does not count as content.
    // Without visible elements the result stays null.
    QRect r;
    for (const auto &o : fObjekte)
        if (o->Visible())
            r = r.united(o->VisualRect());
    return r;
}

void TSimpleGraph::Zeichne(QPainter &aCanvas) const
{
    for (const auto &o : fObjekte)
        if (o->Visible())
            o->Zeichne(aCanvas);
}

QImage TSimpleGraph::Render() const
{
    const QRect bereich = GraphBounds();
    // Slides are at most a few thousand pixels wide; anything far larger is refused
    // rather than allocated.
    const qint64 w = qint64(qMax(0, bereich.width())) + 1, h = qint64(qMax(0, bereich.height())) + 1;
    // The 64-bit product cannot overflow here. 20000 x 20000 passes both side limits but is
    // refused, as 400 million exceeds 2^28 pixels; at four bytes each, that limit already means 1
    // GiB.
    if (w > 32767 || h > 32767 || w * h > (qint64(1) << 28))
        throw TStreamFehler(QStringLiteral("Das Bild ist zu groß zum Rendern (%1 x %2 Pixel).").arg(w).arg(h).toStdString());
    QImage bild(qMax(0, bereich.width()) + 1, qMax(0, bereich.height()) + 1, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.translate(-bereich.topLeft());
    Zeichne(p);
    p.end();
    return bild;
}

void TSimpleGraph::Print(QPainter &aCanvas, const QRect &aZiel) const
{
    const QRect bereich = GraphBounds();
    const double w = bereich.width() + 1, h = bereich.height() + 1;
    // The added pixel keeps both divisors at 1 or more even for an empty document. For 960 x 540
    // on a target of 1920 x 1620 the factors are 2 and 3, and the smaller one makes the whole
    // slide fit.
    const double faktor = qMin(aZiel.width() / w, aZiel.height() / h);
    aCanvas.save();
    // The steps act on a point in reverse order: the content moves to the origin, is scaled, and
    // then moves to the target's top left corner. Spare room therefore stays at the right or
    // bottom.
    aCanvas.translate(aZiel.topLeft());
    aCanvas.scale(faktor, faktor);
    aCanvas.translate(-bereich.topLeft());
    Zeichne(aCanvas);
    aCanvas.restore();
}
