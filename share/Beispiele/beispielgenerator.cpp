// Makes the three sample slides of a new installation (an offer, a seasonal slide and
// a price board) as slide documents, from the pictures of the image library that the
// build generated. lumadeck-cli renders them into image sets afterwards.
//
//   lumadeck_beispiele SHARE_ORDNER ZIEL_ORDNER
#include "editortools.h"
#include "programmpfad.h"
#include "simplegraph.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {
// Builds each slide in a fresh graph and saves it under its own name in the target folder. The
// slide functions put the background in first and then lay texts and pictures over it at fixed
// pixel positions on a 1920 x 1080 canvas. Library pictures are found through gShare, which main
// has to set before the first slide is built. A missing picture does not stop the run: a
// background falls back to a colour, any other picture is left out.
QString gShare;

TGraphFont Schrift(int aPunkte, TColor aFarbe, bool aFett)
{
    TGraphFont f;
    f.Name = QStringLiteral("Arial");
    f.setSize(aPunkte);
    f.Color = aFarbe;
    if (aFett)
        f.Style = {fsBold};
    return f;
}

// Joins by plain appending, so gShare must already end in a separator.
QString Bibliotheksdatei(const QString &aRelativ) { return gShare + QStringLiteral("Bibliothek/") + aRelativ; }

// A library picture, or the colour when the library lacks it.
QString BildOderFarbe(const QString &aRelativ, const QString &aFarbe)
{
    const QString datei = Bibliotheksdatei(aRelativ);
    // The result is either a path or a colour name, and both go on as the same kind of string. The
    // caller need not know which of the two it got.
    return QFileInfo(datei).isFile() ? datei : aFarbe;
}

// aBild is a picture path or a colour written as text, such as "clSkyBlue" or "$00284B1E"; AddBild
// receives either one unchanged.
void Hintergrund(TSimpleGraph &aGraph, const QString &aBild)
{
    auto *h = aGraph.InsertNode<THintergrundBild>(QRect(0, 0, 1920, 1080));
    h->AddBild(aBild);
    // Set after AddBild, so the full slide area stands whatever size the picture has.
    h->SetBounds(0, 0, 1920, 1080);
    h->setZOrder(0);
}

// Returns the inserted node so that a caller can still adjust it, as the price column does. The
// 100 x 50 rectangle is only a start; the measuring step gives the node its real size.
TTextNode *Text(TSimpleGraph &aGraph, QPoint aOrt, const QStringList &aZeilen, const TGraphFont &aSchrift,
                TAlignment aAusrichtung = taLeftJustify)
{
    auto *t = aGraph.InsertNode<TTextNode>(QRect(aOrt, QSize(100, 50)));
    t->setFont(aSchrift);
    t->setText(aZeilen.join(QStringLiteral("\r\n")));
    // The measuring is handed the node and the lines but no font, so the font has to be set on the
    // node before this call.
    TEditorTools::BerechneTextGroesse(t, aZeilen);
    t->setAlignment(aAusrichtung);
    return t;
}

void Bild(TSimpleGraph &aGraph, QPoint aOrt, const QString &aRelativ)
{
    const QString datei = Bibliotheksdatei(aRelativ);
    // Unlike a background, a missing picture has no substitute: nothing is inserted and the rest
    // of the slide is built as usual.
    if (!QFileInfo(datei).isFile())
        return;
    // The element keeps aOrt and takes the picture's size.
    aGraph.InsertNode<TBildNode>(QRect(aOrt, QSize(100, 100)))->AddBild(datei);
}

void Angebot(TSimpleGraph &g)
{
    Hintergrund(g, BildOderFarbe(QStringLiteral("Hintergrund/Verlaeufe/Frisch.jpg"), QStringLiteral("clMoneyGreen")));
    Bild(g, QPoint(80, 70), QStringLiteral("Bilder/Schilder/Angebot.png"));
    Text(g, QPoint(640, 110), {QStringLiteral("Frische Erdbeeren")}, Schrift(96, clWhite, true));
    Text(g, QPoint(650, 280), {QStringLiteral("aus der Region – süß & aromatisch")}, Schrift(44, clWhite, false));
    Text(g, QPoint(1180, 560), {QString::fromUtf8("2,99 €")}, Schrift(150, 0x001C1CC8, true));
    Text(g, QPoint(1200, 800), {QStringLiteral("500-g-Schale"), QStringLiteral("(1 kg = 5,98 €)")},
         Schrift(36, clBlack, false));
    // The arrow runs from the lower left up to x = 1130, which is 50 pixels short of the price
    // text starting at x = 1180.
    auto *pfeil = g.InsertLink<TBrennwickLink>(QPoint(620, 860), QPoint(1130, 700));
    // The same colour value as the price text, so the arrow and the price belong together
    // visually.
    pfeil->setPenColor(0x001C1CC8);
    pfeil->setBrushColor(0x001C1CC8); // the arrowhead is filled with the end colour
    pfeil->setPenWidth(9);
    pfeil->setEndSize(18);
}

void Saison(TSimpleGraph &g)
{
    Hintergrund(g, BildOderFarbe(QStringLiteral("Hintergrund/Jahreszeiten/Sommer.jpg"), QStringLiteral("clSkyBlue")));
    Text(g, QPoint(100, 90), {QStringLiteral("Sommerzeit ist Grillzeit")}, Schrift(84, clWhite, true));
    Text(g, QPoint(110, 260),
         {QStringLiteral("Würstchen, Steaks und frische Salate"), QStringLiteral("jeden Tag frisch für Sie")},
         Schrift(48, clNavy, false));
    Bild(g, QPoint(1520, 500), QStringLiteral("Bilder/Formen/Stern.png"));
    Text(g, QPoint(860, 900), {QStringLiteral("Schönes Wochenende!")}, Schrift(60, 0x00005AC8, true));
}

void Preistafel(TSimpleGraph &g)
{
    // A plain colour instead of a library picture, so this slide looks the same whether or not the
    // library is there.
    Hintergrund(g, QStringLiteral("$00284B1E"));
    Text(g, QPoint(160, 80), {QStringLiteral("Unsere Preise der Woche")}, Schrift(84, clYellow, true));
    // Both columns share this font and start at y = 300 with five lines each. That keeps every
    // price beside its article; a different size or line count in one column would shift them
    // apart.
    const TGraphFont zeilen = Schrift(54, clWhite, false);
    Text(g, QPoint(170, 300),
         {QStringLiteral("Äpfel Elstar, 1 kg"), QStringLiteral("Kartoffeln festkochend, 2,5 kg"),
          QStringLiteral("Bauernbrot, 1 kg"), QStringLiteral("Vollmilch 3,8 %, 1 l"), QStringLiteral("Eier Bodenhaltung, 10 St.")},
         zeilen);
    auto *preise = Text(g, QPoint(1380, 300),
                        {QString::fromUtf8("2,49 €"), QString::fromUtf8("3,29 €"), QString::fromUtf8("3,95 €"),
                         QString::fromUtf8("1,19 €"), QString::fromUtf8("2,79 €")},
                        zeilen, taRightJustify);
    // The measured width only fits the longest price. Widening the box to 380 puts its right edge
    // at 1380 + 380 = 1760, which leaves 160 pixels to the slide's edge, as much as the heading
    // has on the left. Top and height stay as measured.
    preise->SetBounds(1380, preise->Top(), 380, preise->Height());
    Text(g, QPoint(170, 930), {QStringLiteral("Angebote gültig, solange der Vorrat reicht.")},
         Schrift(30, clSilver, false));
}
} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform while the application object is made, so this has to come first. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the application is made, because Qt takes its own options, such as -platform,
    // out of argc and argv.
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: lumadeck_beispiele SHARE_ORDNER ZIEL_ORDNER\n");
        return 2;
    }
    gShare = MitTrenner(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QString ziel = MitTrenner(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
    QDir().mkpath(ziel);
    RegistriereBrennwickKlassen();
    const struct {
        const char *Name;
        void (*Aufbau)(TSimpleGraph &);
    } beispiele[] = {{"Beispiel_Angebot", Angebot}, {"Beispiel_Sommer", Saison}, {"Beispiel_Preistafel", Preistafel}};
    try {
        // An exception ends the loop, and samples saved before it remain in the target folder.
        for (const auto &b : beispiele) {
            TSimpleGraph g;
            b.Aufbau(g);
            g.SaveToFile(ziel + QString::fromLatin1(b.Name) + QStringLiteral(".ftv"));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
