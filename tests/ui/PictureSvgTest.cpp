// The web page's SVG pipeline pictures against the windows' BMPs: each SVG,
// drawn here the way SVG defines its few elements, must give the BMP's
// picture, so a change to either the painting or the SVG writing alone shows.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace {

QString PictureDir() {
    return QStringLiteral(TESMARIN_PICTURE_DIR);
}

/// An SVG of the elements the picture maker writes, read and painted with
/// SVG's own defaults; anything else in the file is a reading error.
struct SvgPicture {
    QSize size;
    QString title;
    QImage painted;
    QString error;
};

double Number(const QXmlStreamAttributes& attributes, const char* name, double otherwise = 0) {
    const QStringView text = attributes.value(QLatin1String(name));
    if (text.isEmpty())
        return otherwise;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : std::nan("");
}

/// A paint: "none" is nothing, a missing one is the default, else a #rrggbb colour.
std::optional<QColor> PaintOf(const QXmlStreamAttributes& attributes, const char* name,
                              std::optional<QColor> otherwise) {
    const QStringView text = attributes.value(QLatin1String(name));
    if (text.isEmpty())
        return otherwise;
    if (text == u"none")
        return std::nullopt;
    return QColor(text.toString());
}

QPen StrokeOf(const QXmlStreamAttributes& attributes, const QHash<QString, QString>& inherited) {
    const std::optional<QColor> colour = PaintOf(attributes, "stroke", std::nullopt);
    if (!colour)
        return Qt::NoPen;
    QPen pen(*colour, Number(attributes, "stroke-width", 1));
    const QString cap = inherited.value(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
    pen.setCapStyle(cap == u"square"  ? Qt::SquareCap
                    : cap == u"round" ? Qt::RoundCap
                                      : Qt::FlatCap);
    const QString join =
        inherited.value(QStringLiteral("stroke-linejoin"), QStringLiteral("miter"));
    pen.setJoinStyle(join == u"bevel"   ? Qt::BevelJoin
                     : join == u"round" ? Qt::RoundJoin
                                        : Qt::SvgMiterJoin);
    return pen;
}

/// "M x y L x y ... Z", the only path the pictures hold.
std::optional<QPainterPath> PathOf(const QString& data) {
    static const QRegularExpression command(
        QStringLiteral(R"(\s*(?:([ML])\s*(-?[\d.]+)[\s,]+(-?[\d.]+)|Z))"));
    QPainterPath path;
    qsizetype at = 0;
    while (at < data.size()) {
        const QRegularExpressionMatch match =
            command.match(data, at, QRegularExpression::NormalMatch,
                          QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        const QPointF point(match.captured(2).toDouble(), match.captured(3).toDouble());
        if (match.captured(1) == u"M")
            path.moveTo(point);
        else if (match.captured(1) == u"L")
            path.lineTo(point);
        else
            path.closeSubpath();
        at = match.capturedEnd();
    }
    return path;
}

/// The attributes of the marks' elements read here; any other might move or
/// hide a mark in a browser.
bool Known(QStringView attribute) {
    static constexpr const char* names[] = {
        "x",         "y",           "width",      "height", "rx",   "ry",     "x1",
        "y1",        "x2",          "y2",         "d",      "fill", "stroke", "stroke-width",
        "font-size", "font-weight", "text-anchor"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* name) { return attribute == QLatin1String(name); });
}

SvgPicture ReadSvg(const QByteArray& bytes) {
    SvgPicture svg;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"svg" ||
        xml.namespaceUri() != u"http://www.w3.org/2000/svg") {
        svg.error = QStringLiteral("no SVG root");
        return svg;
    }
    const QXmlStreamAttributes root = xml.attributes();
    svg.size =
        QSize(static_cast<int>(Number(root, "width")), static_cast<int>(Number(root, "height")));
    if (root.value(QLatin1String("viewBox")) !=
        QStringLiteral("0 0 %1 %2").arg(svg.size.width()).arg(svg.size.height())) {
        svg.error = QStringLiteral("the view box is not the picture's size");
        return svg;
    }
    QHash<QString, QString> inherited;
    for (const char* name : {"font-family", "stroke-linecap", "stroke-linejoin"})
        if (root.hasAttribute(QLatin1String(name)))
            inherited.insert(QLatin1String(name), root.value(QLatin1String(name)).toString());
    // A browser without the picture's font falls back to a family of the same kind.
    const QStringList families =
        inherited.value(QStringLiteral("font-family")).split(QLatin1Char(','));
    if (families.last().trimmed() != u"sans-serif") {
        svg.error = QStringLiteral("the font has no generic family to fall back to");
        return svg;
    }

    // A colour no picture uses shows wherever the SVG leaves the canvas bare.
    svg.painted = QImage(svg.size, QImage::Format_RGB32);
    svg.painted.fill(qRgb(255, 0, 255));
    QPainter painter(&svg.painted);
    painter.setRenderHint(QPainter::Antialiasing);
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        const QStringView element = xml.name();
        for (const QXmlStreamAttribute& attribute : a)
            if (!Known(attribute.name())) {
                svg.error = QStringLiteral("an attribute the pictures never use: ") +
                            attribute.name().toString();
                return svg;
            }
        if (element == u"title") {
            svg.title = xml.readElementText();
            continue;
        }
        const std::optional<QColor> fill = PaintOf(a, "fill", QColor(Qt::black));
        painter.setPen(StrokeOf(a, inherited));
        painter.setBrush(fill ? QBrush(*fill) : QBrush());
        if (element == u"rect") {
            const QRectF rect(Number(a, "x"), Number(a, "y"), Number(a, "width"),
                              Number(a, "height"));
            const double rx = Number(a, "rx");
            if (rx > 0)
                painter.drawRoundedRect(rect, rx, Number(a, "ry", rx));
            else
                painter.drawRect(rect);
        } else if (element == u"line") {
            painter.drawLine(QPointF(Number(a, "x1"), Number(a, "y1")),
                             QPointF(Number(a, "x2"), Number(a, "y2")));
        } else if (element == u"path") {
            const std::optional<QPainterPath> path = PathOf(a.value(QLatin1String("d")).toString());
            if (!path) {
                svg.error = QStringLiteral("a path the pictures never draw");
                return svg;
            }
            painter.drawPath(*path);
        } else if (element == u"text") {
            QFont font(families.first().trimmed());
            font.setPixelSize(static_cast<int>(Number(a, "font-size")));
            font.setBold(a.value(QLatin1String("font-weight")) == u"bold");
            const QString text = xml.readElementText();
            double x = Number(a, "x");
            const QStringView anchor = a.value(QLatin1String("text-anchor"));
            if (anchor == u"middle")
                x -= QFontMetricsF(font).horizontalAdvance(text) / 2;
            else if (anchor == u"end")
                x -= QFontMetricsF(font).horizontalAdvance(text);
            painter.setFont(font);
            painter.setPen(fill.value_or(Qt::transparent));
            painter.drawText(QPointF(x, Number(a, "y")), text);
            continue;
        } else {
            svg.error = QStringLiteral("an element the pictures never draw: ") + element.toString();
            return svg;
        }
        xml.skipCurrentElement();
    }
    if (xml.hasError())
        svg.error = xml.errorString();
    return svg;
}

} // namespace

class PictureSvgTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The BMP is the painted picture reduced to its palette, so the SVG's
    // drawing is reduced to the same palette before the two are compared.
    // Coordinates written to a thousandth of a pixel leave a few edge pixels a
    // shade apart; a mark moved, resized, recoloured, added or left out in
    // one of the two changes whole runs of pixels by far more.
    void SvgDrawsTheBmp_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Simple5Stage", "SharedIFStage", "MultipleExStages"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void SvgDrawsTheBmp() {
        QFETCH(QString, name);
        const QDir dir(PictureDir());
        const QImage bmp(dir.filePath(name + QStringLiteral(".BMP")), "BMP");
        QVERIFY(!bmp.isNull());
        QFile file(dir.filePath(name + QStringLiteral(".svg")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const SvgPicture svg = ReadSvg(file.readAll());
        QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
        QCOMPARE(svg.size, bmp.size());
        QCOMPARE(svg.title, name);

        const QImage expected = bmp.convertToFormat(QImage::Format_RGB32);
        const QImage drawn =
            svg.painted
                .convertToFormat(QImage::Format_Indexed8, bmp.colorTable(), Qt::ThresholdDither)
                .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = expected.pixel(x, y);
                const QRgb b = drawn.pixel(x, y);
                const int apart =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                if (apart > 8)
                    QFAIL(qPrintable(QStringLiteral("at %1,%2 the BMP has %3, the SVG draws %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(QColor(a).name(), QColor(b).name())));
            }
    }
};

QTEST_MAIN(PictureSvgTest)
#include "PictureSvgTest.moc"
