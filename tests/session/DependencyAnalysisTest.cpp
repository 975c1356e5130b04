/*
 * Checks which dependencies between the instructions of short programs are found for the two
 * machines, Varnel and Moskar. Program text goes through the parser into a ProgramStore; the
 * analysis then reads the store, puts links into its slots, sets depsReady in the run state and
 * gives one memo line per instruction. Lines and links are compared apart, because Varnel's lines
 * also name write-after-read and write-after-write pairs for which it keeps no link. Lines count
 * instructions from i1, links from 0.
 */
#include "session/DependencyAnalysis.h"

#include "model/Parser.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

// Each line is parsed against the store filled so far. A rejected line fails the test but parsing
// goes on: GoogleTest's ASSERT macros return without a value, so they cannot be used in a function
// that returns one.
ProgramStore Store(SimKind sim, const std::vector<std::string>& lines) {
    ProgramStore store;
    for (const auto& line : lines)
        EXPECT_TRUE(SyntaxCheck(sim, store, line).accepted) << line;
    return store;
}

// Holds the fields of a DependencyLink that the tests compare. forwardLogged is left out, so
// marking a link does not change its node. In earlier, i1 is 0.
struct Node {
    DepKind depKind;
    int earlier;
    OperandKind operandKind;
    int operandIndex, operandNo;
    bool operator==(const Node&) const = default;
};

// GoogleTest prints the nodes of a failed comparison with this; otherwise they would show as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Node& n) {
    return os << "{" << static_cast<int>(n.depKind) << ", " << n.earlier << ", "
              << static_cast<int>(n.operandKind) << ", " << n.operandIndex << ", " << n.operandNo
              << "}";
}

/// A read-after-write link on source `no` (1 or 2) of the later instruction.
Node Raw(int earlier, OperandKind kind, int index, int no) {
    return {DepKind::Raw, earlier, kind, index, no};
}
Node War(int earlier) {
    return {DepKind::War, earlier, OperandKind::None, 0, 0};
}
Node Waw(int earlier) {
    return {DepKind::Waw, earlier, OperandKind::None, 0, 0};
}

constexpr OperandKind R = OperandKind::IntRegister;
constexpr OperandKind D = OperandKind::FloatRegister;
constexpr OperandKind M = OperandKind::MemoryRef;

// Links keep their stored order, so comparing the result also checks the order in which the
// analysis adds them.
std::vector<Node> Nodes(const InstrRecord& rec) {
    std::vector<Node> nodes;
    for (const auto& l : rec.deps)
        nodes.push_back({l.depKind, l.earlier, l.operandKind, l.operandIndex, l.operandNo});
    return nodes;
}

// R1 and R4 are each written twice and read in between, which brings all three kinds: i3 reads R4
// from i2 and R1 from i1, overwrites the R1 that i2 used as its base, and writes R1 again after
// i1.
const std::vector<std::string> MixedProgram = {"R1 <- R2 + R3", "R4 <- MEM[R1+8]", "R1 <- R4 * R1",
                                               "MEM[R1-4] <- R4", "R4 <- R5 - R6"};

TEST(DependencyAnalysis, VarnelLinesAndNodesOfMixedProgram) {
    ProgramStore store = Store(SimKind::Varnel, MixedProgram);
    RunState run;
    auto lines = AnalyzeDependencies(SimKind::Varnel, store, run);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "i1 ", "i2  RAW(i1) ", "i3  RAW(i1)  RAW(i2)  WAR(i2)  WAW(i1) ",
                         "i4  RAW(i2)  WAR(i3)  WAR(i1) ", "i5  WAR(i3)  WAR(i4)  WAW(i2) "}));
    EXPECT_TRUE(run.depsReady);
    EXPECT_TRUE(Nodes(store.slots[0]).empty());
    // The load reads R1 as the base of its address, and Varnel records that as a MemoryRef with
    // index 1. Moskar gives the same pair as an IntRegister.
    EXPECT_EQ(Nodes(store.slots[1]), (std::vector<Node>{Raw(0, M, 1, 1)}));
    EXPECT_EQ(Nodes(store.slots[2]), (std::vector<Node>{Raw(0, R, 1, 2), Raw(1, R, 4, 1)}));
    EXPECT_EQ(Nodes(store.slots[3]), (std::vector<Node>{Raw(1, R, 4, 1)}));
    EXPECT_TRUE(Nodes(store.slots[4]).empty());
}

TEST(DependencyAnalysis, MoskarLinesAndNodesOfMixedProgram) {
    ProgramStore store = Store(SimKind::Moskar, MixedProgram);
    RunState run;
    auto lines = AnalyzeDependencies(SimKind::Moskar, store, run);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "i1 ", "i2  RAW(i1) ", "i3  RAW(i2)  RAW(i1)  WAR(i2)  WAW(i1) ",
                         "i4  RAW(i2)  WAR(i3) ", "i5  WAR(i4)  WAR(i3)  WAW(i2) "}));
    EXPECT_EQ(Nodes(store.slots[1]), (std::vector<Node>{Raw(0, R, 1, 1)}));
    // Within one kind Moskar goes from the nearest earlier instruction back, so i2 stands before
    // i1; Varnel has these two the other way round. Write-after-read and write-after-write links
    // follow the read-after-write ones.
    EXPECT_EQ(Nodes(store.slots[2]),
              (std::vector<Node>{Raw(1, R, 4, 1), Raw(0, R, 1, 2), War(1), Waw(0)}));
    EXPECT_EQ(Nodes(store.slots[3]), (std::vector<Node>{Raw(1, R, 4, 1), War(2)}));
    EXPECT_EQ(Nodes(store.slots[4]), (std::vector<Node>{War(3), War(2), Waw(1)}));
}

// The second call works on a store that already holds links, which have to be replaced. If they
// were added again, i3 would end with four links instead of two on Varnel and eight instead of
// four on Moskar.
TEST(DependencyAnalysis, SecondRunGivesWhatTheFirstGave) {
    for (SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        ProgramStore store = Store(sim, MixedProgram);
        RunState run;
        auto first = AnalyzeDependencies(sim, store, run);
        auto firstNodes = Nodes(store.slots[2]);
        EXPECT_EQ(AnalyzeDependencies(sim, store, run), first);
        EXPECT_EQ(Nodes(store.slots[2]), firstNodes);
    }
}

// One program with the memo lines expected from each machine. A line is "i2 " followed by nine
// characters for each dependency, such as " RAW(i1) ", so two spaces stand between entries and one
// ends the line.
struct AnalysisCase {
    const char* name;
    std::vector<std::string> program;
    std::vector<std::string> varnel;
    std::vector<std::string> moskar;
};

// The machines differ where a register has several earlier writers. In ThreeWritersOfR1, i3 names
// the first writer, i1, on Varnel and the nearest, i2, on Moskar. In EightTimesR1 Varnel's
// read-after-write entries name each earlier writer, Moskar's just the nearest, while
// write-after-read entries reach back to i1 on both.
const AnalysisCase AnalysisCases[] = {
    {"EmptyProgram", {}, {}, {}},
    {"OneInstruction", {"R1 <- R2 + R3"}, {"i1 "}, {"i1 "}},
    {"BothSourcesFromOneWriter",
     {"R1 <- R2 + R3", "R4 <- R1 + R1"},
     {"i1 ", "i2  RAW(i1) "},
     {"i1 ", "i2  RAW(i1) "}},
    {"ThreeWritersOfR1",
     {"R1 <- R2 + R3", "R1 <- R4 + R5", "R1 <- R6 * R7"},
     {"i1 ", "i2  WAW(i1) ", "i3  WAW(i1) "},
     {"i1 ", "i2  WAW(i1) ", "i3  WAW(i2) "}},
    {"StoreBaseThenWrite",
     {"MEM[R2+4] <- R5", "R2 <- R3 + R4"},
     {"i1 ", "i2  WAR(i1) "},
     {"i1 ", "i2 "}},
    {"StoreBaseReadAsSecondSource",
     {"MEM[R2-4] <- R5", "R6 <- R7 + R2"},
     {"i1 ", "i2  RAW(i1) "},
     {"i1 ", "i2  RAW(i1) "}},
    {"StoreBaseReadAsFirstSource",
     {"MEM[R2-4] <- R5", "R6 <- R2 + R7"},
     {"i1 ", "i2 "},
     {"i1 ", "i2 "}},
    // Moskar's write-after-write scan passes over the store and goes on.
    {"StoreBetweenTwoWriters",
     {"R1 <- R2 + R3", "MEM[R1] <- R4", "R1 <- R5 + R6"},
     {"i1 ", "i2  WAR(i1) ", "i3  WAW(i1) "},
     {"i1 ", "i2 ", "i3  WAW(i1) "}},
    // A constant's index is 100 whatever its digits, so R4 is never read.
    {"ConstantNeverMatches",
     {"R4 <- R2 + 4", "R5 <- R6 + 4", "R6 <- R5 - 5"},
     {"i1 ", "i2 ", "i3  RAW(i2)  WAR(i2) "},
     {"i1 ", "i2 ", "i3  RAW(i2)  WAR(i2) "}},
    {"EightTimesR1",
     std::vector<std::string>(8, "R1 <- R1 + R1"),
     {"i1 ", "i2  RAW(i1)  WAR(i1)  WAW(i1) ", "i3  RAW(i1)  RAW(i2)  WAR(i1)  WAR(i2)  WAW(i1) ",
      "i4  RAW(i1)  RAW(i2)  RAW(i3)  WAR(i1)  WAR(i2)  WAR(i3)  WAW(i1) ",
      "i5  RAW(i1)  RAW(i2)  RAW(i3)  RAW(i4)  WAR(i1)  WAR(i2)  WAR(i3)  WAR(i4)  WAW(i1) ",
      "i6  RAW(i1)  RAW(i2)  RAW(i3)  RAW(i4)  RAW(i5)  WAR(i1)  WAR(i2)  WAR(i3)  WAR(i4)  "
      "WAR(i5)  WAW(i1) ",
      "i7  RAW(i1)  RAW(i2)  RAW(i3)  RAW(i4)  RAW(i5)  RAW(i6)  WAR(i1)  WAR(i2)  WAR(i3)  "
      "WAR(i4)  WAR(i5)  WAR(i6)  WAW(i1) ",
      "i8  RAW(i1)  RAW(i2)  RAW(i3)  RAW(i4)  RAW(i5)  RAW(i6)  RAW(i7)  WAR(i1)  WAR(i2)  "
      "WAR(i3)  WAR(i4)  WAR(i5)  WAR(i6)  WAR(i7)  WAW(i1) "},
     {"i1 ", "i2  RAW(i1)  WAR(i1)  WAW(i1) ", "i3  RAW(i2)  WAR(i2)  WAR(i1)  WAW(i2) ",
      "i4  RAW(i3)  WAR(i3)  WAR(i2)  WAR(i1)  WAW(i3) ",
      "i5  RAW(i4)  WAR(i4)  WAR(i3)  WAR(i2)  WAR(i1)  WAW(i4) ",
      "i6  RAW(i5)  WAR(i5)  WAR(i4)  WAR(i3)  WAR(i2)  WAR(i1)  WAW(i5) ",
      "i7  RAW(i6)  WAR(i6)  WAR(i5)  WAR(i4)  WAR(i3)  WAR(i2)  WAR(i1)  WAW(i6) ",
      "i8  RAW(i7)  WAR(i7)  WAR(i6)  WAR(i5)  WAR(i4)  WAR(i3)  WAR(i2)  WAR(i1)  WAW(i7) "}},
};

class DependencyLines : public testing::TestWithParam<AnalysisCase> {};

TEST_P(DependencyLines, InBothMachines) {
    const AnalysisCase& c = GetParam();
    for (SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        SCOPED_TRACE(sim == SimKind::Varnel ? "Varnel" : "Moskar");
        ProgramStore store = Store(sim, c.program);
        // Store only records a rejected line as a failure, so the count is checked before anything
        // is analysed.
        ASSERT_EQ(store.instrCount, c.program.size());
        RunState run;
        EXPECT_EQ(AnalyzeDependencies(sim, store, run),
                  sim == SimKind::Varnel ? c.varnel : c.moskar);
        EXPECT_TRUE(run.depsReady);
        // The first instruction has nothing before it. The slot is read for EmptyProgram too, so
        // it has to exist when no instruction does.
        EXPECT_TRUE(store.slots[0].deps.empty());

        // Without the memo the links are the same; written into a memo that
        // held longer lines, the lines are the same.
        ProgramStore lean = Store(sim, c.program);
        RunState leanRun;
        BuildDependencyLinks(sim, lean, leanRun);
        EXPECT_TRUE(leanRun.depsReady);
        EXPECT_EQ(lean, store);
        // One line more than a program can hold, each longer than the longest memo line of 138
        // characters, so a leftover line or tail would show in the comparison.
        std::vector<std::string> lines(MaxInstructions + 1, std::string(200, 'x'));
        AnalyzeDependencies(sim, lean, leanRun, lines);
        EXPECT_EQ(lines, sim == SimKind::Varnel ? c.varnel : c.moskar);
        EXPECT_EQ(lean, store);

        // The memo alone, made from records whose links a run has marked,
        // reads the same and leaves the links as the run left them.
        for (InstrRecord& rec : lean.slots)
            for (DependencyLink& link : rec.deps)
                link.forwardLogged = true;
        const ProgramStore marked = lean;
        // Starts with one line, so the memo has to grow for longer programs and shrink to nothing
        // for the empty one.
        std::vector<std::string> memo(1, std::string(200, 'x'));
        WriteDependencyMemo(sim, lean, memo);
        EXPECT_EQ(memo, sim == SimKind::Varnel ? c.varnel : c.moskar);
        EXPECT_EQ(lean, marked);
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, DependencyLines, testing::ValuesIn(AnalysisCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DependencyAnalysis, LongestLinesAreKeptWhole) {
    const std::vector<std::string> program(8, "R1 <- R1 + R1");
    ProgramStore varnel = Store(SimKind::Varnel, program);
    ProgramStore moskar = Store(SimKind::Moskar, program);
    RunState run;
    // "i8 " takes three characters and is followed by 7 + 7 + 1 entries of nine each: 3 + 15 * 9 =
    // 138.
    EXPECT_EQ(AnalyzeDependencies(SimKind::Varnel, varnel, run).back().size(), 138u);
    EXPECT_EQ(
        AnalyzeDependencies(SimKind::Moskar, moskar, run).back(),
        "i8  RAW(i7)  WAR(i7)  WAR(i6)  WAR(i5)  WAR(i4)  WAR(i3)  WAR(i2)  WAR(i1)  WAW(i7) ");
    // Varnel links read-after-write pairs only; Moskar links its three kinds.
    EXPECT_EQ(varnel.slots[7].deps.size(), 7u);
    // Both sources of i8 read R1 from i7, yet there is one read-after-write link, numbered 2.
    EXPECT_EQ(Nodes(moskar.slots[7]), (std::vector<Node>{Raw(6, R, 1, 2), War(6), War(5), War(4),
                                                         War(3), War(2), War(1), War(0), Waw(6)}));
}

// Moskar's longest line: two sources from two writers, a destination read by
// all seven earlier instructions and written by one of them.
TEST(DependencyAnalysis, MoskarLongestLine) {
    std::vector<std::string> program = {"R2 <- R1 + R1", "R3 <- R1 + R1"};
    program.resize(7, "R1 <- R1 + R1");
    program.push_back("R1 <- R2 + R3");
    ProgramStore store = Store(SimKind::Moskar, program);
    RunState run;
    const std::string last = AnalyzeDependencies(SimKind::Moskar, store, run).back();
    // i1 and i2 read R1 as well, which makes seven write-after-read entries. With two
    // read-after-write entries and one write-after-write the length is 3 + 10 * 9 = 93.
    EXPECT_EQ(last, "i8  RAW(i2)  RAW(i1)  WAR(i7)  WAR(i6)  WAR(i5)  WAR(i4)  WAR(i3)  WAR(i2)  "
                    "WAR(i1)  WAW(i7) ");
    EXPECT_EQ(last.size(), 93u);
}

TEST(DependencyAnalysis, NodesOfStoreAndBothSourcePairs) {
    for (SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        SCOPED_TRACE(sim == SimKind::Varnel ? "Varnel" : "Moskar");
        ProgramStore store = Store(sim, {"MEM[R2-4] <- R5", "R6 <- R7 + R2", "R1 <- R6 + R6"});
        RunState run;
        AnalyzeDependencies(sim, store, run);
        EXPECT_EQ(Nodes(store.slots[1]), (std::vector<Node>{Raw(0, R, 2, 2)}));
        // The second source wins when both sources read the written register.
        EXPECT_EQ(Nodes(store.slots[2]), (std::vector<Node>{Raw(1, R, 6, 2)}));
    }
}

// Integer and floating-point registers never meet: D1 is 17, never 1.
TEST(DependencyAnalysis, MoskarRegisterFilesAreApart) {
    // The register numbers would collide if they alone were compared: i2 would get a
    // write-after-write on i1 through D1 and R1, and i3 a read-after-write on i2.
    ProgramStore store = Store(
        SimKind::Moskar, {"D1 <- D2 * D3", "R1 <- R2 + R3", "D2 <- D1 + D1", "R2 <- R1 - R1"});
    RunState run;
    EXPECT_EQ(
        AnalyzeDependencies(SimKind::Moskar, store, run),
        (std::vector<std::string>{"i1 ", "i2 ", "i3  RAW(i1)  WAR(i1) ", "i4  RAW(i2)  WAR(i2) "}));
    EXPECT_EQ(Nodes(store.slots[2]), (std::vector<Node>{Raw(0, D, 17, 2), War(0)}));
}

} // namespace
} // namespace tesmarin
