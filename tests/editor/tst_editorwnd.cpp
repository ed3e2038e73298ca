// The editor window offscreen: opening modes, inserting, the delete and close
// questions, clipboard, z-order, dialogs, undo/redo, drop, printing and saving.
#include "editorwnd.h"
#include "ablagen.h"
#include "boundsfeld.h"
#include "filialen.h"
#include "framebounds.h"
#include "elementliste.h"
#include "graphview.h"
#include "meldung.h"
#include "speichern.h"
#include "tools.h"
#include "undoverlauf.h"
#include "virtualstringtree.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {
// Records what the window reports instead of showing a box.
class TMerkMelder : public TMelder {
public:
    // Registering in the constructor and clearing in the destructor ties the recorder to a scope:
    // the object has to live as long as reports are expected, and afterwards the reporter is reset
    // to null, not to whichever one was set before.
    TMerkMelder() { SetzeMelder(this); }
    ~TMerkMelder() override { SetzeMelder(nullptr); }
    // The kind of message is dropped; a test sees only the texts, in the order they were reported.
    void Melde(TMeldungsArt, const QString &aText) override { texte << aText; }
    QStringList texte;
};

// Does nothing on every call. Fenster() hands its address to each window, so the fixture has to
// outlive the windows it makes.
class TStillesInfo : public TInfoAnzeige {
public:
    void Zeige(const QString &, const QString &) override {}
    void Aktualisiere(const QString &) override {}
    void Schliesse() override {}
};

// A branch with its folders, and an editor window on it that answers questions
// from a list and never blocks.
struct TFixture {
    // Declared first and so destroyed last; QTemporaryDir then removes the folder with everything
    // the test wrote into it.
    QTemporaryDir dir;
    TFiliale filiale;
    TFilialeAblage fa;
    TEditorDialoge dialoge;
    TStillesInfo info;
    // Answers are used up from the front, one for each question. An empty list answers Cancel, so
    // a question the test did not expect cannot delete, save or close by accident.
    QList<QMessageBox::StandardButton> antworten;
    // Every question text in the order asked. Tests clear it before a phase that must not ask
    // anything.
    QStringList fragen;

    // The paths end in a slash because file names are appended to them directly, as in
    // Bilderpfad() + "ohne.ftv". The thumbnail and UC3S folders lie below Bilder, so creating them
    // creates the picture folder too.
    TFixture()
    {
        filiale.setBezeichnung(QStringLiteral("Markt Süd"));
        filiale.setBilderpfad(dir.path() + "/Bilder/");
        filiale.setThumbnailpfad(dir.path() + "/Bilder/Thumbnail/");
        filiale.setUC3SPfad(dir.path() + "/Bilder/UC3S/");
        QDir().mkpath(filiale.Thumbnailpfad());
        QDir().mkpath(filiale.UC3SPfad());
        // Points at the fixture's own member, so a copied fixture would still refer to the branch
        // of the first one.
        fa.Filiale = &filiale;
        fa.Bildformat = bfQuer;
    }
    // Builds a window in the order it needs: the edit mode goes into fa first, then the silent
    // info display and the question handler, then the branch, and the file name last. After
    // setDatei() the window either has a slide or, if the new-image dialog was cancelled, has none
    // and is not shown. The caller owns the result.
    std::unique_ptr<TEditorWnd> Fenster(TEditorEditTyp aTyp = eetNeu, const QString &aDatei = QString())
    {
        fa.EditTyp = aTyp;
        auto w = std::make_unique<TEditorWnd>(nullptr, dialoge);
        w->setInfoAnzeige(&info);
        // Stands in for the message box: it notes the text first and then answers, so a test can
        // check the question even when the answer was the default Cancel.
        w->Frage = [this](QMessageBox::Icon, const QString &aText) {
            fragen << aText;
            return antworten.isEmpty() ? QMessageBox::Cancel : antworten.takeFirst();
        };
        // Both settings are put to known values for each window: deleting asks, and the grid is
        // off so that positions are not rounded.
        w->EditorEinstell().setAskDelete(true);
        w->EditorEinstell().setRaster(false);
        w->setFilialeAblage(fa);
        w->setDatei(aDatei);
        if (w->HatBild()) {
            w->show();
            // Lets the show and the pending updates run, so that actions, list and view are up to
            // date before the test touches them.
            QApplication::processEvents();
        }
        return w;
    }
    // Writes a picture in a single colour and returns its full path. The suffix of aName decides
    // the file format, as QImage::save() is given none. The base name matters too: "blau.png"
    // turns up later in the element name "Bild: blau".
    QString Bild(const QString &aName, QSize aGroesse, QColor aFarbe)
    {
        QImage b(aGroesse, QImage::Format_RGB32);
        b.fill(aFarbe);
        const QString datei = dir.path() + "/" + aName;
        b.save(datei);
        return datei;
    }
    // A saved slide document in the branch folder: background and one text.
    QString Dokument()
    {
        // Insertion order is z-order, so the background is object 0 and the text "Angebot" object
        // 1; many tests address them by these numbers. The file name is fixed, so a second call in
        // the same fixture overwrites the first document.
        TSimpleGraph g;
        auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
        h->AddBild(QStringLiteral("clYellow"));
        // The background is inserted at a token 10 x 10 and gets the full landscape size after its
        // colour has been set.
        h->SetBounds(0, 0, 1920, 1080);
        auto *t = g.InsertNode<TTextNode>(QRect(100, 100, 200, 80));
        t->setText(QStringLiteral("Angebot"));
        const QString datei = filiale.Bilderpfad() + "20240101120000.ftv";
        QDir().mkpath(filiale.Bilderpfad());
        g.SaveToFile(datei);
        return datei;
    }
};

// Plain pointers in z-order, bottom element first. The graph keeps ownership, so the list is good
// for comparing right away and not for keeping across a delete or an undo.
QList<TGraphObject *> Objekte(TSimpleGraph &g)
{
    QList<TGraphObject *> l;
    for (const auto &o : g.Objects())
        l << o.get();
    return l;
}
} // namespace

class TstEditorWnd : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot of this name once before the first test, so the registration is in
    // place before any document is written or read.
    void initTestCase() { RegistriereBrennwickKlassen(); }
    void Oeffnen_data();
    void Oeffnen();
    void UnlesbaresDokument();
    void NeuHochformat();
    void TextfeldNummer();
    void Loeschen_data();
    void Loeschen();
    void LoeschenOhneHintergrund();
    void ZOrderAnDenEnden();
    void EinfuegenReihenfolge();
    void EinfuegenBildPosition();
    void EinfuegenFremdeDaten();
    void EinfuegenHintergrund();
    void HintergrundAusBibliothek_data();
    void HintergrundAusBibliothek();
    void DialogSicherung();
    void Schliessen_data();
    void Schliessen();
    void NeinNachSpeichernBleibtGeaendert();
    void UndoJederArt();
    void UndoUndSpeichern();
    void Ablegen();
    void DruckenZentriertOhneMarken();
    void InspektorUndFixiert();
    void BildBearbeitenAblauf();
    void SpeichernScheitertBeimSchliessen();
    void KlickOhneZiehenFragtNicht();
    void HintergrundWirdErsetzt();
    void MehrereNachZahlen();
    void ElementOhnePassendeKlasse();
    void ArtSymbolInDerListe();
};

// One row for each way of opening. "Datei fehlt" is the special one: editing a file that does not
// exist falls back to a new slide, with the new-image dialog, the mode "Neu" and a new name. In
// the rows with a file dialogOk has no effect, since the dialog is never called.
void TstEditorWnd::Oeffnen_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<bool>("mitDatei");
    QTest::addColumn<bool>("dialogOk");
    QTest::addColumn<bool>("hatBild");
    QTest::addColumn<QString>("modus");
    QTest::addColumn<bool>("gleicherName");
    QTest::addColumn<bool>("geaendert");
    QTest::newRow("neu abgebrochen") << int(eetNeu) << false << false << false << QString() << false << false;
    QTest::newRow("neu") << int(eetNeu) << false << true << true << "Neu" << false << true;
    QTest::newRow("bearbeiten") << int(eetEdit) << true << true << true << "Bearbeiten" << true << false;
    QTest::newRow("Datei fehlt") << int(eetEdit) << false << true << true << "Neu" << false << true;
    QTest::newRow("kopieren") << int(eetCopy) << true << true << true << "Kopieren" << false << true;
    QTest::newRow("ftv importieren") << int(eetImportFTV) << true << true << true << "Importieren" << false << true;
}

void TstEditorWnd::Oeffnen()
{
    QFETCH(int, typ);
    QFETCH(bool, mitDatei);
    QFETCH(bool, dialogOk);
    QFETCH(bool, hatBild);
    QFETCH(QString, modus);
    QFETCH(bool, gleicherName);
    QFETCH(bool, geaendert);
    TFixture f;
    int dialogAufrufe = 0;
    // The colour is set even when the dialog then reports a cancel, so the cancelled row also
    // shows that a filled-in transfer record alone creates no slide.
    f.dialoge.BildNeu = [&](QWidget *, TBildNeuXfer &x) {
        ++dialogAufrufe;
        x.Hintergrundfarbe = clYellow;
        return dialogOk;
    };
    // Without a document this path names a file that is never created. For eetNeu it is not even
    // passed on, but it still serves as the name the window must not have taken.
    const QString datei = mitDatei ? f.Dokument() : f.filiale.Bilderpfad() + "fehlt.ftv";
    auto w = f.Fenster(TEditorEditTyp(typ), typ == eetNeu ? QString() : datei);
    QCOMPARE(w->HatBild(), hatBild);
    // The dialog is asked exactly once when there is no file to read and not at all when there is
    // one.
    QCOMPARE(dialogAufrufe, mitDatei ? 0 : 1);
    if (!hatBild)
        return;
    QCOMPARE(w->Statustext(1), modus);
    // Editing keeps the file name. Copying and importing choose a new .ftv name in the branch
    // folder, so saving does not overwrite the source.
    QCOMPARE(w->Datei() == datei, gleicherName);
    QVERIFY(w->Datei().startsWith(f.filiale.Bilderpfad()));
    QVERIFY(w->Datei().endsWith(".ftv"));
    QCOMPARE(w->Graph().Modified(), geaendert);
    // The save action follows the modified flag: a copied or imported slide can be saved at once,
    // an opened one only after a change.
    QCOMPARE(w->acSave->isEnabled(), geaendert);
    auto *h = dynamic_cast<THintergrundBild *>(w->Graph().Object(0));
    QVERIFY(h);
    // Compares the whole option set, so any further option on the background, not just a missing
    // one, fails the test.
    QCOMPARE(h->NodeOptions(), TGraphNodeOptions{gnoShowBackground});
    QVERIFY(!w->acHintergrundBild->isEnabled());
    // The element list shows one row for each object, the background included.
    QCOMPARE(w->Liste()->model()->rowCount(), w->Graph().ObjectCount());
}

// Opens a damaged document through BildBearbeiten(), the call that normally runs the window
// modally. The stream error has to reach the caller, with no editor window left standing and no
// wait cursor left on.
void TstEditorWnd::UnlesbaresDokument()
{
    TFixture f;
    QDir().mkpath(f.filiale.Bilderpfad());
    const QString datei = f.filiale.Bilderpfad() + "kaputt.ftv";
    QFile d(datei);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.write("0.GS\x05\x00\x00\x00kaputt");
    // Closed before opening the editor, so the buffered bytes are on disk when the document is
    // read.
    d.close();
    QString name = datei;
    f.fa.EditTyp = eetEdit;
    QVERIFY_THROWS_EXCEPTION(TStreamFehler, BildBearbeiten(nullptr, name, f.fa, f.dialoge));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !qobject_cast<TEditorWnd *>(QApplication::activeModalWidget()));
    // The wait cursor of the opening is given back although it failed.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TstEditorWnd::NeuHochformat()
{
    TFixture f;
    f.fa.Bildformat = bfHoch;
    auto w = f.Fenster(); // without a new-image dialog: white single colour
    auto *h = dynamic_cast<THintergrundBild *>(w->Graph().Object(0));
    QVERIFY(h);
    QCOMPARE(h->BoundsRect(), QRect(0, 0, 1080, 1920));
    QCOMPARE(h->Brush().Color(), clWhite);
    auto *t = w->Befehle().NeuesTextfeld();
    // The width 250 at x = 1000 would end at 1250, beyond the 1080 of a portrait slide, so the
    // element is pushed back to 1080 - 250 = 830. Downwards 1800 + 100 = 1900 still fits into
    // 1920, so the top stays.
    t->SetBounds(1000, 1800, 250, 100);
    QCOMPARE(t->BoundsRect(), QRect(830, 1800, 250, 100));
}

// Two fields are made by the command and the third by the action, so both routes have to share the
// same numbering.
void TstEditorWnd::TextfeldNummer()
{
    TFixture f;
    auto w = f.Fenster();
    w->Befehle().NeuesTextfeld();
    w->Befehle().NeuesTextfeld();
    w->acText->trigger();
    // A new element is appended, which makes it the last object and thus the topmost.
    TGraphObject *t = w->Graph().Object(w->Graph().ObjectCount() - 1);
    QCOMPARE(t->Text(), QStringLiteral("Textfeld 3"));
    // The number belongs to the visible text only; the element name stays a plain "Text".
    QCOMPARE(t->Name(), QStringLiteral("Text"));
    QCOMPARE(static_cast<TGraphNode *>(t)->BoundsRect(), QRect(25, 25, 250, 100));
    QCOMPARE(t->Font().Name, w->EditorEinstell().Fontname());
    QCOMPARE(w->Befehle().Selected(), t);
}

// The row "ohne Frage" carries the answer No and still expects the deletion: with the setting off,
// the prepared answer must never be fetched.
void TstEditorWnd::Loeschen_data()
{
    QTest::addColumn<bool>("fragen");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("geloescht");
    QTest::newRow("Ja") << true << int(QMessageBox::Yes) << true;
    QTest::newRow("Nein") << true << int(QMessageBox::No) << false;
    QTest::newRow("Abbrechen") << true << int(QMessageBox::Cancel) << false;
    QTest::newRow("ohne Frage") << false << int(QMessageBox::No) << true;
}

void TstEditorWnd::Loeschen()
{
    QFETCH(bool, fragen);
    QFETCH(int, antwort);
    QFETCH(bool, geloescht);
    TFixture f;
    auto w = f.Fenster();
    w->EditorEinstell().setAskDelete(fragen);
    auto *t = w->Befehle().NeuesTextfeld();
    t->setName(QStringLiteral("Preis"));
    f.antworten = {QMessageBox::StandardButton(antwort)};
    // Goes through the key on the view instead of calling the command, so the key binding is
    // tested as well.
    QTest::keyClick(w->View(), Qt::Key_Delete);
    QCOMPARE(w->Graph().ObjectCount(), geloescht ? 1 : 2);
    // The question quotes the element's name, here "Preis", and not the text written in the field.
    QCOMPARE(f.fragen, fragen ? QStringList{"Soll das Element \"Preis\" wirklich gelöscht werden?"} : QStringList());
    // Holds for each row, so the selection is empty afterwards even when the answer kept the
    // element.
    QVERIFY(w->Graph().SelectedObjects().isEmpty());
    // The background is never deleted, and never asked about.
    f.fragen.clear();
    w->Graph().Object(0)->setSelected(true);
    QApplication::processEvents();
    QVERIFY(!w->acLoeschen->isEnabled());
    // Called directly, past the disabled action: the command has to protect the background by
    // itself, because a key or another caller may reach it without the action.
    w->Befehle().Loeschen();
    QVERIFY(dynamic_cast<THintergrundBild *>(w->Graph().Object(0)));
    QVERIFY(f.fragen.isEmpty());
    w->EditorEinstell().setAskDelete(true);
}

void TstEditorWnd::LoeschenOhneHintergrund()
{
    // An imported slide may have no background: its bottom element is an ordinary one.
    TFixture f;
    auto w = f.Fenster(eetEdit, f.Dokument());
    // The refusal sits in the graph's own Delete(), below the window's command and its question.
    w->Graph().Delete(w->Graph().Object(0)); // refused: the background
    QCOMPARE(w->Graph().ObjectCount(), 2);
    TSimpleGraph ohne;
    ohne.InsertNode<TTextNode>(QRect(10, 10, 100, 50))->setText("unten");
    ohne.InsertNode<TTextNode>(QRect(10, 100, 100, 50))->setText("oben");
    ohne.SaveToFile(f.filiale.Bilderpfad() + "ohne.ftv");
    auto v = f.Fenster(eetEdit, f.filiale.Bilderpfad() + "ohne.ftv");
    // Object 0 is an ordinary text here. Whether an element is protected must therefore depend on
    // its class and not on its being at index 0.
    TGraphObject *unten = v->Graph().Object(0);
    unten->setSelected(true);
    QApplication::processEvents();
    QVERIFY(v->acLoeschen->isEnabled());
    QVERIFY(v->acCopy2Clipbrd->isEnabled());
    QVERIFY(v->acNachVorne->isEnabled());
    v->Befehle().NachVorne();
    // With two elements the bottom one rises from index 0 to 1.
    QCOMPARE(v->Graph().IndexOf(unten), 1);
    f.antworten = {QMessageBox::Yes};
    v->Befehle().Loeschen();
    QCOMPARE(v->Graph().ObjectCount(), 1);
}

// Starts from background, a, b, c. The z-order commands go all the way to an end, but never below
// the background.
void TstEditorWnd::ZOrderAnDenEnden()
{
    TFixture f;
    auto w = f.Fenster();
    auto *a = w->Befehle().NeuesTextfeld();
    auto *b = w->Befehle().NeuesTextfeld();
    auto *c = w->Befehle().NeuesTextfeld();
    // c is on top: no further up; a is right above the background: no further down.
    c->setSelected(true);
    QApplication::processEvents();
    QVERIFY(!w->acNachVorne->isEnabled());
    QVERIFY(w->acNachHinten->isEnabled());
    w->Befehle().NachHinten();
    // c lands directly above the background. A move by a single step would have given a, c, b
    // instead.
    QCOMPARE(Objekte(w->Graph()).mid(1), (QList<TGraphObject *>{c, a, b}));
    // The commands work on the selection, so it has to be emptied before another element is
    // selected, or c would be moved along.
    w->Graph().ClearSelection();
    a->setSelected(true);
    QApplication::processEvents();
    w->Befehle().NachVorne();
    // From c, a, b the element a goes to the top, which gives c, b, a.
    QCOMPARE(Objekte(w->Graph()).mid(1), (QList<TGraphObject *>{c, b, a}));
    w->Graph().ClearSelection();
    w->Graph().Object(0)->setSelected(true);
    QApplication::processEvents();
    QVERIFY(!w->acNachVorne->isEnabled());
    // The action is off, so the command is called directly; the background has to stay at index 0
    // all the same.
    w->Befehle().NachVorne();
    QVERIFY(dynamic_cast<THintergrundBild *>(w->Graph().Object(0)));
}

// One clipboard can carry several formats. The order of preference checked here is the editor's
// own format, then text, then picture.
void TstEditorWnd::EinfuegenReihenfolge()
{
    TFixture f;
    auto w = f.Fenster();
    auto *t = w->Befehle().NeuesTextfeld();
    w->Befehle().Kopieren();
    // Own format first, although text and picture are there as well.
    QMimeData *m = w->Graph().KopierDaten();
    m->setText(QStringLiteral("Zeile 1\nZeile 2"));
    // The clipboard takes ownership of the data object, so m must not be deleted or used again
    // after this.
    QApplication::clipboard()->setMimeData(m);
    // Pasting puts the upper left corner at the cursor position, so a set position makes the
    // result predictable.
    w->Graph().setCursorPos(QPoint(300, 200));
    QApplication::processEvents();
    QVERIFY(w->acPasteFromClipbrd->isEnabled());
    w->Befehle().Einfuegen();
    auto *kopie = dynamic_cast<TTextNode *>(w->Befehle().Selected());
    QVERIFY(kopie && kopie != t);
    QCOMPARE(kopie->Text(), t->Text());
    QCOMPARE(kopie->BoundsRect().topLeft(), QPoint(300, 200));
    QCOMPARE(kopie->Name(), QStringLiteral("Text aus Zwischenablage"));
    // Text next.
    auto *text = new QMimeData;
    text->setText(QStringLiteral("Zeile 1\nZeile 2"));
    text->setImageData(QImage(10, 10, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(text);
    w->Befehle().Einfuegen();
    auto *neu = dynamic_cast<TTextNode *>(w->Befehle().Selected());
    QVERIFY(neu);
    // Line ends are turned into CR LF on the way in: "\n" between the two lines becomes "\r\n".
    QCOMPARE(neu->Text(), QStringLiteral("Zeile 1\r\nZeile 2"));
    QCOMPARE(neu->BoundsRect().topLeft(), QPoint(300, 200));
    // The height has to leave room for both lines of the text.
    QVERIFY(neu->Height() >= 40);
}

void TstEditorWnd::EinfuegenBildPosition()
{
    TFixture f;
    auto w = f.Fenster();
    auto *b = w->Befehle().NeuesBild(f.Bild("blau.png", QSize(90, 70), Qt::blue));
    b->setShowBorder(true);
    w->Befehle().Kopieren();
    // A real mouse move this time, which sets the paste position. ZuViewport() turns slide
    // coordinates into view coordinates, and the status text shows that the way back gives (410,
    // 230) again, whatever the scaling of the view.
    QTest::mouseMove(w->View()->viewport(), w->View()->ZuViewport(QPoint(410, 230)));
    QCOMPARE(w->Statustext(3), QStringLiteral("(410, 230)"));
    w->Befehle().Einfuegen();
    auto *kopie = dynamic_cast<TBildNode *>(w->Befehle().Selected());
    QVERIFY(kopie && kopie != b);
    QCOMPARE(kopie->BoundsRect(), QRect(410, 230, 90, 70));
    // The copy keeps size and picture but not the border, which was switched on in the original.
    QVERIFY(!kopie->ShowBorder());
    QCOMPARE(kopie->Name(), QStringLiteral("Bild: blau aus Zwischenablage"));
    // A bitmap only: a picture element; one pixel high is no problem.
    for (const QSize s : {QSize(60, 1), QSize(1, 1), QSize(50, 50)}) {
        QImage bild(s, QImage::Format_RGB32);
        bild.fill(Qt::white);
        // A new object for each round, as the clipboard owns the one it was given.
        auto *m = new QMimeData;
        m->setImageData(bild);
        QApplication::clipboard()->setMimeData(m);
        w->Befehle().Einfuegen();
        auto *p = dynamic_cast<TBildNode *>(w->Befehle().Selected());
        QVERIFY(p);
        QCOMPARE(p->Name(), QStringLiteral("Bild: aus Zwischenablage"));
        // The pasted picture becomes transparent only if it is more than one pixel wide and high:
        // 60 x 1 and 1 x 1 stay opaque, 50 x 50 does not.
        QCOMPARE(p->Background().Transparent(), s.width() > 1 && s.height() > 1);
    }
}

void TstEditorWnd::EinfuegenFremdeDaten()
{
    TFixture f;
    auto w = f.Fenster();
    const int vorher = w->Graph().ObjectCount();
    auto *m = new QMimeData;
    // The length is given because the data contains zero bytes: 4 bytes in front plus the 6
    // letters of "Unsinn" make 10. Without it the array would end after the first byte.
    m->setData(TSimpleGraph::ClipboardFormat, QByteArray("\x01\x00\x00\x00Unsinn", 10));
    QApplication::clipboard()->setMimeData(m);
    w->Befehle().Einfuegen(); // damaged own data, nothing else: nothing happens
    QCOMPARE(w->Graph().ObjectCount(), vorher);
    auto *n = new QMimeData;
    n->setData(QStringLiteral("application/x-fremd"), "xyz");
    QApplication::clipboard()->setMimeData(n);
    // The enabled state of the paste action is checked after the event loop has had a turn, so
    // that the clipboard change has arrived.
    QApplication::processEvents();
    QVERIFY(!w->acPasteFromClipbrd->isEnabled());
    w->Befehle().Einfuegen();
    QCOMPARE(w->Graph().ObjectCount(), vorher);
}

void TstEditorWnd::EinfuegenHintergrund()
{
    // Another editor's clipboard may hold a background: a slide keeps exactly one.
    TFixture f;
    TSimpleGraph quelle;
    auto *h = quelle.InsertNode<THintergrundBild>(QRect(0, 0, 300, 200));
    h->AddBild(QStringLiteral("clBlue"));
    auto *t = quelle.InsertNode<TTextNode>(QRect(10, 10, 100, 50));
    t->setText(QStringLiteral("mit"));
    // Puts the same background and text on the clipboard again. It builds new data on each call
    // because the clipboard owns what it is given, and it refers to quelle, h and t, which must
    // still be alive then.
    auto kopiere = [&] {
        auto *m = new QMimeData;
        m->setData(TSimpleGraph::ClipboardFormat, quelle.CopyToStream({h, t}));
        QApplication::clipboard()->setMimeData(m);
    };
    auto w = f.Fenster();
    kopiere();
    w->Befehle().Einfuegen();
    int hintergruende = 0;
    for (const auto &o : w->Graph().Objects())
        hintergruende += dynamic_cast<THintergrundBild *>(o.get()) != nullptr;
    QCOMPARE(hintergruende, 1);
    // The slide's own background plus the pasted text; the background from the clipboard is left
    // out while the rest is still pasted.
    QCOMPARE(w->Graph().ObjectCount(), 2);
    QCOMPARE(w->Graph().Object(1)->Text(), QStringLiteral("mit"));
    // Into a slide without one, it becomes the background at the bottom.
    TSimpleGraph ohne;
    ohne.InsertNode<TTextNode>(QRect(10, 10, 100, 50))->setText("allein");
    ohne.SaveToFile(f.filiale.Bilderpfad() + "ohne.ftv");
    f.dialoge.HintergrundAusBibliothek = [](QWidget *) { return QString(); };
    auto v = f.Fenster(eetEdit, f.filiale.Bilderpfad() + "ohne.ftv");
    QVERIFY(v->acHintergrundBild->isEnabled());
    kopiere();
    v->Befehle().Einfuegen();
    // The text "allein", the pasted text and the pasted background. The background has to end up
    // at index 0, below the element that was there first.
    QCOMPARE(v->Graph().ObjectCount(), 3);
    auto *neu = dynamic_cast<THintergrundBild *>(v->Graph().Object(0));
    QVERIFY(neu);
    // A pasted background gets the same restricted options as one created with a new slide.
    QCOMPARE(neu->NodeOptions(), TGraphNodeOptions{gnoShowBackground});
    QApplication::processEvents();
    QVERIFY(!v->acHintergrundBild->isEnabled());
}

// Two ways to the dialog, each with a colour and with an empty string, which stands for a
// cancelled dialog.
void TstEditorWnd::HintergrundAusBibliothek_data()
{
    QTest::addColumn<bool>("ausPopup");
    QTest::addColumn<QString>("antwort");
    QTest::newRow("Aktion, Farbe") << false << ColorToString(clRed);
    QTest::newRow("Aktion, abgebrochen") << false << QString();
    QTest::newRow("Popup Einfarbig, Farbe") << true << ColorToString(clRed);
    QTest::newRow("Popup Einfarbig, abgebrochen") << true << QString();
}

void TstEditorWnd::HintergrundAusBibliothek()
{
    // The toolbar action and the canvas popup's "Einfarbig..." both ask the library
    // dialog once; what it returns becomes the background at the bottom.
    QFETCH(bool, ausPopup);
    QFETCH(QString, antwort);
    TFixture f;
    int gefragt = 0;
    f.dialoge.HintergrundAusBibliothek = [&](QWidget *) {
        ++gefragt;
        return antwort;
    };
    TSimpleGraph ohne;
    ohne.InsertNode<TTextNode>(QRect(10, 10, 100, 50))->setText("allein");
    ohne.SaveToFile(f.filiale.Bilderpfad() + "ohne.ftv");
    auto w = f.Fenster(eetEdit, f.filiale.Bilderpfad() + "ohne.ftv");
    // The toolbar action is the default; for the popup rows it is replaced below by the menu
    // entry.
    QAction *eintrag = w->acHintergrundBild;
    if (ausPopup) {
        // The popup entry is looked up by its caption, so renaming the entry breaks this test.
        // Starting from null makes a missing entry fail here instead of quietly testing the
        // toolbar action.
        eintrag = nullptr;
        for (QAction *a : w->pmCanvas->findChildren<QAction *>())
            if (a->text() == QStringLiteral("Einfarbig..."))
                eintrag = a;
        QVERIFY(eintrag);
    }
    eintrag->trigger();
    QCOMPARE(gefragt, 1);
    // Cancelled: the slide keeps its single text and gets no empty background.
    if (antwort.isEmpty()) {
        QCOMPARE(w->Graph().ObjectCount(), 1);
        return;
    }
    QCOMPARE(w->Graph().ObjectCount(), 2);
    auto *h = dynamic_cast<THintergrundBild *>(w->Graph().Object(0));
    QVERIFY(h);
    QCOMPARE(h->NodeOptions(), TGraphNodeOptions{gnoShowBackground});
    QCOMPARE(w->Graph().Object(1)->Text(), QStringLiteral("allein"));
}

// An edit dialog works directly on the live element. The window therefore has to put text and
// position back when the dialog is cancelled or throws, and may record an undo step only when it
// was accepted.
void TstEditorWnd::DialogSicherung()
{
    TFixture f;
    bool ok = false;
    bool werfen = false;
    // Changes the element first and only then throws or returns, so each outcome starts from an
    // altered element. ok and werfen are captured by reference and switched between the phases.
    f.dialoge.Text = [&](QWidget *, TBrennwickNode *aText) {
        aText->setText(QStringLiteral("im Dialog geändert"));
        aText->SetBounds(500, 500, 300, 100);
        if (werfen)
            throw std::runtime_error("Dialogfehler");
        return ok;
    };
    auto w = f.Fenster(eetEdit, f.Dokument());
    auto *t = w->Graph().Object(1);
    QVERIFY(!w->Graph().Modified());
    const int anzahl = w->Graph().ObjectCount();
    w->Bearbeiten(t); // cancelled
    // t is still used after the cancel, so the old state has to be restored into the same object
    // and not into a replacement.
    QCOMPARE(t->Text(), QStringLiteral("Angebot"));
    QVERIFY(!w->Graph().Modified());
    QVERIFY(!w->Verlauf().KannRueckgaengig());
    werfen = true;
    // The exception must pass through to the caller, but only after the element has been restored.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, w->Bearbeiten(t));
    QCOMPARE(t->Text(), QStringLiteral("Angebot"));
    QCOMPARE(w->Graph().ObjectCount(), anzahl); // no backup left in the document
    QVERIFY(!w->Graph().Modified());
    werfen = false;
    ok = true;
    t->setSelected(true);
    QApplication::processEvents();
    QVERIFY(w->acBearbeiten->isEnabled());
    w->acBearbeiten->trigger();
    QCOMPARE(t->Text(), QStringLiteral("im Dialog geändert"));
    QVERIFY(w->Graph().Modified());
    w->Rueckgaengig();
    // Fetched again by index instead of through t, so the check does not rely on undo keeping the
    // same object.
    QCOMPARE(w->Graph().Object(1)->Text(), QStringLiteral("Angebot"));
    // Undoing the only change leads back to the state as opened, which counts as unmodified.
    QVERIFY(!w->Graph().Modified());
    // Without a dialog for the kind, its entry stays off.
    w->Graph().ClearSelection();
    w->Graph().Object(0)->setSelected(true);
    QApplication::processEvents();
    QVERIFY(!w->acBearbeiten->isEnabled());
}

// Each answer is tried for a branch and for a folder set: Yes saves and closes, No closes without
// saving, Cancel keeps the window open.
void TstEditorWnd::Schliessen_data()
{
    QTest::addColumn<bool>("ablage");
    QTest::addColumn<int>("antwort");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<bool>("gespeichert");
    QTest::newRow("Filiale Ja") << false << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Filiale Nein") << false << int(QMessageBox::No) << true << false;
    QTest::newRow("Filiale Abbrechen") << false << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("Ablage Ja") << true << int(QMessageBox::Yes) << true << true;
    QTest::newRow("Ablage Nein") << true << int(QMessageBox::No) << true << false;
    QTest::newRow("Ablage Abbrechen") << true << int(QMessageBox::Cancel) << false << false;
}

void TstEditorWnd::Schliessen()
{
    QFETCH(bool, ablage);
    QFETCH(int, antwort);
    QFETCH(bool, geschlossen);
    QFETCH(bool, gespeichert);
    TFixture f;
    TAblage a;
    if (ablage) {
        a.setName(QStringLiteral("Sommer"));
        a.setPfad(f.dir.path() + "/Ablage/");
        // Saving writes into these subfolders as well, so they have to exist before the row with
        // Yes.
        QDir().mkpath(a.Pfad() + "Thumbnail");
        QDir().mkpath(a.Pfad() + "UC3S");
        // The target has to be chosen before Fenster() is called, because that is where fa is
        // passed to the window. fa keeps a pointer to a, which is declared before the window and
        // so outlives it.
        f.fa.Typ = 1;
        f.fa.Ablage = &a;
    }
    auto w = f.Fenster();
    f.antworten = {QMessageBox::StandardButton(antwort)};
    QCOMPARE(w->close(), geschlossen);
    QCOMPARE(f.fragen.size(), 1);
    QCOMPARE(f.fragen[0], ablage ? QStringLiteral("Die aktuelle Datei für die Ablage \"Sommer\" wurde noch nicht "
                                                  "gesichert.\r\n\r\nDatei speichern?")
                                 : QStringLiteral("Die aktuelle Datei für die Filiale \"Markt Süd\" wurde noch nicht "
                                                  "gesichert.\r\n\r\nDatei speichern?"));
    // The slide is new, so its file can exist only if closing has saved it. The window is still
    // queried after close(): closing hides it, and w goes on owning it.
    QCOMPARE(QFileInfo::exists(w->Datei()), gespeichert);
    QCOMPARE(w->BildChanged(), gespeichert);
    // Unmodified: closes without a question.
    f.fragen.clear();
    if (!geschlossen) {
        // Declares the present state as saved without writing a file. The answer list is used up
        // by now, so a question here would be answered with Cancel and close() would return false.
        w->Verlauf().Gespeichert();
        QVERIFY(w->close());
        QVERIFY(f.fragen.isEmpty());
    }
}

void TstEditorWnd::NeinNachSpeichernBleibtGeaendert()
{
    TFixture f;
    auto w = f.Fenster();
    // The first save sets BildChanged. Refusing the second save later on must not take that back.
    w->Speichern();
    QVERIFY(w->BildChanged());
    w->Befehle().NeuesTextfeld();
    f.antworten = {QMessageBox::No};
    QVERIFY(w->close());
    QVERIFY(w->BildChanged()); // the set on disk was written: the caller must count it
}

// Runs nine different changes, records the document after each one, then walks the history back to
// the start and forward again, comparing the saved bytes at every stop.
void TstEditorWnd::UndoJederArt()
{
    TFixture f;
    f.dialoge.Text = [](QWidget *, TBrennwickNode *aText) {
        aText->setText(QStringLiteral("neu"));
        return true;
    };
    auto w = f.Fenster(eetEdit, f.Dokument());
    TSimpleGraph &g = w->Graph();
    const QByteArray start = g.SaveToStream();
    QStringList schritte;
    // Holds one entry more than schritte: staende[i] is the document before step i and staende[i +
    // 1] the document after it.
    QList<QByteArray> staende{start};
    auto merke = [&](const QString &aName) {
        QApplication::processEvents();
        schritte << aName;
        staende << g.SaveToStream();
        // Each step has to change the document, or the comparisons further down would pass without
        // showing anything. A failure here leaves only the lambda, but the test is still marked as
        // failed.
        QVERIFY2(staende.last() != staende[staende.size() - 2], qPrintable(aName));
    };
    w->Befehle().NeuesTextfeld();
    merke("einfügen");
    // The point (100, 60) lies in the new field at 25, 25 with size 250 x 100 and above the text
    // of the document, which starts at y = 100. The drag therefore moves the new field, by 200 in
    // both directions.
    QTest::mousePress(w->View()->viewport(), Qt::LeftButton, {}, w->View()->ZuViewport(QPoint(100, 60)));
    QTest::mouseMove(w->View()->viewport(), w->View()->ZuViewport(QPoint(300, 260)));
    QTest::mouseRelease(w->View()->viewport(), Qt::LeftButton, {}, w->View()->ZuViewport(QPoint(300, 260)));
    merke("ziehen");
    // With Shift the arrow key changes the size instead of the position.
    QTest::keyClick(w->View(), Qt::Key_Right, Qt::ShiftModifier);
    merke("Größe");
    w->Befehle().NachHinten();
    merke("nach hinten");
    w->acBearbeiten->trigger();
    merke("Dialog");
    w->Befehle().HintergrundZeigen(false);
    merke("Hintergrund");
    // No answer is waiting at this point, so a question would be answered with Cancel and nothing
    // would be cut; cutting has to work without asking, unlike deleting.
    w->Befehle().Ausschneiden();
    merke("ausschneiden");
    w->Befehle().Einfuegen();
    merke("einfügen aus Zwischenablage");
    f.antworten = {QMessageBox::Yes};
    w->Befehle().Loeschen();
    merke("löschen");
    QVERIFY(g.Modified());
    // Undoing step i has to give staende[i]: the first undo takes back "löschen", i = 8, and the
    // last one returns to the state as opened, i = 0.
    for (int i = schritte.size() - 1; i >= 0; --i) {
        QVERIFY(w->acUndo->isEnabled());
        w->acUndo->trigger();
        QVERIFY2(g.SaveToStream() == staende[i], qPrintable(schritte[i]));
    }
    QVERIFY(!w->acUndo->isEnabled());
    QVERIFY(!g.Modified()); // back at the opened state
    for (int i = 0; i < schritte.size(); ++i) {
        // Redo goes by Ctrl+Y to the window itself, while the undo above used the action.
        QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY2(g.SaveToStream() == staende[i + 1], qPrintable(schritte[i]));
    }
    // Ctrl+Shift+Z is tried at the end of the history, where it must change nothing. Were it taken
    // for an undo, the bytes would differ.
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // no further step
    QCOMPARE(g.SaveToStream(), staende.last());
    // Fixing is part of the history as well, though the document file does not store it.
    auto *t = dynamic_cast<TBrennwickNode *>(g.Object(g.ObjectCount() - 1));
    // Fixieren() works on the selection, so it is narrowed to this one element first.
    g.ClearSelection();
    t->setSelected(true);
    w->Befehle().Fixieren();
    // The element is fetched from the graph again after each step, as the history may put another
    // object in its place.
    QVERIFY(dynamic_cast<TBrennwickNode *>(g.Object(g.ObjectCount() - 1))->Fixiert());
    w->Rueckgaengig();
    QVERIFY(!dynamic_cast<TBrennwickNode *>(g.Object(g.ObjectCount() - 1))->Fixiert());
}

// The modified flag compares with the saved point in the history: undoing past a save makes the
// slide modified, redoing up to it makes it clean again.
void TstEditorWnd::UndoUndSpeichern()
{
    TFixture f;
    auto w = f.Fenster(eetEdit, f.Dokument());
    TSimpleGraph &g = w->Graph();
    w->Befehle().NeuesTextfeld();
    QVERIFY(g.Modified());
    w->Speichern();
    QVERIFY(!g.Modified());
    QVERIFY(!w->acSave->isEnabled());
    QVERIFY(w->acUndo->isEnabled()); // the save kept the history
    w->Rueckgaengig();
    QVERIFY(g.Modified());
    QVERIFY(w->acSave->isEnabled());
    w->Wiederholen();
    QVERIFY(!g.Modified());
    // At least 100 steps, bounded.
    for (int i = 0; i < TUndoVerlauf::MaxSchritte + 20; ++i)
        static_cast<TGraphNode *>(g.Object(1))->setLeft(200 + i), w->Verlauf().Merke();
    // MaxSchritte + 20 steps were recorded on top of the inserted field; the oldest have dropped
    // out, and the count stays at the limit.
    QCOMPARE(w->Verlauf().Schritte(), TUndoVerlauf::MaxSchritte);
    int n = 0;
    while (w->Verlauf().KannRueckgaengig())
        w->Rueckgaengig(), ++n;
    QCOMPARE(n, TUndoVerlauf::MaxSchritte);
    // The last value set was 200 + MaxSchritte + 19. Going back MaxSchritte steps leads to the
    // value from i = 19, that is 219.
    QCOMPARE(static_cast<TGraphNode *>(g.Object(1))->Left(), 200 + 19);
    QVERIFY(g.Modified()); // the saved state has left the history
}

void TstEditorWnd::Ablegen()
{
    TFixture f;
    auto w = f.Fenster();
    const QString png = f.Bild("abgelegt.png", QSize(64, 48), Qt::green);
    const QString text = f.dir.path() + "/notiz.txt";
    QFile d(text);
    QVERIFY(d.open(QIODevice::WriteOnly));
    d.write("hallo");
    d.close();
    QWidget *vp = w->View()->viewport();
    // Plays a file drag onto the view: first the enter event and, only if that is accepted, the
    // drop, the same order a real drag has. sendEvent() works synchronously and takes no
    // ownership, so events and data can live on the stack.
    auto ablegen = [&](const QString &aDatei, QPoint aCanvas) {
        QMimeData m;
        m.setUrls({QUrl::fromLocalFile(aDatei)});
        const QPoint pos = w->View()->ZuViewport(aCanvas);
        QDragEnterEvent enter(pos, Qt::CopyAction, &m, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(pos), Qt::CopyAction, &m, Qt::LeftButton, {});
        QApplication::sendEvent(vp, &drop);
        return drop.isAccepted();
    };
    const int vorher = w->Graph().ObjectCount();
    // The text file exists and is readable, so its refusal has to come from its type.
    QVERIFY(!ablegen(text, QPoint(100, 100)));
    QCOMPARE(w->Graph().ObjectCount(), vorher);
    QVERIFY(ablegen(png, QPoint(300, 150)));
    // The old object count is the index of the element added next.
    auto *b = dynamic_cast<TBildNode *>(w->Graph().Object(vorher));
    QVERIFY(b);
    // The drop point becomes the upper left corner, and the size is that of the picture, 64 x 48
    // pixels.
    QCOMPARE(b->BoundsRect(), QRect(300, 150, 64, 48));
    QCOMPARE(b->Name(), QStringLiteral("Bild: abgelegt"));
    w->Rueckgaengig();
    QCOMPARE(w->Graph().ObjectCount(), vorher);
}

// Prints into an image and checks single pixels. A red slide on a white page makes each edge of
// the printed area visible.
void TstEditorWnd::DruckenZentriertOhneMarken()
{
    TFixture f;
    f.dialoge.BildNeu = [](QWidget *, TBildNeuXfer &x) {
        x.Hintergrundfarbe = clRed;
        return true;
    };
    auto w = f.Fenster();
    // Selected on purpose, since the screen would now show handles that must not appear in print.
    w->Graph().Object(0)->setSelected(true);
    // A tall page: the landscape slide fills the width and sits in the middle.
    QImage seite(1100, 1100, QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read from the image it was
        // painting on.
        QPainter p(&seite);
        w->Drucke(p, seite.rect());
    }
    // 1000 wide inside the 50 pixel margins, 1000 * 1081 / 1921 high, centred.
    const int hoehe = 1000 * 1081 / 1921;
    // In whole numbers 1000 * 1081 / 1921 gives 562, so the slide starts at 550 - 281 = 269. The
    // samples at 264 and 836 have to be white and the one at 274 red.
    const int oben = 550 - hoehe / 2;
    QCOMPARE(seite.pixelColor(550, 550), QColor(Qt::red));
    QCOMPARE(seite.pixelColor(550, oben - 5), QColor(Qt::white));
    QCOMPARE(seite.pixelColor(550, oben + 5), QColor(Qt::red));
    QCOMPARE(seite.pixelColor(550, oben + hoehe + 5), QColor(Qt::white));
    // The left margin ends at 50: 53 is inside the slide and 45 outside. The few pixels of
    // distance keep rounding and smoothing at the edge out of the check.
    QCOMPARE(seite.pixelColor(53, 550), QColor(Qt::red));
    QCOMPARE(seite.pixelColor(45, 550), QColor(Qt::white));
    // No handle of the selected background at its corner.
    QCOMPARE(seite.pixelColor(52, oben + 2), QColor(Qt::red));
    QVERIFY(w->Graph().Object(0)->Selected()); // the screen keeps its selection
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(f.dir.path() + "/druck.pdf");
    // The overload for a printer; here it is enough that a file with content comes out.
    w->Drucke(pdf);
    QVERIFY(QFileInfo(f.dir.path() + "/druck.pdf").size() > 0);
}

// The position fields and the element have to stay in step: a value that is too large is corrected
// in both, and a fixed element accepts neither field nor arrow key.
void TstEditorWnd::InspektorUndFixiert()
{
    TFixture f;
    auto w = f.Fenster();
    auto *t = w->Befehle().NeuesTextfeld();
    QApplication::processEvents();
    TFrameBounds *b = w->Bounds();
    QVERIFY(b->isEnabled());
    QCOMPARE(b->Groesse(), QRect(25, 25, 250, 100));
    b->Feld(0)->setValue(1800);
    // Return is what hands the value to the element. 1800 + 250 would pass the right edge at 1920,
    // so the left becomes 1920 - 250 = 1670.
    QTest::keyClick(b->Feld(0), Qt::Key_Return);
    QCOMPARE(t->BoundsRect(), QRect(1670, 25, 250, 100)); // pushed back at the limit
    QCOMPARE(b->Links(), 1670);
    // While a position field has the focus, Del does not delete the element.
    QApplication::setActiveWindow(w.get());
    b->Feld(0)->setFocus();
    QApplication::processEvents();
    w->EditorEinstell().setAskDelete(false); // no question that could keep it
    w->Befehle().Loeschen();
    // An index above 0 means that the field is still in the graph, above the background.
    QVERIFY(w->Graph().IndexOf(t) > 0);
    w->EditorEinstell().setAskDelete(true);
    // The focus goes back to the view, so that the following commands apply to the element again.
    w->View()->setFocus();
    QApplication::processEvents();
    t->setSelected(true);
    w->Befehle().Fixieren();
    QVERIFY(t->Fixiert());
    // The second field holds the top. Once the element is fixed, entering 300 must leave it at 25.
    b->Feld(1)->setValue(300);
    QTest::keyClick(b->Feld(1), Qt::Key_Return);
    QCOMPARE(t->Top(), 25);
    QTest::keyClick(w->View(), Qt::Key_Down);
    QCOMPARE(t->Top(), 25);
    // The background: fields off, no fix entry.
    w->Graph().ClearSelection();
    w->Graph().Object(0)->setSelected(true);
    QApplication::processEvents();
    QVERIFY(!b->isEnabled());
    QVERIFY(!w->acFixieren->isVisible());
}

void TstEditorWnd::BildBearbeitenAblauf()
{
    TFixture f;
    f.fa.EditTyp = eetNeu;
    QString name;
    // BildBearbeiten() blocks in its own event loop. The timer is set beforehand and fires inside
    // that loop, where the lambda plays the user and closes the window again.
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<TEditorWnd *>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->setInfoAnzeige(&f.info);
        w->Befehle().NeuesTextfeld();
        // Saving before closing is needed here: this window was not made by Fenster(), so it has
        // no replaced question handler, and a real box would halt the test.
        w->Speichern();
        w->close();
    });
    QVERIFY(BildBearbeiten(nullptr, name, f.fa, f.dialoge));
    QVERIFY(name.startsWith(f.filiale.Bilderpfad()));
    QVERIFY(QFileInfo::exists(name));
    // One save writes a set of files. Their names are derived from the document name, and each one
    // is looked for in its own folder.
    const TBildernamenRec n = TTools::Bildernamen(name);
    QVERIFY(QFileInfo::exists(f.filiale.Bilderpfad() + n.Bild));
    QVERIFY(QFileInfo::exists(f.filiale.Thumbnailpfad() + n.Thumb));
    QVERIFY(QFileInfo::exists(f.filiale.UC3SPfad() + n.Bmp));
    // Cancelled new-image dialog: no window, False.
    f.dialoge.BildNeu = [](QWidget *, TBildNeuXfer &) { return false; };
    QString leer;
    QVERIFY(!BildBearbeiten(nullptr, leer, f.fa, f.dialoge));
}

void TstEditorWnd::SpeichernScheitertBeimSchliessen()
{
    // "Ja" on closing and the save fails: the error is told and the window stays
    // open on the slide as it was, still unsaved.
    TFixture f;
    // Declared before the window and so destroyed after it: reports made while the window closes
    // still land in the recorder.
    TMerkMelder melder;
    auto w = f.Fenster(eetEdit, f.Dokument());
    auto *t = w->Befehle().NeuesTextfeld();
    t->setText(QStringLiteral("nicht verlieren"));
    const int anzahl = w->Graph().ObjectCount();
    // The branch's folder is gone and a file stands in its place: nothing can be written there.
    QVERIFY(QDir(f.filiale.Bilderpfad()).removeRecursively());
    QFile sperre(f.dir.path() + "/Bilder");
    QVERIFY(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    f.antworten = {QMessageBox::Yes};
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(f.fragen.size(), 1);
    QCOMPARE(melder.texte.size(), 1);
    // The message has to name the file that could not be written.
    QVERIFY2(melder.texte[0].contains(w->Datei()), qPrintable(melder.texte[0]));
    QCOMPARE(w->Graph().ObjectCount(), anzahl);
    QCOMPARE(w->Graph().Object(anzahl - 1)->Text(), QStringLiteral("nicht verlieren"));
    QVERIFY(w->Graph().Modified());
    QVERIFY(w->acSave->isEnabled());
    // A failed save must not count as a changed picture for the caller.
    QVERIFY(!w->BildChanged());
    // Once the folder is back, the same question saves and closes.
    QVERIFY(QFile::remove(f.dir.path() + "/Bilder"));
    QDir().mkpath(f.filiale.Thumbnailpfad());
    QDir().mkpath(f.filiale.UC3SPfad());
    // The first Yes was used up by the failed attempt, so the retry needs another one.
    f.antworten = {QMessageBox::Yes};
    QVERIFY(w->close());
    QVERIFY(w->BildChanged());
    QVERIFY(QFileInfo::exists(w->Datei()));
}

void TstEditorWnd::KlickOhneZiehenFragtNicht()
{
    // With snapping on, a click on elements off the grid only selects them: the slide
    // stays unchanged and closing asks nothing.
    TFixture f;
    TSimpleGraph g;
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
    h->AddBild(QStringLiteral("clYellow"));
    h->SetBounds(0, 0, 1920, 1080);
    // 25 is no multiple of the grid width 10, and neither are 762 and 508 below. If a plain click
    // snapped the elements, their positions would change.
    g.InsertNode<TTextNode>(QRect(25, 25, 250, 100))->setText(QStringLiteral("Text"));
    g.InsertNode<TBildNode>(QRect(762, 508, 100, 60))->AddBild(QStringLiteral("clRed"));
    const QString datei = f.filiale.Bilderpfad() + "raster.ftv";
    QDir().mkpath(f.filiale.Bilderpfad());
    g.SaveToFile(datei);
    auto w = f.Fenster(eetEdit, datei);
    w->Graph().setSnapToGrid(true);
    w->Graph().setGridSize(10);
    QWidget *vp = w->View()->viewport();
    // One point in the text, one in the picture and one on the bare background, which a click
    // selects as well.
    for (const QPoint &p : {QPoint(150, 75), QPoint(800, 530), QPoint(1000, 900)}) {
        QTest::mouseClick(vp, Qt::LeftButton, {}, w->View()->ZuViewport(p));
        QApplication::processEvents();
        QCOMPARE(w->Graph().SelectedObjects().size(), 1);
    }
    QCOMPARE(static_cast<TGraphNode *>(w->Graph().Object(1))->BoundsRect(), QRect(25, 25, 250, 100));
    QCOMPARE(static_cast<TGraphNode *>(w->Graph().Object(2))->BoundsRect().topLeft(), QPoint(762, 508));
    QVERIFY(!w->Graph().Modified());
    QVERIFY(!w->acSave->isEnabled());
    QVERIFY(w->close());
    QVERIFY(f.fragen.isEmpty());
}

void TstEditorWnd::HintergrundWirdErsetzt()
{
    // The canvas popup's "Einfarbig..." on a slide that has a background: the new one
    // takes the old one's place at the bottom, as one step of the history.
    TFixture f;
    f.dialoge.HintergrundAusBibliothek = [](QWidget *) { return ColorToString(clRed); };
    auto w = f.Fenster(eetEdit, f.Dokument());
    auto *alt = w->Graph().Object(0);
    QAction *einfarbig = nullptr;
    // The entry has no member to reach it by, so it is found by its caption, as in
    // HintergrundAusBibliothek().
    for (QAction *a : w->pmCanvas->findChildren<QAction *>())
        if (a->text() == QStringLiteral("Einfarbig..."))
            einfarbig = a;
    QVERIFY(einfarbig);
    QVERIFY(einfarbig->isEnabled());
    einfarbig->trigger();
    // Collects the backgrounds anew on each call, because the replacement and the undo both change
    // which object is the background.
    auto hintergruende = [&] {
        QList<THintergrundBild *> l;
        for (const auto &o : w->Graph().Objects())
            if (auto *h = dynamic_cast<THintergrundBild *>(o.get()))
                l << h;
        return l;
    };
    QCOMPARE(hintergruende().size(), 1);
    QCOMPARE(w->Graph().ObjectCount(), 2);
    auto *neu = hintergruende().first();
    // alt serves only as an address to compare with; it is not followed after the trigger, when
    // the old background may be gone.
    QVERIFY(neu != alt);
    QCOMPARE(w->Graph().IndexOf(neu), 0);
    QCOMPARE(neu->Brush().Color(), clRed);
    QCOMPARE(neu->NodeOptions(), TGraphNodeOptions{gnoShowBackground});
    QCOMPARE(w->Graph().Object(1)->Text(), QStringLiteral("Angebot"));
    // One undo brings the old background back, alone.
    w->Rueckgaengig();
    QCOMPARE(hintergruende().size(), 1);
    QCOMPARE(w->Graph().ObjectCount(), 2);
    QCOMPARE(hintergruende().first()->Brush().Color(), clYellow);
    QVERIFY(!w->Graph().Modified());
}

void TstEditorWnd::MehrereNachZahlen()
{
    // Several selected: the position fields stay usable and a typed value goes to
    // every selected element (the background stays where it is).
    TFixture f;
    auto w = f.Fenster();
    auto *a = w->Befehle().NeuesTextfeld();
    auto *b = w->Befehle().NeuesTextfeld();
    b->SetBounds(600, 400, 200, 80);
    // An arrow that is left out of the selection, as a check that typed values do not reach it.
    auto *l = w->Befehle().NeuerPfeil();
    // The bracket joins the changes of the selection, so the window deals with the finished
    // selection and not with each step in between.
    w->Graph().BeginUpdate();
    w->Graph().ClearSelection();
    for (TGraphObject *o : {w->Graph().Object(0), static_cast<TGraphObject *>(a), static_cast<TGraphObject *>(b)})
        o->setSelected(true);
    w->Graph().EndUpdate();
    QApplication::processEvents();
    TFrameBounds *bounds = w->Bounds();
    QVERIFY(bounds->isEnabled());
    // The background is first in the selection, but it cannot be moved by the fields, so they show
    // the values of a.
    QCOMPARE(bounds->Groesse(), QRect(25, 25, 250, 100)); // the first that the fields move
    bounds->Feld(0)->setValue(300);
    QTest::keyClick(bounds->Feld(0), Qt::Key_Return);
    bounds->Feld(3)->setValue(120);
    QTest::keyClick(bounds->Feld(3), Qt::Key_Return);
    // Only the typed values are shared: both get left 300 and height 120, while a keeps top 25 and
    // width 250 and b keeps top 400 and width 200.
    QCOMPARE(a->BoundsRect(), QRect(300, 25, 250, 120));
    QCOMPARE(b->BoundsRect(), QRect(300, 400, 200, 120));
    QCOMPARE(static_cast<TGraphNode *>(w->Graph().Object(0))->BoundsRect(), QRect(0, 0, 1920, 1080));
    QCOMPARE(l->Point(0), QPoint(100, 400)); // not selected
    QCOMPARE(w->Graph().SelectedObjects().size(), 3);
    // Only the background selected: nothing to move, the fields are off.
    w->Graph().ClearSelection();
    w->Graph().Object(0)->setSelected(true);
    QApplication::processEvents();
    QVERIFY(!bounds->isEnabled());
}

void TstEditorWnd::ElementOhnePassendeKlasse()
{
    // A plain base element (its kind reads as 0, "background") from a crafted file is
    // no background: no background dialog opens on it, nor any other.
    TFixture f;
    int hintergrundDialog = 0, textDialog = 0;
    // A dialog is provided for each of several kinds, so a disabled entry further down is due to
    // the element and not to a lack of dialogs.
    f.dialoge.Hintergrund = [&](QWidget *, THintergrundBild *) {
        ++hintergrundDialog;
        return true;
    };
    f.dialoge.Text = [&](QWidget *, TBrennwickNode *) {
        ++textDialog;
        return true;
    };
    f.dialoge.Bild = [](QWidget *, TBildNode *) { return true; };
    TSimpleGraph g;
    auto *h = g.InsertNode<THintergrundBild>(QRect(0, 0, 10, 10));
    h->AddBild(QStringLiteral("clYellow"));
    auto *roh = g.InsertNode<TBrennwickNode>(QRect(100, 100, 200, 100));
    roh->setName(QStringLiteral("roh"));
    // Makes sure of the trap itself: going by Typ() alone, this element would pass for a
    // background.
    QCOMPARE(int(roh->Typ()), int(bntHintergrund));
    const QString datei = f.filiale.Bilderpfad() + "roh.ftv";
    QDir().mkpath(f.filiale.Bilderpfad());
    g.SaveToFile(datei);
    auto w = f.Fenster(eetEdit, datei);
    QCOMPARE(w->Graph().ObjectCount(), 2);
    TGraphObject *o = w->Graph().Object(1);
    QVERIFY(!dynamic_cast<THintergrundBild *>(o));
    // The list decides by the object's class and not by the number from Typ(), so it reports no
    // kind and leaves the column empty.
    QCOMPARE(TElementListe::Art(o), TElementListe::KeineArt);
    QCOMPARE(w->Liste()->model()->index(1, 1).data().toString(), QString());
    o->setSelected(true);
    QApplication::processEvents();
    QVERIFY(!w->acBearbeiten->isEnabled());
    // Called past the disabled action, since Bearbeiten() has to refuse such an element by itself.
    w->Bearbeiten(o);
    QCOMPARE(hintergrundDialog, 0);
    QCOMPARE(textDialog, 0);
    // The real background still opens its dialog; a plain element from the clipboard does not.
    w->Bearbeiten(w->Graph().Object(0));
    QCOMPARE(hintergrundDialog, 1);
    w->Graph().ClearSelection();
    o->setSelected(true);
    w->Befehle().Kopieren();
    w->Befehle().Einfuegen();
    QCOMPARE(w->Graph().ObjectCount(), 3);
    // The pasted copy is object 2. The counter stays at 1 from the real background, so no dialog
    // has opened for the copy.
    w->Bearbeiten(w->Graph().Object(2));
    QCOMPARE(hintergrundDialog, 1);
    QCOMPARE(textDialog, 0);
}

void TstEditorWnd::ArtSymbolInDerListe()
{
    // The "Art" column shows each kind's icon beside its text; each kind its own.
    TFixture f;
    auto w = f.Fenster();
    w->Befehle().NeuesTextfeld();
    w->Befehle().NeuesBild(f.Bild("b.png", QSize(50, 50), Qt::blue));
    w->Befehle().NeuerPfeil();
    QAbstractItemModel *m = w->Liste()->model();
    // Background, text, picture and arrow, in the order of their insertion.
    QCOMPARE(m->rowCount(), 4);
    for (int zeile = 0; zeile < 4; ++zeile) {
        const QIcon icon = qvariant_cast<QIcon>(m->index(zeile, 1).data(Qt::DecorationRole));
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(zeile)));
        // The first column stays without a picture; the icon belongs to the kind column alone.
        QVERIFY(m->index(zeile, 0).data(Qt::DecorationRole).isNull());
    }
    QStringList arten;
    for (int zeile = 0; zeile < 4; ++zeile)
        arten << m->index(zeile, 1).data().toString();
    // The background has an empty text in this column, so its icon is the only thing that shows
    // its kind.
    QCOMPARE(arten, (QStringList{QString(), "Text", "Bild", "Pfeil"}));
    // Four different pictures.
    QList<QImage> pixel;
    for (int zeile = 0; zeile < 4; ++zeile)
        pixel << qvariant_cast<QIcon>(m->index(zeile, 1).data(Qt::DecorationRole)).pixmap(16, 16).toImage();
    // Compares each of the six pairs once. QImage compares the contents, so two icon objects with
    // the same drawing would be caught.
    for (int i = 0; i < 4; ++i)
        for (int k = i + 1; k < 4; ++k)
            QVERIFY(pixel[i] != pixel[k]);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstEditorWnd)
#include "tst_editorwnd.moc"
