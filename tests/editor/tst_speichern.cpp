// The save pipeline and the background export: the four files, their sizes and
// folders for a branch and an archive, the info window hook, the editor's flags and
// what remains when a step fails.
#include "ablagen.h"
#include "bildsaetze.h"
#include "einstell.h"
#include "filialen.h"
#include "simplegraph.h"
#include "speichern.h"
#include "tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Turns each call into one string, prefixed with the method's name, so that a test can compare the
// complete list and thereby check the order and number of calls as well as their texts.
class TInfoProtokoll : public TInfoAnzeige {
public:
    void Zeige(const QString &aCaption, const QString &aText) override { Eintraege << "Zeige:" + aCaption + "|" + aText; }
    void Aktualisiere(const QString &aText) override { Eintraege << "Aktualisiere:" + aText; }
    void Schliesse() override { Eintraege << QStringLiteral("Schliesse"); }
    QStringList Eintraege;
};

// The size comes from the image header, without decoding the pixels. A missing or unreadable file
// gives an invalid QSize, so the comparison in the calling test fails instead of crashing.
QSize Bildgroesse(const QString &datei)
{
    QImageReader r(datei);
    return r.size();
}

// A branch with its three folders below aWurzel.
std::unique_ptr<TFiliale> Filiale(const QString &aWurzel, bool aMitOrdnern = true)
{
    // The caller owns the branch, while TFilialeAblage is given only the raw pointer from get().
    // The unique_ptr therefore has to stay alive until the save has finished.
    auto f = std::make_unique<TFiliale>();
    f->setBezeichnung(QStringLiteral("Markt Süd"));
    f->setBilderpfad(aWurzel + "/Bilder/");
    f->setThumbnailpfad(aWurzel + "/Bilder/Thumbnail/");
    f->setUC3SPfad(aWurzel + "/Bilder/UC3S/");
    if (aMitOrdnern) {
        // mkpath makes missing parents too, so these two calls also create the Bilder folder
        // itself.
        QDir().mkpath(f->Thumbnailpfad());
        QDir().mkpath(f->UC3SPfad());
    }
    return f;
}

// Inserts a background that shows a one-coloured bitmap of the given size. The node starts at 10 x
// 10, yet the expected image sizes follow the bitmap: 1920 x 1080 leads to a JPEG of 1921 x 1081.
// The bitmap is put directly into ordner, outside the image folder, so it does not disturb the
// file counts there. A second call with the same folder would overwrite hg.bmp.
THintergrundBild *Hintergrund(TSimpleGraph &g, const QString &ordner, QSize groesse, QRgb farbe)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    const QString datei = ordner + "/hg.bmp";
    bild.save(datei, "bmp");
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
    h->AddBild(datei);
    h->setZOrder(0);
    return h;
}
} // namespace

class TstSpeichern : public QObject {
    Q_OBJECT
    QTemporaryDir fDaten;

private slots:
    // Qt Test runs this once before the first test function, so both settings hold for all saves
    // below. fDaten is a member because the folder has to last as long as the test object; a
    // journal in an image folder would upset the file counts.
    void initTestCase()
    {
        RegistriereBrennwickKlassen();
        // The journals of the saves go to a folder of the test's own.
        TBildsaetze::setJournalOrdner(fDaten.path());
    }
    void BildsatzGroessen_data();
    void BildsatzGroessen();
    void Ablage();
    void Balken();
    void VersteckterHintergrund();
    void ZwischenablageNamenUndZweimalSpeichern();
    void FehlerNachDemDokument();
    void FehlerBeimDokument();
    void ErsterSatzLegtOrdnerAn();
    void HintergrundExport();
};

void TstSpeichern::BildsatzGroessen_data()
{
    QTest::addColumn<QSize>("hintergrund");
    QTest::addColumn<QSize>("jpeg");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<QSize>("uc3s");
    // The JPEG is one pixel larger than the background in each direction. The smaller copies are
    // fitted into 288 x 162 and 384 x 216 with the aspect ratio kept: 1081 * 288 / 1921 is 162.07,
    // which gives 162.
    QTest::newRow("quer") << QSize(1920, 1080) << QSize(1921, 1081) << QSize(288, 162) << QSize(384, 216);
    // Here the height is the limit, and the fraction is cut off, not rounded: 1081 * 216 / 1921 is
    // 121.55 and becomes 121. Rounding to the nearest pixel would give 122 and fail this row.
    QTest::newRow("hoch") << QSize(1080, 1920) << QSize(1081, 1921) << QSize(91, 162) << QSize(121, 216);
    // An image that already fits both boxes is not enlarged, so all three files have the same 201
    // x 101 pixels.
    QTest::newRow("klein") << QSize(200, 100) << QSize(201, 101) << QSize(201, 101) << QSize(201, 101);
}

void TstSpeichern::BildsatzGroessen()
{
    QFETCH(QSize, hintergrund);
    QTemporaryDir dir;
    auto filiale = Filiale(dir.path());
    TFilialeAblage fa;
    fa.Filiale = filiale.get();
    fa.Typ = 0;
    TSimpleGraph g;
    Hintergrund(g, dir.path(), hintergrund, qRgb(200, 30, 30));
    g.InsertNode<TTextNode>(QRect(20, 20, 100, 40))->setText("Angebot");
    // A zoom other than 100 shows two things at once: the written sizes do not depend on the
    // editor's zoom, and the pipeline puts the zoom back after a successful save.
    g.setZoom(50);
    TInfoProtokoll info;
    TSpeicherPipeline pipeline(g, &info);
    pipeline.setPause(0);
    TEditorZustand zustand;
    const QString dokument = filiale->Bilderpfad() + "20240203090507.ftv";
    pipeline.Speichere(dokument, fa, zustand);

    QVERIFY(QFileInfo::exists(dokument));
    QTEST(Bildgroesse(filiale->Bilderpfad() + "20240203090507.jpg"), "jpeg");
    QCOMPARE(QImageReader(filiale->Bilderpfad() + "20240203090507.jpg").format(), QByteArray("jpeg"));
    QTEST(Bildgroesse(filiale->Thumbnailpfad() + "tmb_20240203090507.bmp"), "thumbnail");
    QTEST(Bildgroesse(filiale->UC3SPfad() + "20240203090507.bmp"), "uc3s");
    QCOMPARE(QImageReader(filiale->UC3SPfad() + "20240203090507.bmp").format(), QByteArray("bmp"));
    // Only the document and the JPEG may lie here. QDir::Files skips the two subfolders, so a
    // leftover temporary file would raise the count to three.
    QCOMPARE(QDir(filiale->Bilderpfad()).entryList(QDir::Files).size(), 2);

    QVERIFY(!g.Modified());
    QVERIFY(!g.IsUpdating());
    QCOMPARE(g.Zoom(), 50);
    QCOMPARE(zustand.BildChanged, true);
    QCOMPARE(zustand.SpeichernAktiv, false);
    QCOMPARE(info.Eintraege,
             (QStringList{QStringLiteral("Zeige:Datei speichern|Bitte etwas Geduld.\nDie aktuelle Datei für die "
                                         "Filiale \"Markt Süd\" wird gesichert."),
                          QStringLiteral("Schliesse")}));
}

// A bar far wider than 288:1: its thumbnail is one pixel high, not zero, so the whole
// set is written, the JPEG for the targets included.
void TstSpeichern::Balken()
{
    QTemporaryDir dir;
    auto filiale = Filiale(dir.path());
    TFilialeAblage fa;
    fa.Filiale = filiale.get();
    TSimpleGraph g;
    // The rendered image is 1921 x 5. Cut to whole pixels, both heights would be zero: 5 * 288 /
    // 1921 is 0.75 and 5 * 384 / 1921 is 0.9995. The expected height of 1 therefore needs a lower
    // limit in the scaling.
    Hintergrund(g, dir.path(), QSize(1920, 4), qRgb(0, 0, 200));
    TSpeicherPipeline pipeline(g);
    pipeline.setPause(0);
    TEditorZustand zustand;
    pipeline.Speichere(filiale->Bilderpfad() + "balken.ftv", fa, zustand);
    QCOMPARE(Bildgroesse(filiale->Bilderpfad() + "balken.jpg"), QSize(1921, 5));
    QCOMPARE(Bildgroesse(filiale->Thumbnailpfad() + "tmb_balken.bmp"), QSize(288, 1));
    QCOMPARE(Bildgroesse(filiale->UC3SPfad() + "balken.bmp"), QSize(384, 1));
    QVERIFY(zustand.BildChanged);
}

void TstSpeichern::Ablage()
{
    QTemporaryDir dir;
    TAblage ablage;
    ablage.setName(QStringLiteral("Sommer 2024"));
    ablage.setPfad(dir.path() + "/Ablage/Sommer/");
    QDir().mkpath(ablage.Pfad() + "Thumbnail");
    QDir().mkpath(ablage.Pfad() + "UC3S");
    TFilialeAblage fa;
    // For an archive the Ablage pointer is set and Typ is 1, where the branch tests set Filiale
    // and leave Typ at 0 or its default. The image folders are then expected directly below the
    // archive's own path.
    fa.Ablage = &ablage;
    fa.Typ = 1;
    TSimpleGraph g;
    Hintergrund(g, dir.path(), QSize(1920, 1080), qRgb(0, 0, 200));
    TInfoProtokoll info;
    TSpeicherPipeline pipeline(g, &info);
    pipeline.setPause(0);
    TEditorZustand zustand;
    pipeline.Speichere(ablage.Pfad() + "Sonne.ftv", fa, zustand);
    for (const QString &datei : {QStringLiteral("Sonne.ftv"), QStringLiteral("Sonne.jpg"),
                                 QStringLiteral("Thumbnail/tmb_Sonne.bmp"), QStringLiteral("UC3S/Sonne.bmp")})
        QVERIFY2(QFileInfo::exists(ablage.Pfad() + datei), qPrintable(datei));
    QVERIFY(info.Eintraege.first().contains("\"Sommer 2024\""));
}

void TstSpeichern::VersteckterHintergrund()
{
    QTemporaryDir dir;
    auto filiale = Filiale(dir.path());
    TFilialeAblage fa;
    fa.Filiale = filiale.get();
    TSimpleGraph g;
    auto *h = Hintergrund(g, dir.path(), QSize(400, 300), qRgb(0, 160, 0));
    // Hidden before the save, so the pipeline has to show the node for rendering and storing and
    // hide it again afterwards, without this switching counting as an edit.
    h->setVisible(false);
    TSpeicherPipeline pipeline(g);
    TEditorZustand zustand;
    const QString dokument = filiale->Bilderpfad() + "versteckt.ftv";
    pipeline.Speichere(dokument, fa, zustand);
    // Rendered and stored visible, hidden again in the editor, and still unmodified.
    const QImage jpeg(filiale->Bilderpfad() + "versteckt.jpg");
    QCOMPARE(jpeg.size(), QSize(401, 301));
    // JPEG is lossy, so the middle pixel is compared with a tolerance: green within 7 of the
    // original 160 and red below 10. An image without the background would miss these values.
    QVERIFY(qAbs(qGreen(jpeg.pixel(200, 150)) - 160) < 8 && qRed(jpeg.pixel(200, 150)) < 10);
    QVERIFY(!h->Visible());
    QVERIFY(!g.Modified());
    // The document is read into a second graph because the visibility in g has already been set
    // back and says nothing about what was stored.
    TSimpleGraph gelesen;
    gelesen.LoadFromFile(dokument);
    QVERIFY(gelesen.Object(0)->Visible());
}

void TstSpeichern::ZwischenablageNamenUndZweimalSpeichern()
{
    QTemporaryDir dir;
    auto filiale = Filiale(dir.path());
    TFilialeAblage fa;
    fa.Filiale = filiale.get();
    TSimpleGraph g;
    auto *t = g.InsertNode<TTextNode>(QRect(0, 0, 100, 40));
    t->setName(QStringLiteral("Text aus Zwischenablage"));
    // The selection is set so that the check after the save can show that the pipeline clears it.
    t->setSelected(true);
    TSpeicherPipeline pipeline(g);
    pipeline.setPause(0);
    TEditorZustand zustand;
    const QString dokument = filiale->Bilderpfad() + "zwei.ftv";
    pipeline.Speichere(dokument, fa, zustand);
    QVERIFY(g.SelectedObjects().isEmpty());
    TSimpleGraph gelesen;
    gelesen.LoadFromFile(dokument);
    QCOMPARE(gelesen.Object(0)->Name(), QStringLiteral("Text"));
    // Saving again writes the same names; the old thumbnail and UC3S copy are replaced.
    t->SetBounds(0, 0, 500, 100);
    pipeline.Speichere(dokument, fa, zustand);
    // The text now renders as 501 x 101, one pixel more than its bounds. 101 * 288 / 501 is 58.06
    // and 101 * 384 / 501 is 77.4, hence 58 and 77. Files left from the first save would have the
    // proportions of 100 x 40.
    QCOMPARE(Bildgroesse(filiale->Thumbnailpfad() + "tmb_zwei.bmp"), QSize(288, 58));
    QCOMPARE(Bildgroesse(filiale->UC3SPfad() + "zwei.bmp"), QSize(384, 77));
    QCOMPARE(QDir(filiale->Thumbnailpfad()).entryList(QDir::Files).size(), 1);
}

void TstSpeichern::FehlerNachDemDokument()
{
    QTemporaryDir dir;
    auto filiale = Filiale(dir.path());
    // A folder where the thumbnail is written first: the step after the document fails.
    QVERIFY(QDir().mkpath(TBildsaetze::TSchreiben::Teil(filiale->Thumbnailpfad() + "tmb_halb.bmp")));
    TFilialeAblage fa;
    fa.Filiale = filiale.get();
    TSimpleGraph g;
    auto *h = Hintergrund(g, dir.path(), QSize(300, 200), qRgb(10, 10, 10));
    // Hidden state and zoom are set to values that the save has to change, so the checks after the
    // exception can tell how far the pipeline had got and what it leaves behind.
    h->setVisible(false);
    g.setZoom(75);
    TInfoProtokoll info;
    TSpeicherPipeline pipeline(g, &info);
    pipeline.setPause(0);
    TEditorZustand zustand;
    const QString dokument = filiale->Bilderpfad() + "halb.ftv";
    QVERIFY_THROWS_EXCEPTION(TDateiFehler, pipeline.Speichere(dokument, fa, zustand));
    // The set is written as a unit: the document written before the failing step does
    // not stay alone, and no temporary is left.
    QVERIFY(!QFileInfo::exists(dokument));
    QVERIFY(!QFileInfo::exists(filiale->Bilderpfad() + "halb.jpg"));
    // QDir::Hidden is needed to catch temporaries with a leading dot as well. The subfolders exist
    // but are not files, so the expected list is empty.
    QCOMPARE(QDir(filiale->Bilderpfad()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(g.Modified()); // not all of the set was written: still unsaved
    QCOMPARE(zustand.SpeichernAktiv, true);
    QCOMPARE(zustand.BildChanged, false);
    // On this path zoom and visibility stay as the rendering needed them: 100 instead of 75, and
    // shown instead of hidden. The update lock, in contrast, is released and the info window is
    // closed despite the exception.
    QCOMPARE(g.Zoom(), 100);
    QVERIFY(h->Visible());
    QVERIFY(!g.IsUpdating());
    QCOMPARE(info.Eintraege.last(), QStringLiteral("Schliesse"));
}

void TstSpeichern::FehlerBeimDokument()
{
    QTemporaryDir dir;
    auto filiale = Filiale(dir.path());
    TFilialeAblage fa;
    fa.Filiale = filiale.get();
    TSimpleGraph g;
    g.InsertNode<TTextNode>(QRect(0, 0, 100, 40));
    TSpeicherPipeline pipeline(g);
    pipeline.setPause(0);
    TEditorZustand zustand;
    // A file where the document's folder would have to be made.
    QFile blockiert(dir.path() + "/blockiert");
    QVERIFY(blockiert.open(QIODevice::WriteOnly));
    blockiert.close();
    QVERIFY_THROWS_EXCEPTION(TDateiFehler, pipeline.Speichere(dir.path() + "/blockiert/x.ftv", fa, zustand));
    QVERIFY(g.Modified());
    QCOMPARE(zustand.SpeichernAktiv, true);
    QVERIFY(!g.IsUpdating());
}

void TstSpeichern::ErsterSatzLegtOrdnerAn()
{
    // Reading the branch list makes no folder: the first save into the branch makes
    // its image folder with both subfolders.
    QTemporaryDir dir;
    // Not even the parent folder "neu" exists, so the save has to create several levels and not
    // just the last one.
    auto filiale = Filiale(dir.path() + "/neu", false);
    TFilialeAblage fa;
    fa.Filiale = filiale.get();
    TSimpleGraph g;
    g.InsertNode<TTextNode>(QRect(0, 0, 100, 40))->setText("Erstes");
    TSpeicherPipeline pipeline(g);
    pipeline.setPause(0);
    TEditorZustand zustand;
    pipeline.Speichere(filiale->Bilderpfad() + "erst.ftv", fa, zustand);
    for (const QString &datei : {filiale->Bilderpfad() + "erst.ftv", filiale->Bilderpfad() + "erst.jpg",
                                 filiale->Thumbnailpfad() + "tmb_erst.bmp", filiale->UC3SPfad() + "erst.bmp"})
        QVERIFY2(QFileInfo::exists(datei), qPrintable(datei));
    QVERIFY(!g.Modified());
}

void TstSpeichern::HintergrundExport()
{
    QTemporaryDir dir;
    const QString bibliothek = dir.path() + "/Bibliothek/Firma/";
    QDir().mkpath(bibliothek);
    TSimpleGraph g;
    auto *h = Hintergrund(g, dir.path(), QSize(300, 200), qRgb(0, 0, 0));
    auto *b = g.InsertNode<TBildNode>(QRect(50, 50, 40, 40));
    b->AddBild("clRed");
    b->setSelected(true);
    TSpeicherPipeline pipeline(g);
    TEditorZustand zustand;
    // An empty name ends the export without a file: the result is an empty string and the library
    // folder stays empty.
    QCOMPARE(pipeline.ExportiereHintergrund(QString(), bibliothek, zustand), QString());
    QVERIFY(QDir(bibliothek).isEmpty());
    QCOMPARE(zustand.SpeichernAktiv, true);
    // A hidden background is left out; a typed name cannot leave the library folder.
    h->setVisible(false);
    const QString datei = pipeline.ExportiereHintergrund(QStringLiteral("../Abend"), bibliothek, zustand);
    // Each of the three characters of "../" becomes an underscore, so "../Abend" turns into
    // "___Abend.jpg" inside the library.
    QCOMPARE(datei, bibliothek + "___Abend.jpg");
    const QImage bild(datei);
    // Only the 40 x 40 picture node is left to render, plus the one extra pixel. Had the hidden
    // background counted, the image would be 301 x 201.
    QCOMPARE(bild.size(), QSize(41, 41));
    // The export writes no document: the edits are still unsaved.
    QVERIFY(g.Modified());
    QCOMPARE(zustand.SpeichernAktiv, true);
    QVERIFY(g.SelectedObjects().isEmpty());
    QVERIFY(!h->Visible());
    QCOMPARE(QDir(dir.path()).entryList(QStringList{"*.ftv"}, QDir::Files).size(), 0);
}

QTEST_MAIN(TstSpeichern)
#include "tst_speichern.moc"
