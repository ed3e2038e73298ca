/*
 * Carries out editing commands on one graph and records their results in a history. A command
 * changes fGraph and then runs through NachEinfuegen or directly through Fertig, which stores a
 * step and emits Ausgefuehrt. The yes/no queries look at the selection, and several commands
 * repeat them before acting. Node bounds are corrected by fGrenzen, connected in the constructor,
 * while deletions are answered by CanRemove. That answer depends on flags which commands raise
 * only for their own duration, and fDialogOffen holds back history steps while Bearbeite runs a
 * dialog.
 */
#include "editorbefehle.h"

#include "einstell.h"
#include "firma.h"
#include "graphzeichnen.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QScopedValueRollback>

namespace {
// BereinigeNamen in TEditorTools looks for the same text, leading space included. The two literals
// must stay equal, or the suffix is no longer removed from pasted names.
const QString kAusZwischenablage = QStringLiteral(" aus Zwischenablage");

// New elements are made in the slide's corner and take their own size there; then they
// go to aPos at that size, and the limits push them back onto the slide. Made at aPos
// near an edge, the limits would cut them instead.
void SchiebeAn(TGraphNode *aNode, const QPoint &aPos) { aNode->setBoundsRect(QRect(aPos, aNode->BoundsRect().size())); }
} // namespace

TEditorBefehle::TEditorBefehle(TEditorEinstell &aEinstell, QObject *aEltern)
    : QObject(aEltern), fVerlauf(fGraph), fTools(&fGraph), fEinstell(aEinstell)
{
    // The canvas as the editor needs it: new elements start with this font.
    TGraphFont f = fGraph.Font();
    f.Name = QStringLiteral("Arial");
    f.Color = clNavy;
    f.Style = TFontStyles{fsBold};
    f.Height = -13;
    fGraph.setFont(f);
    fGrenzen.Verbinde(fGraph);
    connect(&fGraph, &TSimpleGraph::CanRemoveObject, this, &TEditorBefehle::CanRemove);
    // Einfuegen pastes at this remembered position; until the first mouse move it is (0, 0).
    connect(&fGraph, &TSimpleGraph::MouseMove, this, [this](const QPoint &aPos) { fMausPos = aPos; });
}

// ---------------------------------------------------------------------------
// Rules

TGraphObject *TEditorBefehle::Selected() const
{
    const QList<TGraphObject *> l = fGraph.SelectedObjects();
    return l.size() == 1 ? l.first() : nullptr;
}

TGraphObject *TEditorBefehle::Feldelement() const
{
    if (TGraphObject *o = Selected())
        return o;
    for (TGraphObject *o : fGraph.SelectedObjects())
        if (!IstHintergrund(o))
            return o;
    return nullptr;
}

TGraphObject *TEditorBefehle::Hintergrund() const
{
    // The search goes by class and ignores visibility, so a hidden background is found too and can
    // be shown again.
    const int i = fTools.HatHintergrund();
    return i >= 0 ? fGraph.Object(i) : nullptr;
}

// A null pointer gives false, because the cast then yields null.
bool TEditorBefehle::IstHintergrund(const TGraphObject *aObjekt) { return dynamic_cast<const THintergrundBild *>(aObjekt); }

bool TEditorBefehle::KannLoeschen() const
{
    const TGraphObject *o = Selected();
    return o && !IstHintergrund(o);
}

bool TEditorBefehle::KannNachVorne() const
{
    // The index in the graph is the z-order, so with four objects the one at index 3 is already on
    // top.
    return KannLoeschen() && fGraph.IndexOf(Selected()) < fGraph.ObjectCount() - 1;
}

bool TEditorBefehle::KannNachHinten() const
{
    // With a background at index 0, the lowest place for another element is 1. This relies on the
    // background being kept at the bottom by the inserting commands.
    return KannLoeschen() && fGraph.IndexOf(Selected()) > (Hintergrund() ? 1 : 0);
}

bool TEditorBefehle::KannFixieren() const
{
    const TGraphObject *o = Selected();
    return dynamic_cast<const TBrennwickNode *>(o) && !IstHintergrund(o);
}

bool TEditorBefehle::Fixiert() const
{
    const auto *b = dynamic_cast<const TBrennwickNode *>(Selected());
    return b && b->Fixiert();
}

bool TEditorBefehle::KannHintergrundAusblenden() const
{
    const TGraphObject *h = Hintergrund();
    return h && h->Visible();
}

bool TEditorBefehle::KannHintergrundEinblenden() const
{
    const TGraphObject *h = Hintergrund();
    return h && !h->Visible();
}

bool TEditorBefehle::KannEinfuegen() const { return KannEinfuegen(QGuiApplication::clipboard()->mimeData()); }

bool TEditorBefehle::KannEinfuegen(const QMimeData *aDaten)
{
    return aDaten && (aDaten->hasFormat(TSimpleGraph::ClipboardFormat) || aDaten->hasImage() || aDaten->hasText());
}

bool TEditorBefehle::KannFirmenlogo(const TFirma *aFirma) { return aFirma && QFileInfo(aFirma->Logo()).isFile(); }

bool TEditorBefehle::KannFirmenname(const TFirma *aFirma) { return aFirma && !aFirma->Name().isEmpty(); }

bool TEditorBefehle::KannFirmenadresse(const TFirma *aFirma)
{
    return aFirma && !aFirma->Adresse().FullText().isEmpty();
}

bool TEditorBefehle::IstBilddatei(const QString &aDatei)
{
    static const QStringList endungen{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("bmp"), QStringLiteral("gif")};
    const QFileInfo fi(aDatei);
    // Only the extension is compared, in lower case, so "Foto.JPG" is accepted. The content is
    // first read when the picture is inserted, and a folder with such a name is refused by isFile.
    return fi.isFile() && endungen.contains(fi.suffix().toLower());
}

// Answers the graph's CanRemoveObject signal. Leaving *aErlaubt untouched lets the removal go on,
// false refuses it. The silent case must be tested first, because the background test below would
// otherwise stop NeuerHintergrund from removing the old background.
void TEditorBefehle::CanRemove(TGraphObject *aObjekt, bool *aErlaubt)
{
    // Putting back a state of the history, or taking out a second background, is
    // no delete of the user's.
    if (fVerlauf.Stellt() || fStillEntfernen)
        return;
    if (fLoeschenGesperrt || IstHintergrund(aObjekt)) {
        *aErlaubt = false;
        return;
    }
    // The callback is tested before it is called, since calling an empty std::function throws. A
    // cut skips the question but not the two refusals above.
    if (fEinstell.AskDelete() && !fAusschneiden)
        *aErlaubt = LoeschenBestaetigen
            && LoeschenBestaetigen(QStringLiteral("Soll das Element \"%1\" wirklich gelöscht werden?").arg(aObjekt->Name()));
}

void TEditorBefehle::EntferneStill(TGraphObject *aObjekt)
{
    // The rollback object restores the flag on every way out, including an exception from Delete.
    // A flag left set would switch off all the checks in CanRemove.
    const QScopedValueRollback still(fStillEntfernen, true);
    fGraph.Delete(aObjekt);
}

// ---------------------------------------------------------------------------
// Steps

void TEditorBefehle::Merke()
{
    if (!fDialogOffen)
        fVerlauf.Merke();
}

void TEditorBefehle::Fertig()
{
    // The step is stored before the signal goes out, so a receiver that asks the history already
    // sees the new state.
    Merke();
    emit Ausgefuehrt();
}

void TEditorBefehle::NachEinfuegen(TGraphObject *aObjekt)
{
    fGraph.BeginUpdate();
    fGraph.ClearSelection();
    if (aObjekt)
        aObjekt->setSelected(true);
    fGraph.EndUpdate();
    Fertig();
}

// ---------------------------------------------------------------------------
// Inserting

void TEditorBefehle::SetzeTextfont(TBrennwickNode *aNode) const
{
    // A copy of the node's own font is changed, so its style stays as it was; name, colour and
    // size come from the settings.
    TGraphFont f = aNode->Font();
    f.Name = fEinstell.Fontname();
    f.Color = fEinstell.Textfarbe();
    f.setSize(fEinstell.Textgroesse());
    aNode->setFont(f);
}

TTextNode *TEditorBefehle::NeuesTextfeld()
{
    fGraph.BeginUpdate();
    auto *t = fGraph.InsertNode<TTextNode>(QRect(25, 25, 250, 100));
    // The new node is already in the graph when it is counted, so the first text field gets number
    // 1.
    t->setText(QStringLiteral("Textfeld %1").arg(fTools.TextfeldNr()));
    t->setName(QStringLiteral("Text"));
    SetzeTextfont(t);
    fGraph.EndUpdate();
    NachEinfuegen(t);
    return t;
}

TTextNode *TEditorBefehle::FirmenText(const TFirma &aFirma, bool aAdresse)
{
    fGraph.BeginUpdate();
    auto *t = fGraph.InsertNode<TTextNode>(QRect(25, 25, 100, 65));
    TGraphFont f = t->Font();
    f.Name = fEinstell.Fontname();
    f.Style = TFontStyles{fsBold};
    f.Color = clWindowText;
    f.setSize(aAdresse ? 20 : 28);
    t->setFont(f);
    t->setText(aAdresse ? aFirma.Adresse().FullText() : aFirma.Name());
    t->setName(QStringLiteral("Text"));
    // The empty list makes the function measure the node's own text with its own font, so both
    // must be set before this call.
    TEditorTools::BerechneTextGroesse(t, {});
    fGraph.EndUpdate();
    NachEinfuegen(t);
    return t;
}

TBildNode *TEditorBefehle::Firmenlogo(const TFirma &aFirma)
{
    return NeuesBild(aFirma.Logo(), QPoint(25, 25), QStringLiteral("Bild: Firmenlogo"));
}

// Until Insert takes it over, the new element belongs to the unique_ptr. If AddBild throws, the
// element is destroyed and the graph has not been touched. The raw pointer is fetched before the
// move because neu is empty afterwards.
template <typename T> T *TEditorBefehle::FuegeBildEin(const QRect &aBounds, const QString &aDatei)
{
    auto neu = std::make_unique<T>(&fGraph);
    neu->setBoundsRect(aBounds);
    neu->AddBild(aDatei);
    T *p = neu.get();
    fGraph.Insert(std::move(neu));
    return p;
}

TBildNode *TEditorBefehle::NeuesBild(const QString &aDatei, const QPoint &aPos, const QString &aName)
{
    // A scope object is used here instead of BeginUpdate and EndUpdate, because an exception from
    // FuegeBildEin would skip a plain EndUpdate.
    TUpdateKlammer update(fGraph);
    TBildNode *b = FuegeBildEin<TBildNode>(QRect(QPoint(0, 0), QSize(175, 75)), aDatei);
    // The unchanged size makes Pruefe see a move: a node 175 wide sent to x 1900 on a canvas 1920
    // wide lands at 1745.
    SchiebeAn(b, aPos);
    if (!aName.isEmpty())
        b->setName(aName);
    NachEinfuegen(b);
    return b;
}

THintergrundBild *TEditorBefehle::NeuerHintergrund(const QString &aDateiOderFarbe)
{
    // Whatever does not name an existing file is passed on as a colour.
    const bool farbe = !QFileInfo(aDateiOderFarbe).isFile();
    // A colour has no size of its own and so starts with the full canvas, landscape unless the
    // format is bfHoch. fBildformat is separate from the limits in fGrenzen, so a caller has to
    // set both to the same orientation.
    const QRect start = !farbe                    ? QRect(0, 0, 200, 100)
                        : fBildformat == bfHoch ? QRect(0, 0, 1080, 1920)
                                                  : QRect(0, 0, 1920, 1080);
    TUpdateKlammer update(fGraph);
    // The new background is loaded before the old one is removed; if loading throws, the slide
    // keeps the one it had.
    THintergrundBild *h = FuegeBildEin<THintergrundBild>(start, aDateiOderFarbe);
    // A slide has one background: a new one replaces the old one in the same step.
    QList<TGraphObject *> alte;
    // The old ones are collected first, because deleting inside this loop would change the list it
    // walks through.
    for (const auto &o : fGraph.Objects())
        if (o.get() != h && IstHintergrund(o.get()))
            alte << o.get();
    for (TGraphObject *alt : alte)
        EntferneStill(alt);
    // Index 0 is what KannNachHinten and NachHinten count on when they treat 1 as the lowest place
    // for other elements.
    h->setZOrder(0);
    h->setNodeOptions({gnoShowBackground});
    NachEinfuegen(h);
    return h;
}

TBrennwickLink *TEditorBefehle::NeuerPfeil()
{
    auto *l = fGraph.InsertLink<TBrennwickLink>(QPoint(100, 400), QPoint(400, 400));
    NachEinfuegen(l);
    return l;
}

bool TEditorBefehle::DateienAbgelegt(const QStringList &aDateien, const QPoint &aCanvas)
{
    QStringList bilder;
    for (const QString &d : aDateien)
        if (IstBilddatei(d))
            bilder << d;
    if (bilder.isEmpty())
        return false;
    TUpdateKlammer update(fGraph);
    // A drop outside the canvas is brought to its edge first. Dropped at (100, 100), the third
    // picture is asked to go to (140, 140).
    QPoint pos = fGrenzen.PruefePunkt(aCanvas);
    for (const QString &d : bilder) {
        NeuesBild(d, pos);
        pos += QPoint(20, 20);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Clipboard

void TEditorBefehle::Loeschen()
{
    // Delete still asks CanRemove, so the element may stay. The selection is cleared and Fertig
    // runs in either case.
    if (KannLoeschen())
        fGraph.Delete(Selected());
    fGraph.ClearSelection();
    Fertig();
}

void TEditorBefehle::Kopieren()
{
    if (KannKopieren())
        fGraph.CopyToClipboard();
}

void TEditorBefehle::Ausschneiden()
{
    if (!KannAusschneiden())
        return;
    // The flag suppresses the question in CanRemove until the function is left. Copying has to
    // come before Loeschen, which removes the element and clears the selection.
    const QScopedValueRollback ausschneiden(fAusschneiden, true);
    fGraph.CopyToClipboard();
    Loeschen();
}

void TEditorBefehle::Einfuegen()
{
    if (const QMimeData *m = QGuiApplication::clipboard()->mimeData())
        Einfuegen(*m);
}

bool TEditorBefehle::FuegeElementeEin(const QByteArray &aDaten, const QPoint &aPos)
{
    QList<TGraphObject *> neu;
    try {
        neu = fGraph.PasteFromStream(aDaten);
    } catch (const TStreamFehler &) {
        return false; // damaged or foreign data in our format: the next format is tried
    }
    if (neu.isEmpty())
        return false;
    fGraph.BeginUpdate();
    // A slide has one background at the bottom: a pasted one goes there when the
    // slide has none, and is left out when it has one.
    bool hatHintergrund = false;
    // The pasted elements are already in the graph at this point, so they are excluded when
    // looking for a background the slide had before.
    for (const auto &o : fGraph.Objects())
        hatHintergrund = hatHintergrund || (IstHintergrund(o.get()) && !neu.contains(o.get()));
    // The loop runs over a copy, because removeOne changes neu on the way.
    for (TGraphObject *o : QList<TGraphObject *>(neu)) {
        if (!IstHintergrund(o))
            continue;
        if (hatHintergrund) {
            // The pointer leaves the list before the element is deleted, so the loops below do not
            // touch it again.
            neu.removeOne(o);
            EntferneStill(o);
        } else {
            static_cast<TGraphNode *>(o)->setNodeOptions({gnoShowBackground});
            o->setZOrder(0);
            // From here on a further background in the same data is left out as well.
            hatHintergrund = true;
        }
    }
    for (TGraphObject *o : neu) {
        if (IstHintergrund(o))
            continue;
        if (auto *l = dynamic_cast<TGraphLink *>(o)) {
            // The first point goes to aPos and the others follow. An arrow from (100, 400) to
            // (400, 400) pasted at (500, 200) is shifted by (400, -200) and ends at (800, 200).
            l->setPoints(VerschiebePunkte(l->Points(), aPos - l->Point(0), fGrenzen));
        } else if (auto *n = dynamic_cast<TGraphNode *>(o)) {
            SchiebeAn(n, aPos);
            n->setShowBorder(false);
            n->setName(n->Name() + kAusZwischenablage);
        }
    }
    fGraph.ClearSelection();
    // The list can be empty when only a surplus background was pasted. The result is still true,
    // so no other clipboard format is tried.
    if (!neu.isEmpty())
        neu.last()->setSelected(true);
    fGraph.EndUpdate();
    Fertig();
    return true;
}

void TEditorBefehle::Einfuegen(const QMimeData &aDaten)
{
    const QPoint pos = fGrenzen.PruefePunkt(fMausPos);
    if (aDaten.hasFormat(TSimpleGraph::ClipboardFormat) && FuegeElementeEin(aDaten.data(TSimpleGraph::ClipboardFormat), pos))
        return;
    if (aDaten.hasText() && !aDaten.text().isEmpty()) {
        // Splitting and joining gives every line break the form CR LF, and the same lines serve
        // for measuring below.
        const QStringList zeilen = TextZeilen(aDaten.text());
        fGraph.BeginUpdate();
        auto *t = fGraph.InsertNode<TTextNode>(QRect(0, 0, 100, 65));
        t->setText(zeilen.join(QStringLiteral("\r\n")));
        t->setName(QStringLiteral("Text"));
        SetzeTextfont(t);
        TEditorTools::BerechneTextGroesse(t, zeilen);
        SchiebeAn(t, pos);
        fGraph.EndUpdate();
        NachEinfuegen(t);
        return;
    }
    if (aDaten.hasImage()) {
        const QImage bild = qvariant_cast<QImage>(aDaten.imageData());
        if (bild.isNull())
            return;
        // The pixel value carries alpha in its top byte. The mask 0xFFFFFF below drops it, so
        // white counts as white at any opacity.
        TGraphPicture bildDaten = TGraphPicture::AusBild(bild);
        // A picture one pixel wide or high has no pixel (1, 1) to tell its backdrop.
        if (bild.width() > 1 && bild.height() > 1 && (bild.pixel(1, 1) & 0xFFFFFF) == 0xFFFFFF)
            bildDaten.setTransparent(true, clWhite);
        fGraph.BeginUpdate();
        auto *b = fGraph.InsertNode<TBildNode>(QRect(QPoint(0, 0), bild.size()));
        b->setBackground(bildDaten);
        SchiebeAn(b, pos);
        b->setName(QStringLiteral("Bild: aus Zwischenablage"));
        fGraph.EndUpdate();
        NachEinfuegen(b);
    }
}

// ---------------------------------------------------------------------------
// Order, fixing, background

void TEditorBefehle::NachVorne()
{
    if (!KannLoeschen())
        return;
    fGraph.setZOrder(Selected(), fGraph.ObjectCount() - 1);
    Fertig();
}

void TEditorBefehle::NachHinten()
{
    if (!KannLoeschen())
        return;
    // Directly above the background, or at the bottom of a slide without one.
    fGraph.setZOrder(Selected(), Hintergrund() ? 1 : 0);
    Fertig();
}

void TEditorBefehle::Fixieren()
{
    if (!KannFixieren())
        return;
    // The static_cast relies on KannFixieren, which has just checked the class of the same
    // selected element.
    auto *b = static_cast<TBrennwickNode *>(Selected());
    b->setFixiert(!b->Fixiert());
    Fertig();
}

void TEditorBefehle::HintergrundZeigen(bool aSichtbar)
{
    TGraphObject *h = Hintergrund();
    if (!h)
        return;
    h->setVisible(aSichtbar);
    if (!aSichtbar)
        h->setSelected(false);
    Fertig();
}

// ---------------------------------------------------------------------------
// Inspector and dialogs

void TEditorBefehle::SetzeFeldwert(int aFeld, int aWert)
{
    fGraph.BeginUpdate();
    for (TGraphObject *o : fGraph.SelectedObjects()) {
        if (IstHintergrund(o))
            continue;
        if (auto *n = dynamic_cast<TGraphNode *>(o)) {
            // Left and top keep the size and count as a move; width and height count as a resize.
            // At left 1600 on a canvas 1920 wide, a typed width of 500 becomes 320, and a typed 20
            // becomes 40.
            QRect b = n->BoundsRect();
            switch (aFeld) {
            case 0: b.moveLeft(aWert); break;
            case 1: b.moveTop(aWert); break;
            case 2: b.setWidth(aWert); break;
            default: b.setHeight(aWert); break;
            }
            n->setBoundsRect(b);
        } else if (auto *l = dynamic_cast<TGraphLink *>(o)) {
            // Fields 0 and 1 address the first point, 2 and 3 the last; even fields are x, odd
            // ones y. Link points do not pass the node rule, so they are limited explicitly.
            const int i = aFeld < 2 ? 0 : l->PointCount() - 1;
            QPoint p = l->Point(i);
            (aFeld % 2 == 0) ? p.setX(aWert) : p.setY(aWert);
            l->setPoint(i, fGrenzen.PruefePunkt(p));
        }
    }
    fGraph.EndUpdate();
    Fertig();
}

bool TEditorBefehle::Bearbeite(TGraphObject *aObjekt, const std::function<bool()> &aDialog)
{
    if (!aObjekt || !aDialog)
        return false;
    // The backup stays outside the document: it can neither be saved nor selected.
    std::unique_ptr<TGraphObject> kopie;
    if (aObjekt->IsLink())
        kopie = std::make_unique<TBrennwickLink>(&fGraph);
    else
        kopie = std::make_unique<TBrennwickNode>(&fGraph);
    // The backup has to be complete before the dialog runs, since the dialog works on the element
    // itself.
    kopie->Assign(*aObjekt);
    struct TSicherung {
        TEditorBefehle *befehle;
        TGraphObject *objekt;
        TGraphObject *kopie;
        bool bestaetigt = false;
        // Runs after a false result and also when the dialog throws, because bestaetigt is still
        // false then. The guard is declared after kopie and so is destroyed first, while the
        // backup still exists.
        ~TSicherung()
        {
            if (!bestaetigt) {
                TUpdateKlammer update(befehle->fGraph);
                objekt->Assign(*kopie);
            }
            // The flag must fall before Fertig, because Merke does nothing while a dialog counts
            // as open and the step would be lost.
            befehle->fDialogOffen = false;
            befehle->Fertig();
        }
    } sicherung{this, aObjekt, kopie.get()};
    fDialogOffen = true;
    sicherung.bestaetigt = aDialog();
    return sicherung.bestaetigt;
}
