// A pipeline picture as a list of marks (boxes, lines, arrow heads and
// labels) in drawing order, painted into an image for the windows and
// written as SVG for the web page, so the two are always the same picture.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <variant>
#include <vector>

namespace tesmarin::pictures {

/// A filled box with an outline: a stage (rounded corners) or a pipeline register (square).
struct Box {
    QRectF rect;
    QColor fill;
    QColor outline;
    double outlineWidth = 1;
    double cornerRadius = 0; ///< 0: square corners
};

/// A straight stroke, its ends squared off.
struct Line {
    QPointF from;
    QPointF to;
    QColor colour;
    double width = 1;
};

/// A filled triangle: an arrow's head.
struct Head {
    std::array<QPointF, 3> corners;
    QColor colour;
};

/// One line of bold text centred in its box, in the picture's font.
struct Label {
    QRectF box;
    QString text;
    QColor colour;
    int pixels = 0; ///< the font's height in pixels
};

using Mark = std::variant<Box, Line, Head, Label>;

struct PictureDrawing {
    QSize size;
    QColor background;
    std::vector<Mark> marks; ///< later marks cover earlier ones
};

/// The family of the labels' font.
inline constexpr char LabelFamily[] = "DejaVu Sans";

/// The drawing painted with antialiasing into a true-colour image of its size.
QImage Paint(const PictureDrawing& drawing);

/// The drawing as a standalone SVG document of its size, titled `title`.
QByteArray WriteSvg(const PictureDrawing& drawing, const QString& title);

} // namespace tesmarin::pictures
