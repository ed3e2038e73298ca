/*
 * Edits a link through a dialog with two pages and writes back just what differs from the last
 * known state of the controls. setLink copies the link into the controls and then takes a snapshot
 * of them in fGefuellt. User signals lead to Vorschau, some after a dependent control was
 * refreshed. Aendern compares each control with the snapshot, changes the link and moves the
 * snapshot on, so it can run many times while the dialog is open. The start and end points travel
 * through the code as one QRect whose width and height are really the end point's x and y.
 */
#include "linepfeiledit.h"

#include "boundsfeld.h"
#include "canvasgrenzen.h"
#include "einstell.h"
#include "farbbox.h"
#include "fenstertools.h"
#include "framebounds.h"
#include "graphobjekte.h"
#include "graphzeichnen.h"
#include "simplegraph.h"
#include "symbolbilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The pen styles of the style list, in its order.
constexpr TPenStyle kStile[] = {psSolid, psDash, psDot};

// Gives the row of the style list for a pen style, for example 1 for psDash. A style that is not
// in kStile gives -1, which setLink takes as "select nothing". The loop bound has to follow the
// length of kStile.
int StilIndex(TPenStyle a)
{
    for (int i = 0; i < 3; ++i)
        if (kStile[i] == a)
            return i;
    return -1;
}
} // namespace

// Builds both pages without any link; the controls get their values in setLink. The signals are
// connected at the end, after the controls they use exist.
TLinePfeilEdit::TLinePfeilEdit(QWidget *aEltern)
    : TElementDlg(aEltern, QStringLiteral("Pfeil bearbeiten"), 314,
                  Einstell && Einstell->Editor() ? Einstell->Editor()->DlgLinie() : QPoint(-1, -1),
                  [](QPoint p) {
                      if (Einstell && Einstell->Editor())
                          Einstell->Editor()->setDlgLinie(p);
                  })
{
    // getFont also returns a font when the user cancels, so ok decides whether there is a result.
    // The empty optional lets WaehleSchrift tell a cancel from choosing the same font again.
    fSchriftdialog = [](QWidget *aEltern, const QFont &aStart) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, aStart, aEltern);
        if (!ok)
            return std::nullopt;
        return f;
    };
    pcSeiten = new QTabWidget(this);
    Inhalt()->addWidget(pcSeiten);

    // Page "Pfeil".
    auto *seitePfeil = new QWidget(pcSeiten);
    auto *pfeil = new QVBoxLayout(seitePfeil);
    auto *gbText = new QGroupBox(QStringLiteral(" Beschriftung: "), seitePfeil);
    auto *text = new QGridLayout(gbText);
    memText = new QPlainTextEdit(gbText);
    memText->setMaximumHeight(60);
    auto *lblText = new QLabel(QStringLiteral("&Text:"), gbText);
    lblText->setBuddy(memText);
    text->addWidget(lblText, 0, 0);
    text->addWidget(memText, 0, 1, 1, 3);
    lblSchriftart = new QLabel(gbText);
    btnSchriftart = new QPushButton(QStringLiteral("..."), gbText);
    auto *lblSchrift = new QLabel(QStringLiteral("&Schriftart:"), gbText);
    lblSchrift->setBuddy(btnSchriftart);
    text->addWidget(lblSchrift, 1, 0);
    text->addWidget(lblSchriftart, 1, 1, 1, 2);
    text->addWidget(btnSchriftart, 1, 3);
    edAbstand = Zahlfeld(gbText, -200, 200);
    auto *lblAbstand = new QLabel(QStringLiteral("&Abstand:"), gbText);
    lblAbstand->setBuddy(edAbstand);
    cbViewText = new QCheckBox(QStringLiteral("Anzeigen"), gbText);
    text->addWidget(lblAbstand, 2, 0);
    text->addWidget(edAbstand, 2, 1);
    text->addWidget(cbViewText, 2, 2, 1, 2);
    pfeil->addWidget(gbText);

    auto *gbAussehen = new QGroupBox(QStringLiteral(" Aussehen :"), seitePfeil);
    auto *aussehen = new QGridLayout(gbAussehen);
    edStaerke = Zahlfeld(gbAussehen, 1, 20);
    cbbStil = new QComboBox(gbAussehen);
    cbbStil->setIconSize(QSize(32, 16));
    const QStringList stile = QStringLiteral("Linie,gestrichelt,gepunktet").split(QLatin1Char(','));
    // A row number serves three times: as the index of the icon, of the text and, in Aendern, of
    // kStile. New or moved entries have to be changed in all of these places together.
    for (int i = 0; i < stile.size(); ++i)
        cbbStil->addItem(TSymbolbilder::Linienstil(i), stile[i]);
    auto *lblStaerke = new QLabel(QStringLiteral("Linien&dicke:"), gbAussehen);
    lblStaerke->setBuddy(edStaerke);
    auto *lblStil = new QLabel(QStringLiteral("Sti&l:"), gbAussehen);
    lblStil->setBuddy(cbbStil);
    aussehen->addWidget(lblStaerke, 0, 0);
    aussehen->addWidget(edStaerke, 0, 1);
    aussehen->addWidget(lblStil, 0, 2);
    aussehen->addWidget(cbbStil, 0, 3);

    auto *gbFarben = new QGroupBox(QStringLiteral(" Farben: "), gbAussehen);
    auto *farben = new QGridLayout(gbFarben);
    clrLinie = new TFarbBox(gbFarben, TFarbBox::StandardStile | TFarbBox::cbIncludeNone);
    clrAnfangEnde = new TFarbBox(gbFarben);
    auto *lblLinie = new QLabel(QStringLiteral("&Linie:"), gbFarben);
    lblLinie->setBuddy(clrLinie);
    auto *lblAnfangEnde = new QLabel(QStringLiteral("&Anfang / Ende:"), gbFarben);
    lblAnfangEnde->setBuddy(clrAnfangEnde);
    farben->addWidget(lblLinie, 0, 0);
    farben->addWidget(clrLinie, 0, 1);
    farben->addWidget(lblAnfangEnde, 1, 0);
    farben->addWidget(clrAnfangEnde, 1, 1);
    aussehen->addWidget(gbFarben, 1, 0, 1, 4);

    auto *gbStil = new QGroupBox(QStringLiteral(" Stil: "), gbAussehen);
    auto *stil = new QGridLayout(gbStil);
    cbbStilAnfang = new QComboBox(gbStil);
    cbbStilEnde = new QComboBox(gbStil);
    for (QComboBox *c : {cbbStilAnfang, cbbStilEnde})
        c->setIconSize(QSize(32, 16));
    // The items as the comma text gives them: a quoted item keeps its blank.
    const QStringList enden{QStringLiteral("Linie"), QStringLiteral("Pfeil"), QStringLiteral("einfacher Pfeil"),
                            QStringLiteral("Kreis"), QStringLiteral("Raute")};
    // Aendern casts the row number straight to TLinkBeginEndStyle and setLink casts it back, so
    // the order of the names has to stay that of the enum and of the shapes in Linienende.
    for (int i = 0; i < enden.size(); ++i) {
        cbbStilAnfang->addItem(TSymbolbilder::Linienende(i, true), enden[i]);
        cbbStilEnde->addItem(TSymbolbilder::Linienende(i, false), enden[i]);
    }
    edAnfangGroesse = Zahlfeld(gbStil, 1, 50);
    edEndeGroesse = Zahlfeld(gbStil, 1, 50);
    stil->addWidget(new QLabel(QStringLiteral("Anfang:"), gbStil), 0, 0);
    stil->addWidget(cbbStilAnfang, 0, 1);
    stil->addWidget(new QLabel(QStringLiteral("Größe:"), gbStil), 0, 2);
    stil->addWidget(edAnfangGroesse, 0, 3);
    stil->addWidget(new QLabel(QStringLiteral("Ende:"), gbStil), 1, 0);
    stil->addWidget(cbbStilEnde, 1, 1);
    stil->addWidget(new QLabel(QStringLiteral("Größe:"), gbStil), 1, 2);
    stil->addWidget(edEndeGroesse, 1, 3);
    aussehen->addWidget(gbStil, 2, 0, 1, 4);
    pfeil->addWidget(gbAussehen);
    pcSeiten->addTab(seitePfeil, QStringLiteral("Pfeil"));

    // Page "Mehr".
    auto *seiteMehr = new QWidget(pcSeiten);
    auto *mehr = new QVBoxLayout(seiteMehr);
    auto *gbBounds = new QGroupBox(QStringLiteral(" Position + Größe: "), seiteMehr);
    auto *bounds = new QVBoxLayout(gbBounds);
    FrameBounds = new TFrameBounds(gbBounds);
    FrameBounds->Beschriftung(QString(), QString(), QStringLiteral("Rechts:"), QStringLiteral("Oben:"));
    // The third and fourth fields are a point, not a size: 0 is a valid value.
    FrameBounds->setMinBreitHoch(QPoint(0, 0));
    bounds->addWidget(FrameBounds);
    auto *breite = new QHBoxLayout;
    // A display field for the distance between both points. It is locked for the user and gets its
    // value from Laenge.
    edBreite = Zahlfeld(gbBounds, 0, 99999);
    edBreite->setEnabled(false);
    breite->addWidget(new QLabel(QStringLiteral("Breite:"), gbBounds));
    breite->addWidget(edBreite);
    breite->addStretch(1);
    bounds->addLayout(breite);
    mehr->addWidget(gbBounds);
    mehr->addStretch(1);
    pcSeiten->addTab(seiteMehr, QStringLiteral("Mehr"));
    pcSeiten->setCurrentIndex(0);

    // QComboBox selects its first entry as soon as one is added. Without this reset a link with a
    // pen style outside kStile would be shown as "Linie".
    for (QComboBox *c : {cbbStil, cbbStilAnfang, cbbStilEnde})
        c->setCurrentIndex(-1);
    TFensterTools::ComboDropdownWidth(clrLinie, clrLinie->sizeHint().width() + 50);
    TFensterTools::ComboDropdownWidth(clrAnfangEnde, clrAnfangEnde->sizeHint().width() + 50);

    connect(btnSchriftart, &QPushButton::clicked, this, &TLinePfeilEdit::WaehleSchrift);
    // The width decides whether the style list can be used, so the list is updated before the
    // preview.
    connect(edStaerke, &TBoundsFeld::Gemeldet, this, [this] {
        StilFreigabe();
        Vorschau();
    });
    for (TBoundsFeld *f : {edAbstand, edAnfangGroesse, edEndeGroesse})
        connect(f, &TBoundsFeld::Gemeldet, this, &TLinePfeilEdit::Vorschau);
    // activated is sent for a choice by the user and not for setCurrentIndex, so setLink can fill
    // the lists without starting a preview from them.
    for (QComboBox *c : {cbbStil, cbbStilAnfang, cbbStilEnde})
        connect(c, qOverload<int>(&QComboBox::activated), this, &TLinePfeilEdit::Vorschau);
    for (TFarbBox *c : {clrLinie, clrAnfangEnde})
        connect(c, &TFarbBox::FarbeGewaehlt, this, &TLinePfeilEdit::Vorschau);
    connect(cbViewText, &QCheckBox::clicked, this, &TLinePfeilEdit::Vorschau);
    // The shown length is derived from the four fields and has to be worked out again whenever
    // they change.
    connect(FrameBounds, &TFrameBounds::OnBoundsChange, this, [this] {
        Laenge();
        Vorschau();
    });
    Platziere();
}

// Locks or frees the list but leaves its selection alone, so going from width 1 to 3 and back
// shows the same style as before.
void TLinePfeilEdit::StilFreigabe()
{
    // Dashes and dots are drawn only by lines one pixel wide.
    cbbStil->setEnabled(edStaerke->value() == 1);
}

// Works out the distance between start and end point, with width and height of the rectangle read
// as the end point. From (10, 20) to (40, 60) the differences are 30 and 40, which gives 50. The
// cast drops the fraction, so (0, 0) to (1, 1) gives 1.
void TLinePfeilEdit::Laenge()
{
    const QRect p = FrameBounds->Groesse();
    edBreite->setValue(int(QLineF(p.x(), p.y(), p.width(), p.height()).length()));
}

// Fills the controls from the link and then records what they show. With a null link the controls
// stay as they are and Aendern does nothing. The link is not owned and has to live as long as the
// dialog can write to it.
void TLinePfeilEdit::setLink(TBrennwickLink *aLink)
{
    fLink = aLink;
    if (!aLink)
        return;
    fSetData = true;
    // The snapshot holds the text in its memo form, because Aendern compares it with the plain
    // text of the memo and not with the text of the link.
    fGefuellt.Text = FuerMemo(aLink->Text());
    memText->setPlainText(fGefuellt.Text);
    fSchrift = SchriftAus(aLink->Font());
    // As long as this is false Aendern leaves the link's font alone; picking a font in
    // WaehleSchrift sets it.
    fSchriftGewaehlt = false;
    lblSchriftart->setText(aLink->Font().Name);
    edAbstand->setValue(aLink->TextSpacing());
    cbViewText->setChecked(aLink->Options().Enthaelt(goShowCaption));
    edStaerke->setValue(aLink->Pen().Width);
    const int stil = StilIndex(aLink->Pen().Style);
    // With no matching row the selection is left alone, which is "nothing" after construction, and
    // Aendern then keeps the link's style.
    if (stil >= 0)
        cbbStil->setCurrentIndex(stil);
    StilFreigabe();
    clrLinie->setSelected(aLink->Pen().Color);
    clrAnfangEnde->setSelected(aLink->Brush().Color());
    cbbStilAnfang->setCurrentIndex(int(aLink->BeginStyle()));
    edAnfangGroesse->setValue(aLink->BeginSize());
    cbbStilEnde->setCurrentIndex(int(aLink->EndStyle()));
    edEndeGroesse->setValue(aLink->EndSize());
    // The fields reach as far as the canvas does, so no point is cut when it is shown.
    const QPoint p0 = aLink->Point(0), p1 = aLink->Point(1);
    const QSize grenzen = TCanvasGrenzen::Von(aLink->Owner());
    // On a canvas 800 wide with an end point at x = 950 the limit becomes 950. The limits are set
    // before the values, so that the values meet the wider range.
    FrameBounds->setGrenzen(std::max({grenzen.width(), p0.x(), p1.x()}), std::max({grenzen.height(), p0.y(), p1.y()}));
    // Two points packed as one rectangle: a line from (10, 20) to (300, 40) becomes QRect(10, 20,
    // 300, 40), where 300 and 40 are the end point and not a size.
    FrameBounds->setGroesse(QRect(p0.x(), p0.y(), p1.x(), p1.y()));
    Laenge();

    // The snapshot is read back from the controls and not from the link. If a control shows
    // something else than the link holds, that difference does not count as a change by the user
    // and is not written.
    fGefuellt.Abstand = edAbstand->value();
    fGefuellt.Anzeigen = cbViewText->isChecked();
    fGefuellt.Staerke = edStaerke->value();
    fGefuellt.Stil = cbbStil->currentIndex();
    fGefuellt.Linie = clrLinie->Selected();
    fGefuellt.AnfangEnde = clrAnfangEnde->Selected();
    fGefuellt.Anfang = cbbStilAnfang->currentIndex();
    fGefuellt.AnfangGroesse = edAnfangGroesse->value();
    fGefuellt.Ende = cbbStilEnde->currentIndex();
    fGefuellt.EndeGroesse = edEndeGroesse->value();
    fGefuellt.Punkte = FrameBounds->Groesse();
    fSetData = false;
}

// Asks for a font, starting from the last one chosen or the one of the link. A cancel, or an empty
// fSchriftdialog, leaves font, label and flag untouched.
void TLinePfeilEdit::WaehleSchrift()
{
    const std::optional<QFont> neu = fSchriftdialog ? fSchriftdialog(this, fSchrift) : std::nullopt;
    if (!neu)
        return;
    fSchrift = *neu;
    // Has to be set before the preview, or Aendern would skip the new font.
    fSchriftGewaehlt = true;
    lblSchriftart->setText(fSchrift.family());
    Vorschau();
}

// Writes the changed controls to the link and notes each written value in fGefuellt. A value that
// is set back is therefore written again: after a size went from 10 to 12, the snapshot holds 12,
// and a return to 10 counts as a new change.
void TLinePfeilEdit::Aendern()
{
    if (!fLink)
        return;
    InUpdate(fLink->Owner(), [this] {
        TGefuellt &g = fGefuellt;
        // The assignment inside the call updates the snapshot and hands the same value to the
        // setter; the setters below work the same way.
        if (edAbstand->value() != g.Abstand)
            fLink->setTextSpacing(g.Abstand = edAbstand->value());
        // Width, style and colour are collected in a copy of the pen, so that up to three changes
        // need one setPen and untouched parts keep the link's values.
        TGraphPen stift = fLink->Pen();
        if (edStaerke->value() != g.Staerke)
            stift.Width = g.Staerke = edStaerke->value();
        // Nothing selected keeps the pen style.
        if (cbbStil->currentIndex() >= 0 && cbbStil->currentIndex() != g.Stil)
            stift.Style = kStile[g.Stil = cbbStil->currentIndex()];
        if (clrLinie->Selected() != g.Linie)
            stift.Color = g.Linie = clrLinie->Selected();
        if (!(stift == fLink->Pen()))
            fLink->setPen(stift);
        if (clrAnfangEnde->Selected() != g.AnfangEnde)
            fLink->setBrushColor(g.AnfangEnde = clrAnfangEnde->Selected());
        // Index -1 means that nothing is selected and must not be cast to an end style; the same
        // test guards the other end below.
        if (cbbStilAnfang->currentIndex() != g.Anfang && cbbStilAnfang->currentIndex() >= 0)
            fLink->setBeginStyle(TLinkBeginEndStyle(g.Anfang = cbbStilAnfang->currentIndex()));
        if (edAnfangGroesse->value() != g.AnfangGroesse)
            fLink->setBeginSize(g.AnfangGroesse = edAnfangGroesse->value());
        if (cbbStilEnde->currentIndex() != g.Ende && cbbStilEnde->currentIndex() >= 0)
            fLink->setEndStyle(TLinkBeginEndStyle(g.Ende = cbbStilEnde->currentIndex()));
        if (edEndeGroesse->value() != g.EndeGroesse)
            fLink->setEndSize(g.EndeGroesse = edEndeGroesse->value());
        if (cbViewText->isChecked() != g.Anzeigen) {
            g.Anzeigen = cbViewText->isChecked();
            // The option set is replaced as a whole. goSelectable is part of both variants, so
            // switching the caption off does not drop it.
            fLink->setOptions(g.Anzeigen ? TGraphObjectOptions{goSelectable, goShowCaption}
                                         : TGraphObjectOptions{goSelectable});
        }
        if (memText->toPlainText() != g.Text)
            fLink->setText(AusMemo(g.Text = memText->toPlainText()));
        // The flag stays set after the first write; the comparison with the link's font keeps
        // later runs from setting the same font again.
        if (fSchriftGewaehlt) {
            const TGraphFont font = GraphFontAus(fSchrift, fLink->Font());
            if (!(font == fLink->Font()))
                fLink->setFont(font);
        }
        // The four fields as a rectangle: start x and y, end x and y.
        const QRect p = FrameBounds->Groesse();
        const QPoint a0 = fLink->Point(0), a1 = fLink->Point(1);
        // Merges three states: the link's points now, the fields at the last run and the fields
        // now. If just the end x was changed from 300 to 320, the start point stays as it is and
        // setPoint is called for point 1 alone.
        const QRect neu = Geaendert(QRect(a0.x(), a0.y(), a1.x(), a1.y()), g.Punkte, p);
        const QPoint p0(neu.x(), neu.y()), p1(neu.width(), neu.height());
        if (p0 != fLink->Point(0))
            fLink->setPoint(0, p0);
        if (p1 != fLink->Point(1))
            fLink->setPoint(1, p1);
        // Moved on after the merge, which still needs the former field values.
        g.Punkte = p;
        // No control stands for the link options: a link that has some loses them on any run of
        // Aendern, even if no control was changed.
        if (!fLink->LinkOptions().Leer())
            fLink->setLinkOptions(TGraphLinkOptions());
    });
}

// Runs the dialog on the caller's link and returns the result of Ausfuehren. setLink has to come
// first, as it supplies both the values and the snapshot.
bool LinieBearbeiten(QWidget *aEltern, TBrennwickLink *aLink)
{
    TLinePfeilEdit dlg(aEltern);
    dlg.setLink(aLink);
    return dlg.Ausfuehren();
}
