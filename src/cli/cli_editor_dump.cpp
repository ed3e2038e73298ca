// lumadeck-cli dump DOC.ftv: every element of a slide document in z-order, readable.
#include "kommando.h"

#include "simplegraph.h"

#include <QFileInfo>

namespace {
// Loads the document into a graph and prints its elements by index, which is also their z-order.
// Each element gets a line with class and identity, then the lines for its kind, node or link,
// then text, font, brush and pen. Results go to aAus and messages to aFehler; the return value is
// 2 for a wrong call, 1 for an unreadable file and 0 otherwise. Line breaks in names and texts are
// shown as \n, so that a value never spreads over several lines.
QString Sichtbar(const QString &aText)
{
    QString t = aText;
    // The pair is replaced first; the other way round each CR LF would leave a stray CR in the
    // output.
    t.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(u'\n', QLatin1String("\\n"));
    return u'"' + t + u'"';
}

QString Schrift(const TGraphObject &aObjekt)
{
    const TGraphFont f = aObjekt.Font();
    QStringList stil;
    // Walks the style values by number up to the length of the name table, so the enum has to run
    // from 0 without gaps.
    for (int i = 0; i < int(TEnumNamen<TFontStyle>::Namen.size()); ++i)
        if (f.Style.Enthaelt(TFontStyle(i)))
            stil << QString::fromLatin1(EnumName(TFontStyle(i)));
    // The suffix "(Leinwand)" marks an element whose ParentFont is set.
    return QStringLiteral("%1 %2pt (Height %3) [%4] %5%6")
        .arg(f.Name)
        .arg(f.Size())
        .arg(f.Height)
        .arg(stil.join(u','))
        .arg(ColorToString(f.Color))
        .arg(aObjekt.ParentFont() ? QStringLiteral(" (Leinwand)") : QString());
}

int Dump(const QStringList &aArgumente, QTextStream &aAus, QTextStream &aFehler)
{
    if (aArgumente.size() != 1) {
        aFehler << "Aufruf: lumadeck-cli dump DOC.ftv\n";
        return 2;
    }
    if (!QFileInfo(aArgumente[0]).isFile()) {
        aFehler << "Die Datei \"" << aArgumente[0] << "\" gibt es nicht.\n";
        return 1;
    }
    // The element classes have to be known before a document containing them is loaded.
    RegistriereBrennwickKlassen();
    TSimpleGraph graph;
    try {
        graph.LoadFromFile(aArgumente[0]);
    } catch (const std::exception &e) {
        aFehler << "\"" << aArgumente[0] << "\" kann nicht gelesen werden: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    aAus << aArgumente[0] << ": " << graph.ObjectCount() << " Elemente\n";
    for (int i = 0; i < graph.ObjectCount(); ++i) {
        const TGraphObject &o = *graph.Object(i);
        aAus << i << " " << o.ClassName() << " ID=" << o.ID() << " Name=" << Sichtbar(o.Name())
             << " Sichtbar=" << (o.Visible() ? "ja" : "nein") << "\n";
        // An element that is neither node nor link gets no geometry line, only the general ones.
        if (const auto *n = dynamic_cast<const TGraphNode *>(&o)) {
            aAus << "  Rechteck: " << n->Left() << "," << n->Top() << " " << n->Width() << " x " << n->Height()
                 << "  Ausrichtung: " << EnumName(n->Alignment()) << "/" << EnumName(n->Layout())
                 << "  Rand: " << n->Margin() << "\n";
        } else if (const auto *l = dynamic_cast<const TGraphLink *>(&o)) {
            // The points are listed in stored order, for example "620,860 -> 1130,700".
            QStringList punkte;
            for (const QPoint &p : l->Points())
                punkte << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
            aAus << "  Punkte: " << punkte.join(QLatin1String(" -> ")) << "  Anfang: " << EnumName(l->BeginStyle())
                 << " " << l->BeginSize() << "  Ende: " << EnumName(l->EndStyle()) << " " << l->EndSize() << "\n";
        }
        // Without text the line is left out, so an empty pair of quotes never appears here.
        if (!o.Text().isEmpty())
            aAus << "  Text: " << Sichtbar(o.Text()) << "\n";
        aAus << "  Schrift: " << Schrift(o) << "\n";
        aAus << "  Pinsel: " << ColorToString(o.Brush().Color()) << " " << EnumName(o.Brush().Style())
             << "  Stift: " << ColorToString(o.Pen().Color) << " " << o.Pen().Width << " " << EnumName(o.Pen().Style)
             << "  Rahmen: " << (o.ShowBorder() ? "ja" : "nein") << "\n";
        // Only nodes have a background picture. The line gives its size in pixels and the length
        // of its data in bytes.
        if (const auto *n = dynamic_cast<const TGraphNode *>(&o); n && !n->Background().Leer()) {
            const TGraphPicture &b = n->Background();
            aAus << "  Bild: " << b.Klasse() << " " << b.Width() << " x " << b.Height() << " (" << b.Daten().size()
                 << " Bytes)\n";
        }
    }
    return 0;
}

// Ties the command's name, its usage text and the function together.
const TKommandoEintrag kEintrag({QStringLiteral("dump"), QStringLiteral("dump DOC.ftv"), Dump});
} // namespace
