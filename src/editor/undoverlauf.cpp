/*
 * Keeps a list of document states and moves an index through it. Signals from the graph mark
 * changed element IDs, so taking a state serialises only those and reuses cached bytes for the
 * others. Restoring works the other way: elements that differ are deleted and pasted again, then
 * the cache is refilled from the state. Zuruecksetzen has to run first, because Merke records
 * nothing while the index is -1.
 */
#include "undoverlauf.h"

#include "simplegraph.h"

#include <QSet>

bool TUndoVerlauf::TEintrag::operator==(const TEintrag &a) const
{
    if (ID != a.ID || Fixiert != a.Fixiert || Daten.size() != a.Daten.size())
        return false;
    // Sizes are equal by now, so the same address means the same bytes and spares the full
    // comparison.
    return Daten.constData() == a.Daten.constData() || Daten == a.Daten;
}

TUndoVerlauf::TUndoVerlauf(TSimpleGraph &aGraph, QObject *aEltern) : QObject(aEltern), fGraph(aGraph)
{
    auto vormerken = [this](TGraphObject *aObjekt) {
        if (!fStellt)
            fGeaendert.insert(aObjekt->ID());
    };
    connect(&fGraph, &TSimpleGraph::ObjectChange, this, vormerken);
    connect(&fGraph, &TSimpleGraph::ObjectInsert, this, vormerken);
    connect(&fGraph, &TSimpleGraph::ObjectRemove, this, [this](TGraphObject *aObjekt) {
        if (!fStellt)
            fCache.remove(aObjekt->ID());
    });
}

TUndoVerlauf::TStand TUndoVerlauf::Aufnehmen()
{
    TStand s;
    s.reserve(size_t(fGraph.ObjectCount()));
    for (const auto &o : fGraph.Objects()) {
        const quint32 id = o->ID();
        auto it = fCache.find(id);
        if (it == fCache.end() || fGeaendert.contains(id))
            it = fCache.insert(id, fGraph.CopyToStream({o.get()}));
        // Fixiert is read afresh here and not cached, so a change of that flag alone still makes
        // the states differ.
        const auto *b = dynamic_cast<const TBrennwickNode *>(o.get());
        s.push_back({id, *it, b && b->Fixiert()});
    }
    fGeaendert.clear();
    return s;
}

void TUndoVerlauf::Zuruecksetzen(bool aGespeichert)
{
    fCache.clear();
    fGeaendert.clear();
    fStaende.clear();
    fStaende.push_back(Aufnehmen());
    fIndex = 0;
    fGespeichert = aGespeichert ? 0 : -1;
    SetzeModified();
    emit Geaendert();
}

void TUndoVerlauf::Merke()
{
    if (fStellt || fIndex < 0)
        return;
    TStand s = Aufnehmen();
    if (s == fStaende[size_t(fIndex)]) {
        SetzeModified();
        return;
    }
    // A new step drops the redo states: with 5 states and index 2, three stay, the new one becomes
    // the fourth and the index 3.
    fStaende.resize(size_t(fIndex) + 1);
    if (fGespeichert > fIndex)
        fGespeichert = -1; // the saved state was undone and is now overwritten
    fStaende.push_back(std::move(s));
    ++fIndex;
    // 100 steps need 101 states. Removing the oldest shifts the others down by one, so both
    // indexes follow; a saved state at 0 is lost and becomes -1.
    if (int(fStaende.size()) > MaxSchritte + 1) {
        fStaende.erase(fStaende.begin());
        --fIndex;
        fGespeichert = fGespeichert > 0 ? fGespeichert - 1 : -1;
    }
    SetzeModified();
    emit Geaendert();
}

void TUndoVerlauf::Gespeichert()
{
    Merke();
    fGespeichert = fIndex;
    SetzeModified();
    emit Geaendert();
}

void TUndoVerlauf::SetzeModified() { fGraph.setModified(fIndex != fGespeichert); }

void TUndoVerlauf::Rueckgaengig()
{
    if (!KannRueckgaengig())
        return;
    // If Merke adds a state the index rises by one, so the decrement lands on the state that was
    // current before that change.
    Merke(); // a change not yet taken is kept as a step of its own
    --fIndex;
    Stelle(fStaende[size_t(fIndex)]);
}

void TUndoVerlauf::Wiederholen()
{
    if (!KannWiederholen())
        return;
    ++fIndex;
    Stelle(fStaende[size_t(fIndex)]);
}

void TUndoVerlauf::Stelle(const TStand &aStand)
{
    fStellt = true;
    fGraph.BeginUpdate();
    fGraph.ClearSelection();
    QHash<quint32, const TEintrag *> ziel;
    for (const TEintrag &e : aStand)
        ziel.insert(e.ID, &e);
    // Elements that are not in the state, or differ from it, go; unchanged ones stay.
    QList<TGraphObject *> weg;
    // Collected first and deleted afterwards, so that the object list does not change while it is
    // walked.
    for (const auto &o : fGraph.Objects()) {
        const TEintrag *e = ziel.value(o->ID());
        const QByteArray aktuell = fCache.value(o->ID());
        if (!e || fGeaendert.contains(o->ID()) || aktuell.size() != e->Daten.size()
            || (aktuell.constData() != e->Daten.constData() && aktuell != e->Daten))
            weg << o.get();
    }
    for (TGraphObject *o : weg)
        fGraph.Delete(o);
    for (const TEintrag &e : aStand)
        if (!fGraph.FindObjectByID(e.ID))
            for (TGraphObject *neu : fGraph.PasteFromStream(e.Daten))
                neu->setSelected(false);
    fCache.clear();
    for (int i = 0; i < int(aStand.size()); ++i) {
        const TEintrag &e = aStand[size_t(i)];
        // A pasted element keeps its stored ID, as no other element holds it now.
        TGraphObject *o = fGraph.FindObjectByID(e.ID);
        if (!o)
            continue;
        fGraph.setZOrder(o, i);
        if (auto *b = dynamic_cast<TBrennwickNode *>(o))
            b->setFixiert(e.Fixiert);
        // Caching the state's own byte arrays lets the next Aufnehmen share them, and comparisons
        // then succeed by address.
        fCache.insert(e.ID, e.Daten);
    }
    fGeaendert.clear();
    fGraph.EndUpdate();
    fStellt = false;
    SetzeModified();
    emit Geaendert();
}

qsizetype TUndoVerlauf::Speicherbedarf() const
{
    // Shared arrays have the same data address, so the address tells whether a block was counted
    // already.
    QSet<const char *> gezaehlt;
    qsizetype summe = 0;
    for (const TStand &s : fStaende) {
        summe += qsizetype(s.size() * sizeof(TEintrag));
        for (const TEintrag &e : s)
            if (!gezaehlt.contains(e.Daten.constData())) {
                gezaehlt.insert(e.Daten.constData());
                summe += e.Daten.size();
            }
    }
    return summe;
}
