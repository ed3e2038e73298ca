#pragma once
// Pen, brush and font of the canvas in QPainter terms, and the text layout that the
// drawing and the text sizing share.
#include "graphtypen.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QSize>
#include <QStringList>

class QFontMetrics;

QPen StiftAus(const TGraphPen &aPen);
QBrush PinselAus(const TGraphBrush &aBrush);
QFont SchriftAus(const TGraphFont &aFont);
// The way back from a font dialog: name, height and style from aFont, everything the
// dialog does not show (colour, character set, quality) from aBasis. A height that
// SchriftAus(aBasis) would give keeps aBasis's stored height as it is.
TGraphFont GraphFontAus(const QFont &aFont, const TGraphFont &aBasis);

// The lines of a text at its line breaks (CR LF, LF or CR); a break at the very end
// starts no further line.
QStringList TextZeilen(const QString &aText);
// The lines of a text word-wrapped to aBreite pixels; a word longer than a line is
// broken between its characters.
QStringList UmbrocheneZeilen(const QString &aText, const QFontMetrics &aMetrik, int aBreite);
// The lines drawn in a text area of aBereich: word-wrapped; when they do not all fit
// the height, the last line shown ends with an ellipsis.
QStringList SichtbareZeilen(const QString &aText, const QFontMetrics &aMetrik, QSize aBereich);
