/*
 * Turns a PictureDrawing into either a raster image or an SVG document by walking its marks in
 * list order and dispatching each one on its type with std::visit. Paint hands the marks to
 * Painter, which draws through a QPainter; WriteSvg hands them to SvgWriter, which appends one
 * element per mark to a byte array. Both take the label font from LabelFont, so text measured for
 * the SVG lands where the painted text does. Labels need Qt's font system, so a QGuiApplication
 * has to exist before a drawing with text is rendered.
 */
#include "PictureDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace tesmarin::pictures {

namespace {

// The size must be above zero: Qt refuses other pixel sizes with a warning, and a Label's default
// is 0.
QFont LabelFont(int pixels) {
    QFont font(QString::fromLatin1(LabelFamily));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Each mark painted with the pen and brush it alone sets, so the order of
// the list is the only state between marks.
struct Painter {
    QPainter& painter;

    void operator()(const Box& box) const {
        // The stroke is centred on the rectangle's edge, as in SVG, so an outline 3 wide reaches
        // 1.5 beyond box.rect on each side.
        painter.setPen(QPen(box.outline, box.outlineWidth));
        painter.setBrush(box.fill);
        if (box.cornerRadius > 0)
            painter.drawRoundedRect(box.rect, box.cornerRadius, box.cornerRadius);
        else
            painter.drawRect(box.rect);
    }
    void operator()(const Line& line) const {
        painter.setPen(QPen(line.colour, line.width));
        painter.drawLine(line.from, line.to);
    }
    void operator()(const Head& head) const {
        QPainterPath path;
        path.moveTo(head.corners[0]);
        path.lineTo(head.corners[1]);
        path.lineTo(head.corners[2]);
        path.closeSubpath();
        // fillPath uses neither the painter's pen nor its brush, so the triangle gets no outline
        // and needs no state set first.
        painter.fillPath(path, head.colour);
    }
    void operator()(const Label& label) const {
        painter.setPen(label.colour);
        painter.setFont(LabelFont(label.pixels));
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
};

/// A coordinate in as few characters as keep it to a thousandth of a pixel.
QByteArray Number(double value) {
    // Three decimals guarantee a point in the text, which stops the trimming of zeros: 100.000
    // becomes "100." and then "100", not "1". A tiny negative such as -0.0001 is rounded to
    // "-0.000" and trimmed to "-0", hence the last check.
    QByteArray text = QByteArray::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

// Gives #rrggbb without alpha, so the two outputs agree only for opaque colours.
QByteArray Colour(const QColor& colour) {
    return colour.name(QColor::HexRgb).toLatin1();
}

QByteArray Escaped(const QString& text) {
    // UTF-8 is what XML assumes when a document declares no encoding, as here.
    return text.toHtmlEscaped().toUtf8();
}

// Qt's pens square off line ends and bevel corners; the document says so
// once, on its root, for every stroke.
struct SvgWriter {
    QByteArray& out;

    void operator()(const Box& box) const {
        out += "<rect x=\"" + Number(box.rect.x()) + "\" y=\"" + Number(box.rect.y()) +
               "\" width=\"" + Number(box.rect.width()) + "\" height=\"" +
               Number(box.rect.height()) + '"';
        if (box.cornerRadius > 0)
            out += " rx=\"" + Number(box.cornerRadius) + '"';
        out += " fill=\"" + Colour(box.fill) + "\" stroke=\"" + Colour(box.outline) +
               "\" stroke-width=\"" + Number(box.outlineWidth) + "\"/>\n";
    }
    void operator()(const Line& line) const {
        out += "<line x1=\"" + Number(line.from.x()) + "\" y1=\"" + Number(line.from.y()) +
               "\" x2=\"" + Number(line.to.x()) + "\" y2=\"" + Number(line.to.y()) +
               "\" stroke=\"" + Colour(line.colour) + "\" stroke-width=\"" + Number(line.width) +
               "\"/>\n";
    }
    void operator()(const Head& head) const {
        out += "<path d=\"M" + Number(head.corners[0].x()) + ' ' + Number(head.corners[0].y()) +
               'L' + Number(head.corners[1].x()) + ' ' + Number(head.corners[1].y()) + 'L' +
               Number(head.corners[2].x()) + ' ' + Number(head.corners[2].y()) + "Z\" fill=\"" +
               Colour(head.colour) + "\"/>\n";
    }
    // The text is anchored at its middle on the baseline Qt centres it on,
    // so a browser with another font still centres it in the same box.
    void operator()(const Label& label) const {
        const QFontMetricsF metrics(LabelFont(label.pixels));
        // SVG places text by its baseline, so the centred rectangle's top plus the ascent gives y.
        // In a box from 40 to 144, text 52 high with an ascent of 41 starts at 66 and has its
        // baseline at 107.
        const QRectF laid = metrics.boundingRect(label.box, Qt::AlignCenter, label.text);
        out += "<text x=\"" + Number(label.box.center().x()) + "\" y=\"" +
               Number(laid.top() + metrics.ascent()) + "\" font-size=\"" +
               QByteArray::number(label.pixels) + "\" font-weight=\"bold\" fill=\"" +
               Colour(label.colour) + "\" text-anchor=\"middle\">" + Escaped(label.text) +
               "</text>\n";
    }
};

} // namespace

QImage Paint(const PictureDrawing& drawing) {
    QImage picture(drawing.size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill has to come before any mark.
    picture.fill(drawing.background);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A new alternative in Mark fails to compile here until Painter can take it, and likewise in
    // WriteSvg with SvgWriter.
    for (const Mark& mark : drawing.marks)
        std::visit(Painter{painter}, mark);
    return picture;
}

QByteArray WriteSvg(const PictureDrawing& drawing, const QString& title) {
    const QByteArray width = QByteArray::number(drawing.size.width());
    const QByteArray height = QByteArray::number(drawing.size.height());
    // The viewBox equals the pixel size, so mark coordinates go in unscaled. The background
    // rectangle comes first because later SVG elements cover earlier ones.
    QByteArray out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
        "\" viewBox=\"0 0 " + width + ' ' + height + "\" font-family=\"" + QByteArray(LabelFamily) +
        ", Verdana, sans-serif\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">\n"
        "<title>" +
        Escaped(title) + "</title>\n<rect width=\"" + width + "\" height=\"" + height +
        "\" fill=\"" + Colour(drawing.background) + "\"/>\n";
    for (const Mark& mark : drawing.marks)
        std::visit(SvgWriter{out}, mark);
    out += "</svg>\n";
    return out;
}

} // namespace tesmarin::pictures
