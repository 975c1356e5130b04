// The drawn chart and the copies of a block of cells, on a small run written
// cell by cell: where each text lands, which cells are tinted and why, that
// nothing is drawn off the paper, and what a copied block reads as.
#include "chart/ChartDrawing.h"

#include "chart/ChartExport.h"
#include "chart/Explain.h"
#include "chart/ExportText.h"
#include "model/Texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

/// Two instructions: i1 runs through, i2 is held twice, the second one's text
/// has a hostile tail with a Latin-1 letter and a control character.
class SmallRun {
public:
    // Each call writes the instruction's next column. i1 fills columns 0 to 5, the last one
    // showing nothing; i2 starts one cycle later, with IF in 1, ID in 2, its held cells in 3 and
    // 4, and EX in 5. The positions and texts the tests expect follow from this layout.
    SmallRun() {
        program[0].text = "R1 <- R2 + R3";
        program[1].text = "R4 <- R1 + R5 ; <&\"x\">\x01\xE9";
        program[1].column = 1;
        using enum CellCode;
        for (CellCode cell : {Fetch, Decode, Execute, Memory, WriteBack, Finished})
            WriteChartCell(chart, program[0], 0, cell);
        // Both held cells get the same reason, an occupied EX stage; the 0 is the row of i1.
        HoldReason busy = HoldReason::Against(HoldKind::Occupied, 0);
        busy.stage = "EX";
        WriteChartCell(chart, program[1], 1, Fetch);
        WriteChartCell(chart, program[1], 1, Decode);
        WriteChartCell(chart, program[1], 1, Stalled, &busy);
        WriteChartCell(chart, program[1], 1, Frozen, &busy);
        WriteChartCell(chart, program[1], 1, Execute);
        // The event counts instructions from 1, unlike the rows: the drawn log line reads "i1
        // EX/MEM -> i2 EX".
        chart.AddForwarding(ForwardEvent{1, Latch::ExMem, 2, Execute});
    }

    // `steps` is how far the run is said to be; the chart and the figures computed from it stay
    // the same whatever its value. The report's program is a span over this object's records, so
    // the SmallRun must outlive the report.
    RunReport Report(int steps) const {
        return RunReport{SimKind::Varnel, "simple",         true, steps, program, {}, deps, chart,
                         nullptr,         ChartStats(chart)};
    }

    std::array<InstrRecord, 2> program{};
    ChartData chart;
    // The trailing blanks are deliberate input: the drawing is expected to show "i2  RAW(i1)"
    // without one.
    std::vector<std::string> deps = {"i1 ", "i2  RAW(i1) "};
};

/// How far a text reaches to the right of where it starts, in the drawing's font.
double TextWidth(const ChartDrawing& drawing, const std::string& utf8) {
    // Counts characters, not bytes, by leaving out UTF-8 continuation bytes (10xxxxxx), so "ű"
    // counts once. Each character is taken to be equally wide: 10 of them at size 16 come to about
    // 96.3.
    const auto chars = std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    return static_cast<double>(chars) * drawing.fontSize * 1233.0 / 2048.0;
}

// Compares whole texts, so a line that merely contains `text` is not found. The pointer leads into
// the drawing, which must outlive it.
const DrawText* FindText(const ChartDrawing& drawing, std::string_view text) {
    for (const DrawText& t : drawing.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

void ExpectOnPaper(const ChartDrawing& drawing) {
    ASSERT_GT(drawing.fontSize, 0);
    // Has to stop the helper here, since front() needs at least one rectangle. The first one drawn
    // must be the paper, covering the whole drawing from its corner.
    ASSERT_FALSE(drawing.rects.empty());
    const DrawRect& paper = drawing.rects.front();
    EXPECT_EQ(paper.x, 0);
    EXPECT_EQ(paper.y, 0);
    EXPECT_EQ(paper.width, drawing.width);
    EXPECT_EQ(paper.height, drawing.height);
    for (const DrawText& t : drawing.texts) {
        const double width = TextWidth(drawing, t.text);
        // `x` means the left end, the middle or the right end depending on the anchor; the left
        // edge is worked out first so that one pair of checks serves all three.
        double left = t.x;
        if (t.anchor == TextAnchor::Middle)
            left -= width / 2;
        if (t.anchor == TextAnchor::End)
            left -= width;
        EXPECT_GE(left, 0) << t.text;
        EXPECT_LE(left + width, drawing.width) << t.text;
        // `y` is the baseline: a text is taken to reach one font size above it and a third below,
        // so at size 12 with y 20 it spans 8 to 24.
        EXPECT_GE(t.y - drawing.fontSize, 0) << t.text;
        EXPECT_LE(t.y + drawing.fontSize / 3, drawing.height) << t.text;
    }
    for (const DrawRect& r : drawing.rects) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, drawing.width);
        EXPECT_LE(r.y + r.height, drawing.height);
    }
    for (const DrawLine& l : drawing.lines) {
        // A line's ends may come in either order, hence the larger and the smaller of both.
        EXPECT_LE(std::max(l.x1, l.x2), drawing.width);
        EXPECT_LE(std::max(l.y1, l.y2), drawing.height);
        EXPECT_GE(std::min({l.x1, l.x2, l.y1, l.y2}), 0);
    }
}

/// The clock numbers' x, by column, and the labels' baselines, by row.
struct Axes {
    // Both keys count from 0 as the chart does, while the drawn numbers count from 1.
    std::map<int, double> columnX;
    std::map<int, double> rowY;
};

Axes ReadAxes(const ChartDrawing& drawing) {
    Axes axes;
    for (const DrawText& t : drawing.texts) {
        // Bold texts alone make the axes: centred ones are clock numbers, and an "i" followed by a
        // digit is a row label. The bold heading is neither and drops out. Clock number "5" gives
        // column 4 and label "i2" gives row 1.
        if (!t.bold)
            continue;
        if (t.anchor == TextAnchor::Middle)
            axes.columnX[std::stoi(t.text) - 1] = t.x;
        else if (t.text.size() > 1 && t.text[0] == 'i' && std::isdigit(t.text[1]))
            axes.rowY[std::stoi(t.text.substr(1)) - 1] = t.y;
    }
    return axes;
}

/// Every cell that shows something is one text centred under its clock
/// number on its row's baseline, and no other text is centred.
void ExpectCellsUnderClock(const ChartDrawing& drawing, const ChartData& chart, CellRange range) {
    const Axes axes = ReadAxes(drawing);
    // The maps iterate in ascending order, so these lists can be compared directly with the wanted
    // ones; a missing or an extra column or row makes them differ.
    std::vector<int> columns, rows;
    for (const auto& [c, x] : axes.columnX)
        columns.push_back(c);
    for (const auto& [r, y] : axes.rowY)
        rows.push_back(r);
    std::vector<int> wantColumns, wantRows;
    for (int c = range.firstColumn; c < range.endColumn; ++c)
        wantColumns.push_back(c);
    for (int r = range.firstRow; r < range.endRow; ++r)
        wantRows.push_back(r);
    EXPECT_EQ(columns, wantColumns);
    EXPECT_EQ(rows, wantRows);

    int shown = 0;
    for (int r : wantRows)
        for (int c : wantColumns) {
            // Empty and blank cells are expected to have no text at all, so they are not counted
            // in `shown`.
            const std::string_view cell = chart.Cell(r, c);
            if (cell.empty() || cell == " ")
                continue;
            ++shown;
            // Positions are compared exactly, so a cell must have the very coordinates of its
            // clock number and row label. at() throws when an axis is missing, which fails the
            // test too.
            const auto at =
                std::find_if(drawing.texts.begin(), drawing.texts.end(), [&](const DrawText& t) {
                    return t.text == cell && t.x == axes.columnX.at(c) && t.y == axes.rowY.at(r);
                });
            EXPECT_NE(at, drawing.texts.end()) << "row " << r << " column " << c;
        }
    // The search above finds missing cells; this count finds surplus ones, such as a text drawn
    // twice or for a blank cell.
    const auto centred =
        std::count_if(drawing.texts.begin(), drawing.texts.end(),
                      [](const DrawText& t) { return !t.bold && t.anchor == TextAnchor::Middle; });
    EXPECT_EQ(centred, shown);
}

TEST(ChartDrawing, CellsSitUnderTheirClockNumbersOnTheirRows) {
    const SmallRun run;
    // The written cells reach column 5, so 3 steps are fewer than the chart has columns and 9 are
    // more. The drawing must be as wide as the larger of the two.
    for (int steps : {3, 6, 9}) {
        const RunReport report = run.Report(steps);
        const int columns = std::max(steps, run.chart.ColumnCount());
        // A CellRange lists first row, end row, first column and end column, the ends exclusive.
        ExpectCellsUnderClock(LayOutChart(report, true), run.chart, {0, 2, 0, columns});
    }
}

TEST(ChartDrawing, HeldCellsAreTintedAndCarryTheirReason) {
    const SmallRun run;
    const RunReport report = run.Report(7);
    // The second argument is false here to keep what stands below the chart, as the legend is
    // checked too.
    const ChartDrawing drawing = LayOutChart(report, false);
    const Axes axes = ReadAxes(drawing);
    std::vector<const DrawRect*> titled;
    for (const DrawRect& r : drawing.rects)
        if (!r.title.empty())
            titled.push_back(&r);
    // Must stop the test on a mismatch, because titled[k] is indexed below. It also proves that no
    // other rectangle carries a title.
    ASSERT_EQ(titled.size(), 2u);
    // Columns 3 and 4 are where SmallRun wrote the stalled and the frozen cell of i2. The
    // rectangles are expected in that order.
    const std::array<std::pair<int, DrawColour>, 2> held = {{{3, StalledTint}, {4, FrozenTint}}};
    for (std::size_t k = 0; k < held.size(); ++k) {
        const auto [column, tint] = held[k];
        const DrawRect& cell = *titled[k];
        EXPECT_EQ(cell.fill, tint);
        EXPECT_EQ(cell.title, ExplainCell(SimKind::Varnel, run.chart, nullptr, 1, column));
        // The cell's text is drawn inside its box.
        const double x = axes.columnX.at(column);
        const double y = axes.rowY.at(1);
        // Strictly inside on all four sides, so a baseline lying on the box's edge fails as well.
        EXPECT_TRUE(cell.x < x && x < cell.x + cell.width && cell.y < y &&
                    y < cell.y + cell.height);
    }
    // The legend shows both tints beside their sentences.
    for (TextId legend : {TextId::ExportLegendStalled, TextId::ExportLegendFrozen})
        EXPECT_NE(FindText(drawing, Text(legend)), nullptr);
    // Two of each tint: the held cell itself and the sample in the legend.
    for (DrawColour tint : {StalledTint, FrozenTint})
        EXPECT_EQ(std::count_if(drawing.rects.begin(), drawing.rects.end(),
                                [tint](const DrawRect& r) { return r.fill == tint; }),
                  2);
}

TEST(ChartDrawing, TheLinesBelowTheChartOnlyWhenAskedFor) {
    const SmallRun run;
    const RunReport report = run.Report(7);
    // One heading and one entry from each of the three sections: dependences, forwarding log and
    // figures. They are compared as whole lines, so the spacing counts.
    const std::vector<std::string> below = {std::string(Text(TextId::RunDepsHeading)),
                                            "i2  RAW(i1)",
                                            std::string(Text(TextId::RunLogHeading)),
                                            "i1 EX/MEM -> i2 EX",
                                            std::string(Text(TextId::StatsHeading)),
                                            std::string(Text(TextId::StatCycles)) + ": " +
                                                std::to_string(report.stats.cycles)};
    const ChartDrawing whole = LayOutChart(report, false);
    const ChartDrawing chartOnly = LayOutChart(report, true);
    // Both directions are needed: a misspelt line would pass the second check alone, as it would
    // be found in neither drawing.
    for (const std::string& line : below) {
        EXPECT_NE(FindText(whole, line), nullptr) << line;
        EXPECT_EQ(FindText(chartOnly, line), nullptr) << line;
    }
    EXPECT_GT(whole.height, chartOnly.height);
}

TEST(ChartDrawing, InstructionTextIsPrintableUtf8BesideItsLabel) {
    const SmallRun run;
    const ChartDrawing drawing = LayOutChart(run.Report(7), true);
    // The control character \x01 has become U+FFFD (EF BF BD) and the Latin-1 byte E9 the two
    // UTF-8 bytes of "é". The markup characters stay as they are, since a drawing's text is not
    // yet markup.
    const DrawText* text = FindText(drawing, "R4 <- R1 + R5 ; <&\"x\">\xEF\xBF\xBD\xC3\xA9");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->y, ReadAxes(drawing).rowY.at(1));
    EXPECT_NE(FindText(drawing, Text(TextId::ExportTextColumn)), nullptr);
}

TEST(ChartDrawing, NothingIsDrawnOffThePaper) {
    const SmallRun run;
    // Covers a run before its first step, one near the written cells' width, and one far wider
    // than the cells written.
    for (int steps : {0, 7, 120}) {
        const RunReport report = run.Report(steps);
        ExpectOnPaper(LayOutChart(report, false));
        ExpectOnPaper(LayOutChart(report, true));
        ExpectOnPaper(LayOutCells(report, {0, 2, 0, 3}));
    }
}

// What the heading says of the settings and of how far the run is, in both
// languages: a run is complete once every stored instruction has finished.
TEST(RunHeading, NamesTheMachineItsSettingsAndHowFarTheRunIs) {
    const SmallRun run;
    struct Case {
        SimKind sim;
        std::string_view pipe;
        bool forwarding;
        int instructions;
        int finished;
        int cycles;
        Lang lang;
        std::string_view heading;
    };
    // Completeness is decided first, by finished instructions against stored ones, so an empty
    // program at cycle 0 reads as a complete run. Otherwise 0 cycles means before the first step,
    // and any other count is named. The Moskar rows set forwarding, yet their headings mention
    // neither it nor a pipe.
    const Case cases[] = {
        {SimKind::Varnel, "simple", true, 2, 2, 11, Lang::Hu,
         "Varnel, Egyszerű pipe, forwardinggal – teljes futás"},
        {SimKind::Varnel, "split", false, 2, 1, 5, Lang::Hu,
         "Varnel, Osztott IF pipe, forwarding nélkül – 5. ciklusig"},
        {SimKind::Moskar, "", true, 2, 0, 0, Lang::Hu, "Moskar – az első lépés előtt"},
        {SimKind::Moskar, "", true, 0, 0, 0, Lang::Hu, "Moskar – teljes futás"},
        {SimKind::Varnel, "simple", false, 2, 0, 0, Lang::En,
         "Varnel, Simple pipe, without forwarding – before the first step"},
        {SimKind::Varnel, "split", true, 1, 1, 7, Lang::En,
         "Varnel, Split IF pipe, with forwarding – complete run"},
        {SimKind::Moskar, "", true, 2, 0, 3, Lang::En, "Moskar – up to cycle 3"},
    };
    for (const Case& c : cases) {
        RunReport report = run.Report(c.cycles);
        report.sim = c.sim;
        report.pipe = c.pipe;
        report.forwarding = c.forwarding;
        // Shortens the report's view only; the records in `run` stay untouched for the next case.
        // With 0 the program is empty.
        report.program = report.program.first(static_cast<std::size_t>(c.instructions));
        // Replaces the figures computed from the chart, which would be the same in all the cases.
        report.stats.finished = c.finished;
        report.stats.cycles = c.cycles;
        report.lang = c.lang;
        EXPECT_EQ(RunHeading(report), c.heading);
    }
}

// The drawing's first line is the heading, bold, above the clock row; a copy
// of cells has none.
TEST(ChartDrawing, TheHeadingStandsAboveTheChart) {
    const SmallRun run;
    for (const bool chartOnly : {false, true}) {
        const RunReport report = run.Report(7);
        const ChartDrawing drawing = LayOutChart(report, chartOnly);
        ASSERT_FALSE(drawing.texts.empty());
        // The heading has to be the first text drawn, not merely present.
        const DrawText& heading = drawing.texts.front();
        EXPECT_EQ(heading.text, RunHeading(report));
        EXPECT_TRUE(heading.text.starts_with("Varnel, Egyszerű pipe, forwardinggal – "));
        EXPECT_TRUE(heading.bold);
        EXPECT_EQ(heading.anchor, TextAnchor::Start);
        // The clock numbers' row starts below the heading's line.
        for (const DrawText& t : drawing.texts) {
            if (t.bold && t.anchor == TextAnchor::Middle) {
                // The top of a clock number, one font size above its baseline, may touch the
                // heading's baseline but not rise above it.
                EXPECT_GE(t.y - drawing.fontSize, heading.y) << t.text;
            }
        }
        EXPECT_EQ(FindText(LayOutCells(report, {0, 2, 0, 7}), heading.text), nullptr);
    }
}

TEST(CellsDrawing, OnlyTheBlockWithItsClockNumbersAndLabels) {
    const SmallRun run;
    const RunReport report = run.Report(7);
    struct Case {
        CellRange asked;
        CellRange drawn;
    };
    // The first block lies inside the run and comes back as asked. The second is clipped to the
    // two instructions and the 7 cycles of the report, the third to row 0 and column 0 where its
    // starts are negative.
    for (const Case& c : {Case{{1, 2, 2, 5}, {1, 2, 2, 5}}, Case{{0, 9, 5, 40}, {0, 2, 5, 7}},
                          Case{{-3, 1, -1, 2}, {0, 1, 0, 2}}}) {
        const ChartDrawing drawing = LayOutCells(report, c.asked);
        ExpectCellsUnderClock(drawing, run.chart, c.drawn);
        ExpectOnPaper(drawing);
        EXPECT_EQ(FindText(drawing, Text(TextId::ExportTextColumn)), nullptr);
        EXPECT_EQ(FindText(drawing, Text(TextId::ExportLegendStalled)), nullptr);
    }
}

TEST(CellsCopy, TabTextHasTheClockNumbersAndTheLabels) {
    const SmallRun run;
    const RunReport report = run.Report(7);
    // i1's sixth cell, written as Finished, comes out empty like the cells never written, and the
    // row still gets a tab for each clock column.
    EXPECT_EQ(CellsAsTabText(report, {0, 2, 0, 7}), "Utasítás\t1\t2\t3\t4\t5\t6\t7\n"
                                                    "i1\tIF\tID\tEX\tMEM\tWB\t\t\n"
                                                    "i2\t\tIF\tID\tA*\tF*\tEX\t\n");
    // Columns 3 and 4 appear as clock numbers 4 and 5, and the rows past the last instruction are
    // dropped.
    EXPECT_EQ(CellsAsTabText(report, {1, 5, 3, 5}), "Utasítás\t4\t5\n"
                                                    "i2\tA*\tF*\n");
    // An empty block still yields the header's label, with no clock numbers after it.
    EXPECT_EQ(CellsAsTabText(report, {1, 1, 3, 3}), "Utasítás\n");
}

TEST(CellsCopy, HtmlTableHasTheHeaderAndTitlesHeldCells) {
    const SmallRun run;
    const RunReport report = run.Report(7);
    const std::string why = ExplainCell(SimKind::Varnel, run.chart, nullptr, 1, 3);
    // An empty reason would let the comparison below pass with an empty title, which would prove
    // nothing.
    ASSERT_FALSE(why.empty());
    // Columns 2 and 3 carry clock numbers 3 and 4. The held cell A* alone gets a background and a
    // title; the ID cell beside it stays plain.
    EXPECT_EQ(CellsAsHtmlTable(report, {1, 2, 2, 4}),
              "<table border=\"1\" style=\"border-collapse:collapse\">\n<thead>\n"
              "<tr><th>Utasítás</th><th>3</th><th>4</th></tr>\n</thead>\n"
              "<tbody>\n<tr><th>i2</th><td>ID</td><td style=\"background:#ffcccc\" title=\"" +
                  why + "\">A*</td></tr>\n</tbody>\n</table>\n");
}

} // namespace
} // namespace tesmarin
