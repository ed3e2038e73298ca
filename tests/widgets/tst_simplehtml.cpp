/*
 * Drives a small HTML engine from the outside and compares what comes back with fixed
 * expectations. A TSimpleHTML parses its markup while it is being constructed; the resulting node
 * tree is then dumped, edited, written back, measured, drawn or searched for links. Measuring,
 * drawing and link collection take a TSimpleCanvas, whose State carries the font, brush and text
 * flags that tags change and that must be back at the starting values afterwards. Faulty markup
 * still leaves a tree holding what was parsed before the fault, so validity and tree are checked
 * separately. Drawing is judged by counting pixels in a QImage.
 */
#include "simplehtml.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Compact picture of a tree: TAG[attr=value,...]'text'(child,child)
QString Dump(const TSimpleHTMLNode *aNode)
{
    // The document is a node like its children, so every dump of a document starts with its own
    // tag name HTML. Text children have an empty tag name and show up as bare quoted text.
    QString s = aNode->TagName();
    if (aNode->AttributeCount() > 0) {
        QStringList attrs;
        for (int i = 0; i < aNode->AttributeCount(); ++i)
            attrs << aNode->AttributeName(i) + u'=' + aNode->AttributeValue(i);
        s += u'[' + attrs.join(u',') + u']';
    }
    // A node with empty text dumps like one without text, so the expected trees cannot tell the
    // two apart.
    if (!aNode->Text().isEmpty())
        s += u'\'' + aNode->Text() + u'\'';
    // Recurses once per tree level, so it suits the short rows of the parse table;
    // deepNestingIsBounded walks its tree with a stack of its own instead.
    if (aNode->HasChildren()) {
        QStringList children;
        for (int i = 0; i < aNode->ChildCount(); ++i)
            children << Dump(aNode->Child(i));
        s += u'(' + children.join(u',') + u')';
    }
    return s;
}

// Sets a known black on white state that the expectations in styles_data rely on. Without a
// painter the canvas serves for styles, measuring and link collection; Draw is given one with a
// painter, which must outlive it.
TSimpleCanvas CanvasMitGroesse(int aSize, QPainter *aPainter = nullptr)
{
    TSimpleCanvas canvas(aPainter);
    canvas.State.Font.Name = QStringLiteral("Liberation Sans");
    canvas.State.Font.Size = aSize;
    canvas.State.Font.Color = clBlack;
    canvas.State.Brush.Color = clWhite;
    return canvas;
}

// Counts exact colour matches. QRect::right() and bottom() name the last pixel inside, hence the
// inclusive loops. Alpha is masked off on both sides, so qRgb values match whatever alpha the
// image reports. The rectangle must lie within the image, because QImage::pixel gives no usable
// result outside it.
int ZaehleFarbe(const QImage &aImage, const QRect &aRect, QRgb aFarbe)
{
    int count = 0;
    for (int y = aRect.top(); y <= aRect.bottom(); ++y)
        for (int x = aRect.left(); x <= aRect.right(); ++x)
            if ((aImage.pixel(x, y) & 0xFFFFFF) == (aFarbe & 0xFFFFFF))
                ++count;
    return count;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot with the suffix _data fills the table for the slot of the same name, which then runs once
// per row.
class TstSimpleHTML : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseLongTextStaysLinear();
    void textForm_data();
    void textForm();
    void treeEditing();
    void entities_data();
    void entities();
    void encodeUsesFirstTableEntry();
    void colors_data();
    void colors();
    void styles_data();
    void styles();
    void stateIsRestored();
    void extendAddsRunsAndPictures();
    void longRunKeepsItsWidth();
    void deepNestingIsBounded();
    void imageLookupIsCachedPerDocument();
    void advanceLookupReplacesCache();
    void links_data();
    void links();
    void linkPointTest();
    void drawPlacesRuns();
    void cacheHash_data();
    void cacheHash();
    void cacheBucketOrderAndEdits();
};

void TstSimpleHTML::parse_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("tree");

    // Text of an element without other content is kept on the element itself. As soon as markup
    // splits the content, each piece becomes a text child, which is why the row "nested" shows 'a'
    // and B side by side.
    QTest::newRow("plain text is the document's own") << "abc" << true << "HTML'abc'";
    QTest::newRow("empty") << "" << true << "HTML";
    QTest::newRow("element with text") << "<b>x</b>" << true << "HTML(B'x')";
    QTest::newRow("nested") << "a<b>x<i>y</i>z</b>" << true << "HTML('a',B('x',I'y','z'))";
    // The pending text x is stored before the end tag's name is compared, so B keeps it although
    // the markup is rejected. In the next row no end tag arrives and x is lost.
    QTest::newRow("name mismatch") << "<b>x</i>" << false << "HTML(B'x')";
    QTest::newRow("element left open") << "<b>x" << false << "HTML(B)";
    // With nothing but the document open, an end tag ends parsing, yet the text in front of it has
    // already become the document's own.
    QTest::newRow("no open element") << "x</b>" << false << "HTML'x'";
    QTest::newRow("document cannot be closed") << "x</html>" << false << "HTML'x'";
    QTest::newRow("empty element") << "<br/>" << true << "HTML(BR)";
    QTest::newRow("br left open drops pending text") << "a<br>b" << false << "HTML('a',BR)";
    QTest::newRow("unquoted attributes")
        << "<font color=red size=+6>x</font>" << true << "HTML(FONT[color=red,size=+6]'x')";
    // An unquoted value runs up to a blank or the closing bracket. The slash therefore ends up in
    // the value, the tag counts as an opening one, and IMG stays open. Quoting the value or
    // putting a blank before the slash avoids this.
    QTest::newRow("slash belongs to unquoted value") << "<img src=a.bmp/>" << false << "HTML(IMG[src=a.bmp/])";
    // A fault inside a tag stops parsing before the element is added to the tree, so not even an
    // empty A appears.
    QTest::newRow("hyphen in attribute name") << "<a data-x=1>" << false << "HTML";
    QTest::newRow("quoted attributes")
        << "<font color=\"navy\" face='Arial Black'>x</font>" << true
        << "HTML(FONT[color=navy,face=Arial Black]'x')";
    QTest::newRow("attribute value decoded") << "<a href=\"p?a=1&amp;b=2\">l</a>" << true
                                             << "HTML(A[href=p?a=1&b=2]'l')";
    // Attribute names compare without regard to case. The later value replaces the earlier one in
    // place, and the spelling seen first remains as the name.
    QTest::newRow("last repeated attribute wins") << "<font color=red COLOR=blue>x</font>" << true
                                                  << "HTML(FONT[color=blue]'x')";
    // Here the slash follows a name and not a value, so it does close the element, unlike in the
    // IMG row above.
    QTest::newRow("attribute without value is not stored") << "<hr noshade/>" << true << "HTML(HR)";
    // Between names, tabs and line breaks count as blanks, as the next row shows, but inside an
    // unquoted value only a space or the closing bracket ends it. The whole red, tab, size=3
    // becomes one value.
    QTest::newRow("tab belongs to unquoted value") << "<font color=red\tsize=3>x</font>" << true
                                                   << "HTML(FONT[color=red\tsize=3]'x')";
    QTest::newRow("blanks around names") << "<font\r\n color = 'red' >x</font >" << true
                                         << "HTML(FONT[color=red]'x')";
    QTest::newRow("value missing at >") << "<font color= >x</font>" << false << "HTML";
    QTest::newRow("value runs to the end") << "<font color=red" << false << "HTML";
    QTest::newRow("closing quote missing") << "<font color=\"red>x" << false << "HTML";
    // The slash must be followed directly by the closing bracket; a blank in between is a fault.
    QTest::newRow("slash without >") << "<b/ >" << false << "HTML";
    QTest::newRow("empty tag name") << "a<>b" << false << "HTML('a')";
    QTest::newRow("blank before tag name") << "< b>x</b>" << false << "HTML";
    QTest::newRow("tag open at end of input") << "<b" << false << "HTML";
    QTest::newRow("closing tag without >") << "<b>x</b" << false << "HTML(B'x')";
    QTest::newRow("names are upper-cased") << "<Font>x</FONT>" << true << "HTML(FONT'x')";
    QTest::newRow("letters of any script") << "<\u00e4>x</\u00c4>" << true << "HTML(\u00c4'x')";
    QTest::newRow("whitespace kept") << "a  \tb" << true << "HTML'a  \tb'";
    // A comment leaves no node behind but still cuts the text, so two text children result instead
    // of one "ab".
    QTest::newRow("comment") << "a<!-- <b> -->b" << true << "HTML('a','b')";
    QTest::newRow("shortest comment") << "<!---->" << true << "HTML";
    // The two hyphens that open a comment cannot also close it. Four are needed, as in the row
    // before.
    QTest::newRow("comment closed too early") << "<!-->x" << false << "HTML";
    QTest::newRow("comment never closed") << "a<!-- x" << false << "HTML('a')";
    // Decoded text is not scanned again: the ampersand produced from the first entity does not
    // combine with the lt; behind it.
    QTest::newRow("entity decoded once") << "&amp;lt;" << true << "HTML'&lt;'";
    QTest::newRow("decimal reference") << "&#65;" << true << "HTML'A'";
    QTest::newRow("hexadecimal reference stays") << "&#x41;" << true << "HTML'&#x41;'";
    QTest::newRow("unknown entity stays") << "&foo;" << true << "HTML'&foo;'";
    QTest::newRow("entity without semicolon stays") << "&nbsp" << true << "HTML'&nbsp'";
    QTest::newRow("zero reference stays") << "&#0;" << true << "HTML'&#0;'";
    QTest::newRow("hash alone stays") << "&#;" << true << "HTML'&#;'";
    QTest::newRow("entity names are case-sensitive") << "&Amp;&Dagger;" << true << "HTML'&Amp;\u2021'";
    // Entities are resolved within one run of text. The run "&a" ends at the tag, so the semicolon
    // inside B cannot complete it.
    QTest::newRow("semicolon behind markup")
        << "&a<b>x;</b>" << true << "HTML('&a',B'x;')";
    QTest::newRow("entity inside element") << "<b>a&nbsp;b</b>" << true << "HTML(B'a\u00a0b')";
}

void TstSimpleHTML::parse()
{
    QFETCH(QString, html);
    QFETCH(bool, valid);
    QFETCH(QString, tree);
    TSimpleHTML doc(html);
    QCOMPARE(doc.IsValid(), valid);
    QCOMPARE(Dump(&doc), tree);
    QCOMPARE(doc.Document(), &doc);
    // Rows whose document has no children would ask for child 0 and child -1 here. Otherwise the
    // first child checks the link up to the document and the last one its position.
    if (doc.HasChildren()) {
        QCOMPARE(doc.Child(0)->Document(), &doc);
        QCOMPARE(doc.Child(doc.ChildCount() - 1)->Index(), doc.ChildCount() - 1);
    }
}

void TstSimpleHTML::parseLongTextStaysLinear()
{
    // Many ampersands without a semicolon and a long unclosed run must still parse.
    const QString lang = QString(u'&').repeated(50000) + QStringLiteral("<b>") + QString(u'x').repeated(50000);
    // A decoder that searched from every ampersand to the end of the run would take about 50000 *
    // 50000 / 2, or 1.25 billion, steps on this input.
    TSimpleHTML doc(lang);
    QVERIFY(!doc.IsValid());
    // The children are the ampersand text and the B element. B is never closed, so its 50000
    // letters are dropped as pending text, just as in the row "element left open".
    QCOMPARE(doc.ChildCount(), 2);
    QCOMPARE(doc.Child(0)->Text().size(), 50000);
}

void TstSimpleHTML::textForm_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("innerText");
    QTest::addColumn<QString>("outerHTML");

    // InnerText puts one space between the texts of neighbouring nodes, even where the markup has
    // none.
    QTest::newRow("element") << "a<b>x</b>" << "a x" << "<HTML>a<B>x</B></HTML>";
    QTest::newRow("nested text joined with spaces") << "a<b>x<i>y</i>z</b>" << "a x y z"
                                                    << "<HTML>a<B>x<I>y</I>z</B></HTML>";
    // Entities are decoded while parsing and encoded again while writing, so the output is
    // equivalent markup and not a copy of the input.
    QTest::newRow("less-than written back") << "&lt;" << "<" << "<HTML>&lt;</HTML>";
    QTest::newRow("empty element") << "<br/>x" << "x" << "<HTML><BR/>x</HTML>";
    QTest::newRow("empty document") << "" << "" << "<HTML/>";
    // Attribute names keep their case and order, while values are always written in double quotes.
    // A quote inside the value therefore has to go out as an entity, whichever quotes the input
    // used.
    QTest::newRow("attributes encoded in order") << "<font size=2 color='a&quot;b'>&euro;</font>" << "\u20ac"
                                                 << "<HTML><FONT size=\"2\" color=\"a&quot;b\">&euro;</FONT></HTML>";
}

void TstSimpleHTML::textForm()
{
    QFETCH(QString, html);
    QFETCH(QString, innerText);
    QFETCH(QString, outerHTML);
    TSimpleHTML doc(html);
    QCOMPARE(doc.InnerText(), innerText);
    QCOMPARE(doc.OuterHTML(), outerHTML);
    QVERIFY(outerHTML.endsWith(u'>'));
    // InnerHTML is OuterHTML without the document's own tags: 6 characters in front and 7 behind,
    // 13 together. For "<HTML>a<B>x</B></HTML>", 22 characters long, this leaves the 9 of
    // "a<B>x</B>". The short form of an empty document has no such frame to cut.
    if (outerHTML != u"<HTML/>")
        QCOMPARE(doc.InnerHTML(), outerHTML.mid(6, outerHTML.size() - 13));
}

void TstSimpleHTML::treeEditing()
{
    TSimpleHTML doc(QStringLiteral("a<b>x</b>c"));
    // AddChild keeps the tag name as given; upper-casing is done by the parser. Since tags compare
    // exactly, a lower-case i added this way has no italic effect.
    TSimpleHTMLNode *neu = doc.AddChild(QStringLiteral("i"));
    QCOMPARE(neu->TagName(), QStringLiteral("i"));
    // The parsed children 'a', B and 'c' hold positions 0 to 2, so the new node is appended as 3.
    QCOMPARE(neu->Index(), 3);
    neu->setAttribute(QStringLiteral("Title"), QStringLiteral("t"));
    QVERIFY(neu->HasAttribute(QStringLiteral("TITLE")));
    QCOMPARE(neu->Attribute(QStringLiteral("title")), QStringLiteral("t"));
    // Setting a null string removes the attribute, and does so under a different spelling of the
    // name than the one it was set with.
    neu->setAttribute(QStringLiteral("TITLE"), QString());
    QVERIFY(!neu->HasAttribute(QStringLiteral("title")));
    QCOMPARE(neu->AttributeCount(), 0);

    // Removing B closes the gap: 'c' moves to position 1 and the added node to 2. Indexes taken
    // before a removal are stale afterwards.
    doc.RemoveChild(1);
    QCOMPARE(Dump(&doc), QStringLiteral("HTML('a','c',i)"));
    doc.RemoveChild(7); // out of range: nothing happens
    QCOMPARE(doc.ChildCount(), 3);
    doc.RemoveAllChildren();
    QVERIFY(!doc.HasChildren());
    QCOMPARE(doc.OuterHTML(), QStringLiteral("<HTML/>"));
}

void TstSimpleHTML::entities_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("code");

    // For unknown names the code column is a filler that entities() does not look at.
    QTest::newRow("nbsp") << "nbsp" << true << 160;
    QTest::newRow("amp") << "amp" << true << 38;
    QTest::newRow("dagger") << "dagger" << true << 0x2020;
    QTest::newRow("Dagger") << "Dagger" << true << 0x2021;
    QTest::newRow("prime") << "prime" << true << 0x2032;
    QTest::newRow("Prime") << "Prime" << true << 0x2033;
    QTest::newRow("euro") << "euro" << true << 0x20AC;
    QTest::newRow("divide") << "divide" << true << 247;
    // Case matters in names, since dagger and Dagger, or prime and Prime, are different
    // characters. AMP is therefore not accepted as a variant of amp.
    QTest::newRow("upper case unknown") << "AMP" << false << 0;
    QTest::newRow("decimal") << "#8364" << true << 0x20AC;
    QTest::newRow("decimal leading zeros") << "#0065" << true << 65;
    QTest::newRow("zero") << "#0" << false << 0;
    QTest::newRow("hash alone") << "#" << false << 0;
    // After the hash only decimal digits count, so neither the x form nor a sign gets through.
    QTest::newRow("hexadecimal") << "#x41" << false << 0;
    QTest::newRow("sign") << "#+65" << false << 0;
    // 65536 is 0x10000, one more than a 16-bit QChar can hold. It is refused instead of being cut
    // down to 0.
    QTest::newRow("beyond one code unit") << "#65536" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TstSimpleHTML::entities()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(int, code);
    QChar c(u'?');
    QCOMPARE(EntityToChar(name, c), known);
    if (known) {
        QCOMPARE(int(c.unicode()), code);
        // The letters on both sides show that just the reference itself is replaced and its
        // neighbours stay.
        QCOMPARE(DecodeEntities(QStringLiteral("x&") + name + QStringLiteral(";y")), QString(u'x') + c + u'y');
    } else {
        // An unknown reference comes back unchanged, ampersand and semicolon included.
        QCOMPARE(DecodeEntities(u'&' + name + u';'), u'&' + name + u';');
    }
}

void TstSimpleHTML::encodeUsesFirstTableEntry()
{
    const auto &table = EntityTable();
    // Size, first and last entry pin the table down, so adding or moving entries at its ends has
    // to be matched here.
    QCOMPARE(int(table.size()), 60);
    QCOMPARE(table.front().first, QStringLiteral("nbsp"));
    QCOMPARE(table.back().first, QStringLiteral("divide"));
    QCOMPARE(EncodeEntities(QStringLiteral("<a & \"b\">\u00a0\u20ac\u00d7z")),
             QStringLiteral("&lt;a &amp; &quot;b&quot;&gt;&nbsp;&euro;&times;z"));
    QCOMPARE(CharToEntity(QChar(u'x')), QString());
    // Every entry round-trips through its own name.
    for (const auto &[name, code] : table) {
        QCOMPARE(DecodeEntities(EncodeEntities(QString(QChar(code)))), QString(QChar(code)));
        QCOMPARE(CharToEntity(QChar(code)), name);
    }
    QCOMPARE(DecodeEntities(QStringLiteral("a&amp;&amp;b&x;&")), QStringLiteral("a&&b&x;&"));
}

void TstSimpleHTML::colors_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<quint32>("expected");
    // This fallback must equal the one colors() passes to HTMLToColor. It differs from each colour
    // expected from a valid value, so a failed conversion is visible.
    const quint32 def = 0x123456;

    // Colours are stored with blue in the high byte and red in the low one. #F80 doubles each
    // digit to FF 88 00 and is then turned round to 0x0088FF.
    QTest::newRow("hash three digits") << "#F80" << quint32(0x0088FF);
    QTest::newRow("hash six digits") << "#FF8800" << quint32(0x0088FF);
    QTest::newRow("hash lower case") << "#0a0b0c" << quint32(0x0C0B0A);
    QTest::newRow("hash five digits") << "#FF880" << def;
    QTest::newRow("hash non-hex digit") << "#GG0000" << def;
    // Qt's own number conversion accepts leading blanks and signs, so a length check plus toUInt
    // would let these three rows through. Each character has to be a hex digit.
    QTest::newRow("hash with a blank") << "# F0000" << def;
    QTest::newRow("hash with a sign") << "#+F0000" << def;
    QTest::newRow("hash short form with a sign") << "#-F0" << def;
    QTest::newRow("hash alone") << "#" << def;
    // Behind a dollar sign the digits are already in blue, green, red order and are taken as they
    // stand: $0000FF is red, whereas #0000FF would be blue.
    QTest::newRow("dollar is platform order") << "$0000FF" << quint32(clRed);
    QTest::newRow("dollar blue") << "$FF0000" << quint32(clBlue);
    QTest::newRow("dollar not a number") << "$xyz" << def;
    QTest::newRow("name") << "Navy" << quint32(clNavy);
    QTest::newRow("name any case") << "rED" << quint32(clRed);
    QTest::newRow("fixed extra name") << "moneygreen" << quint32(clMoneyGreen);
    QTest::newRow("system colour") << "BtnFace" << quint32(clBtnFace);
    QTest::newRow("none") << "None" << quint32(clNone);
    // Colour names are looked up without the cl prefix that the constants carry.
    QTest::newRow("prefixed name is unknown") << "clRed" << def;
    QTest::newRow("unknown") << "rosa" << def;
    QTest::newRow("empty") << "" << def;
}

void TstSimpleHTML::colors()
{
    QFETCH(QString, value);
    QFETCH(quint32, expected);
    QCOMPARE(HTMLToColor(value, 0x123456), expected);
}

void TstSimpleHTML::styles_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("flags"); // b i u s t(op) o(bottom) r(tl)
    QTest::addColumn<quint32>("color");
    QTest::addColumn<quint32>("background");

    // The rows start from the size 10 that styles() sets: +6 gives 16 and -2 gives 8, while a
    // number without a sign replaces the size. Anything that is not a number leaves it at 10.
    QTest::newRow("size plus") << "<font size=+6>x</font>" << 16 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("size minus") << "<font size=-2>x</font>" << 8 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("size absolute") << "<font size=12>x</font>" << 12 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("size word") << "<font size=big>x</font>" << 10 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("size plus word") << "<font size=+x>x</font>" << 10 << "" << quint32(clBlack) << quint32(clWhite);
    // The resulting size is held between -10000 and 10000, so absurd offsets cannot grow further
    // when FONT tags are nested.
    QTest::newRow("size plus beyond range") << "<font size=+2000000000>x</font>" << 10000 << ""
                                            << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("size minus beyond range") << "<font size=-2000000000>x</font>" << -10000 << ""
                                             << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("font colours") << "<font color=navy bgcolor=#0F0>x</font>" << 10 << ""
                                  << quint32(clNavy) << quint32(clLime);
    QTest::newRow("unknown colour keeps current") << "<font color=rosa>x</font>" << 10 << ""
                                                  << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("face") << "<font face=Courier>x</font>" << 10 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("bold") << "<b>x</b>" << 10 << "b" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("strong") << "<strong>x</strong>" << 10 << "b" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("italic") << "<i>x</i>" << 10 << "i" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("underline") << "<u>x</u>" << 10 << "u" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("strike") << "<strike>x</strike>" << 10 << "s" << quint32(clBlack) << quint32(clWhite);
    // SUP and SUB shrink the font from 10 to 7 and set a placement flag. The flag moves the run to
    // the top or bottom of the line when drawing, as the link rows show.
    QTest::newRow("sup") << "<sup>x</sup>" << 7 << "t" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("sub") << "<sub>x</sub>" << 7 << "o" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("small rounds half up") << "<small>x</small>" << 8 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("big rounds half up") << "<big>x</big>" << 13 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("dir rtl") << "<span dir=RtL>x</span>" << 10 << "r" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("dir other") << "<span dir=up>x</span>" << 10 << "" << quint32(clBlack) << quint32(clWhite);
    QTest::newRow("neutral container") << "<p>x</p>" << 10 << "" << quint32(clBlack) << quint32(clWhite);
    // An anchor changes neither colour nor underline; a visible link look has to come from tags
    // such as FONT or U.
    QTest::newRow("link has no look") << "<a href=x>x</a>" << 10 << "" << quint32(clBlack) << quint32(clWhite);
}

void TstSimpleHTML::styles()
{
    QFETCH(QString, html);
    QFETCH(int, size);
    QFETCH(QString, flags);
    QFETCH(quint32, color);
    QFETCH(quint32, background);

    TSimpleHTML doc(html);
    QVERIFY(doc.IsValid());
    TSimpleCanvas canvas = CanvasMitGroesse(10);
    // ApplyStyle is called directly on the element, without the restoring that Extend and Draw do,
    // so the changed state can be read from the canvas afterwards.
    doc.Child(0)->ApplyStyle(canvas);
    const TCanvasState &s = canvas.State;
    QCOMPARE(s.Font.Size, size);
    QCOMPARE(s.Font.Bold, flags.contains(u'b'));
    QCOMPARE(s.Font.Italic, flags.contains(u'i'));
    QCOMPARE(s.Font.Underline, flags.contains(u'u'));
    QCOMPARE(s.Font.StrikeOut, flags.contains(u's'));
    QCOMPARE(bool(s.TextFlags & tfPlaceTop), flags.contains(u't'));
    QCOMPARE(bool(s.TextFlags & tfPlaceBottom), flags.contains(u'o'));
    QCOMPARE(canvas.RightToLeft(), flags.contains(u'r'));
    QCOMPARE(s.Font.Color, color);
    QCOMPARE(s.Brush.Color, background);
    // The row with a FACE attribute is recognised by its markup, which saves a font name column
    // for the others.
    if (html.contains(u"face"))
        QCOMPARE(s.Font.Name, QStringLiteral("Courier"));
}

void TstSimpleHTML::stateIsRestored()
{
    // Tags compare exactly: a lower-case name built by hand is a neutral container.
    TSimpleHTML doc(QStringLiteral("<font size=+6 color=red dir=rtl><b><sup>x</sup></b></font>y"));
    doc.AddChild(QStringLiteral("b"))->AddChild(QString());
    TSimpleCanvas canvas = CanvasMitGroesse(10);
    // Starting with a flag that is not the default catches code that resets the flags to zero
    // after SUP instead of restoring the caller's value.
    canvas.State.TextFlags = tfPlaceBottom;
    // This has to be a copy. A reference would follow the canvas, and the comparison would hold
    // whatever happened.
    const TCanvasState vorher = canvas.State;
    QVERIFY(doc.Extend(canvas).width() > 0);
    QVERIFY(canvas.State == vorher);
    QImage image(300, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    TSimpleCanvas drawing = CanvasMitGroesse(10, &painter);
    const TCanvasState vorherDraw = drawing.State;
    doc.Draw(drawing, image.rect());
    TSimpleLinks links;
    doc.CollectLinks(drawing, image.rect(), links);
    QVERIFY(drawing.State == vorherDraw);

    // TCanvasRecall: switching the reference writes back first.
    TSimpleCanvas a = CanvasMitGroesse(10), b = CanvasMitGroesse(20);
    {
        // The recall saves the state of its canvas when it is created and writes it back when it
        // is pointed elsewhere or destroyed. Size 99 on the first canvas therefore goes back to 10
        // at the switch, before the state of the second is saved.
        TCanvasRecall recall(&a);
        a.State.Font.Size = 99;
        recall.setReference(&b);
        QCOMPARE(a.State.Font.Size, 10);
        b.State.Font.Bold = true;
        // Writing back here would switch bold off again. That happens when the block ends, with
        // the state saved at the first switch: size 20, not bold.
        recall.setReference(&b); // same canvas: nothing happens
        QVERIFY(b.State.Font.Bold);
    }
    QVERIFY(!b.State.Font.Bold);
    QCOMPARE(b.State.Font.Size, 20);
}

void TstSimpleHTML::extendAddsRunsAndPictures()
{
    TSimpleCanvas canvas = CanvasMitGroesse(10);
    const QSize ab = TSimpleHTML(QStringLiteral("ab")).Extend(canvas);
    const QSize a = TSimpleHTML(QStringLiteral("a")).Extend(canvas);
    QVERIFY(ab.width() > a.width());
    // The empty element cuts the line into two runs. Runs stand side by side, so the height must
    // remain that of one line.
    TSimpleHTML split(QStringLiteral("a<i></i>b"));
    QCOMPARE(split.Extend(canvas).height(), a.height());

    TSimpleHTML big(QStringLiteral("a<font size=+10>b</font>"));
    const QSize bigSize = big.Extend(canvas);
    // Size 10 plus 10 is 20, so the second run must measure like text on a canvas set to 20.
    // Widths add up, and the line takes the greatest height.
    TSimpleCanvas gross = CanvasMitGroesse(20);
    QCOMPARE(bigSize.height(), TSimpleHTML(QStringLiteral("b")).Extend(gross).height());
    QCOMPARE(bigSize.width(), a.width() + TSimpleHTML(QStringLiteral("b")).Extend(gross).width());

    QCOMPARE(TSimpleHTML(QString()).Extend(canvas), QSize(0, 0));
    QCOMPARE(TSimpleHTML(QStringLiteral("<br/>")).Extend(canvas), QSize(0, 0));

    // Pictures: own size unless WIDTH/HEIGHT given, plus twice the spaces.
    TSimpleHTML doc(QStringLiteral("<img src=p.png/ hspace=3 vspace=\"2\"/><img src=p.png/ width=\"7\" height=x />"
                                   "<img src=missing.png/ width=\"5\"/>"));
    // The unquoted src ends at the blank and includes the slash, hence "p.png/" here. For other
    // names the image is left untouched and so stays null.
    doc.setOnGetImage([](TSimpleHTML *, const QString &aURI, QImage &aImage) {
        if (aURI == u"p.png/")
            aImage = QImage(20, 10, QImage::Format_RGB32);
    });
    // 20 + 2 * 3 gives 26 and 10 + 2 * 2 gives 14. A given WIDTH replaces the picture's own, and a
    // HEIGHT that is not a number counts as 0, which makes the second picture 7 by 0. The missing
    // third still takes its stated width of 5, so the line is 26 + 7 + 5 = 38 wide.
    QCOMPARE(doc.Child(0)->Extend(canvas), QSize(26, 14));
    QCOMPARE(doc.Child(1)->Extend(canvas), QSize(7, 0));
    QCOMPARE(doc.Child(2)->Extend(canvas), QSize(5, 0));
    QCOMPARE(doc.Extend(canvas), QSize(38, 14));

    // Sizes and spaces far beyond any line are held to the engine's range, also when summed.
    TSimpleHTML riesig(QStringLiteral("<img width=2000000000 hspace=2000000000/>").repeated(3));
    // 1 << 24 is 16777216, the same ceiling that longRunKeepsItsWidth expects for text.
    QCOMPARE(riesig.Extend(canvas).width(), 1 << 24);
}

void TstSimpleHTML::longRunKeepsItsWidth()
{
    // A run wider than Qt can add up in one go (about 33 million pixels): its width
    // stays positive, is held to the engine's range, and a shorter run of the same
    // text measures as the sum of its pieces.
    TSimpleCanvas canvas = CanvasMitGroesse(100);
    const int w = canvas.TextExtent(QStringLiteral("W")).width();
    QVERIFY(w > 0);
    // The count is derived from the measured width because that depends on the installed font.
    // With a width of 100 it gives 400001 letters, so the true width always exceeds 40 million and
    // with it both the limit of Qt and the ceiling.
    const QString lang(40000000 / w + 1, u'W');
    QCOMPARE(canvas.TextExtent(lang).width(), 1 << 24);
    const QString mittel(5000, u'W');
    QCOMPARE(canvas.TextExtent(mittel).width(), 5 * canvas.TextExtent(QString(1000, u'W')).width());
    // A character outside the basic plane at a piece's edge is measured whole.
    QString paare;
    // Each round adds three UTF-16 units, one for x and two for the character behind it, so cuts
    // at fixed lengths fall on changing places. A cut after 2000 units, for instance, would
    // separate the two halves of a surrogate pair.
    for (int i = 0; i < 1500; ++i)
        paare += QStringLiteral("x\U0001F600");
    QVERIFY(canvas.TextExtent(paare).width() > canvas.TextExtent(QString(1500, u'x')).width());
}

void TstSimpleHTML::deepNestingIsBounded()
{
    // Nested far deeper than the parser keeps: measuring, drawing and freeing the tree
    // must not recurse that deep; the text stays and the markup is still valid.
    const int tiefe = 200000;
    TSimpleHTML doc(QStringLiteral("<b>").repeated(tiefe) + QStringLiteral("a<i>b</i>c")
                    + QStringLiteral("</b>").repeated(tiefe));
    QVERIFY(doc.IsValid());
    int groessteTiefe = 0;
    // The walk keeps its own stack, so the check itself does not recurse if the tree should ever
    // be as deep as the markup.
    std::vector<std::pair<const TSimpleHTMLNode *, int>> offen{{&doc, 0}};
    while (!offen.empty()) {
        // The pair is copied out, because pop_back destroys the element a reference would point
        // to.
        const auto [knoten, ebene] = offen.back();
        offen.pop_back();
        groessteTiefe = qMax(groessteTiefe, ebene);
        for (int i = 0; i < knoten->ChildCount(); ++i)
            offen.emplace_back(knoten->Child(i), ebene + 1);
    }
    QVERIFY2(groessteTiefe <= TSimpleHTML::MaxTiefe + 1, qPrintable(QString::number(groessteTiefe)));
    QCOMPARE(doc.InnerText(), QStringLiteral("a b c"));
    TSimpleCanvas canvas = CanvasMitGroesse(10);
    QCOMPARE(doc.Extend(canvas), TSimpleHTML(QStringLiteral("<b>abc</b>")).Extend(canvas));
    QImage bild(200, 30, QImage::Format_RGB32);
    bild.fill(Qt::white);
    // Taken before the painter is opened, as the blank picture against which any drawn pixel
    // shows.
    const QImage leer = bild.copy();
    QPainter p(&bild);
    TSimpleCanvas zeichnen = CanvasMitGroesse(10, &p);
    doc.Draw(zeichnen, bild.rect());
    p.end();
    QVERIFY(bild != leer);
    // A wrong end tag deep down still makes the markup invalid.
    QVERIFY(!TSimpleHTML(QStringLiteral("<b>").repeated(300) + QStringLiteral("x</i>")).IsValid());
}

void TstSimpleHTML::imageLookupIsCachedPerDocument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("bild.png"));
    QImage bild(12, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QVERIFY(bild.save(pfad));
    const QString kaputt = dir.filePath(QStringLiteral("kaputt.png"));
    {
        // The inner block closes the file, so its content is on disk before the document tries to
        // load it.
        QFile f(kaputt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture");
    }

    // With parentheses instead of braces this line would declare a function and not create a
    // document.
    TSimpleHTML doc{QString()};
    // Without a handler the URI is loaded as a file. The returned pointer belongs to the
    // document's cache, so getting the same pointer again proves a cache hit.
    QImage *geladen = doc.GetImage(pfad);
    QCOMPARE(geladen->size(), QSize(12, 8));
    // Keys are lower-cased: the same picture whatever case the markup uses.
    QCOMPARE(doc.GetImage(pfad.toUpper().toLower()), geladen);
    // A failed load yields a pointer to a null image and not a null pointer, so callers test
    // isNull().
    QImage *leer = doc.GetImage(kaputt);
    QVERIFY(leer->isNull());
    // The failed file is not tried again, even when it becomes readable.
    QFile::remove(kaputt);
    // QFile::copy does not overwrite, so the broken file has to be removed first.
    QVERIFY(QFile::copy(pfad, kaputt));
    QCOMPARE(doc.GetImage(kaputt), leer);
    QVERIFY(leer->isNull());

    int calls = 0;
    TSimpleHTML doc2{QString()};
    doc2.setOnGetImage([&calls](TSimpleHTML *, const QString &aURI, QImage &aImage) {
        ++calls;
        // The handler receives the URI as written in the request, although the cache files it in
        // lower case. The second spelling below therefore finds the picture without another call.
        QCOMPARE(aURI, QStringLiteral("Logo.PNG"));
        aImage = QImage(4, 4, QImage::Format_RGB32);
    });
    QImage *eins = doc2.GetImage(QStringLiteral("Logo.PNG"));
    QCOMPARE(doc2.GetImage(QStringLiteral("logo.png")), eins);
    QCOMPARE(calls, 1);
}

void TstSimpleHTML::advanceLookupReplacesCache()
{
    // The handler hands out the address of this local image, so it stays the test's property.
    // Being declared before the document, it also outlives it.
    QImage geteilt(3, 3, QImage::Format_RGB32);
    QStringList gefragt;
    TSimpleHTML doc(QStringLiteral("<img src=A.png/ width=\"1\"/>"));
    doc.setOnAdvanceGetImage([&](TSimpleHTML *, const QString &aURI) {
        gefragt << aURI;
        return &geteilt;
    });
    TSimpleCanvas canvas;
    QCOMPARE(doc.Extend(canvas), QSize(1, 3));
    doc.Extend(canvas);
    // Both calls to Extend ask again, since pictures from this handler bypass the cache and an
    // application has to do its own caching. The extra parentheses keep the commas in the list
    // from splitting the macro's arguments.
    QCOMPARE(gefragt, (QStringList{QStringLiteral("A.png/"), QStringLiteral("A.png/")}));
    TSimpleHTML nichts{QString()};
    nichts.setOnAdvanceGetImage([](TSimpleHTML *, const QString &) { return nullptr; });
    // A null pointer from the handler is turned into a null image, so GetImage can be dereferenced
    // here too.
    QVERIFY(nichts.GetImage(QStringLiteral("x"))->isNull());
}

void TstSimpleHTML::links_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<QStringList>("expected"); // "link:x,y,w,h"

    const QString bild = QStringLiteral("<img width=\"30\" height=\"20\"/>");
    // links() lays the line out in QRect(0, 10, 200, 40). A picture 20 high is centred at 10 + (40
    // - 20) / 2 = 20; with SUP it stands at 10, with SUB at 10 + 40 - 20 = 30.
    QTest::newRow("centred") << "<a href=u>" + bild + "</a>" << false << QStringList{"u:0,20,30,20"};
    QTest::newRow("sup at the top") << "<sup><a href=u>" + bild + "</a></sup>" << false
                                    << QStringList{"u:0,10,30,20"};
    QTest::newRow("sub at the bottom") << "<sub><a href=u>" + bild + "</a></sub>" << false
                                       << QStringList{"u:0,30,30,20"};
    // From right to left the first run ends at the right edge: 200 - 30 = 170. A 10 wide picture
    // in front of it moves the link on to 160.
    QTest::newRow("right to left") << "<a href=u>" + bild + "</a>" << true << QStringList{"u:170,20,30,20"};
    // The second link starts after 10 + 30 = 40 and fills the whole height of 40, so it begins at
    // the top edge 10.
    QTest::newRow("runs advance") << "<img width=\"10\" height=\"5\"/><a href=a>" + bild +
                                         "</a><b><a href='b'><img width=\"5\" height=\"40\"/></a></b>"
                                  << false << QStringList{"a:10,20,30,20", "b:40,10,5,40"};
    QTest::newRow("runs advance right to left")
        << "<img width=\"10\" height=\"5\"/><a href=a>" + bild + "</a>" << true << QStringList{"a:160,20,30,20"};
    // The outer anchor covers the whole area, and its target is the one that counts.
    QTest::newRow("link in link is not reported") << "<a href=o><a href=i>" + bild + "</a></a>" << false
                                                  << QStringList{"o:0,20,30,20"};
    QTest::newRow("anchor without href") << "<a name=n>" + bild + "</a>" << false << QStringList{};
    QTest::newRow("href decoded") << "<a href=\"a&amp;b\">" + bild + "</a>" << false
                                  << QStringList{"a&b:0,20,30,20"};
}

void TstSimpleHTML::links()
{
    QFETCH(QString, html);
    QFETCH(bool, rtl);
    QFETCH(QStringList, expected);

    TSimpleHTML doc(html);
    QVERIFY(doc.IsValid());
    TSimpleCanvas canvas = CanvasMitGroesse(10);
    canvas.setRightToLeft(rtl);
    TSimpleLinks links;
    // The entry made beforehand must survive, and the return value counts newly found links, not
    // the whole list. That is why the loop below begins at 1.
    links.Add(QStringLiteral("vorher"), QRect(0, 0, 1, 1)); // links are appended
    QCOMPARE(doc.CollectLinks(canvas, QRect(0, 10, 200, 40), links), int(expected.size()));
    QStringList got;
    for (int i = 1; i < links.Count(); ++i) {
        const QRect r = links.Rect(i);
        got << QStringLiteral("%1:%2,%3,%4,%5").arg(links.Link(i)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    QCOMPARE(got, expected);
}

void TstSimpleHTML::linkPointTest()
{
    TSimpleLinks links;
    // The rectangle covers x from 0 to 29 and y from 20 to 39. The points below are taken on and
    // just beyond these edges.
    links.Add(QStringLiteral("a"), QRect(0, 20, 30, 20));
    links.Add(QStringLiteral("b"), QRect(10, 20, 30, 20)); // overlaps: the first wins
    // Two parts of different width form a step, so the bounding box contains points such as (120,
    // 5) that are not in the region. Hit testing uses the region, whereas Rect returns the box.
    QRegion l(QRect(100, 0, 10, 10));
    l += QRect(100, 10, 30, 10);
    links.Add(QStringLiteral("c"), l);
    QCOMPARE(links.IndexOfLinkAt(0, 20), 0);
    QCOMPARE(links.IndexOfLinkAt(29, 39), 0);
    QCOMPARE(links.IndexOfLinkAt(30, 39), 1);   // right edge of a is outside it
    QCOMPARE(links.IndexOfLinkAt(39, 39), 1);
    QCOMPARE(links.IndexOfLinkAt(40, 30), -1);  // right edge of b
    QCOMPARE(links.IndexOfLinkAt(5, 40), -1);   // bottom edge
    QCOMPARE(links.IndexOfLinkAt(5, 19), -1);
    QCOMPARE(links.IndexOfLinkAt(120, 15), 2);  // inside the region's second part
    QCOMPARE(links.IndexOfLinkAt(120, 5), -1);  // inside its bounding box only
    QCOMPARE(links.Rect(2), QRect(100, 0, 30, 20));
    links.Clear();
    QCOMPARE(links.Count(), 0);
    QCOMPARE(links.IndexOfLinkAt(0, 20), -1);
}

void TstSimpleHTML::drawPlacesRuns()
{
    QImage image(300, 60, QImage::Format_RGB32);
    const QRect links(0, 0, 150, 60), rechts(150, 0, 150, 60);

    // The painter is local to the lambda and has finished by the time it returns, so the image may
    // be read straight afterwards. Each call starts from a white picture.
    const auto zeichne = [&image](const QString &aHTML, bool aRtl, TBrushStyle aBrush) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TSimpleCanvas canvas = CanvasMitGroesse(20, &painter);
        canvas.State.Brush.Style = aBrush;
        canvas.setRightToLeft(aRtl);
        TSimpleHTML doc(aHTML);
        doc.Draw(canvas, image.rect());
    };

    zeichne(QStringLiteral("<font color=red><b>WW</b></font>"), false, TBrushStyle::Clear);
    // Edge smoothing mixes red with white, and the glyphs depend on the font, so a low minimum is
    // asked for instead of an exact count. The empty half can be checked for exactly 0.
    QVERIFY(ZaehleFarbe(image, links, qRgb(255, 0, 0)) > 10);
    QCOMPARE(ZaehleFarbe(image, rechts, qRgb(255, 0, 0)), 0);

    zeichne(QStringLiteral("<font color=red><b>WW</b></font>"), true, TBrushStyle::Clear);
    QCOMPARE(ZaehleFarbe(image, links, qRgb(255, 0, 0)), 0);
    QVERIFY(ZaehleFarbe(image, rechts, qRgb(255, 0, 0)) > 10);

    // An explicit background shows while the brush is solid, not with a clear brush.
    zeichne(QStringLiteral("<font bgcolor=lime>ii</font>"), false, TBrushStyle::Solid);
    QVERIFY(ZaehleFarbe(image, links, qRgb(0, 255, 0)) > 20);
    zeichne(QStringLiteral("<font bgcolor=lime>ii</font>"), false, TBrushStyle::Clear);
    QCOMPARE(ZaehleFarbe(image, image.rect(), qRgb(0, 255, 0)), 0);

    // Picture: stretched into its size, placed by HSPACE and centred vertically.
    QImage blau(2, 2, QImage::Format_RGB32);
    blau.fill(Qt::blue);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TSimpleCanvas canvas = CanvasMitGroesse(10, &painter);
        TSimpleHTML doc(QStringLiteral("<img src=b width=\"10\" height=\"20\" hspace=\"5\"/>"
                                       "<sub><img src=b width=\"4\" height=\"4\"/></sub>"
                                       "<img src=fehlt width=\"10\" height=\"10\"/>"));
        doc.setOnAdvanceGetImage([&blau](TSimpleHTML *, const QString &aURI) {
            return aURI == u"b" ? &blau : nullptr;
        });
        doc.Draw(canvas, QRect(0, 0, 300, 60));
    }
    // The 2 by 2 source is stretched to 10 by 20, which makes 200 pixels. It starts at HSPACE 5
    // and, being centred, at (60 - 20) / 2 = 20.
    QCOMPARE(ZaehleFarbe(image, QRect(5, 20, 10, 20), qRgb(0, 0, 255)), 200);
    // The first picture takes 10 + 2 * 5 = 20 of the line, so the next one starts there, and SUB
    // puts it at 60 - 4 = 56. Its 16 pixels bring the total below to 216, which shows that the
    // missing third picture draws nothing.
    QCOMPARE(ZaehleFarbe(image, QRect(20, 56, 4, 4), qRgb(0, 0, 255)), 16);
    QCOMPARE(ZaehleFarbe(image, image.rect(), qRgb(0, 0, 255)), 216);

    // Malformed markup draws as far as it parsed.
    zeichne(QStringLiteral("<font color=red>WW<b"), false, TBrushStyle::Clear);
    QVERIFY(ZaehleFarbe(image, links, qRgb(255, 0, 0)) > 10);
}

void TstSimpleHTML::cacheHash_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<quint32>("hash");
    QTest::addColumn<int>("bucket");
    QTest::newRow("empty") << "" << quint32(0) << 0;
    // Each step rotates the value left by two bits and XORs the next UTF-16 unit. For "ab", 0x61
    // becomes 0x184, and XOR 0x62 gives 0x1E6. The bucket is the low five bits, so 0x1E6 goes to
    // 6.
    QTest::newRow("a") << "a" << quint32(0x61) << 1;
    QTest::newRow("ab") << "ab" << quint32(0x1E6) << 6;
    // Seventeen letters rotate the first one sixteen times by two bits, a full turn of 32. A plain
    // shift would have lost its bits.
    QTest::newRow("rotation wraps") << "abcdefghijklmnopq" << quint32(0x5B24F1BF) << 31;
    QTest::newRow("path") << "bilder/logo.png" << quint32(0xF6AB0E58) << 24;
    QTest::newRow("utf-16 unit") << "\u20ac" << quint32(0x20AC) << 12;
}

void TstSimpleHTML::cacheHash()
{
    QFETCH(QString, uri);
    QFETCH(quint32, hash);
    QFETCH(int, bucket);
    QCOMPARE(TImageCache::Hash(uri), hash);
    QCOMPARE(TImageCache::BucketOf(uri), bucket);
}

void TstSimpleHTML::cacheBucketOrderAndEdits()
{
    TImageCache cache;
    QVERIFY(cache.OwnsImages());
    // The images below are local variables. A cache that owned them would try to delete them when
    // entries are removed or the cache is destroyed.
    cache.setOwnsImages(false);
    QImage i1, i2, i3, i4, i5;
    cache.Add(QStringLiteral("b"), &i1);  // bucket 2
    cache.Add(QStringLiteral("a"), &i2);  // bucket 1
    cache.Add(QStringLiteral("A"), &i3);  // bucket 1, head of the chain
    cache.Add(QString(), &i4);            // bucket 0

    QStringList order;
    // The callback collects keys in visiting order: buckets ascending and, within a bucket, the
    // latest addition first. The continue flag has to arrive as true at each call.
    const auto sammle = [&order](TImageCache *, const QString &aURI, QImage *, void *, bool &aContinue) {
        QVERIFY(aContinue);
        order << aURI;
    };
    QVERIFY(cache.ForEach(sammle, nullptr));
    QCOMPARE(order, (QStringList{QString(), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b")}));

    // Keys are exact: "a" and "A" are two entries.
    QCOMPARE(cache.ImageOf(QStringLiteral("a")), &i2);
    QCOMPARE(cache.ImageOf(QStringLiteral("A")), &i3);
    QCOMPARE(cache.ImageOf(QStringLiteral("c")), nullptr);

    // Modify exchanges the image of an existing record and adds nothing when the key is unknown.
    QVERIFY(cache.Modify(QStringLiteral("a"), &i5));
    QCOMPARE(cache.ImageOf(QStringLiteral("a")), &i5);
    QVERIFY(!cache.Modify(QStringLiteral("c"), &i5));
    QVERIFY(cache.Delete(QStringLiteral("A")));
    QVERIFY(!cache.Delete(QStringLiteral("A")));
    // Removing the head of the chain must leave the records behind it reachable.
    QCOMPARE(cache.ImageOf(QStringLiteral("a")), &i5);

    int seen = 0;
    void *userData = &seen;
    // ForEach reports false when the callback stopped it. The user pointer is passed through
    // untouched and here carries the counter.
    QVERIFY(!cache.ForEach([](TImageCache *, const QString &, QImage *, void *aUser, bool &aContinue) {
        ++*static_cast<int *>(aUser);
        aContinue = false;
    }, userData));
    QCOMPARE(seen, 1);
    QVERIFY(cache.ForEach(nullptr, nullptr));

    // An added duplicate shadows the older record until it is deleted.
    cache.Add(QStringLiteral("a"), &i1);
    QCOMPARE(cache.ImageOf(QStringLiteral("a")), &i1);
    QVERIFY(cache.Delete(QStringLiteral("a")));
    QCOMPARE(cache.ImageOf(QStringLiteral("a")), &i5);

    cache.Clear();
    order.clear();
    QVERIFY(cache.ForEach(sammle, nullptr));
    QVERIFY(order.isEmpty());
}

// The generated main creates the application object that fonts and painting need and runs the
// slots. Since the class with Q_OBJECT is defined in a source file, its moc output has to be
// included here after it.
QTEST_MAIN(TstSimpleHTML)
#include "tst_simplehtml.moc"
