#include "speichern.h"

#include "bildsaetze.h"
#include "editortools.h"
#include "einstell.h"
#include "programmpfad.h"
#include "simplegraph.h"
#include "tools.h"
#include "wartecursor.h"

#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

namespace {
// Lets pending window messages run for aMs, so the info window stays readable and painted.
void Pause(int aMs)
{
    if (aMs <= 0)
        return;
    if (QCoreApplication::instance()) {
        QEventLoop schleife;
        QTimer::singleShot(aMs, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
}

// Ends what a save or an export began, also when a step fails.
class TAbschluss {
public:
    TAbschluss(TSimpleGraph &aGraph, TInfoAnzeige *aInfo, int aPauseMs) : fUpdate(aGraph), fInfo(aInfo), fPauseMs(aPauseMs)
    {
    }
    // The info window closes first; the update bracket (a member) closes after it.
    ~TAbschluss()
    {
        if (fInfo) {
            Pause(fPauseMs);
            fInfo->Schliesse();
        }
    }

private:
    TUpdateKlammer fUpdate;
    TInfoAnzeige *fInfo;
    int fPauseMs;
};
} // namespace

TBildsatzOrdner BildsatzOrdner(const TFilialeAblage &aFilialeAblage)
{
    TBildsatzOrdner o;
    if (aFilialeAblage.Typ == 1 && aFilialeAblage.Ablage) {
        const QString pfad = MitTrenner(aFilialeAblage.Ablage->Pfad());
        o.Thumbnail = pfad + ThumbnailOrdner;
        o.UC3S = pfad + UC3SOrdner;
        o.Bezeichnung = aFilialeAblage.Ablage->Name();
    } else if (aFilialeAblage.Filiale) {
        o.Thumbnail = aFilialeAblage.Filiale->Thumbnailpfad();
        o.UC3S = aFilialeAblage.Filiale->UC3SPfad();
        o.Bezeichnung = aFilialeAblage.Filiale->Bezeichnung();
    } else {
        throw TDateiFehler("Für das Bild ist weder eine Filiale noch eine Ablage angegeben.");
    }
    return o;
}

void SchreibeBildsatz(const QImage &aBild, const QString &aJpegName, const TBildsatzOrdner &aOrdner,
                      const QString &aDokument, const std::function<void(const QString &)> &aSchreibeDokument)
{
    const QString thumbnail = TTools::ThumbnailName(aOrdner.Thumbnail, aJpegName);
    const QString uc3s = aOrdner.UC3S + TTools::Bildernamen(aJpegName).Bmp;
    QStringList dateien;
    if (aSchreibeDokument)
        dateien << aDokument;
    dateien << aJpegName << uc3s << thumbnail;
    // All files are written beside their old ones first and replace them together, so
    // the list, the preview and the scale never show parts of two different slides.
    TBildsaetze::TSchreiben satz(dateien);
    using S = TBildsaetze::TSchreiben;
    if (aSchreibeDokument) {
        TBildsaetze::Schritt();
        aSchreibeDokument(S::Teil(aDokument));
    }
    TBildsaetze::Schritt();
    TTools::MakeThumbnail(aBild, S::Teil(thumbnail), true, ThumbnailBox);
    TBildsaetze::Schritt();
    TTools::MakeThumbnail(aBild, S::Teil(uc3s), true, UC3SBox);
    TBildsaetze::Schritt();
    TTools::SchreibeJPEG(S::Teil(aJpegName), aBild, 100);
    satz.Uebernimm();
}

TSpeicherPipeline::TSpeicherPipeline(TSimpleGraph &aGraph, TInfoAnzeige *aInfo) : fGraph(aGraph), fInfo(aInfo) {}

void TSpeicherPipeline::Speichere(const QString &aDokument, const TFilialeAblage &aFilialeAblage,
                                  TEditorZustand &aZustand)
{
    Speichere(aDokument, BildsatzOrdner(aFilialeAblage), aZustand);
}

void TSpeicherPipeline::Speichere(const QString &aDokument, const TBildsatzOrdner &aOrdner, TEditorZustand &aZustand)
{
    TAbschluss abschluss(fGraph, fInfo, fPauseMs);
    if (fInfo)
        fInfo->Zeige(QStringLiteral("Datei speichern"),
                     QStringLiteral("Bitte etwas Geduld.\nDie aktuelle Datei für die Filiale \"%1\" wird gesichert.")
                         .arg(aOrdner.Bezeichnung));
    TEditorTools tools(&fGraph);
    tools.EntferneMarkierung();
    tools.BereinigeNamen();
    // A background hidden in the editor is stored and rendered visible.
    TGraphObject *hintergrund = nullptr;
    bool warSichtbar = true;
    if (const int i = tools.HatHintergrund(); i >= 0) {
        hintergrund = fGraph.Object(i);
        warSichtbar = hintergrund->Visible();
        hintergrund->setVisible(true);
    }
    // Writing the document clears the modified flag; a later step that fails sets
    // it back, so the canvas counts as saved only when the whole set was written.
    struct TErst {
        TSimpleGraph &g;
        bool fertig = false;
        ~TErst()
        {
            if (!fertig)
                g.setModified(true);
        }
    } erst{fGraph};
    const int zoom = fGraph.Zoom();
    fGraph.setZoom(100);
    const QString jpeg = QFileInfo(aDokument).path() + u'/' + TTools::Bildernamen(aDokument).Bild;
    const QImage bild = fGraph.Render();
    SchreibeBildsatz(bild, jpeg, aOrdner, aDokument, [this](const QString &aDatei) { fGraph.SaveToFile(aDatei); });
    fGraph.setZoom(zoom);
    if (hintergrund)
        hintergrund->setVisible(warSichtbar);
    // Unmodified after the background got its visibility back: the saved state.
    fGraph.setModified(false);
    erst.fertig = true;
    aZustand.SpeichernAktiv = false;
    aZustand.BildChanged = true;
}

QString TSpeicherPipeline::ExportiereHintergrund(const QString &aName, const QString &aBibliotheksOrdner,
                                                TEditorZustand &aZustand)
{
    if (aName.trimmed().isEmpty())
        return QString();
    TWarteCursor cursor;
    TAbschluss abschluss(fGraph, nullptr, 0);
    fGraph.ClearSelection();
    const int zoom = fGraph.Zoom();
    fGraph.setZoom(100);
    const QImage bild = fGraph.Render();
    const QString ziel = HintergrundZiel(aName, aBibliotheksOrdner);
    TTools::Bmp2JPEG(ziel, bild, 100);
    fGraph.setZoom(zoom);
    // The document itself was not written: its modified flag and "Speichern" stay.
    Q_UNUSED(aZustand)
    return ziel;
}

QString TSpeicherPipeline::HintergrundZiel(const QString &aName, const QString &aBibliotheksOrdner)
{
    return MitTrenner(aBibliotheksOrdner) + TTools::SichererOrdnername(aName.trimmed()) + QStringLiteral(".jpg");
}
