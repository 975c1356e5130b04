// The painter of drawn charts against drawings made by hand: boxes, lines and
// texts land where their numbers say at every scale, texts placed by their
// anchor and advance; the PNG is twice the drawing's size and the PDF one
// landscape page.
#include "chartview/DrawingPainter.h"

#include "PdfPages.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace tesmarin;
using namespace tesmarin::ui;
using tesmarin::uitest::PdfPageCount;

namespace {

constexpr DrawColour Tint{255, 200, 120};
constexpr DrawColour Grid{90, 90, 90};
constexpr DrawColour Ink{0, 0, 0};

/// A page with one tinted box, one vertical grid line and one text.
ChartDrawing SmallDrawing(TextAnchor anchor) {
    ChartDrawing drawing;
    drawing.width = 200;
    drawing.height = 60;
    drawing.fontSize = 14;
    drawing.rects.push_back({0, 0, 200, 60, {255, 255, 255}, {}});
    drawing.rects.push_back({20, 10, 30, 20, Tint, "held"});
    drawing.lines.push_back({70.5, 0, 70.5, 60, Grid, 1});
    drawing.texts.push_back({130, 50, "IF", Ink, true, anchor});
    return drawing;
}

QColor Colour(const DrawColour& colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

/// The columns holding dark ink in the rows [top, bottom) right of `left`.
std::pair<int, int> InkColumns(const QImage& image, int left, int top, int bottom) {
    int first = image.width();
    int last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

class DrawingPainterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void BoxesAndLinesLandWhereTheirNumbersSay_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("3x") << 3.0;
    }
    void BoxesAndLinesLandWhereTheirNumbersSay() {
        QFETCH(double, scale);
        const ChartDrawing drawing = SmallDrawing(TextAnchor::Start);
        const QImage image = DrawingImage(drawing, scale);
        QCOMPARE(image.size(), QSize(qRound(200 * scale), qRound(60 * scale)));
        const auto at = [&](double x, double y) {
            return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
        };
        QCOMPARE(at(35, 20), Colour(Tint));
        QCOMPARE(at(19, 20), QColor(Qt::white));
        QCOMPARE(at(51, 20), QColor(Qt::white));
        QCOMPARE(at(35, 31), QColor(Qt::white));
        // One unit wide, centred on its x (on a pixel's middle): the pixels
        // it covers at every scale take its colour, those beside it none.
        QCOMPARE(at(70.5, 30), Colour(Grid));
        QCOMPARE(at(72, 30), QColor(Qt::white));
        QCOMPARE(at(68.5, 30), QColor(Qt::white));
    }

    // The anchor names the start, the middle or the end of the text's advance.
    void TextsArePlacedByTheirAnchor_data() {
        QTest::addColumn<int>("anchor");
        QTest::newRow("start") << static_cast<int>(TextAnchor::Start);
        QTest::newRow("middle") << static_cast<int>(TextAnchor::Middle);
        QTest::newRow("end") << static_cast<int>(TextAnchor::End);
    }
    void TextsArePlacedByTheirAnchor() {
        QFETCH(int, anchor);
        const ChartDrawing drawing = SmallDrawing(static_cast<TextAnchor>(anchor));
        const QImage image = DrawingImage(drawing, 2);
        // At 14 px "IF" in the monospace font advances about 17 px; the ink
        // lies inside the advance.
        const auto [first, last] = InkColumns(image, 2 * 80, 2 * 30, 2 * 60);
        QVERIFY2(last > first, "no text drawn");
        const double inkLeft = first / 2.0;
        const double inkRight = (last + 1) / 2.0;
        switch (static_cast<TextAnchor>(anchor)) {
        case TextAnchor::Start:
            QVERIFY2(inkLeft >= 130 && inkLeft < 134, qPrintable(QString::number(inkLeft)));
            break;
        case TextAnchor::Middle:
            QVERIFY2(std::abs((inkLeft + inkRight) / 2 - 130) < 2,
                     qPrintable(QString::number(inkLeft) + " " + QString::number(inkRight)));
            break;
        case TextAnchor::End:
            QVERIFY2(inkRight <= 130 && inkRight > 126, qPrintable(QString::number(inkRight)));
            break;
        }
        // The baseline is the text's y: the ink ends on it.
        int lowest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = first; x <= last; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    lowest = y;
        QVERIFY2(std::abs(lowest + 1 - 2 * 50) <= 1, qPrintable(QString::number(lowest)));
    }

    void PngIsTwiceTheDrawing() {
        ChartDrawing drawing = SmallDrawing(TextAnchor::Start);
        drawing.width = 200.5;
        const std::string bytes = PngBytes(drawing);
        QVERIFY(bytes.starts_with("\x89PNG\r\n\x1a\n"));
        const QImage image = QImage::fromData(QByteArray::fromStdString(bytes), "PNG");
        QCOMPARE(image.size(), QSize(401, 120));
        QCOMPARE(image.pixelColor(2 * 35, 2 * 20), Colour(Tint));
    }

    // However wide the drawing, the PDF has one page.
    void PdfIsOnePage_data() {
        QTest::addColumn<double>("width");
        QTest::newRow("narrow") << 200.0;
        QTest::newRow("very wide") << 6000.0;
    }
    void PdfIsOnePage() {
        QFETCH(double, width);
        ChartDrawing drawing = SmallDrawing(TextAnchor::Start);
        drawing.width = width;
        const QByteArray pdf = QByteArray::fromStdString(PdfBytes(drawing));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(PdfPageCount(pdf), 1);
    }

    // Fitted to a page, the drawing keeps its proportions and stays inside it.
    void FittedDrawingStaysOnThePage() {
        const ChartDrawing drawing = SmallDrawing(TextAnchor::Start);
        QImage page(QSize(300, 300), QImage::Format_RGB32);
        page.fill(Qt::blue);
        {
            QPainter painter(&page);
            PaintDrawingFitted(painter, drawing, QRectF(50, 20, 200, 260));
        }
        // 200 × 60 scaled by 1 across 200 px, along the top, nothing outside.
        QCOMPARE(page.pixelColor(50 + 35, 20 + 20), Colour(Tint));
        QCOMPARE(page.pixelColor(49, 30), QColor(Qt::blue));
        QCOMPARE(page.pixelColor(251, 30), QColor(Qt::blue));
        QCOMPARE(page.pixelColor(150, 19), QColor(Qt::blue));
        QCOMPARE(page.pixelColor(150, 81), QColor(Qt::blue));
    }
};

QTEST_MAIN(DrawingPainterTest)
#include "DrawingPainterTest.moc"
