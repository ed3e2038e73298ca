// The running text's inline HTML: parse, measure, collect links and draw. Malformed
// markup never raises, so every exception is a find, as is anything the sanitizers see.
#include "fuzzumgebung.h"
#include "simplehtml.h"

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StarteFuzzUmgebung();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aDaten, size_t aGroesse)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(aDaten), qsizetype(aGroesse));
    // Pictures come from a fixed one, never from files the markup names.
    static QImage bild = [] {
        QImage b(4, 3, QImage::Format_ARGB32_Premultiplied);
        b.fill(Qt::red);
        return b;
    }();
    TSimpleHTML doc(html);
    doc.setOnAdvanceGetImage([](TSimpleHTML *, const QString &aURI) { return aURI == u"a.bmp" ? &bild : nullptr; });
    TSimpleCanvas messen;
    const QSize groesse = doc.Extend(messen);
    QImage ziel(64, 16, QImage::Format_RGB32);
    QPainter p(&ziel);
    TSimpleCanvas canvas(&p);
    doc.Draw(canvas, QRect(QPoint(0, 0), groesse.boundedTo(QSize(4096, 256))));
    TSimpleLinks links;
    doc.CollectLinks(canvas, QRect(0, 0, 64, 16), links);
    doc.InnerText();
    doc.OuterHTML();
    return 0;
}
