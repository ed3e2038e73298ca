#pragma once
// Fitting pictures into boxes, shared by the main program and the slide-show player.
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// The size of a w x h picture fitted into the box, keeping its aspect ratio;
// every result truncated toward zero (1920x1080 in 288x162 gives 288x162), but no
// side below 1 pixel.
QSize FitSize(QSize aQuelle, QSize aBox);

// A picture that fits the box is copied unscaled; otherwise it is scaled to the
// fitted size with area averaging. Never enlarged, never centred.
QImage ResizePictureToBox(const QImage &aQuelle, QSize aBox);

// Draws the picture with its top-left corner at aRect's top-left corner, unscaled
// when it fits the box, else at the fitted size with area averaging.
void DrawPictureInBox(QPainter &aCanvas, const QImage &aQuelle, const QRect &aRect, QSize aBox);
