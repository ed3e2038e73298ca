// Makes the pictures that accompany the program: library backgrounds (gradients,
// patterns, seasonal scenes), element pictures (shapes, signs) and "KeinBild.jpg".
// Everything is drawn here; nothing is downloaded.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

// Paints every picture in memory and writes it below gZiel, which main has to set first. The
// picture functions pass a painting function to Zeichne, which runs it on a fresh image, and hand
// the result to Speichere. A failed write does not end the run: it is reported and counted in
// gFehler, and main turns the count into the exit code. One run therefore names all files that
// could not be written.
QString gZiel;
int gFehler = 0;

// aName is a path relative to gZiel, and its suffix decides the file format. Quality 92 applies
// unless the caller asks for another.
void Speichere(const QImage &aBild, const QString &aName, int aQualitaet = 92)
{
    const QString datei = gZiel + QLatin1Char('/') + aName;
    // The folder is taken from the name up to the last slash, so
    // "Bibliothek/Bilder/Formen/Stern.png" creates Formen and its parents. If that fails, the save
    // below fails too and is counted there.
    QDir().mkpath(datei.left(datei.lastIndexOf(QLatin1Char('/'))));
    // A JPEG has no transparency: what is transparent would turn black, so it is
    // laid on white first.
    QImage bild = aBild;
    // Only pictures with an alpha channel and a name that does not end in .png are changed, for
    // example "Prozent.jpg". Opaque pictures pass through as they are.
    if (bild.hasAlphaChannel() && !aName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        QImage weiss(bild.size(), QImage::Format_RGB32);
        weiss.fill(Qt::white);
        QPainter p(&weiss);
        p.drawImage(0, 0, bild);
        // Painting must be finished before the image is handed on.
        p.end();
        bild = weiss;
    }
    // Without a format name Qt goes by the file suffix.
    if (!bild.save(datei, nullptr, aQualitaet)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(datei));
        ++gFehler;
    }
}

// The painting function runs before this returns and is not kept, so callers may let it capture
// their local variables by reference.
QImage Zeichne(QSize aGroesse, const std::function<void(QPainter &, QSize)> &aMaler, bool aTransparent = false)
{
    QImage bild(aGroesse, aTransparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled even when the painter is going to cover
    // all of it.
    bild.fill(aTransparent ? Qt::transparent : Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter gets the size as well, so it can derive positions from it instead of repeating
    // the numbers.
    aMaler(p, aGroesse);
    return bild;
}

void Verlauf(const QString &aName, QColor aOben, QColor aUnten, bool aDiagonal = false)
{
    Speichere(Zeichne(QSize(1920, 1080), [&](QPainter &p, QSize s) {
                  // The gradient's end point sets its direction: (0, 1080) runs straight down,
                  // (1920, 1080) runs from the top left to the bottom right corner.
                  QLinearGradient g(0, 0, aDiagonal ? s.width() : 0, s.height());
                  g.setColorAt(0, aOben);
                  g.setColorAt(1, aUnten);
                  p.fillRect(QRect(QPoint(), s), g);
              }),
              QStringLiteral("Bibliothek/Hintergrund/Verlaeufe/") + aName);
}

void Muster()
{
    const QString ordner = QStringLiteral("Bibliothek/Hintergrund/Muster/");
    Speichere(Zeichne(QSize(1920, 1080), [](QPainter &p, QSize s) {
                  p.fillRect(QRect(QPoint(), s), QColor(250, 244, 230));
                  p.setPen(QPen(QColor(230, 215, 190), 24));
                  // Each line climbs at 45 degrees from the bottom edge to the top, 1080 pixels to
                  // the right. Starting at x = -1080 covers the upper left triangle, which would
                  // stay without stripes if the loop began at 0.
                  for (int x = -s.height(); x < s.width(); x += 90)
                      p.drawLine(x, s.height(), x + s.height(), 0);
              }),
              ordner + QStringLiteral("Streifen.jpg"));
    Speichere(Zeichne(QSize(1920, 1080), [](QPainter &p, QSize s) {
                  p.fillRect(QRect(QPoint(), s), QColor(235, 245, 255));
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(200, 225, 250));
                  // Every second row is shifted by half a step: y = 30 gives row 0 and starts at x
                  // = 30, y = 110 gives row 1 and starts at x = 70.
                  for (int y = 30; y < s.height(); y += 80)
                      for (int x = (y / 80 % 2) * 40 + 30; x < s.width(); x += 80)
                          p.drawEllipse(QPoint(x, y), 16, 16);
              }),
              ordner + QStringLiteral("Punkte.jpg"));
    Speichere(Zeichne(QSize(1920, 1080), [](QPainter &p, QSize s) {
                  // x and y are multiples of 120, so (x + y) / 120 is column plus row, and its
                  // parity alternates the two colours. The tiles fit exactly, 16 across and 9
                  // down.
                  for (int y = 0; y < s.height(); y += 120)
                      for (int x = 0; x < s.width(); x += 120)
                          p.fillRect(x, y, 120, 120, ((x + y) / 120) % 2 ? QColor(255, 250, 240) : QColor(245, 235, 220));
              }),
              ordner + QStringLiteral("Karo.jpg"));
}

void Jahreszeiten()
{
    const QString ordner = QStringLiteral("Bibliothek/Hintergrund/Jahreszeiten/");
    // One landscape for all four seasons, painted from back to front: sky, sun, ground, then snow.
    // Changing the order would let the sky or the hill cover what should lie in front.
    auto szene = [&](const QString &aName, QColor aHimmel, QColor aBoden, QColor aSonne, bool aSchnee) {
        Speichere(Zeichne(QSize(1920, 1080), [&](QPainter &p, QSize s) {
                      QLinearGradient g(0, 0, 0, s.height());
                      g.setColorAt(0, aHimmel.lighter(130));
                      // The sky reaches its full colour at 70 percent of the height, y = 756, and
                      // keeps it below that.
                      g.setColorAt(0.7, aHimmel);
                      p.fillRect(QRect(QPoint(), s), g);
                      p.setPen(Qt::NoPen);
                      p.setBrush(aSonne);
                      p.drawEllipse(QPoint(s.width() * 4 / 5, s.height() / 4), 110, 110);
                      QPainterPath huegel;
                      huegel.moveTo(0, s.height() * 0.75);
                      // The curve starts at y = 810 on the left, bulges up, then dips, and ends at
                      // y = 756 on the right. The two lines after it run along the picture's lower
                      // edge so that the area beneath is filled.
                      huegel.cubicTo(s.width() * 0.3, s.height() * 0.6, s.width() * 0.6, s.height() * 0.9, s.width(), s.height() * 0.7);
                      huegel.lineTo(s.width(), s.height());
                      huegel.lineTo(0, s.height());
                      p.setBrush(aBoden);
                      p.drawPath(huegel);
                      if (aSchnee) {
                          p.setBrush(Qt::white);
                          // The flakes are scattered by multiplication and remainder instead of
                          // random numbers, so each run draws the same picture. For i = 3 the
                          // centre is 2199 % 1920 = 279 and 1191 % 810 = 381; no centre lies lower
                          // than y = 809.
                          for (int i = 0; i < 160; ++i)
                              p.drawEllipse(QPoint((i * 733) % s.width(), (i * 397) % (s.height() * 3 / 4)), 6, 6);
                      }
                  }),
                  ordner + aName);
    };
    szene(QStringLiteral("Fruehling.jpg"), QColor(150, 200, 250), QColor(110, 190, 90), QColor(255, 230, 120), false);
    szene(QStringLiteral("Sommer.jpg"), QColor(60, 150, 240), QColor(230, 200, 120), QColor(255, 210, 60), false);
    szene(QStringLiteral("Herbst.jpg"), QColor(200, 170, 140), QColor(180, 110, 50), QColor(250, 170, 80), false);
    szene(QStringLiteral("Winter.jpg"), QColor(140, 160, 190), QColor(240, 245, 250), QColor(250, 250, 230), true);
}

void Formen()
{
    const QString ordner = QStringLiteral("Bibliothek/Bilder/Formen/");
    const QSize g(400, 400);
    Speichere(Zeichne(g, [](QPainter &p, QSize s) {
                  p.setBrush(QColor(230, 40, 40));
                  p.setPen(QPen(QColor(150, 0, 0), 8));
                  QPainterPath stern;
                  const QPointF m(s.width() / 2.0, s.height() / 2.0);
                  // Ten corners, 36 degrees apart, alternate between the outer radius 180 and the
                  // inner radius 80, which makes five points. The start at -90 degrees puts the
                  // first tip at the top, at (200, 20), because y grows downwards.
                  for (int i = 0; i < 10; ++i) {
                      const double r = i % 2 ? 80 : 180;
                      const double w = i * M_PI / 5 - M_PI / 2;
                      const QPointF pt(m.x() + r * std::cos(w), m.y() + r * std::sin(w));
                      i ? stern.lineTo(pt) : stern.moveTo(pt);
                  }
                  // Joins the last corner to the first, so the outline has no gap there.
                  stern.closeSubpath();
                  p.drawPath(stern);
              }, true),
              ordner + QStringLiteral("Stern.png"));
    Speichere(Zeichne(g, [](QPainter &p, QSize s) {
                  p.setBrush(QColor(255, 200, 0));
                  p.setPen(QPen(QColor(180, 120, 0), 8));
                  // The inset of 20 leaves room for the outline, half of which, 4 pixels, lies
                  // outside the ellipse.
                  p.drawEllipse(QRect(QPoint(20, 20), s - QSize(40, 40)));
              }, true),
              ordner + QStringLiteral("Kreis.png"));
    Speichere(Zeichne(g, [](QPainter &p, QSize s) {
                  p.setBrush(QColor(40, 160, 70));
                  p.setPen(Qt::NoPen);
                  // The arrow is symmetric about y = 200, with a shaft 100 high and a head 280
                  // high. Only the tip follows the width; the other corners are fixed for a
                  // picture of 400 x 400.
                  const QPolygon pfeil{QPoint(20, 150), QPoint(240, 150), QPoint(240, 60), QPoint(s.width() - 20, 200),
                                       QPoint(240, 340), QPoint(240, 250), QPoint(20, 250)};
                  p.drawPolygon(pfeil);
              }, true),
              ordner + QStringLiteral("Pfeil.png"));
}

void Schilder()
{
    const QString ordner = QStringLiteral("Bibliothek/Bilder/Schilder/");
    // aFarbe fills the sign and, darkened, also gives its border, so a new sign needs just one
    // colour. The text size is fixed, so a longer text has to be checked against the width of 480.
    auto schild = [&](const QString &aName, const QString &aText, QColor aFarbe) {
        Speichere(Zeichne(QSize(480, 300), [&](QPainter &p, QSize s) {
                      p.setBrush(aFarbe);
                      p.setPen(QPen(aFarbe.darker(150), 10));
                      p.drawRoundedRect(QRect(QPoint(10, 10), s - QSize(20, 20)), 40, 40);
                      QFont f(QStringLiteral("Liberation Sans"));
                      // Pixels rather than points, so the text keeps its proportion to the picture
                      // whatever the screen resolution.
                      f.setPixelSize(110);
                      f.setBold(true);
                      p.setFont(f);
                      // The pen still has the border colour, and text is drawn with the pen.
                      p.setPen(Qt::white);
                      p.drawText(QRect(QPoint(), s), Qt::AlignCenter, aText);
                  }, true),
                  ordner + aName);
    };
    schild(QStringLiteral("Angebot.png"), QStringLiteral("Angebot"), QColor(220, 30, 30));
    schild(QStringLiteral("Neu.png"), QStringLiteral("NEU"), QColor(30, 120, 220));
    // Saved as JPEG although it is drawn on a transparent ground, so its corners come out white.
    schild(QStringLiteral("Prozent.jpg"), QStringLiteral("-20 %"), QColor(240, 140, 0));
}

void KeinBild()
{
    // Written at quality 100 instead of the usual 92.
    Speichere(Zeichne(QSize(1920, 1080), [](QPainter &p, QSize s) {
                  p.fillRect(QRect(QPoint(), s), QColor(235, 235, 235));
                  p.setPen(QPen(QColor(190, 190, 190), 12));
                  p.drawRect(QRect(QPoint(60, 60), s - QSize(120, 120)));
                  QFont f(QStringLiteral("Liberation Sans"));
                  f.setPixelSize(120);
                  p.setFont(f);
                  p.setPen(QColor(150, 150, 150));
                  p.drawText(QRect(QPoint(), s), Qt::AlignCenter, QStringLiteral("kein Bild"));
              }),
              QStringLiteral("Daten/KeinBild.jpg"), 100);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumadeck_bildgenerator SHARE_FOLDER\n");
        return 2;
    }
    // Speichere adds the slash itself, so the folder may be given without one.
    gZiel = QString::fromLocal8Bit(argv[1]);
    Verlauf(QStringLiteral("Himmelblau.jpg"), QColor(120, 180, 240), QColor(230, 245, 255));
    Verlauf(QStringLiteral("Sonnenuntergang.jpg"), QColor(250, 120, 60), QColor(120, 40, 120), true);
    Verlauf(QStringLiteral("Frisch.jpg"), QColor(200, 240, 200), QColor(40, 140, 70));
    Verlauf(QStringLiteral("Nacht.jpg"), QColor(20, 30, 70), QColor(0, 0, 0));
    Muster();
    Jahreszeiten();
    Formen();
    Schilder();
    KeinBild();
    // No picture is drawn for this folder; it is created empty.
    QDir().mkpath(gZiel + QStringLiteral("/Bibliothek/Logo"));
    return gFehler == 0 ? 0 : 1;
}
