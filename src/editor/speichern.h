#pragma once
// Saving a slide: the document and its image set (JPEG, thumbnail, UC3S copy), and the
// export of a slide as a background picture of the image library. The editor window
// calls these and shows the results; nothing here needs a window.
#include <QImage>
#include <QString>
#include <functional>

class TSimpleGraph;
struct TFilialeAblage;

// The info window that a save shows and updates. The editor window connects the
// program's shared info window; without one nothing is shown.
class TInfoAnzeige {
public:
    virtual ~TInfoAnzeige() = default;
    virtual void Zeige(const QString &aCaption, const QString &aText) = 0;
    virtual void Aktualisiere(const QString &aText) = 0;
    virtual void Schliesse() = 0;
};

// The flags of the editor window that a save changes.
struct TEditorZustand {
    bool BildChanged = false;   // an image set was written during this editing
    bool SpeichernAktiv = true; // the "Speichern" action is enabled
};

// Where the renderings of a slide go, and the name the info text shows.
struct TBildsatzOrdner {
    QString Thumbnail;   // ends with "/"
    QString UC3S;        // ends with "/"
    QString Bezeichnung; // branch or archive name
};
// A branch's Thumbnailpfad and UC3SPfad, or an archive's Pfad + "Thumbnail/" and "UC3S/".
TBildsatzOrdner BildsatzOrdner(const TFilialeAblage &aFilialeAblage);

// The three renderings of one slide from one bitmap: the thumbnail (288 x 162), the
// UC3S copy (384 x 216) and the full-size JPEG at quality 100 under aJpegName, and,
// when aSchreibeDokument is given, the document aDokument written by it (to the name it
// is passed). They replace the old set as one unit: after a failure or a kill the old
// set stays whole, or the start-up repair completes the new one. Raises TDateiFehler.
void SchreibeBildsatz(const QImage &aBild, const QString &aJpegName, const TBildsatzOrdner &aOrdner,
                      const QString &aDokument = QString(),
                      const std::function<void(const QString &)> &aSchreibeDokument = {});

class TSpeicherPipeline {
public:
    explicit TSpeicherPipeline(TSimpleGraph &aGraph, TInfoAnzeige *aInfo = nullptr);

    // The pause before the info window closes, so the user can read it (ms).
    void setPause(int aMs) { fPauseMs = aMs; }

    // Writes aDokument (".ftv") and renders it into the image set. Raises on the first
    // failing step; files written before it remain.
    void Speichere(const QString &aDokument, const TFilialeAblage &aFilialeAblage, TEditorZustand &aZustand);
    void Speichere(const QString &aDokument, const TBildsatzOrdner &aOrdner, TEditorZustand &aZustand);

    // Renders the slide into aBibliotheksOrdner + aName + ".jpg" and returns that name;
    // an empty name (dialog cancelled) does nothing and returns an empty text. The
    // document itself is not written.
    QString ExportiereHintergrund(const QString &aName, const QString &aBibliotheksOrdner, TEditorZustand &aZustand);
    // The file a background named aName is exported to: a typed name stays a file name
    // inside the library folder. The export dialog asks about this same file.
    static QString HintergrundZiel(const QString &aName, const QString &aBibliotheksOrdner);

private:
    TSimpleGraph &fGraph;
    TInfoAnzeige *fInfo;
    int fPauseMs = 200;
};
