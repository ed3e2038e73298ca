// The editor's commands without a window: what may be deleted, moved in z-order and
// fixed, the delete question, clipboard round trips, the background's rules and
// visibility, inspector values, dialogs and that every command is one undo step.
#include "editorbefehle.h"
#include "einstell.h"
#include "firma.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A landscape slide with a yellow background, two texts and an arrow on top, as the
// editor has it after opening: unchanged, the history at its start. Delete questions
// are answered from a list (none left: "no").
struct TFolie {
    TEditorEinstell einstell;
    TEditorBefehle befehle{einstell};
    TSimpleGraph &g = befehle.Graph();
    QStringList fragen;
    QList<bool> antworten;
    TGraphObject *hintergrund = nullptr;
    TTextNode *unten = nullptr;
    TTextNode *mitte = nullptr;
    TBrennwickLink *pfeil = nullptr;

    TFolie()
    {
        einstell.setAskDelete(true);
        einstell.setRaster(false);
        befehle.LoeschenBestaetigen = [this](const QString &aFrage) {
            fragen << aFrage;
            return !antworten.isEmpty() && antworten.takeFirst();
        };
        befehle.Grenzen().setBildformat(bfQuer);
        hintergrund = befehle.NeuerHintergrund(ColorToString(clYellow));
        unten = befehle.NeuesTextfeld();
        unten->setName(QStringLiteral("unten"));
        mitte = befehle.NeuesTextfeld();
        mitte->setName(QStringLiteral("mitte"));
        pfeil = befehle.NeuerPfeil();
        g.ClearSelection();
        befehle.Verlauf().Zuruecksetzen(true);
    }
    void Waehle(const QList<TGraphObject *> &aObjekte)
    {
        g.ClearSelection();
        for (TGraphObject *o : aObjekte)
            o->setSelected(true);
    }
    QList<TGraphObject *> Reihenfolge() const
    {
        QList<TGraphObject *> l;
        for (const auto &o : g.Objects())
            l << o.get();
        return l;
    }
    int Hintergruende() const
    {
        int n = 0;
        for (const auto &o : g.Objects())
            n += TEditorBefehle::IstHintergrund(o.get());
        return n;
    }
};

QString Bild(const QTemporaryDir &aDir, const QString &aName, QSize aGroesse, QColor aFarbe)
{
    QImage b(aGroesse, QImage::Format_RGB32);
    b.fill(aFarbe);
    const QString datei = aDir.path() + "/" + aName;
    b.save(datei);
    return datei;
}
} // namespace

class TstEditorBefehle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegistriereBrennwickKlassen(); }
    void Regeln_data();
    void Regeln();
    void RegelnOhneHintergrund();
    void LoeschenFragt_data();
    void LoeschenFragt();
    void Reihenfolge();
    void FixierenHaeltBounds();
    void HintergrundSichtbarkeit();
    void HintergrundErsetztInEinemSchritt();
    void ZwischenablageHinUndZurueck();
    void AusschneidenFragtNicht();
    void EinfuegenHintergrund();
    void BildLaedtZuerst();
    void Ablegen();
    void Feldwerte();
    void DialogIstEinSchritt();
    void Firmendaten();
};

void TstEditorBefehle::Regeln_data()
{
    // Which of the slide's elements are selected, by name: h background, u/m the
    // texts (u right above the background), p the arrow on top.
    QTest::addColumn<QString>("auswahl");
    QTest::addColumn<bool>("loeschen");
    QTest::addColumn<bool>("nachVorne");
    QTest::addColumn<bool>("nachHinten");
    QTest::addColumn<bool>("fixieren");
    // The element the inspector's fields show.
    QTest::addColumn<QString>("feld");
    QTest::newRow("nichts") << "" << false << false << false << false << "";
    QTest::newRow("Hintergrund") << "h" << false << false << false << false << "h";
    QTest::newRow("über dem Hintergrund") << "u" << true << true << false << true << "u";
    QTest::newRow("in der Mitte") << "m" << true << true << true << true << "m";
    QTest::newRow("Pfeil oben") << "p" << true << false << true << false << "p";
    QTest::newRow("zwei") << "um" << false << false << false << false << "u";
    QTest::newRow("Hintergrund und Pfeil") << "hp" << false << false << false << false << "p";
}

void TstEditorBefehle::Regeln()
{
    QFETCH(QString, auswahl);
    QFETCH(bool, loeschen);
    QFETCH(bool, nachVorne);
    QFETCH(bool, nachHinten);
    QFETCH(bool, fixieren);
    QFETCH(QString, feld);
    TFolie f;
    const QMap<char, TGraphObject *> namen{{'h', f.hintergrund}, {'u', f.unten}, {'m', f.mitte}, {'p', f.pfeil}};
    QList<TGraphObject *> gewaehlt;
    for (char c : auswahl.toLatin1())
        gewaehlt << namen.value(c);
    f.Waehle(gewaehlt);
    QCOMPARE(f.befehle.KannLoeschen(), loeschen);
    QCOMPARE(f.befehle.KannKopieren(), loeschen);
    QCOMPARE(f.befehle.KannAusschneiden(), loeschen);
    QCOMPARE(f.befehle.KannNachVorne(), nachVorne);
    QCOMPARE(f.befehle.KannNachHinten(), nachHinten);
    QCOMPARE(f.befehle.KannFixieren(), fixieren);
    QCOMPARE(f.befehle.Feldelement(), feld.isEmpty() ? nullptr : namen.value(feld.at(0).toLatin1()));

    // What a rule refuses, the command does not do: the slide and history stay.
    const QByteArray vorher = f.g.SaveToStream();
    const QList<TGraphObject *> reihenfolge = f.Reihenfolge();
    f.antworten = {true};
    if (!nachVorne)
        f.befehle.NachVorne();
    if (!nachHinten)
        f.befehle.NachHinten();
    if (!fixieren)
        f.befehle.Fixieren();
    if (!loeschen) {
        f.befehle.Kopieren();
        f.befehle.Loeschen();
        f.befehle.Ausschneiden();
    }
    QCOMPARE(f.Reihenfolge(), reihenfolge);
    QCOMPARE(f.g.SaveToStream(), vorher);
    QVERIFY(!f.befehle.Verlauf().KannRueckgaengig());
    QVERIFY(f.fragen.isEmpty());
    QVERIFY(!f.unten->Fixiert() && !f.mitte->Fixiert());
}

void TstEditorBefehle::RegelnOhneHintergrund()
{
    // An imported slide may have no background: its bottom element is an ordinary one,
    // and a background may be inserted.
    TFolie f;
    f.g.Delete(f.hintergrund);
    QCOMPARE(f.Hintergruende(), 1); // refused: the background is never deleted
    QVERIFY(!f.befehle.KannHintergrundEinfuegen());
    TEditorEinstell einstell;
    TEditorBefehle ohne(einstell);
    auto *a = ohne.NeuesTextfeld();
    auto *b = ohne.NeuesTextfeld();
    QVERIFY(!ohne.Hintergrund());
    QVERIFY(ohne.KannHintergrundEinfuegen());
    QVERIFY(!ohne.KannHintergrundAusblenden() && !ohne.KannHintergrundEinblenden());
    ohne.Graph().ClearSelection();
    a->setSelected(true);
    QVERIFY(ohne.KannLoeschen());
    QVERIFY(!ohne.KannNachHinten());
    QVERIFY(ohne.KannNachVorne());
    ohne.NachVorne();
    QCOMPARE(ohne.Graph().IndexOf(a), 1);
    ohne.NachHinten();
    QCOMPARE(ohne.Graph().IndexOf(a), 0);
    QCOMPARE(ohne.Graph().IndexOf(b), 1);
    // Showing or hiding a background it does not have changes nothing.
    const int schritte = ohne.Verlauf().Schritte();
    ohne.HintergrundZeigen(false);
    QCOMPARE(ohne.Verlauf().Schritte(), schritte);
}

void TstEditorBefehle::LoeschenFragt_data()
{
    QTest::addColumn<bool>("fragen");
    QTest::addColumn<bool>("mitAntwort");
    QTest::addColumn<bool>("antwort");
    QTest::addColumn<bool>("gesperrt");
    QTest::addColumn<bool>("geloescht");
    QTest::newRow("Ja") << true << true << true << false << true;
    QTest::newRow("Nein") << true << true << false << false << false;
    QTest::newRow("niemand antwortet") << true << false << false << false << false;
    QTest::newRow("ohne Frage") << false << true << false << false << true;
    QTest::newRow("Feld hat den Fokus") << true << true << true << true << false;
}

void TstEditorBefehle::LoeschenFragt()
{
    QFETCH(bool, fragen);
    QFETCH(bool, mitAntwort);
    QFETCH(bool, antwort);
    QFETCH(bool, gesperrt);
    QFETCH(bool, geloescht);
    TFolie f;
    f.einstell.setAskDelete(fragen);
    if (!mitAntwort)
        f.befehle.LoeschenBestaetigen = nullptr;
    f.befehle.setLoeschenGesperrt(gesperrt);
    f.antworten = {antwort};
    f.Waehle({f.mitte});
    QSignalSpy ausgefuehrt(&f.befehle, &TEditorBefehle::Ausgefuehrt);
    f.befehle.Loeschen();
    QCOMPARE(f.g.IndexOf(f.mitte) < 0, geloescht);
    QCOMPARE(f.fragen, fragen && mitAntwort && !gesperrt
                           ? QStringList{QStringLiteral("Soll das Element \"mitte\" wirklich gelöscht werden?")}
                           : QStringList());
    QVERIFY(f.g.SelectedObjects().isEmpty());
    QVERIFY(!ausgefuehrt.isEmpty());
    QCOMPARE(f.befehle.Verlauf().KannRueckgaengig(), geloescht);
    if (geloescht) {
        const QStringList gefragt = f.fragen;
        f.befehle.Verlauf().Rueckgaengig();
        QCOMPARE(f.g.Object(2)->Name(), QStringLiteral("mitte"));
        QCOMPARE(f.fragen, gefragt); // putting back asks nothing
    }
}

void TstEditorBefehle::Reihenfolge()
{
    TFolie f;
    TGraphObject *h = f.hintergrund;
    f.Waehle({f.pfeil});
    f.befehle.NachHinten();
    QCOMPARE(f.Reihenfolge(), (QList<TGraphObject *>{h, f.pfeil, f.unten, f.mitte}));
    QVERIFY(f.pfeil->Selected());
    f.Waehle({f.unten});
    f.befehle.NachVorne();
    QCOMPARE(f.Reihenfolge(), (QList<TGraphObject *>{h, f.pfeil, f.mitte, f.unten}));
    // Each move is one step back.
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.g.Object(3)->Name(), QStringLiteral("mitte"));
    f.befehle.Verlauf().Rueckgaengig();
    QVERIFY(f.g.Object(3)->IsLink());
    QVERIFY(!f.befehle.Verlauf().KannRueckgaengig());
    QVERIFY(!f.g.Modified());
}

void TstEditorBefehle::FixierenHaeltBounds()
{
    TFolie f;
    f.Waehle({f.mitte});
    QVERIFY(!f.befehle.Fixiert());
    f.befehle.Fixieren();
    QVERIFY(f.mitte->Fixiert());
    QVERIFY(f.befehle.Fixiert());
    f.mitte->SetBounds(600, 500, 300, 200);
    QCOMPARE(f.mitte->BoundsRect(), QRect(25, 25, 250, 100));
    f.befehle.SetzeFeldwert(0, 700);
    QCOMPARE(f.mitte->Left(), 25);
    // Fixing is a step of its own and is taken back by one undo.
    f.befehle.Verlauf().Rueckgaengig();
    QVERIFY(!static_cast<TBrennwickNode *>(f.g.Object(2))->Fixiert());
    QVERIFY(!f.befehle.Verlauf().KannRueckgaengig());
    // Fixing again releases it.
    f.Waehle({f.g.Object(2)});
    f.befehle.Fixieren();
    f.befehle.Fixieren();
    QVERIFY(!static_cast<TBrennwickNode *>(f.g.Object(2))->Fixiert());
}

void TstEditorBefehle::HintergrundSichtbarkeit()
{
    TFolie f;
    QVERIFY(f.befehle.KannHintergrundAusblenden());
    QVERIFY(!f.befehle.KannHintergrundEinblenden());
    f.Waehle({f.hintergrund});
    f.befehle.HintergrundZeigen(false);
    QVERIFY(!f.hintergrund->Visible());
    QVERIFY(!f.hintergrund->Selected()); // what cannot be seen is not selected
    QVERIFY(!f.befehle.KannHintergrundAusblenden());
    QVERIFY(f.befehle.KannHintergrundEinblenden());
    QVERIFY(f.g.Modified());
    f.befehle.HintergrundZeigen(true);
    QVERIFY(f.g.Object(0)->Visible());
    f.befehle.Verlauf().Rueckgaengig();
    QVERIFY(!f.g.Object(0)->Visible());
    f.befehle.Verlauf().Rueckgaengig();
    QVERIFY(f.g.Object(0)->Visible());
    QVERIFY(!f.g.Modified());
}

void TstEditorBefehle::HintergrundErsetztInEinemSchritt()
{
    // A second background replaces the first at the bottom, without a delete question,
    // and one undo brings the old one back.
    TFolie f;
    auto *neu = f.befehle.NeuerHintergrund(ColorToString(clRed));
    QCOMPARE(f.Hintergruende(), 1);
    QCOMPARE(f.g.IndexOf(neu), 0);
    QCOMPARE(f.g.ObjectCount(), 4);
    QCOMPARE(neu->NodeOptions(), TGraphNodeOptions{gnoShowBackground});
    QCOMPARE(neu->BoundsRect(), QRect(0, 0, 1920, 1080));
    QCOMPARE(f.befehle.Selected(), neu);
    QVERIFY(f.fragen.isEmpty());
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.Hintergruende(), 1);
    QCOMPARE(static_cast<THintergrundBild *>(f.g.Object(0))->Brush().Color(), clYellow);
    QVERIFY(!f.befehle.Verlauf().KannRueckgaengig());
    // A portrait slide's single-colour background covers the portrait canvas.
    TEditorEinstell einstell;
    TEditorBefehle hoch(einstell);
    hoch.setBildformat(bfHoch);
    QCOMPARE(hoch.NeuerHintergrund(ColorToString(clWhite))->BoundsRect(), QRect(0, 0, 1080, 1920));
}

void TstEditorBefehle::ZwischenablageHinUndZurueck()
{
    TFolie f;
    f.mitte->setText(QStringLiteral("Preis 1,99"));
    f.mitte->setShowBorder(true);
    f.Waehle({f.mitte});
    f.befehle.Kopieren();
    QVERIFY(f.befehle.KannEinfuegen());
    QVERIFY(!f.befehle.Verlauf().KannRueckgaengig()); // copying changes nothing
    f.g.setCursorPos(QPoint(1900, 600)); // the mouse over the canvas: where the copy goes
    f.befehle.Einfuegen();
    auto *kopie = dynamic_cast<TTextNode *>(f.befehle.Selected());
    QVERIFY(kopie && kopie != f.mitte);
    QCOMPARE(kopie->Text(), QStringLiteral("Preis 1,99"));
    QCOMPARE(kopie->Font().Name, f.mitte->Font().Name);
    QCOMPARE(kopie->BoundsRect(), QRect(1670, 600, 250, 100)); // pushed back onto the slide
    QVERIFY(!kopie->ShowBorder());
    QCOMPARE(kopie->Name(), QStringLiteral("mitte aus Zwischenablage"));
    QCOMPARE(f.g.IndexOf(kopie), f.g.ObjectCount() - 1);
    // The arrow keeps its shape and stays inside the slide.
    f.Waehle({f.pfeil});
    f.befehle.Kopieren();
    f.g.setCursorPos(QPoint(1800, 50));
    f.befehle.Einfuegen();
    auto *l = dynamic_cast<TBrennwickLink *>(f.befehle.Selected());
    QVERIFY(l && l != f.pfeil);
    QCOMPARE(l->Point(1) - l->Point(0), QPoint(300, 0));
    QCOMPARE(l->Point(1).x(), 1920);
    QCOMPARE(l->Point(0).y(), 50);
    // Each paste is one step back.
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.g.ObjectCount(), 5);
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.g.ObjectCount(), 4);
    QVERIFY(!f.g.Modified());
    // Text and a bitmap from elsewhere; foreign data is no paste.
    QMimeData text;
    text.setText(QStringLiteral("Zeile 1\nZeile 2"));
    f.befehle.Einfuegen(text);
    QCOMPARE(f.befehle.Selected()->Text(), QStringLiteral("Zeile 1\r\nZeile 2"));
    QCOMPARE(f.befehle.Selected()->Font().Name, f.einstell.Fontname());
    // Pasted at the slide's corner, the text keeps the size it needs and is pushed
    // back onto the slide, not cut at the edge.
    const QSize textGroesse = static_cast<TGraphNode *>(f.befehle.Selected())->BoundsRect().size();
    f.g.setCursorPos(QPoint(1900, 1070));
    f.befehle.Einfuegen(text);
    QCOMPARE(static_cast<TGraphNode *>(f.befehle.Selected())->BoundsRect(),
             QRect(QPoint(1920 - textGroesse.width(), 1080 - textGroesse.height()), textGroesse));
    QMimeData bild;
    QImage weiss(30, 20, QImage::Format_RGB32);
    weiss.fill(Qt::white);
    bild.setImageData(weiss);
    f.befehle.Einfuegen(bild);
    auto *b = dynamic_cast<TBildNode *>(f.befehle.Selected());
    QVERIFY(b);
    QCOMPARE(b->BoundsRect().size(), QSize(40, 40)); // no element below the minimum size
    QVERIFY(b->Background().Transparent());
    // Pasted with the mouse at the slide's corner, a picture keeps its own size and
    // is pushed back onto the slide, not cut at the edge.
    QMimeData eckbild;
    QImage gruen(64, 48, QImage::Format_RGB32);
    gruen.fill(Qt::green);
    eckbild.setImageData(gruen);
    f.g.setCursorPos(QPoint(1900, 1070));
    f.befehle.Einfuegen(eckbild);
    auto *eck = dynamic_cast<TBildNode *>(f.befehle.Selected());
    QVERIFY(eck && eck != b);
    QCOMPARE(eck->BoundsRect(), QRect(1920 - 64, 1080 - 48, 64, 48));
    QMimeData fremd;
    fremd.setData(QStringLiteral("application/x-fremd"), "xyz");
    QVERIFY(!TEditorBefehle::KannEinfuegen(&fremd));
    QVERIFY(!TEditorBefehle::KannEinfuegen(nullptr));
    QMimeData kaputt;
    kaputt.setData(TSimpleGraph::ClipboardFormat, QByteArray("\x01\x00\x00\x00Unsinn", 10));
    const int anzahl = f.g.ObjectCount();
    f.befehle.Einfuegen(kaputt);
    f.befehle.Einfuegen(fremd);
    QCOMPARE(f.g.ObjectCount(), anzahl);
}

void TstEditorBefehle::AusschneidenFragtNicht()
{
    TFolie f;
    f.Waehle({f.unten});
    f.befehle.Ausschneiden();
    QCOMPARE(f.g.IndexOf(f.unten), -1);
    QVERIFY(f.fragen.isEmpty());
    QCOMPARE(f.g.ObjectCount(), 3);
    f.befehle.Einfuegen();
    QCOMPARE(f.g.ObjectCount(), 4);
    QCOMPARE(f.befehle.Selected()->Name(), QStringLiteral("unten aus Zwischenablage"));
    // The question is back for the next delete.
    f.befehle.Loeschen();
    QCOMPARE(f.fragen.size(), 1);
    QCOMPARE(f.g.ObjectCount(), 4);
    f.befehle.Verlauf().Rueckgaengig();
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.g.Object(1)->Name(), QStringLiteral("unten"));
}

void TstEditorBefehle::EinfuegenHintergrund()
{
    // Another editor's clipboard may hold a background: a slide keeps exactly one,
    // and into a slide without one it goes to the bottom.
    TSimpleGraph quelle;
    auto *h = quelle.InsertNode<THintergrundBild>(QRect(0, 0, 300, 200));
    h->AddBild(QStringLiteral("clBlue"));
    auto *t = quelle.InsertNode<TTextNode>(QRect(10, 10, 100, 50));
    t->setText(QStringLiteral("mit"));
    QMimeData daten;
    daten.setData(TSimpleGraph::ClipboardFormat, quelle.CopyToStream({h, t}));

    TFolie f;
    f.befehle.Einfuegen(daten);
    QCOMPARE(f.Hintergruende(), 1);
    QCOMPARE(f.g.Object(0), f.hintergrund);
    QCOMPARE(f.g.Object(f.g.ObjectCount() - 1)->Text(), QStringLiteral("mit"));
    QVERIFY(f.fragen.isEmpty());
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.g.ObjectCount(), 4);

    TEditorEinstell einstell;
    TEditorBefehle ohne(einstell);
    ohne.NeuesTextfeld();
    ohne.Einfuegen(daten);
    auto *neu = dynamic_cast<THintergrundBild *>(ohne.Graph().Object(0));
    QVERIFY(neu);
    QCOMPARE(neu->NodeOptions(), TGraphNodeOptions{gnoShowBackground});
    QVERIFY(!ohne.KannHintergrundEinfuegen());
}

void TstEditorBefehle::BildLaedtZuerst()
{
    // A picture that does not load never joins the document.
    QTemporaryDir dir;
    TFolie f;
    const QString kaputt = dir.path() + "/kaputt.png";
    QFile d(kaputt);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.write("kein Bild");
    d.close();
    const QByteArray vorher = f.g.SaveToStream();
    QVERIFY_THROWS_EXCEPTION(std::exception, f.befehle.NeuesBild(kaputt));
    QVERIFY_THROWS_EXCEPTION(std::exception, f.befehle.NeuerHintergrund(kaputt));
    QCOMPARE(f.g.SaveToStream(), vorher);
    QVERIFY(!f.befehle.Verlauf().KannRueckgaengig());
    auto *b = f.befehle.NeuesBild(Bild(dir, "rot.png", QSize(120, 80), Qt::red));
    QCOMPARE(b->BoundsRect(), QRect(25, 25, 120, 80));
    QCOMPARE(b->Name(), QStringLiteral("Bild: rot"));
}

void TstEditorBefehle::Ablegen()
{
    QTemporaryDir dir;
    TFolie f;
    const QString gruen = Bild(dir, "gruen.png", QSize(64, 48), Qt::green);
    const QString blau = Bild(dir, "blau.JPG", QSize(50, 50), Qt::blue);
    QFile notiz(dir.path() + "/notiz.txt");
    QVERIFY(notiz.open(QIODevice::WriteOnly));
    notiz.write("hallo");
    notiz.close();
    QVERIFY(TEditorBefehle::IstBilddatei(blau));
    QVERIFY(!TEditorBefehle::IstBilddatei(notiz.fileName()));
    QVERIFY(!TEditorBefehle::IstBilddatei(dir.path() + "/fehlt.png"));
    QVERIFY(!f.befehle.DateienAbgelegt({notiz.fileName()}, QPoint(100, 100)));
    QCOMPARE(f.g.ObjectCount(), 4);
    // The pictures among the files, each 20 pixels on from the one before, each a step.
    QVERIFY(f.befehle.DateienAbgelegt({gruen, notiz.fileName(), blau}, QPoint(300, 500)));
    QCOMPARE(f.g.ObjectCount(), 6);
    QCOMPARE(static_cast<TBildNode *>(f.g.Object(4))->BoundsRect(), QRect(300, 500, 64, 48));
    QCOMPARE(static_cast<TBildNode *>(f.g.Object(5))->BoundsRect(), QRect(320, 520, 50, 50));
    QCOMPARE(f.befehle.Selected(), f.g.Object(5));
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.g.ObjectCount(), 5);
    // Dropped at the slide's corner, a picture keeps its own size and is pushed back
    // onto the slide, not cut at the edge.
    QVERIFY(f.befehle.DateienAbgelegt({gruen}, QPoint(1900, 1070)));
    QCOMPARE(static_cast<TBildNode *>(f.g.Object(5))->BoundsRect(), QRect(1920 - 64, 1080 - 48, 64, 48));
}

void TstEditorBefehle::Feldwerte()
{
    // A typed value goes to every selected element but the background; an arrow's
    // fields are its end points, kept on the slide.
    TFolie f;
    f.mitte->SetBounds(600, 400, 200, 80);
    f.Waehle({f.hintergrund, f.unten, f.mitte});
    f.befehle.SetzeFeldwert(0, 300);
    f.befehle.SetzeFeldwert(3, 120);
    QCOMPARE(f.unten->BoundsRect(), QRect(300, 25, 250, 120));
    QCOMPARE(f.mitte->BoundsRect(), QRect(300, 400, 200, 120));
    QCOMPARE(static_cast<TGraphNode *>(f.hintergrund)->BoundsRect(), QRect(0, 0, 1920, 1080));
    QCOMPARE(f.pfeil->Point(0), QPoint(100, 400));
    f.Waehle({f.pfeil});
    f.befehle.SetzeFeldwert(2, 5000);
    f.befehle.SetzeFeldwert(1, 90);
    QCOMPARE(f.pfeil->Point(1), QPoint(1920, 400));
    QCOMPARE(f.pfeil->Point(0), QPoint(100, 90));
    // Four values, four steps.
    for (int i = 0; i < 4; ++i)
        f.befehle.Verlauf().Rueckgaengig();
    QVERIFY(!f.g.Modified());
}

void TstEditorBefehle::DialogIstEinSchritt()
{
    TFolie f;
    QSignalSpy ausgefuehrt(&f.befehle, &TEditorBefehle::Ausgefuehrt);
    bool offen = false;
    auto dialog = [&](bool aOk, bool aWerfen) {
        return [&f, &offen, aOk, aWerfen] {
            offen = f.befehle.DialogOffen();
            f.mitte->setText(QStringLiteral("im Dialog"));
            f.befehle.Merke(); // a preview on the canvas makes no step of its own
            f.mitte->SetBounds(500, 500, 300, 100);
            f.befehle.Merke();
            if (aWerfen)
                throw std::runtime_error("Dialogfehler");
            return aOk;
        };
    };
    QVERIFY(!f.befehle.Bearbeite(f.mitte, dialog(false, false)));
    QVERIFY(offen);
    QCOMPARE(f.mitte->Text(), QStringLiteral("Textfeld 2"));
    QCOMPARE(f.mitte->BoundsRect(), QRect(25, 25, 250, 100));
    QVERIFY(!f.befehle.DialogOffen());
    QVERIFY(!f.befehle.Verlauf().KannRueckgaengig());
    QVERIFY(!ausgefuehrt.isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.befehle.Bearbeite(f.mitte, dialog(true, true)));
    QCOMPARE(f.mitte->Text(), QStringLiteral("Textfeld 2"));
    QCOMPARE(f.g.ObjectCount(), 4); // no backup left in the document
    QVERIFY(!f.befehle.DialogOffen());
    QVERIFY(f.befehle.Bearbeite(f.mitte, dialog(true, false)));
    QCOMPARE(f.mitte->Text(), QStringLiteral("im Dialog"));
    QCOMPARE(f.befehle.Verlauf().Schritte(), 1);
    f.befehle.Verlauf().Rueckgaengig();
    QCOMPARE(f.g.Object(2)->Text(), QStringLiteral("Textfeld 2"));
    QCOMPARE(static_cast<TGraphNode *>(f.g.Object(2))->BoundsRect(), QRect(25, 25, 250, 100));
    QVERIFY(!f.g.Modified());
    // No dialog, no element: nothing runs.
    QVERIFY(!f.befehle.Bearbeite(f.mitte, nullptr));
    QVERIFY(!f.befehle.Bearbeite(nullptr, dialog(true, false)));
}

void TstEditorBefehle::Firmendaten()
{
    QTemporaryDir dir;
    TFirma firma;
    QVERIFY(!TEditorBefehle::KannFirmenname(nullptr));
    QVERIFY(!TEditorBefehle::KannFirmenname(&firma));
    QVERIFY(!TEditorBefehle::KannFirmenlogo(&firma));
    QVERIFY(!TEditorBefehle::KannFirmenadresse(&firma));
    firma.setName(QStringLiteral("Metzgerei Huber"));
    firma.setOrt(QStringLiteral("Ulm"));
    firma.Adresse().setFormat(QStringLiteral("0,10,4"));
    firma.setLogo(dir.path() + "/fehlt.png");
    QVERIFY(TEditorBefehle::KannFirmenname(&firma));
    QVERIFY(!TEditorBefehle::KannFirmenlogo(&firma));
    QVERIFY(TEditorBefehle::KannFirmenadresse(&firma));
    firma.setLogo(Bild(dir, "logo.png", QSize(80, 60), Qt::darkGreen));
    QVERIFY(TEditorBefehle::KannFirmenlogo(&firma));

    TFolie f;
    auto *name = f.befehle.FirmenText(firma, false);
    QCOMPARE(name->Text(), QStringLiteral("Metzgerei Huber"));
    QCOMPARE(name->Font().Size(), 28);
    QVERIFY(name->Font().Style.Enthaelt(fsBold));
    auto *adresse = f.befehle.FirmenText(firma, true);
    QCOMPARE(adresse->Text(), QStringLiteral("Metzgerei Huber Ulm"));
    QCOMPARE(adresse->Font().Size(), 20);
    // Sized to its text, not the 100 pixels it starts with.
    QVERIFY(name->Width() > 100);
    auto *logo = f.befehle.Firmenlogo(firma);
    QCOMPARE(logo->Name(), QStringLiteral("Bild: Firmenlogo"));
    QCOMPARE(logo->BoundsRect(), QRect(25, 25, 80, 60));
    QCOMPARE(f.befehle.Selected(), logo);
    QCOMPARE(f.befehle.Verlauf().Schritte(), 3);
}

QTEST_MAIN(TstEditorBefehle)
#include "tst_editorbefehle.moc"
