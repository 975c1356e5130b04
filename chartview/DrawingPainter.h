// The drawn chart as the windows put it on paper and on the clipboard: the
// same shapes the SVG writer writes, painted with QPainter at any scale, as a
// PNG picture at twice the drawing's size or as a one-page landscape PDF.
#pragma once

#include "chart/ChartDrawing.h"

#include <QImage>
#include <QRectF>
#include <string>

class QPainter;

namespace tesmarin::ui {

/// The scale a PNG picture of a drawing is made at: about 200 dpi on paper.
inline constexpr double PictureScale = 2.0;

/// Paints `drawing` in its own coordinates (one unit a pixel of the drawing):
/// its rectangles, then its lines, then its texts. The painter's transform
/// decides the scale.
void PaintDrawing(QPainter& painter, const ChartDrawing& drawing);

/// Paints `drawing` scaled to fit `page`, keeping its proportions, along the
/// top of the page and centred across it.
void PaintDrawingFitted(QPainter& painter, const ChartDrawing& drawing, const QRectF& page);

/// The drawing at `scale` times its size on a white picture.
QImage DrawingImage(const ChartDrawing& drawing, double scale = PictureScale);

/// The bytes of a PNG file of DrawingImage(drawing).
std::string PngBytes(const ChartDrawing& drawing);

/// The bytes of a PDF file: one landscape A4 page, the drawing scaled to fit.
std::string PdfBytes(const ChartDrawing& drawing);

} // namespace tesmarin::ui
