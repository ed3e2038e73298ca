#pragma once
// The editor's history of document states for undo and redo. A state is the stored
// form of each element in z-order; an element that did not change since the last
// state shares its bytes with it, so a step costs only what it changed.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <vector>

class TSimpleGraph;
class TGraphObject;

class TUndoVerlauf : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxSchritte = 100;

    explicit TUndoVerlauf(TSimpleGraph &aGraph, QObject *aEltern = nullptr);

    // Forgets every step; the document as it is becomes the first state, counted as
    // saved when aGespeichert (a copy or an import counts as unsaved from the start).
    void Zuruecksetzen(bool aGespeichert);
    // Takes the document as a new step when it differs from the current state. The
    // canvas's modified flag then tells whether this state is the saved one.
    void Merke();
    // The current state is what the files hold now.
    void Gespeichert();

    bool KannRueckgaengig() const { return fIndex > 0; }
    bool KannWiederholen() const { return fIndex + 1 < int(fStaende.size()); }
    void Rueckgaengig();
    void Wiederholen();
    // True while a state is being put back (deletions then must not be asked about).
    bool Stellt() const { return fStellt; }
    int Schritte() const { return int(fStaende.size()) - 1; }
    // Bytes held by the history, each shared element counted once.
    qsizetype Speicherbedarf() const;

signals:
    void Geaendert();

private:
    struct TEintrag {
        quint32 ID = 0;
        QByteArray Daten; // the element as clipboard data (count + entry)
        bool Fixiert = false;
        bool operator==(const TEintrag &a) const;
    };
    using TStand = std::vector<TEintrag>;

    TStand Aufnehmen();
    void Stelle(const TStand &aStand);
    void SetzeModified();

    TSimpleGraph &fGraph;
    std::vector<TStand> fStaende;
    int fIndex = -1;
    int fGespeichert = -1; // index of the saved state, -1 when none is
    QHash<quint32, QByteArray> fCache; // current bytes per element ID
    QSet<quint32> fGeaendert;          // IDs whose bytes must be taken anew
    bool fStellt = false;
};
