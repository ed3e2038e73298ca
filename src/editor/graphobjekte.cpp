/*
 * Implements the elements of a slide: nodes with bounds and a picture, links with points, and the
 * concrete classes built on both. Setters compare first and report only a real change, which
 * reaches the owning graph once the element is inserted. Saving writes names and values, the
 * common ones before those of the class, and leaves out what reading would restore anyway; Vorlage
 * provides the constructor values for that decision. Loading runs the other way: each
 * LeseEigenschaft takes the names it knows, passes the others to its base class and sets the
 * fields without notifying anyone.
 */
#include "graphobjekte.h"

#include "ftvstream.h"
#include "simplegraph.h"

#include <QFileInfo>

namespace {
// A fresh element of the same class: the values its constructor gives.
std::unique_ptr<TGraphObject> Vorlage(const TGraphObject &aObjekt);

// Tells the setters whether anything changed, so that setting the same value again causes no
// notification.
template <typename T> bool Setze(T &aFeld, const T &aWert)
{
    if (aFeld == aWert)
        return false;
    aFeld = aWert;
    return true;
}

[[noreturn]] void Ungueltig() { throw TStreamFehler(TStreamLeser::UngueltigerWert().toStdString()); }

// Coordinates and sizes far beyond any canvas are damage; refusing them keeps every
// later computation (bounds, rendering) inside the integer range.
constexpr int kMaxKoordinate = MaxGraphKoordinate;
// Sizes and widths pass 0 as aMin, so a width of -1 is refused while a left edge of -1 is
// accepted. The value has already been consumed when this throws.
int Koordinate(TStreamLeser &aStrom, int aMin = -kMaxKoordinate)
{
    const int w = aStrom.Integer();
    if (w < aMin || w > kMaxKoordinate)
        Ungueltig();
    return w;
}
} // namespace

// ---------------------------------------------------------------------------
// TGraphObject

TGraphObject::TGraphObject(TSimpleGraph *aOwner) : fOwner(aOwner)
{
    // The owner's font is copied at once, so fFont holds something usable even if the element
    // later stops following the owner.
    if (fOwner)
        fFont = fOwner->Font();
}

TGraphObject::~TGraphObject() = default;

void TGraphObject::Changed()
{
    // Both conditions matter: an element without an owner has nobody to tell, and one not yet
    // inserted must not report changes for a graph that does not list it.
    if (fOwner && fEingefuegt)
        fOwner->ObjektGeaendert(this);
}

void TGraphObject::setText(const QString &a)
{
    if (Setze(fText, a))
        Changed();
}

void TGraphObject::setHint(const QString &a)
{
    if (Setze(fHint, a))
        Changed();
}

void TGraphObject::setBrush(const TGraphBrush &a)
{
    if (Setze(fBrush, a))
        Changed();
}

void TGraphObject::setBrushColor(TColor a)
{
    // The change is made on a copy and handed to setBrush, so comparing and notifying stay in one
    // place. Changing fBrush directly would make setBrush see no difference and stay silent.
    TGraphBrush b = fBrush;
    b.setColor(a);
    setBrush(b);
}

void TGraphObject::setBrushStyle(TBrushStyle a)
{
    TGraphBrush b = fBrush;
    b.setStyle(a);
    setBrush(b);
}

void TGraphObject::setPen(const TGraphPen &a)
{
    if (Setze(fPen, a))
        Changed();
}

void TGraphObject::setPenColor(TColor a)
{
    TGraphPen p = fPen;
    p.Color = a;
    setPen(p);
}

void TGraphObject::setPenWidth(int a)
{
    TGraphPen p = fPen;
    p.Width = a;
    setPen(p);
}

TGraphFont TGraphObject::Font() const
{
    // While the element follows its owner, fFont may be out of date; code that needs the font
    // shown has to call this and not read the field.
    if (fParentFont && fOwner)
        return fOwner->Font();
    return fFont;
}

void TGraphObject::setFont(const TGraphFont &a)
{
    // Worked out before the fields are overwritten. Setting the very font the owner has still
    // counts as a change, because the element stops following the owner.
    const bool anders = fParentFont || fFont != a;
    fFont = a;
    fParentFont = false;
    if (anders)
        Changed();
}

void TGraphObject::setParentFont(bool a)
{
    if (fParentFont == a)
        return;
    // Taken while fParentFont is still true, so Font() returns the owner's font and the element
    // keeps its look when it is detached. After the flag is cleared, the call would only return
    // the old fFont.
    if (!a)
        fFont = Font();
    fParentFont = a;
    if (a && fOwner)
        fFont = fOwner->Font();
    Changed();
}

void TGraphObject::setOptions(TGraphObjectOptions a)
{
    if (Setze(fOptions, a))
        Changed();
}

void TGraphObject::setVisible(bool a)
{
    if (Setze(fVisible, a))
        Changed();
}

void TGraphObject::setName(const QString &a)
{
    if (Setze(fName, a))
        Changed();
}

void TGraphObject::setShowBorder(bool a)
{
    if (Setze(fShowBorder, a))
        Changed();
}

void TGraphObject::setSelected(bool a)
{
    if (!Setze(fSelected, a))
        return;
    // Selection is no content: it has its own message instead of Changed and is not written to the
    // stream.
    if (fOwner && fEingefuegt)
        fOwner->AuswahlGeaendert(this);
}

// -1 stands for an element that belongs to no graph.
int TGraphObject::ZOrder() const { return fOwner ? fOwner->IndexOf(this) : -1; }

void TGraphObject::setZOrder(int a)
{
    if (fOwner)
        fOwner->setZOrder(this, a);
}

// Copies content only. ID, owner and selection stay with the target, so a copy does not take over
// the identity of its source.
void TGraphObject::Assign(const TGraphObject &aQuelle)
{
    fText = aQuelle.fText;
    fHint = aQuelle.fHint;
    fBrush = aQuelle.fBrush;
    fPen = aQuelle.fPen;
    // The font the source shows is taken, not its field. If the source follows its owner and the
    // target has none, the target still shows the same font.
    fFont = aQuelle.Font();
    fParentFont = aQuelle.fParentFont;
    fVisible = aQuelle.fVisible;
    fOptions = aQuelle.fOptions;
    fName = aQuelle.fName;
    fShowBorder = aQuelle.fShowBorder;
    Changed();
}

void TGraphObject::SchreibeEigenschaften(TStreamSchreiber &aStrom) const
{
    aStrom.Name("ID");
    // IDs are unsigned but travel as signed integers. 0xFFFFFFFF is written as -1 in a single Int8
    // and the cast on reading turns it back.
    aStrom.Integer(qint32(fID));
    SchreibeObjektEigenschaften(aStrom);
    SchreibeKlassenEigenschaften(aStrom);
}

// A property is left out when it has its declared default. A class whose
// constructor gives another value also gets the value written when it differs from
// that constructor value, so that reading does not bring the constructor value back.
#define SCHREIBEN(ausdruck, standard) ((ausdruck) != (standard) || (v && (ausdruck) != (v->ausdruck)))

void TGraphObject::SchreibeObjektEigenschaften(TStreamSchreiber &aStrom) const
{
    // SCHREIBEN needs this local v and an expression that starts with a member, since it also
    // evaluates it behind "v->". Where constructor value and declared default differ, the property
    // is written whatever it holds: a text element starts with margin 5, the default is 8, so 5 is
    // written for differing from 8, and 8 for differing from 5. Changing a constructor value that
    // equals its default would therefore change how existing documents read.
    const std::unique_ptr<TGraphObject> vorlage = Vorlage(*this);
    const TGraphObject *v = vorlage.get();
    if (!fText.isEmpty()) {
        aStrom.Name("G.Text");
        aStrom.String(fText);
    }
    if (!fHint.isEmpty()) {
        aStrom.Name("G.Hint");
        aStrom.String(fHint);
    }
    // The colour has to go out before the style. In the other order, reading the colour of a clear
    // brush would make it solid after its style had been restored.
    const bool farbeGeschrieben = SCHREIBEN(fBrush.Color(), clWhite);
    if (farbeGeschrieben) {
        aStrom.Name("G.Brush.Color");
        aStrom.Color(fBrush.Color());
    }
    // A stored colour makes a clear brush solid again on reading; only a solid white
    // brush of a class that starts clear needs its style written.
    if (fBrush.Style() != bsSolid || (v && v->fBrush.Style() != bsSolid && !farbeGeschrieben)) {
        aStrom.Name("G.Brush.Style");
        aStrom.Enum(fBrush.Style());
    }
    if (SCHREIBEN(fPen.Color, clBlack)) {
        aStrom.Name("G.Pen.Color");
        aStrom.Color(fPen.Color);
    }
    if (SCHREIBEN(fPen.Mode, pmCopy)) {
        aStrom.Name("G.Pen.Mode");
        aStrom.Enum(fPen.Mode);
    }
    if (SCHREIBEN(fPen.Style, psSolid)) {
        aStrom.Name("G.Pen.Style");
        aStrom.Enum(fPen.Style);
    }
    if (SCHREIBEN(fPen.Width, 1)) {
        aStrom.Name("G.Pen.Width");
        aStrom.Integer(fPen.Width);
    }
    // Charset, colour, height and style are written whatever their value, because the reader
    // starts from the font the element shows and would otherwise keep the owner's values for them.
    if (!fParentFont) {
        aStrom.Name("G.Font.Charset");
        aStrom.Charset(fFont.Charset);
        aStrom.Name("G.Font.Color");
        aStrom.Color(fFont.Color);
        aStrom.Name("G.Font.Height");
        aStrom.Integer(fFont.Height);
        if (!fFont.Name.isEmpty()) {
            aStrom.Name("G.Font.Name");
            aStrom.String(fFont.Name);
        }
        if (fFont.Orientation != 0) {
            aStrom.Name("G.Font.Orientation");
            aStrom.Integer(fFont.Orientation);
        }
        if (fFont.Pitch != fpDefault) {
            aStrom.Name("G.Font.Pitch");
            aStrom.Enum(fFont.Pitch);
        }
        aStrom.Name("G.Font.Style");
        aStrom.Menge(fFont.Style);
        if (fFont.Quality != fqDefault) {
            aStrom.Name("G.Font.Quality");
            aStrom.Enum(fFont.Quality);
        }
        // Makes the element leave the owner's font on reading even without relying on the entries
        // above.
        aStrom.Name("G.ParentFont");
        aStrom.Boolean(false);
    }
    if (SCHREIBEN(fOptions, (TGraphObjectOptions{goLinkable, goSelectable, goShowCaption}))) {
        aStrom.Name("G.Options");
        aStrom.Menge(fOptions);
    }
    if (!fVisible) {
        aStrom.Name("G.Visible");
        aStrom.Boolean(false);
    }
    if (fTag != 0) {
        aStrom.Name("G.Tag");
        aStrom.Integer(fTag);
    }
    if (fHasCustomData) {
        aStrom.Name("G.HasCustomData");
        aStrom.Boolean(true);
    }
    // An emptied name is written too where the constructor gives one ("Text", "Bild").
    if (!fName.isEmpty() || (v && !v->fName.isEmpty())) {
        aStrom.Name("G.Name");
        aStrom.String(fName);
    }
    // Written in every case, as the classes start with different values and no default is assumed.
    aStrom.Name("G.ShowBorder");
    aStrom.Boolean(fShowBorder);
}

// Returns false for a name it does not know, with the value still unread, so the caller has to
// deal with that value before the next entry. A known name whose value has a wrong type or range
// raises TStreamFehler instead. Since the names are compared as text, they must match those in the
// writing methods exactly.
bool TGraphObject::LeseEigenschaft(const QByteArray &aName, TStreamLeser &aStrom)
{
    // Font entries give the element a font of its own, starting from the one it shows.
    auto eigeneSchrift = [this]() -> TGraphFont & {
        if (fParentFont) {
            fFont = Font();
            fParentFont = false;
        }
        return fFont;
    };
    if (aName == "ID")
        fID = quint32(aStrom.Integer());
    else if (aName == "G.Text")
        fText = aStrom.String();
    else if (aName == "G.Hint")
        fHint = aStrom.String();
    else if (aName == "G.Brush.Color")
        fBrush.setColor(aStrom.Color());
    else if (aName == "G.Brush.Style")
        fBrush.setStyle(aStrom.Enum<TBrushStyle>());
    else if (aName == "G.Pen.Color")
        fPen.Color = aStrom.Color();
    else if (aName == "G.Pen.Mode")
        fPen.Mode = aStrom.Enum<TPenMode>();
    else if (aName == "G.Pen.Style")
        fPen.Style = aStrom.Enum<TPenStyle>();
    else if (aName == "G.Pen.Width")
        fPen.Width = Koordinate(aStrom, 0);
    else if (aName == "G.Font.Charset")
        eigeneSchrift().Charset = aStrom.Charset();
    else if (aName == "G.Font.Color")
        eigeneSchrift().Color = aStrom.Color();
    else if (aName == "G.Font.Height")
        eigeneSchrift().Height = Koordinate(aStrom);
    else if (aName == "G.Font.Name")
        eigeneSchrift().Name = aStrom.String();
    else if (aName == "G.Font.Orientation")
        eigeneSchrift().Orientation = aStrom.Integer();
    else if (aName == "G.Font.Pitch")
        eigeneSchrift().Pitch = aStrom.Enum<TFontPitch>();
    else if (aName == "G.Font.Style")
        eigeneSchrift().Style = aStrom.Menge<TFontStyle>();
    else if (aName == "G.Font.Quality")
        eigeneSchrift().Quality = aStrom.Enum<TFontQuality>();
    else if (aName == "G.ParentFont") {
        // True discards font entries read before it, because the owner's font replaces them; font
        // entries after it detach the element again.
        if (aStrom.Boolean()) {
            fParentFont = true;
            if (fOwner)
                fFont = fOwner->Font();
        } else {
            eigeneSchrift();
        }
    } else if (aName == "G.Options")
        fOptions = aStrom.Menge<TGraphObjectOption>();
    else if (aName == "G.Visible")
        fVisible = aStrom.Boolean();
    else if (aName == "G.Tag")
        fTag = aStrom.Integer();
    else if (aName == "G.HasCustomData")
        fHasCustomData = aStrom.Boolean();
    else if (aName == "G.Name")
        fName = aStrom.String();
    else if (aName == "G.ShowBorder")
        fShowBorder = aStrom.Boolean();
    else
        return false;
    return true;
}

// ---------------------------------------------------------------------------
// TGraphNode

void TGraphNode::setBoundsRect(const QRect &aBounds)
{
    // The owner may return other bounds than those asked for. They are compared after that, so a
    // move the owner turns back into the old position causes no notification.
    const QRect b = Owner() ? Owner()->PruefeBounds(this, aBounds) : aBounds;
    if (Setze(fBounds, b))
        Changed();
}

void TGraphNode::setAlignment(TAlignment a)
{
    if (Setze(fAlignment, a))
        Changed();
}

void TGraphNode::setLayout(TTextLayout a)
{
    if (Setze(fLayout, a))
        Changed();
}

void TGraphNode::setMargin(int a)
{
    if (Setze(fMargin, a))
        Changed();
}

void TGraphNode::setBackground(const TGraphPicture &a)
{
    if (Setze(fBackground, a))
        Changed();
}

void TGraphNode::setNodeOptions(TGraphNodeOptions a)
{
    if (Setze(fNodeOptions, a))
        Changed();
}

void TGraphNode::setBackgroundMargins(const TRandProzente &a)
{
    if (Setze(fBackgroundMargins, a))
        Changed();
}

QPolygon TGraphNode::Vertices() const
{
    // Edges are left plus width, not QRect::right(), which is one less: left 10 and width 100 give
    // 110 where right() would be 109.
    const int l = Left(), t = Top(), r = Left() + Width(), b = Top() + Height();
    return QPolygon({QPoint(l, t), QPoint(r, t), QPoint(r, b), QPoint(l, b)});
}

QRect TGraphNode::TextRect() const
{
    // Half the pen lies inside the bounds and is added to the margin. Bounds of 100 x 50 with
    // margin 5 and pen width 1 give 5 + 0, so 90 x 40 remain; pen width 5 gives 5 + 2, so 86 x 36.
    const int rand = fMargin + Pen().Width / 2;
    return fBounds.adjusted(rand, rand, -rand, -rand);
}

void TGraphNode::Assign(const TGraphObject &aQuelle)
{
    // A source that is no node still passes on its common properties below. The node fields come
    // first because the base class sends the notification, and the owner should then find them in
    // place.
    if (const auto *n = dynamic_cast<const TGraphNode *>(&aQuelle)) {
        fBackground = n->fBackground;
        fAlignment = n->fAlignment;
        fLayout = n->fLayout;
        fMargin = n->fMargin;
        fNodeOptions = n->fNodeOptions;
        fBackgroundMargins = n->fBackgroundMargins;
        fBounds = n->fBounds;
    }
    TGraphObject::Assign(aQuelle);
}

QRect TGraphNode::VisualRect() const
{
    // Only a pen drawn inside the frame keeps the element within its bounds.
    if (Pen().Style == psInsideFrame)
        return fBounds;
    // The pen is centred on the outline: width 5 reaches 2 pixels beyond each side, so 100 becomes
    // 104. Repainting only the bounds would leave traces of a thick border.
    const int h = qMax(0, Pen().Width) / 2;
    return fBounds.adjusted(-h, -h, h, h);
}

void TGraphNode::SchreibeKlassenEigenschaften(TStreamSchreiber &aStrom) const
{
    const std::unique_ptr<TGraphObject> vorlage = Vorlage(*this);
    // The cast gives access to the node's own fields. v is null for a class without a template;
    // then the declared default alone decides.
    const auto *v = dynamic_cast<const TGraphNode *>(vorlage.get());
    aStrom.Name("G.Left");
    aStrom.Integer(Left());
    aStrom.Name("G.Top");
    aStrom.Integer(Top());
    aStrom.Name("G.Width");
    aStrom.Integer(Width());
    aStrom.Name("G.Height");
    aStrom.Integer(Height());
    if (SCHREIBEN(fAlignment, taCenter)) {
        aStrom.Name("G.Alignment");
        aStrom.Enum(fAlignment);
    }
    if (SCHREIBEN(fLayout, tlCenter)) {
        aStrom.Name("G.Layout");
        aStrom.Enum(fLayout);
    }
    if (SCHREIBEN(fMargin, 8)) {
        aStrom.Name("G.Margin");
        aStrom.Integer(fMargin);
    }
    if (!fBackground.Leer()) {
        QByteArray daten;
        const QByteArray klasse = fBackground.Klasse().toLatin1();
        // Layout: one byte for the length of the kind's name, the name, then the stored picture.
        // An empty "TBitmap" takes 1 + 7 + 4 = 12 bytes.
        daten.append(char(klasse.size()));
        daten.append(klasse);
        daten.append(fBackground.Strom());
        aStrom.Name("G.Background.Data");
        aStrom.Binary(daten);
    }
    if (SCHREIBEN(fNodeOptions, (TGraphNodeOptions{gnoMovable, gnoResizable, gnoShowBackground}))) {
        aStrom.Name("G.NodeOptions");
        aStrom.Menge(fNodeOptions);
    }
    // Four integers follow a single name, each with its own type byte. The reader must take
    // exactly these four in this order, or it loses its place in the stream.
    if (!fBackgroundMargins.Null()) {
        aStrom.Name("G.BackgroundMargins");
        aStrom.Integer(fBackgroundMargins.Left);
        aStrom.Integer(fBackgroundMargins.Top);
        aStrom.Integer(fBackgroundMargins.Right);
        aStrom.Integer(fBackgroundMargins.Bottom);
    }
}

bool TGraphNode::LeseEigenschaft(const QByteArray &aName, TStreamLeser &aStrom)
{
    // moveLeft and moveTop keep the size, setWidth and setHeight keep the upper left corner, so
    // the four entries may come in any order. The owner's check in setBoundsRect is not applied
    // while reading.
    if (aName == "G.Left")
        fBounds.moveLeft(Koordinate(aStrom));
    else if (aName == "G.Top")
        fBounds.moveTop(Koordinate(aStrom));
    else if (aName == "G.Width")
        fBounds.setWidth(Koordinate(aStrom, 0));
    else if (aName == "G.Height")
        fBounds.setHeight(Koordinate(aStrom, 0));
    else if (aName == "G.Alignment")
        fAlignment = aStrom.Enum<TAlignment>();
    else if (aName == "G.Layout")
        fLayout = aStrom.Enum<TTextLayout>();
    else if (aName == "G.Margin")
        fMargin = Koordinate(aStrom);
    else if (aName == "G.Background.Data") {
        const QByteArray daten = aStrom.Binary();
        if (daten.isEmpty())
            Ungueltig();
        // Read as unsigned, so a length byte above 127 does not turn negative. For "TPngImage" it
        // is 9 and the picture starts at position 10.
        const qsizetype n = quint8(daten[0]);
        if (n == 0 || daten.size() < 1 + n)
            Ungueltig();
        const QString klasse = QString::fromLatin1(daten.mid(1, n));
        qsizetype pos = 1 + n;
        // The budget belongs to the stream being read, so the pictures of all nodes read from it
        // draw on the same amount.
        TGraphPicture bild = TGraphPicture::AusStrom(klasse, daten, pos, &aStrom.BildpixelRest());
        // The picture has to fill the entry exactly; bytes left over are treated as damage. The
        // old background is replaced only after this check.
        if (pos != daten.size())
            Ungueltig();
        fBackground = std::move(bild);
    } else if (aName == "G.NodeOptions")
        fNodeOptions = aStrom.Menge<TGraphNodeOption>();
    else if (aName == "G.BackgroundMargins") {
        fBackgroundMargins.Left = Koordinate(aStrom);
        fBackgroundMargins.Top = Koordinate(aStrom);
        fBackgroundMargins.Right = Koordinate(aStrom);
        fBackgroundMargins.Bottom = Koordinate(aStrom);
    } else
        return TGraphObject::LeseEigenschaft(aName, aStrom);
    return true;
}

// ---------------------------------------------------------------------------
// TGraphLink

void TGraphLink::setPoint(int aIndex, const QPoint &a)
{
    // An index outside the list is ignored; this neither adds points nor raises an error.
    if (aIndex < 0 || aIndex >= fPoints.size() || fPoints[aIndex] == a)
        return;
    fPoints[aIndex] = a;
    Changed();
}

void TGraphLink::setPoints(const QVector<QPoint> &a)
{
    if (Setze(fPoints, a))
        Changed();
}

void TGraphLink::setBeginStyle(TLinkBeginEndStyle a)
{
    if (Setze(fBeginStyle, a))
        Changed();
}

void TGraphLink::setBeginSize(int a)
{
    // Limited before comparing: 300 becomes 255, and setting 300 once more changes nothing. The
    // same range applies when reading, where a value outside it is refused, not limited.
    if (Setze(fBeginSize, qBound(0, a, 255)))
        Changed();
}

void TGraphLink::setEndStyle(TLinkBeginEndStyle a)
{
    if (Setze(fEndStyle, a))
        Changed();
}

void TGraphLink::setEndSize(int a)
{
    if (Setze(fEndSize, qBound(0, a, 255)))
        Changed();
}

void TGraphLink::setLinkOptions(TGraphLinkOptions a)
{
    if (Setze(fLinkOptions, a))
        Changed();
}

void TGraphLink::setTextPosition(int a)
{
    if (Setze(fTextPosition, a))
        Changed();
}

void TGraphLink::setTextSpacing(int a)
{
    if (Setze(fTextSpacing, a))
        Changed();
}

void TGraphLink::Assign(const TGraphObject &aQuelle)
{
    // As with nodes, the link's own fields are copied before the base class sends the
    // notification.
    if (const auto *l = dynamic_cast<const TGraphLink *>(&aQuelle)) {
        fPoints = l->fPoints;
        fBeginStyle = l->fBeginStyle;
        fBeginSize = l->fBeginSize;
        fEndStyle = l->fEndStyle;
        fEndSize = l->fEndSize;
        fLinkOptions = l->fLinkOptions;
        fTextPosition = l->fTextPosition;
        fTextSpacing = l->fTextSpacing;
    }
    TGraphObject::Assign(aQuelle);
}

void TGraphLink::SchreibeKlassenEigenschaften(TStreamSchreiber &aStrom) const
{
    const std::unique_ptr<TGraphObject> vorlage = Vorlage(*this);
    const auto *v = dynamic_cast<const TGraphLink *>(vorlage.get());
    if (SCHREIBEN(fBeginStyle, lsNone)) {
        aStrom.Name("G.BeginStyle");
        aStrom.Enum(fBeginStyle);
    }
    if (SCHREIBEN(fBeginSize, 6)) {
        aStrom.Name("G.BeginSize");
        aStrom.Integer(fBeginSize);
    }
    if (SCHREIBEN(fEndStyle, lsArrow)) {
        aStrom.Name("G.EndStyle");
        aStrom.Enum(fEndStyle);
    }
    if (SCHREIBEN(fEndSize, 6)) {
        aStrom.Name("G.EndSize");
        aStrom.Integer(fEndSize);
    }
    if (SCHREIBEN(fLinkOptions, TGraphLinkOptions())) {
        aStrom.Name("G.LinkOptions");
        aStrom.Menge(fLinkOptions);
    }
    if (SCHREIBEN(fTextPosition, -1)) {
        aStrom.Name("G.TextPosition");
        aStrom.Integer(fTextPosition);
    }
    if (SCHREIBEN(fTextSpacing, 0)) {
        aStrom.Name("G.TextSpacing");
        aStrom.Integer(fTextSpacing);
    }
    // Tests whether a value is present, not whether it is zero, so a source with ID 0 is still
    // written.
    if (fSource) {
        aStrom.Name("G.Source");
        aStrom.Integer(qint32(*fSource));
    }
    if (fTarget) {
        aStrom.Name("G.Target");
        aStrom.Integer(qint32(*fTarget));
    }
    if (!fPoints.isEmpty()) {
        // The points form a small stream of their own: a plain count, then x and y as 4 bytes each
        // without type bytes. Two points take 4 + 2 * 8 = 20 bytes.
        QByteArray daten;
        TStreamSchreiber p(daten);
        p.Int32(qint32(fPoints.size()));
        for (const QPoint &pt : fPoints) {
            p.Int32(pt.x());
            p.Int32(pt.y());
        }
        aStrom.Name("G.BreakPoints");
        aStrom.Binary(daten);
    }
}
#undef SCHREIBEN

bool TGraphLink::LeseEigenschaft(const QByteArray &aName, TStreamLeser &aStrom)
{
    auto groesse = [&aStrom]() {
        const int g = aStrom.Integer();
        if (g < 0 || g > 255)
            Ungueltig();
        return g;
    };
    if (aName == "G.BeginStyle")
        fBeginStyle = aStrom.Enum<TLinkBeginEndStyle>();
    else if (aName == "G.BeginSize")
        fBeginSize = groesse();
    else if (aName == "G.EndStyle")
        fEndStyle = aStrom.Enum<TLinkBeginEndStyle>();
    else if (aName == "G.EndSize")
        fEndSize = groesse();
    else if (aName == "G.LinkOptions")
        fLinkOptions = aStrom.Menge<TGraphLinkOption>();
    else if (aName == "G.TextPosition")
        fTextPosition = aStrom.Integer();
    else if (aName == "G.TextSpacing")
        fTextSpacing = Koordinate(aStrom);
    else if (aName == "G.Source")
        fSource = quint32(aStrom.Integer());
    else if (aName == "G.Target")
        fTarget = quint32(aStrom.Integer());
    else if (aName == "G.BreakPoints") {
        const QByteArray daten = aStrom.Binary();
        TStreamLeser p(daten);
        const qint32 n = p.Int32();
        // The count must match the data exactly: with a count of 2, 16 bytes have to remain.
        // Multiplying as qsizetype keeps a large count from overflowing int, and the check comes
        // before memory is reserved for the points.
        if (n < 0 || qsizetype(n) * 8 != p.Rest())
            Ungueltig();
        QVector<QPoint> punkte;
        punkte.reserve(n);
        for (qint32 i = 0; i < n; ++i) {
            const int x = p.Int32();
            const int y = p.Int32();
            // Compared without negating: the smallest integer has no positive counterpart.
            if (x < -kMaxKoordinate || x > kMaxKoordinate || y < -kMaxKoordinate || y > kMaxKoordinate)
                Ungueltig();
            punkte.append(QPoint(x, y));
        }
        // Assigned only when every point has passed, so a damaged list leaves the former points
        // untouched.
        fPoints = punkte;
    } else
        return TGraphObject::LeseEigenschaft(aName, aStrom);
    return true;
}

// ---------------------------------------------------------------------------
// Slide elements

TBrennwickNode::TBrennwickNode(TSimpleGraph *aOwner) : TGraphNode(aOwner) {}

void TBrennwickNode::Assign(const TGraphObject &aQuelle)
{
    TGraphNode::Assign(aQuelle);
    // The base class has copied the general node fields; only a source of this family also has
    // these two.
    if (const auto *b = dynamic_cast<const TBrennwickNode *>(&aQuelle)) {
        fFixiert = b->fFixiert;
        fTyp = b->fTyp;
    }
}

// Elements without a picture of their own ignore the call; TBildNode overrides it.
void TBrennwickNode::AddBild(const QString &) {}

TTextNode::TTextNode(TSimpleGraph *aOwner) : TBrennwickNode(aOwner)
{
    // The values set here are also what Vorlage compares with when saving. The clear brush, the
    // margin of 5 and the name "Text" differ from the declared defaults, so they affect which
    // entries a stored text element gets.
    fTyp = bntText;
    SetzeBoundsDirekt(QRect(0, 0, 100, 50));
    setBrushStyle(bsClear);
    setShowBorder(false);
    setMargin(5);
    setName(QStringLiteral("Text"));
}

TBildNode::TBildNode(TSimpleGraph *aOwner) : TBrennwickNode(aOwner)
{
    fTyp = bntBild;
    // A size to start with; loading a picture replaces it by the picture's own.
    SetzeBoundsDirekt(QRect(0, 0, 100, 100));
    setBrushStyle(bsClear);
    setName(QStringLiteral("Bild"));
}

void TBildNode::AddBild(const QString &aName)
{
    // An existing file comes first, so a file named like a colour is loaded as a picture.
    // Everything else, a folder included, is tried as a colour, and a text that is none raises the
    // error before the element has been changed.
    if (!QFileInfo(aName).isFile()) {
        const std::optional<TColor> farbe = StringToColor(aName);
        if (!farbe)
            throw TKonvertierungsFehler(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(aName).toStdString());
        // The former picture is removed, or it would still cover the colour. The bounds stay as
        // they are, since a colour has no size.
        setBackground(TGraphPicture());
        setBrushColor(*farbe);
        setName(QStringLiteral("Bild einfarbig ") + aName);
        // Taken from the brush after its colour was set, so border and filling look like one area.
        setPenColor(Brush().Color());
        setShowBorder(true);
        return;
    }
    // Loaded into a local first: if reading fails, the element keeps its former picture, size and
    // name.
    const TGraphPicture bild = TGraphPicture::AusDatei(aName);
    setBackground(bild);
    // One picture pixel becomes one unit of the element, so 640 x 480 gives bounds of that size,
    // subject to the owner's check.
    SetBounds(Left(), Top(), bild.Width(), bild.Height());
    setName(QStringLiteral("%1: %2").arg(QStringLiteral("Bild"), QFileInfo(aName).completeBaseName()));
    setShowBorder(false);
    // Undoes the solid filling an earlier colour may have left, which would otherwise show through
    // transparent parts of the picture.
    setBrushStyle(bsClear);
}

THintergrundBild::THintergrundBild(TSimpleGraph *aOwner) : TBildNode(aOwner)
{
    // The base constructors have already run, so this replaces the type they set, and the node
    // options lose gnoMovable. Size, clear brush and the name "Bild" stay as TBildNode gave them.
    fTyp = bntHintergrund;
    setNodeOptions({gnoResizable, gnoShowBackground});
}

void THintergrundBild::AddBild(const QString &aName)
{
    // Must come first: whether a background picture exists afterwards tells a picture from a
    // colour, and name and border set there are replaced here. If it throws, both stay unchanged.
    TBildNode::AddBild(aName);
    setName(Background().Leer() ? QStringLiteral("einfarbiger Hintergrund") : QStringLiteral("Hintergrundbild"));
    setShowBorder(true);
}

TBrennwickLink::TBrennwickLink(TSimpleGraph *aOwner) : TGraphLink(aOwner)
{
    setText(QString());
    // Starts from the owner's font, so what is not set here, such as the charset, is taken over.
    // setFont then ends following the owner, which is why a new link is saved with its own font
    // entries.
    TGraphFont f = Font();
    f.Name = QStringLiteral("Arial");
    f.setSize(10);
    f.Style = TFontStyles();
    setFont(f);
    setOptions({goSelectable});
    setPenWidth(5);
    setBeginStyle(lsNone);
    setBeginSize(1);
    setEndStyle(lsArrow);
    // Differs from the declared default of 6, so the end size is stored for every link; the arrow
    // style equals its default and is left out while unchanged.
    setEndSize(15);
    setLinkOptions(TGraphLinkOptions());
    setName(QStringLiteral("Pfeil"));
}

// ---------------------------------------------------------------------------

namespace {
// A temporary element without an owner is created just to ask for its class name, so T must be
// constructible with a null owner. The registered function makes new elements for the graph it is
// given.
template <typename T> void Registriere()
{
    RegisterGraphClass(T(nullptr).ClassName(),
                       [](TSimpleGraph *aOwner) -> std::unique_ptr<TGraphObject> { return std::make_unique<T>(aOwner); });
}

std::unique_ptr<TGraphObject> Vorlage(const TGraphObject &aObjekt)
{
    // Derived classes have to be tested before their bases: a background is also a TBildNode and
    // would otherwise be compared with the wrong constructor values. A new class whose constructor
    // sets values of its own needs an entry here, placed before its base. Anything not listed gets
    // null, which fits TBrennwickNode, as its constructor only passes on the owner.
    if (dynamic_cast<const THintergrundBild *>(&aObjekt))
        return std::make_unique<THintergrundBild>(nullptr);
    if (dynamic_cast<const TBildNode *>(&aObjekt))
        return std::make_unique<TBildNode>(nullptr);
    if (dynamic_cast<const TTextNode *>(&aObjekt))
        return std::make_unique<TTextNode>(nullptr);
    if (dynamic_cast<const TBrennwickLink *>(&aObjekt))
        return std::make_unique<TBrennwickLink>(nullptr);
    return nullptr;
}
} // namespace

// A class added here also has to be named in EntferneBrennwickKlassen, which keeps its own list.
void RegistriereBrennwickKlassen()
{
    Registriere<TBrennwickNode>();
    Registriere<TTextNode>();
    Registriere<TBildNode>();
    Registriere<THintergrundBild>();
    Registriere<TBrennwickLink>();
}

void EntferneBrennwickKlassen()
{
    // These texts must equal what ClassName() returns, since the classes were registered under
    // that.
    for (const char *n : {"TBrennwickNode", "TTextNode", "TBildNode", "THintergrundBild", "TBrennwickLink"})
        UnregisterGraphClass(QString::fromLatin1(n));
}
