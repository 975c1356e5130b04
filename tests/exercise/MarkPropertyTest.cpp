// Marking over generated programs in every machine mode: the machine's own
// chart is all right; one changed cell is exactly one wrong item, with the
// right value and a sentence about that cell's row; a partly asked chart is
// marked on its asked cells alone; step by step, only the columns predicted
// so far are marked; the order reached by moves is read back from the store.
#include "exercise/Mark.h"
#include "machines/Machines.h"
#include "tests/exercise/MachineModes.h"
#include "tests/session/GeneratedPrograms.h"
#include "tests/support/MessageRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace tesmarin {
namespace {

using testing_support::Listing;
using testing_support::MessageRecorder;
using testing_support::ProgramGenerator;

/// Programs per machine mode.
constexpr int ProgramsPerMode = 4000;

using testing_support::ModeCase;
using testing_support::Modes;

/// The program file "Ment" writes after the lines are typed.
std::string FileBytes(SimKind sim, const std::vector<std::string>& lines) {
    MessageRecorder messages;
    const std::unique_ptr<Session> session = MakeSession(sim, messages);
    for (const std::string& line : lines)
        session->Insert(std::u16string(line.begin(), line.end()));
    return session->SaveBytes();
}

/// A cell as a student may write it: in small letters, with spaces around.
std::string Scribbled(std::string_view cell, ProgramGenerator& generator) {
    std::string text(cell);
    if (generator.Pick(0, 1) == 1)
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (generator.Pick(0, 2) == 0)
        text = " " + text + "  ";
    return text;
}

/// The machine's own chart, every column it wrote (the finished marks' too).
Answer OwnChart(const Solution& solution, ProgramGenerator& generator) {
    Answer answer;
    const ChartData& chart = solution.Run().Chart();
    for (int row = 0; row < solution.Rows(); ++row) {
        std::vector<std::string>& cells = answer.cells.emplace_back();
        for (int column = 0; column < chart.ColumnCount(); ++column)
            cells.push_back(Scribbled(chart.Cell(row, column), generator));
    }
    return answer;
}

/// What a student might write instead of `right`: any other mark of either machine.
std::string OtherCell(std::string_view right, ProgramGenerator& generator) {
    static constexpr std::string_view Candidates[] = {"",    "IF", "IF0", "IF1", "ID", "EX",
                                                      "MEM", "WB", "A*",  "F*",  "M0", "M3",
                                                      "M6",  "A0", "A3",  "X"};
    while (true) {
        const std::string_view pick =
            Candidates[generator.Pick(0, static_cast<int>(std::size(Candidates)) - 1)];
        if (NormalCell(pick) != NormalCell(right))
            return std::string(pick);
    }
}

class MarkProperties : public ::testing::TestWithParam<int> {};

TEST_P(MarkProperties, HoldOverGeneratedPrograms) {
    const ModeCase mode = Modes[GetParam()];
    ProgramGenerator generator(mode.sim, 2600 + static_cast<unsigned>(GetParam()));
    int changedAsked = 0;
    for (int program = 0; program < ProgramsPerMode; ++program) {
        const std::vector<std::string> lines = generator.Program();
        SCOPED_TRACE(Listing(lines));
        Exercise exercise;
        exercise.program = FileBytes(mode.sim, lines);
        exercise.sim = mode.sim;
        exercise.mode = mode.mode;
        exercise.ask = {AskKind::Chart};
        const Solution whole(exercise, SessionMakerFor(exercise.sim));
        ASSERT_EQ(whole.Rows(), static_cast<int>(lines.size()));
        ASSERT_GT(whole.Columns(), 0);

        // The machine's own chart is all right, and every cell of the grid is asked.
        const Answer own = OwnChart(whole, generator);
        const Marking all = Mark(whole, own);
        ASSERT_EQ(all.total.asked, whole.Rows() * whole.Columns());
        ASSERT_EQ(all.total.right, all.total.asked);
        const std::string count = std::to_string(all.total.asked);
        ASSERT_EQ(ScoreText(all.total), "Pontszám: " + count + " / " + count + " (100 %)");

        // One changed cell: one wrong item, with the right value and a
        // sentence that starts with that cell's row.
        Answer changed = own;
        const int row = generator.Pick(0, whole.Rows() - 1);
        const int column = generator.Pick(0, whole.Columns() - 1);
        const auto r = static_cast<std::size_t>(row);
        const auto c = static_cast<std::size_t>(column);
        changed.cells[r][c] = OtherCell(whole.Cell(row, column), generator);
        const Lang lang = program % 2 == 0 ? Lang::Hu : Lang::En;
        const Marking one = Mark(whole, changed, lang);
        ASSERT_EQ(one.total.asked, all.total.asked);
        ASSERT_EQ(one.total.right, one.total.asked - 1) << "row " << row << " column " << column;
        const auto wrong =
            std::find_if(one.items.begin(), one.items.end(),
                         [](const MarkedItem& i) { return i.verdict != Verdict::Right; });
        ASSERT_NE(wrong, one.items.end());
        EXPECT_EQ(wrong->row, row);
        EXPECT_EQ(wrong->column, column);
        EXPECT_EQ(wrong->right, whole.Cell(row, column));
        EXPECT_EQ(wrong->verdict,
                  NormalCell(changed.cells[r][c]).empty() ? Verdict::Empty : Verdict::Wrong);
        EXPECT_TRUE(wrong->explanation.starts_with(InstrLabel(row + 1) + " "))
            << wrong->explanation;
        EXPECT_GT(wrong->explanation.size(), InstrLabel(row + 1).size() + 10);

        // A partly asked chart: only its cells are marked, whatever the hints hold.
        Exercise part = exercise;
        for (int k = 1; k <= whole.Rows(); ++k)
            if (generator.Pick(0, 2) == 0)
                part.rows.push_back(k);
        for (int k = 1; k <= whole.Columns() + 2; ++k)
            if (generator.Pick(0, 2) == 0)
                part.cycles.push_back(k);
        const Solution partly(part, SessionMakerFor(part.sim));
        Answer hinted = own;
        for (int k = 0; k < whole.Rows(); ++k)
            for (int j = 0; j < whole.Columns(); ++j)
                if (!partly.Asked(k, j))
                    hinted.cells[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] = "??";
        const Marking partMarking = Mark(partly, hinted);
        const auto rowsAsked =
            part.rows.empty() ? whole.Rows() : static_cast<int>(part.rows.size());
        const auto cyclesAsked =
            part.cycles.empty()
                ? whole.Columns()
                : static_cast<int>(std::count_if(part.cycles.begin(), part.cycles.end(),
                                                 [&](int k) { return k <= whole.Columns(); }));
        ASSERT_EQ(partMarking.total.asked, rowsAsked * cyclesAsked);
        ASSERT_TRUE(partMarking.AllRight());
        const std::set<int> rows(part.rows.begin(), part.rows.end());
        const std::set<int> cycles(part.cycles.begin(), part.cycles.end());
        for (const MarkedItem& item : partMarking.items) {
            EXPECT_TRUE(rows.empty() || rows.contains(item.row + 1));
            EXPECT_TRUE(cycles.empty() || cycles.contains(item.column + 1));
        }
        // The changed cell counts only where it is asked.
        Answer partChanged = hinted;
        partChanged.cells[r][c] = changed.cells[r][c];
        const Marking partOne = Mark(partly, partChanged);
        const bool asked = partly.Asked(row, column);
        changedAsked += asked ? 1 : 0;
        ASSERT_EQ(partOne.total.right, partOne.total.asked - (asked ? 1 : 0));

        // Step by step: the columns up to the predicted cycle are marked, the
        // rest not yet, whatever they hold.
        Exercise stepped = exercise;
        stepped.ask = {AskKind::Step};
        const Solution steps(stepped, SessionMakerFor(stepped.sim));
        const int cycle = generator.Pick(1, whole.Columns());
        Answer predicted = changed;
        predicted.stepCycle = cycle;
        for (auto& cells : predicted.cells)
            for (std::size_t k = static_cast<std::size_t>(cycle); k < cells.size(); ++k)
                cells[k] = "??";
        const Marking stepMarking = Mark(steps, predicted);
        ASSERT_EQ(stepMarking.total.asked, whole.Rows() * cycle);
        ASSERT_EQ(stepMarking.total.right, stepMarking.total.asked - (column < cycle ? 1 : 0));

        // Two reorders in a row: the rows read back follow both.
        MessageRecorder messages;
        const std::unique_ptr<Session> moved = MakeSession(mode.sim, messages);
        if (moved->HasModes()) {
            moved->SetSplitFetch(mode.mode.splitFetch);
            moved->SetForwarding(mode.mode.forwarding);
        }
        moved->Load(exercise.program);
        moved->DetermineDependencies();
        const std::vector<int> before = InstructionNumbers(moved->Store());
        std::vector<int> movedRows(lines.size());
        for (std::size_t k = 0; k < movedRows.size(); ++k)
            movedRows[k] = static_cast<int>(k) + 1;
        for (int reorder = 0; reorder < 2; ++reorder) {
            SlotOrder shuffle(movedRows.size());
            for (std::size_t k = 0; k < shuffle.size(); ++k)
                shuffle[k] = static_cast<int>(k);
            for (std::size_t k = shuffle.size(); k > 1; --k)
                std::swap(
                    shuffle[k - 1],
                    shuffle[static_cast<std::size_t>(generator.Pick(0, static_cast<int>(k) - 1))]);
            moved->ApplyOrder(shuffle);
            std::vector<int> next;
            for (const int slot : shuffle)
                next.push_back(movedRows[static_cast<std::size_t>(slot)]);
            movedRows = next;
        }
        ASSERT_EQ(MovedOrder(before, moved->Store()), movedRows);
    }
    // Both sides of the last check were met.
    EXPECT_GT(changedAsked, ProgramsPerMode / 20);
    EXPECT_LT(changedAsked, ProgramsPerMode);
}

std::string ModeName(const ::testing::TestParamInfo<int>& param) {
    static constexpr const char* ModeNames[] = {"VarnelSimpleForwarding",
                                                "VarnelSimpleNoForwarding", "VarnelSplitForwarding",
                                                "VarnelSplitNoForwarding", "Moskar"};
    return ModeNames[param.param];
}

INSTANTIATE_TEST_SUITE_P(EveryMode, MarkProperties, ::testing::Range(0, 5), ModeName);

} // namespace
} // namespace tesmarin
