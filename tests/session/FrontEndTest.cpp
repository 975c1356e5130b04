// What every front end asks the core alike: which commands have something to
// act on, the block "Másolás" copies and what the best order's box shows.
#include "chart/ChartExport.h"
#include "chart/ExportText.h"
#include "moskar/core/MoskarSession.h"
#include "session/BestOrderView.h"
#include "session/Commands.h"
#include "tests/support/MessageRecorder.h"
#include "varnel/core/VarnelSession.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

using testing_support::MessageRecorder;

/// The commands enabled now.
std::vector<Command> Enabled(const Session& session) {
    // Goes through the numbers 0 to CommandCount - 1, so the result is in the order of the
    // enumerators, and the lists it is compared with must be written in that order.
    std::vector<Command> enabled;
    for (int k = 0; k < CommandCount; ++k)
        if (CommandEnabled(session, static_cast<Command>(k)))
            enabled.push_back(static_cast<Command>(k));
    return enabled;
}

using Commands = std::vector<Command>;

TEST(CommandEnabled, FollowsTheProgramTheMemoTheRunAndTheUndoList) {
    using enum Command;
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    const Commands always = {Load, Step, RunToEnd, Compare};
    EXPECT_EQ(Enabled(session), always);

    // A loaded line that was rejected is in the memo, but no program is.
    session.Load("R1 <- R2 ?\r\n");
    // The rejected text is enough for Save and ClearAll, while Export, Print, BestOrder, Copy and
    // Determine need a program and stay off.
    EXPECT_EQ(Enabled(session), (Commands{Load, Save, Step, RunToEnd, ClearAll, Compare}));

    session.ClearAll();
    session.Insert(u"R1 <- R2 + R3");
    session.Insert(u"R4 <- R5 + R6");
    const Commands program = {Load,      Save, Export,   Print,    BestOrder, Copy,
                              Determine, Step, RunToEnd, ClearAll, Compare};
    EXPECT_EQ(Enabled(session), program);

    session.DetermineDependencies();
    session.Step();
    EXPECT_TRUE(CommandEnabled(session, StepBack));
    EXPECT_TRUE(CommandEnabled(session, ClearResult));
    // Takes StepBack and ClearResult off again but leaves the program, so the enabled commands are
    // those from before the run.
    session.ClearResult();
    EXPECT_EQ(Enabled(session), program);

    session.ChooseMoveFrom(1);
    // Without a move there would be nothing to undo, so a refusal ends the test here.
    ASSERT_TRUE(session.ChooseMoveTo(0));
    EXPECT_TRUE(CommandEnabled(session, Undo));
    session.Undo();
    EXPECT_FALSE(CommandEnabled(session, Undo));
    // Covers the whole test: not even the rejected load brought up a message.
    EXPECT_TRUE(messages.messages.empty());
}

TEST(CopiedCells, TheChosenBlockWithinTheWrittenChartOrTheWholeChart) {
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    for (const char16_t* line :
         {u"R1 <- R2 + R3", u"R4 <- R5 + R6", u"R7 <- R8 + R9", u"R10 <- R11 + R12"})
        session.Insert(line);
    session.DetermineDependencies();
    session.RunToEnd();
    const RunReport report = session.Report(session.Chart().ColumnCount(), {});
    // The ranges below are written for four rows and nine columns, so the test stops if the chart
    // has another width.
    ASSERT_EQ(WholeChart(report).endColumn, 9);
    // Ranges are half-open, in the order first row, end row, first column, end column. Each bound
    // is cut to the chart: {2, 8, 6, 20} becomes rows 2 to 4 and columns 6 to 9. A range with no
    // cell left after the cut, such as columns 9 to 20, gives the whole chart.
    const struct {
        CellRange chosen;
        CellRange copied;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 4, 0, 9}},   // nothing chosen
        {{1, 3, 2, 5}, {1, 3, 2, 5}},   // within the chart
        {{2, 8, 6, 20}, {2, 4, 6, 9}},  // past its ends: cut to them
        {{0, 4, 9, 20}, {0, 4, 0, 9}},  // only columns never written
        {{5, 7, 0, 3}, {0, 4, 0, 9}},   // only rows without an instruction
        {{-2, 1, -1, 2}, {0, 1, 0, 2}}, // before its start
    };
    for (const auto& c : cases) {
        const CellRange got = CopiedCells(report, c.chosen);
        // Compared as vectors, so that a failure prints all four numbers.
        EXPECT_EQ((std::vector{got.firstRow, got.endRow, got.firstColumn, got.endColumn}),
                  (std::vector{c.copied.firstRow, c.copied.endRow, c.copied.firstColumn,
                               c.copied.endColumn}))
            << c.chosen.firstRow << ' ' << c.chosen.endRow << ' ' << c.chosen.firstColumn << ' '
            << c.chosen.endColumn;
    }
}

TEST(ExportTable, TheCoreWritesTheWrittenKindsByTheirToolNamesAndNoOther) {
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    session.Insert(u"R1 <- R2 + R3");
    session.DetermineDependencies();
    session.RunToEnd();
    const RunReport report = session.Report(session.Chart().ColumnCount(), {});
    for (const ExportFormatInfo& entry : ExportTable) {
        SCOPED_TRACE(entry.name);
        // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
        EXPECT_EQ(&ExportFormatEntry(entry.format), &entry);
        // A kind that is not Written must be refused by name and render as nothing.
        const bool written = entry.making == ExportMaking::Written;
        EXPECT_EQ(ParseExportFormat(entry.name),
                  written ? std::optional(entry.format) : std::nullopt);
        EXPECT_EQ(RenderExport(entry.format, report, false).empty(), !written);
    }
    EXPECT_EQ(ExportFormats().size(), 6U);
}

TEST(ViewBestOrder, BothOrdersNumberedByTheirRowsAndTheirCycles) {
    MessageRecorder messages;
    varnel::VarnelSession session(messages);
    for (const char16_t* line : {u"R1 <- MEM[R2+8]", u"R3 <- R1 + R4", u"R5 <- R6 + R7"})
        session.Insert(line);
    // i2 reads the R1 that i1 loads, and i3 shares no register with either, so the best order puts
    // i3 between them. i1 has to stay before i2, which leaves 3 of the 6 possible orders.
    const BestOrder best = session.FindBest();
    const BestOrderView view = ViewBestOrder(session, best, Lang::Hu);
    EXPECT_FALSE(view.unchanged);
    EXPECT_EQ(view.present, (std::vector<std::string>{" i1 R1 <- MEM[R2+8]", " i2 R3 <- R1 + R4",
                                                      " i3 R5 <- R6 + R7"}));
    // Rows are numbered anew: R5 <- R6 + R7 was i3 and is i2 here.
    EXPECT_EQ(view.best, (std::vector<std::string>{" i1 R1 <- MEM[R2+8]", " i2 R5 <- R6 + R7",
                                                   " i3 R3 <- R1 + R4"}));
    // The cycle counts come from the search result, so the captions are checked for their wording
    // and for using the right count, not for its value.
    EXPECT_EQ(view.presentCaption,
              "Mostani sorrend: " + std::to_string(*best.cyclesBefore) + " ciklus");
    EXPECT_EQ(view.bestCaption,
              "Legjobb sorrend: " + std::to_string(*best.cyclesAfter) + " ciklus");
    EXPECT_EQ(view.ordersCaption, "3 sorrend tartja meg a program jelentését.");

    moskar::MoskarSession moskar(messages);
    // A single instruction has one order, so there is nothing better to find.
    moskar.Insert(u"D1 <- D2 * D3");
    moskar.SetLanguage(Lang::En);
    const BestOrderView alone = ViewBestOrder(moskar, moskar.FindBest(), Lang::En);
    EXPECT_TRUE(alone.unchanged);
    EXPECT_EQ(alone.present, (std::vector<std::string>{" i1 D1 <- D2 * D3"}));
    EXPECT_TRUE(alone.presentCaption.starts_with("The current order is already the best: "))
        << alone.presentCaption;
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
} // namespace tesmarin
