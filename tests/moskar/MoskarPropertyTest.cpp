#include "MoskarDriver.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tesmarin::moskar {
namespace {

using testing_support::MoskarDriver;

/// Generated valid lines of every shape the parser takes, over few registers
/// so that dependencies of every kind are common.
class ProgramGenerator {
public:
    explicit ProgramGenerator(unsigned seed) : m_rng(seed) {}

    std::vector<std::string> Program() {
        std::vector<std::string> lines;
        const int count = Pick(1, MaxInstructions);
        for (int k = 0; k < count; ++k)
            lines.push_back(Line());
        return lines;
    }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    std::string R() { return "R" + std::to_string(Pick(0, 6)); }
    std::string D() { return "D" + std::to_string(Pick(0, 4)); }
    std::string Op() { return std::string(1, "+-*"[Pick(0, 2)]); }
    std::string Constant() { return std::to_string(Pick(0, 99)); }
    std::string Mem() {
        std::string base = R();
        std::string sign = Pick(0, 1) ? "+" : "-";
        return "MEM[" + base + sign + std::to_string(Pick(0, 16)) + "]";
    }
    /// dest <- a op b, each part drawn in order.
    std::string Binary(std::string dest, std::string a, std::string op, std::string b) {
        return dest + " <- " + a + " " + op + " " + b;
    }
    std::string Move(std::string dest, std::string src) { return dest + " <- " + src; }

    std::string Line() {
        switch (Pick(0, 11)) {
        case 0:
        case 1: {
            std::string dest = R(), a = R(), op = Op();
            return Binary(dest, a, op, R());
        }
        case 2: {
            std::string dest = R(), a = R(), op = Op();
            return Binary(dest, a, op, Constant());
        }
        case 3:
        case 4:
        case 5: {
            std::string dest = D(), a = D(), op = Op();
            return Binary(dest, a, op, D());
        }
        case 6: {
            std::string dest = D(), a = D(), op = Op();
            return Binary(dest, a, op, Constant());
        }
        case 7: {
            std::string dest = R();
            return Move(dest, Mem());
        }
        case 8: {
            std::string dest = Mem();
            return Move(dest, R());
        }
        case 9: {
            std::string dest = Mem();
            return Move(dest, D());
        }
        case 10: {
            if (Pick(0, 1)) {
                std::string dest = R();
                return Move(dest, R());
            }
            std::string dest = D();
            return Move(dest, D());
        }
        default: {
            std::string dest = Mem();
            return Move(dest, Mem());
        }
        }
    }

    std::mt19937 m_rng;
};

std::string Listing(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

/// After each step: counts agree with the instructions' stages and none is
/// negative; every fetched, unfinished instruction has one cell per cycle.
::testing::AssertionResult StepIsSound(const MoskarDriver& driver) {
    const StageBusy& busy = driver.session.Busy();
    for (int k = 0; k < StageCount; ++k)
        if (busy[static_cast<std::size_t>(k)] < 0)
            return ::testing::AssertionFailure() << "negative count of stage " << k;
    if (busy != CountOccupants(driver.session.Store()))
        return ::testing::AssertionFailure() << "counts differ from the stages";

    const auto& store = driver.session.Store();
    const auto& chart = driver.session.Chart();
    for (int slot = 0; slot < store.instrCount; ++slot) {
        const int written = chart.RowLength(slot);
        const InstrRecord& instr = store.Slot(slot);
        const bool fetched = slot < driver.session.Run().issuedCount;
        const bool cellPerCycle = written == driver.cycle;
        if (fetched && instr.stage != FinishedStage && !cellPerCycle)
            return ::testing::AssertionFailure() << "row " << slot + 1 << " has " << written
                                                 << " cells after cycle " << driver.cycle;
        if (!fetched && written != 0)
            return ::testing::AssertionFailure() << "unfetched row " << slot + 1 << " written";
    }
    return ::testing::AssertionSuccess();
}

/// No two rows show the same real stage (EX, MEM, WB, a unit stage) in one column.
::testing::AssertionResult NoStageSharedInACycle(const MoskarDriver& driver) {
    static const std::set<std::string> exclusive = {"EX", "MEM", "WB", "M0", "M1", "M2", "M3",
                                                    "M4", "M5",  "M6", "A0", "A1", "A2", "A3"};
    const ChartData& chart = driver.session.Chart();
    for (int column = 0; column < chart.ColumnCount(); ++column) {
        std::set<std::string> seen;
        for (int row = 0; row < driver.session.Store().instrCount; ++row) {
            const std::string& cell = chart.Cell(row, column);
            if (exclusive.count(cell) != 0 && !seen.insert(cell).second)
                return ::testing::AssertionFailure() << cell << " twice in cycle " << column + 1;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(MoskarProperty, GeneratedProgramsCompleteWithoutSharingAStage) {
    ProgramGenerator generator(20240611u);
    for (int n = 0; n < 4000; ++n) {
        const std::vector<std::string> program = generator.Program();
        SCOPED_TRACE(Listing(program));
        MoskarDriver driver(program);
        ASSERT_TRUE(driver.sink.messages.empty()) << driver.sink.messages.front();
        ASSERT_EQ(driver.session.Store().instrCount, program.size());

        while (!driver.session.RunComplete()) {
            ASSERT_LT(driver.cycle, MoskarDriver::StepLimit) << "run never completes";
            driver.Step();
            ASSERT_TRUE(StepIsSound(driver)) << "cycle " << driver.cycle;
        }
        ASSERT_TRUE(NoStageSharedInACycle(driver)) << ::testing::PrintToString(driver.Rows());
        ASSERT_EQ(driver.session.Busy(), StageBusy{});
    }
}

} // namespace
} // namespace tesmarin::moskar
