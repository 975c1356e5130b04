// The arithmetic of fitting a window to the screen: the divisor from the
// screen's dots per inch, the scaled lengths, the margin beside the chart and
// the widths of the chart and of its columns.
#include "widgets/FormScaling.h"

#include <QTest>

using namespace tesmarin::ui;

class FormScalingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void DivisorFallsJustBelowSixteenTimesDpi_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("divisor");
        QTest::newRow("96 dpi") << 96 << 1535;
        QTest::newRow("120 dpi") << 120 << 1919;
        QTest::newRow("144 dpi") << 144 << 2303;
        QTest::newRow("192 dpi") << 192 << 3071;
    }
    void DivisorFallsJustBelowSixteenTimesDpi() {
        QFETCH(int, dpi);
        QFETCH(int, divisor);
        QCOMPARE(ScalingDivisor(dpi), divisor);
    }

    // A window laid out at 1278 × 733 on screens of several widths at 96 dpi.
    void WindowFollowsScreenWidth_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("columnWidth");
        QTest::newRow("1535: unscaled") << 1535 << 1278 << 733 << 90 << 1098 << 54;
        QTest::newRow("1920") << 1920 << 1599 << 917 << 112 << 1375 << 68;
        QTest::newRow("1366") << 1366 << 1137 << 652 << 80 << 977 << 48;
        QTest::newRow("2560") << 2560 << 2131 << 1222 << 150 << 1831 << 91;
    }
    void WindowFollowsScreenWidth() {
        QFETCH(int, screenWidth);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, margin);
        QFETCH(int, gridWidth);
        QFETCH(int, columnWidth);
        const int divisor = ScalingDivisor(96);
        QCOMPARE(ScaleLength(1278, screenWidth, divisor), width);
        QCOMPARE(ScaleLength(733, screenWidth, divisor), height);
        QCOMPARE(GridMargin(1278, width), margin);
        QCOMPARE(GridWidth(width, margin), gridWidth);
        QCOMPARE(ColumnWidth(gridWidth, 20), columnWidth);
    }

    void MarginAndColumnsOfAWindowGrownFrom1296To1620() {
        const int margin = GridMargin(1296, 1620);
        QCOMPARE(margin, 112);
        QCOMPARE(GridWidth(1620, margin), 1396);
        QCOMPARE(ColumnWidth(GridWidth(1620, margin), 20), 69);
    }

    void LengthsRoundToTheNearestPixel() {
        QCOMPARE(ScaleLength(3, 1, 2), 2);   // 1.5 rounds up
        QCOMPARE(ScaleLength(-3, 1, 2), -2); // and away from zero below it
        QCOMPARE(ScaleLength(5, 2, 3), 3);   // 3.33
        QCOMPARE(ScaleLength(0, 1920, 1535), 0);
    }
};

QTEST_GUILESS_MAIN(FormScalingTest)
#include "FormScalingTest.moc"
