// The exercise generator over many seeds at every level and in every machine
// mode: each exercise loads without a rejected line, has the settings' number
// of instructions, held cells in range, every feature asked and the gain, and
// the machine's own chart marks it all right; a seed gives the same file
// again; a request no program can meet ends with the message.
#include "exercise/Generate.h"
#include "machines/Machines.h"
#include "tests/exercise/MachineModes.h"

#include <gtest/gtest.h>
#include <sstream>

namespace tesmarin {
namespace {

/// Seeds per level and machine mode.
constexpr int SeedsPerCase = 40;

using testing_support::ModeCase;
using testing_support::Modes;

// Walks the finished chart row by row, each row up to its own RowLength since rows need not be
// equally long, and compares whole cell texts. A row "IF", "ID", "A*", "A*", "EX" therefore adds
// 2. The caller holds this sum against holdsLeast and holdsMost.
int HeldCells(const Session& run) {
    int held = 0;
    for (int row = 0; row < run.Store().instrCount; ++row)
        for (int column = 0; column < run.Chart().RowLength(row); ++column) {
            const std::string_view cell = run.Chart().Cell(row, column);
            held += cell == "A*" || cell == "F*" ? 1 : 0;
        }
    return held;
}

/// Some row holds ("A*", "F*") right after a unit's last stage ("M6", "A3").
bool UnitResultWaits(const Session& run) {
    // Columns start at 1 because each step also reads the cell to its left, so a row with fewer
    // than two cells is passed over. The pair must be adjacent in one row: "A3", "F*" counts,
    // "A3", "MEM", "F*" does not.
    for (int row = 0; row < run.Store().instrCount; ++row)
        for (int column = 1; column < run.Chart().RowLength(row); ++column) {
            const std::string_view before = run.Chart().Cell(row, column - 1);
            const std::string_view cell = run.Chart().Cell(row, column);
            if ((before == "M6" || before == "A3") && (cell == "A*" || cell == "F*"))
                return true;
        }
    return false;
}

/// A program line as its text says: what it writes, the registers it reads
/// as values (a memory operand's base is an address, not a value), and its shape.
struct LineText {
    // For a store this is the whole "MEM[...]" word, so it does not match a register name when
    // WriterOf looks for one.
    std::string dest;
    // Kept in the order of the text, repeats included. A store's first entry is the register it
    // saves, which StoreOfComputed relies on.
    std::vector<std::string> reads;
    bool load = false;
    bool store = false;
    bool computes = false; ///< two sources, neither in memory
};

// Splits on white space alone, so it depends on the program text putting spaces around the arrow
// and the operator and none inside a memory operand. The first word of a line is read and dropped,
// the next two are taken as destination and arrow. "R1 <- R2 + R3" after its number leaves "R2",
// "+", "R3" on the right side.
std::vector<LineText> ProgramText(const std::string& bytes) {
    std::vector<LineText> lines;
    std::istringstream in(bytes);
    std::string text;
    while (std::getline(in, text)) {
        // std::getline splits at '\n' alone, so a line ended by "\r\n" still carries its '\r'
        // here.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream words(text);
        std::string number, dest, arrow, word;
        words >> number >> dest >> arrow;
        // Each text line gets an entry, even one with no words, which keeps the indexes in step
        // with the text.
        LineText& line = lines.emplace_back();
        line.dest = dest;
        line.store = dest.starts_with("MEM[");
        std::vector<std::string> right;
        while (words >> word)
            right.push_back(word);
        // The emptiness test must come before right[0]. A copy from memory to memory counts as a
        // store and not as a load.
        line.load = !line.store && !right.empty() && right[0].starts_with("MEM[");
        // Three words mean source, operator, source. The second source may be a constant, so "R2 +
        // 4" computes as well, while a plain move with its single word does not.
        line.computes = !line.load && !line.store && right.size() == 3;
        // Operators and constants fail the first-letter test, and "MEM[R2+8]" starts with 'M', so
        // a base register stays out of the reads.
        for (const std::string& token : right)
            if ((token[0] == 'R' || token[0] == 'D') && token.find('[') == std::string::npos)
                line.reads.push_back(token);
    }
    return lines;
}

/// The nearest line before `before` that writes `reg`; -1 for none.
int WriterOf(const std::vector<LineText>& lines, int before, const std::string& reg) {
    for (int k = before - 1; k >= 0; --k)
        if (lines[static_cast<std::size_t>(k)].dest == reg)
            return k;
    return -1;
}

// True when the nearest earlier writer of some register read is a load. The distance between the
// two does not matter, nor whether the machine really waited: this judges the program text,
// independently of the run.
bool LoadThenUse(const std::vector<LineText>& lines) {
    for (int j = 0; j < static_cast<int>(lines.size()); ++j)
        for (const std::string& reg : lines[static_cast<std::size_t>(j)].reads) {
            const int writer = WriterOf(lines, j, reg);
            if (writer >= 0 && lines[static_cast<std::size_t>(writer)].load)
                return true;
        }
    return false;
}

bool StoreOfComputed(const std::vector<LineText>& lines) {
    for (int j = 0; j < static_cast<int>(lines.size()); ++j) {
        const LineText& line = lines[static_cast<std::size_t>(j)];
        // A store that copies from memory has no register among its reads, so it must be skipped
        // before reads[0] is touched.
        if (!line.store || line.reads.empty())
            continue;
        const int writer = WriterOf(lines, j, line.reads[0]);
        if (writer >= 0 && lines[static_cast<std::size_t>(writer)].computes)
            return true;
    }
    return false;
}

/// The machine's own chart as an answer.
Answer OwnChart(const Solution& solution) {
    // Built from the same Solution that later marks it, with one text per grid cell, so a wrong
    // item in the marking points at the marker or at the solution contradicting itself.
    Answer answer;
    for (int row = 0; row < solution.Rows(); ++row) {
        std::vector<std::string>& cells = answer.cells.emplace_back();
        for (int column = 0; column < solution.Columns(); ++column)
            cells.emplace_back(solution.Cell(row, column));
    }
    for (Figure figure : solution.Problem().AskedFigures())
        answer.figures.emplace_back(FigureName(figure), solution.FigureValue(figure));
    // The list has to exist before the loop dereferences it, and an empty best order still yields
    // a present, empty list.
    answer.order = std::vector<int>();
    // Slots count from 0 and the answer's instruction numbers from 1: slots 2, 0, 1 are answered
    // as 3, 1, 2.
    for (int slot : solution.Best().order)
        answer.order->push_back(slot + 1);
    return answer;
}

// Each exercise is generated, written, read back and solved from the copy that was read, so
// anything the file format lost would show in the equality check or in the run. The ASSERT lines
// guard the optionals that the following lines dereference, and the first one to fail ends the
// whole test.
TEST(Generate, EveryLevelAndModeMeetsItsSettings) {
    for (const ModeCase& mode : Modes)
        for (int level = 0; level < LevelCount; ++level) {
            const GeneratorSettings settings =
                LevelSettings(static_cast<Level>(level), mode.sim, mode.mode);
            for (std::uint64_t seed = 1; seed <= SeedsPerCase; ++seed) {
                SCOPED_TRACE(testing::Message()
                             << (mode.sim == SimKind::Moskar ? "Moskar" : "Varnel")
                             << " fwd=" << mode.mode.forwarding << " split=" << mode.mode.splitFetch
                             << " level=" << level << " seed=" << seed);
                const GeneratedExercise made = Generate(settings, seed, SessionMakerFor(mode.sim));
                ASSERT_TRUE(made.exercise) << made.error;
                const ExerciseRead read = ReadExercise(WriteExercise(*made.exercise));
                ASSERT_TRUE(read.exercise);
                EXPECT_EQ(*read.exercise, *made.exercise);
                const Solution solution(*read.exercise, SessionMakerFor(mode.sim));
                EXPECT_TRUE(solution.Load().errors.empty());
                EXPECT_FALSE(solution.Load().stoppedAt);
                EXPECT_TRUE(solution.Load().tails.empty());
                const Session& run = solution.Run();
                EXPECT_EQ(run.Store().instrCount, settings.instructions);
                EXPECT_TRUE(run.RunComplete());
                const int held = HeldCells(run);
                EXPECT_GE(held, settings.holdsLeast);
                EXPECT_LE(held, settings.holdsMost);
                const RunStats stats = run.Stats();
                for (GenFeature feature : settings.features) {
                    // The statistics' own counts, beside the generator's reading of the run.
                    if (feature == GenFeature::WawFreeze) {
                        EXPECT_GT(stats.waw, 0);
                    }
                    if (feature == GenFeature::Occupied) {
                        EXPECT_GT(stats.occupied, 0);
                    }
                    if (feature == GenFeature::LoadUse) {
                        EXPECT_TRUE(LoadThenUse(ProgramText(made.exercise->program)));
                    }
                    if (feature == GenFeature::StoreComputed) {
                        EXPECT_TRUE(StoreOfComputed(ProgramText(made.exercise->program)));
                    }
                    if (feature == GenFeature::UnitWait) {
                        EXPECT_TRUE(UnitResultWaits(run));
                    }
                    if (feature == GenFeature::ForwardMemWb) {
                        bool found = false;
                        for (const std::string& line : run.Chart().LogLines())
                            found = found || line.find(" MEM/WB -> ") != std::string::npos;
                        EXPECT_TRUE(found);
                    }
                }
                // The best order is consulted only where a gain was requested. Both cycle counts
                // must be present before they are subtracted: 20 cycles before and 17 after
                // satisfy a gain of 3.
                if (settings.gain > 0) {
                    const BestOrder& best = solution.Best();
                    ASSERT_TRUE(best.cyclesBefore && best.cyclesAfter);
                    EXPECT_GE(*best.cyclesBefore - *best.cyclesAfter, settings.gain);
                }
                const Marking marking = Mark(solution, OwnChart(solution));
                EXPECT_TRUE(marking.AllRight());
                // Rules out a marking that is all right merely because nothing was asked.
                EXPECT_GT(marking.total.asked, 0);
            }
        }
}

// The window of 0 to 40 holds is wide, so the single feature is what decides success. The
// generator must succeed exactly where FeatureOccurs says the machine mode can show the feature,
// and a failure must name that feature in its message.
TEST(Generate, FeaturesOneByOne) {
    for (const ModeCase& mode : Modes)
        for (int k = 0; k < GenFeatureCount; ++k) {
            const auto feature = static_cast<GenFeature>(k);
            GeneratorSettings settings;
            settings.sim = mode.sim;
            settings.mode = mode.mode;
            settings.instructions = 6;
            settings.holdsLeast = 0;
            settings.holdsMost = 40;
            settings.features = {feature};
            const GeneratedExercise made = Generate(settings, 7, SessionMakerFor(mode.sim));
            EXPECT_EQ(made.exercise.has_value(), FeatureOccurs(feature, mode.sim, mode.mode))
                << GenFeatureName(feature) << ": " << made.error;
            if (!made.exercise) {
                EXPECT_NE(made.error.find(GenFeatureName(feature)), std::string::npos);
            }
        }
}

TEST(Generate, SameSeedSameFileOtherSeedOtherProgram) {
    for (const ModeCase& mode : Modes) {
        const GeneratorSettings settings = LevelSettings(Level::Medium, mode.sim, mode.mode);
        const GeneratedExercise first = Generate(settings, 42, SessionMakerFor(mode.sim));
        const GeneratedExercise again = Generate(settings, 42, SessionMakerFor(mode.sim));
        const GeneratedExercise other = Generate(settings, 43, SessionMakerFor(mode.sim));
        ASSERT_TRUE(first.exercise && again.exercise && other.exercise);
        EXPECT_EQ(WriteExercise(*first.exercise), WriteExercise(*again.exercise));
        // Programs are compared here and not whole files, because the file records its seed and
        // two files would differ by that number even with equal programs.
        EXPECT_NE(first.exercise->program, other.exercise->program);
        EXPECT_EQ(first.exercise->seed, 42U);
        EXPECT_EQ(first.exercise->level, "medium");
        EXPECT_NE(WriteExercise(*first.exercise).find("\"seed\": 42"), std::string::npos);
    }
}

TEST(Generate, RandomNumbersAreOurOwn) {
    // splitmix64's first outputs for seed 0, as its authors publish them: the
    // page's libc++ and the tool's libstdc++ draw the same.
    SeedRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ULL);
    SeedRandom picks(5);
    // Both bounds of Pick belong to the range. The loop checks that no draw leaves it, not that
    // every value turns up.
    for (int k = 0; k < 1000; ++k) {
        const int n = picks.Pick(-3, 3);
        EXPECT_GE(n, -3);
        EXPECT_LE(n, 3);
    }
}

TEST(Generate, ImpossibleRequestEndsWithTheMessage) {
    GeneratorSettings settings;
    // Two instructions are asked for exactly 12 held cells, so the search must use up all its
    // attempts. The message has to quote both the range and the number of attempts.
    settings.instructions = 2;
    settings.holdsLeast = 12;
    settings.holdsMost = 12;
    const GeneratedExercise made = Generate(settings, 1, SessionMakerFor(SimKind::Varnel));
    EXPECT_FALSE(made.exercise);
    EXPECT_EQ(made.attempts, GenerateAttempts);
    EXPECT_NE(made.error.find("12–12"), std::string::npos) << made.error;
    EXPECT_NE(made.error.find(std::to_string(GenerateAttempts)), std::string::npos);
    // A gain no program of eight instructions reaches: every attempt runs a
    // best-order search, and still the search ends with the message.
    GeneratorSettings gain;
    gain.instructions = 8;
    gain.holdsLeast = 0;
    gain.holdsMost = 99;
    gain.gain = 60;
    const GeneratedExercise unreached = Generate(gain, 1, SessionMakerFor(SimKind::Varnel));
    EXPECT_FALSE(unreached.exercise);
    // Only an upper bound is checked, since this search may end before its attempts are used up.
    EXPECT_LE(unreached.attempts, GenerateAttempts);
    EXPECT_NE(unreached.error.find("(8 "), std::string::npos) << unreached.error;
    EXPECT_FALSE(unreached.error.empty());
    GeneratorSettings moskarOnly;
    moskarOnly.features = {GenFeature::WawFreeze};
    const GeneratedExercise refused = Generate(moskarOnly, 1, SessionMakerFor(SimKind::Varnel));
    EXPECT_FALSE(refused.exercise);
    // Zero attempts show that a feature the machine cannot have is refused before any program is
    // tried.
    EXPECT_EQ(refused.attempts, 0);
}

} // namespace
} // namespace tesmarin
