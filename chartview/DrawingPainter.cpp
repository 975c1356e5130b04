/*
 * Paints a chart drawing with QPainter and turns it into PNG or PDF bytes held in memory. Both
 * outputs end in PaintDrawing, which works in the drawing's own units and leaves the scale to the
 * transform set before the call. For a picture DrawingImage scales a white raster, which PngBytes
 * then encodes; for a page PaintDrawingFitted shifts and scales, and PdfBytes supplies the page.
 */
#include "DrawingPainter.h"

#include "widgets/UiText.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace tesmarin::ui {
namespace {

QColor ToQColor(const DrawColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

/// The drawing's one font. Hinting would snap the glyphs to the device's
/// pixels and make the texts' advances differ from the character counts the
/// layout was made with, most at small scales.
QFont DrawingQFont(double pixels, bool bold) {
    QFont font(QString::fromLatin1(DrawingFont));
    font.setStyleHint(QFont::Monospace);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // Qt takes whole pixel sizes above zero, so the size is rounded and kept at 1 or more: 11.6
    // gives 12, and 0.3 would round to 0 but gives 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

/// Where a text starts, from the point its anchor names and its advance.
double StartOf(const DrawText& text, double advance) {
    switch (text.anchor) {
    case TextAnchor::Start:
        return text.x;
    case TextAnchor::Middle:
        return text.x - advance / 2;
    case TextAnchor::End:
        return text.x - advance;
    }
    // Reached only when the anchor holds none of the three named values; the text then starts at
    // its own x.
    return text.x;
}

} // namespace

void PaintDrawing(QPainter& painter, const ChartDrawing& drawing) {
    // The hints, pen and font set below are undone by the restore at the end, so the caller's
    // painter comes back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const DrawRect& rect : drawing.rects)
        painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), ToQColor(rect.fill));
    for (const DrawLine& line : drawing.lines) {
        // A line ends where its end points are, as an SVG stroke does.
        painter.setPen(QPen(ToQColor(line.colour), line.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }
    // Both fonts and their metrics are made once for all the texts. They measure in the drawing's
    // units, so the advance is right under any transform.
    const QFont plain = DrawingQFont(drawing.fontSize, false);
    const QFont bold = DrawingQFont(drawing.fontSize, true);
    const QFontMetricsF plainMetrics(plain);
    const QFontMetricsF boldMetrics(bold);
    for (const DrawText& text : drawing.texts) {
        const QString shown = UiString(text.text);
        const QFontMetricsF& metrics = text.bold ? boldMetrics : plainMetrics;
        painter.setFont(text.bold ? bold : plain);
        painter.setPen(ToQColor(text.colour));
        // With a point, drawText takes y as the baseline, not as the top of the text.
        painter.drawText(QPointF(StartOf(text, metrics.horizontalAdvance(shown)), text.y), shown);
    }
    painter.restore();
}

void PaintDrawingFitted(QPainter& painter, const ChartDrawing& drawing, const QRectF& page) {
    if (drawing.width <= 0 || drawing.height <= 0 || page.isEmpty())
        return;
    // The smaller ratio makes both sides fit. A 500 by 400 drawing on a 1000 by 700 page has the
    // ratios 2 and 1.75; at 1.75 it is 875 wide and starts 62.5 from the left.
    const double scale = std::min(page.width() / drawing.width, page.height() / drawing.height);
    painter.save();
    // The shift comes before the scaling because it is reckoned in page units; after it, the scale
    // would multiply the shift too.
    painter.translate(page.left() + (page.width() - drawing.width * scale) / 2, page.top());
    painter.scale(scale, scale);
    PaintDrawing(painter, drawing);
    painter.restore();
}

QImage DrawingImage(const ChartDrawing& drawing, double scale) {
    // Rounded up so that a last, partly covered pixel is kept: a width of 100.3 at scale 2 is
    // 200.6 and gives 201 pixels.
    const QSize size(static_cast<int>(std::ceil(drawing.width * scale)),
                     static_cast<int>(std::ceil(drawing.height * scale)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintDrawing(painter, drawing);
    return image;
}

std::string PngBytes(const ChartDrawing& drawing) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    DrawingImage(drawing).save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string PdfBytes(const ChartDrawing& drawing) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the painter and then the writer before the bytes are read; the
        // end of the PDF is written only when painting finishes, so reading earlier would give a
        // cut file.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(UiText(TextId::AppCaption));
        writer.setCreator(UiText(TextId::AppCaption));
        QPainter painter(&writer);
        PaintDrawingFitted(painter, drawing, QRectF(painter.viewport()));
    }
    return bytes.toStdString();
}

} // namespace tesmarin::ui
