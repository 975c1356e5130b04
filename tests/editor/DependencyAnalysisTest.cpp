/*
 * Runs one five-line program through the syntax check and the dependency analysis for both
 * simulators, and pins the printed lines and the dependency records left in the store. The program
 * is parsed into a ProgramStore first; AnalyzeDependencies then returns the text, fills the slots'
 * deps and sets run.depsReady. Whole vectors are compared, so the order of entries counts as well
 * as their content.
 */
#include "editor/core/DependencyAnalysis.h"

#include "model/Parser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tesmarin {
namespace {

class SilentOutput : public ParserOutput {
public:
    void ShowMessage(std::string_view, std::string_view text) override {
        ADD_FAILURE() << "unexpected message: " << text;
    }
    void AddMemoLine(std::string_view) override {}
    void AddListItem(std::string_view) override {}
};

// Parses the lines in order into one store, so instruction iN is found in slots[N-1]. A message
// from the check fails the test through SilentOutput.
ProgramStore Store(SimKind sim, const std::vector<std::string>& lines) {
    ProgramStore store;
    SilentOutput out;
    for (const auto& line : lines)
        SyntaxCheck(sim, store, line, true, out);
    return store;
}

// Plain copy of a dependency record, so that the defaulted == can compare whole lists. earlier is
// a zero-based slot: 0 stands for i1.
struct Node {
    int depKind, earlier, operandKind, operandIndex, operandNo;
    bool operator==(const Node&) const = default;
};

std::vector<Node> Nodes(const InstrRecord& rec) {
    std::vector<Node> nodes;
    for (const auto& l : rec.deps)
        nodes.push_back({l.depKind, l.earlier, l.operandKind, l.operandIndex, l.operandNo});
    return nodes;
}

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
    EXPECT_EQ(Nodes(store.slots[1]), (std::vector<Node>{{1, 0, 3, 1, 1}}));
    // Varnel's records hold just the RAW entries (depKind 1), although the line also shows WAR and
    // WAW. For i3, R1 <- R4 * R1, {1, 0, 1, 1, 2} is the RAW on i1 through R1, the second operand.
    EXPECT_EQ(Nodes(store.slots[2]), (std::vector<Node>{{1, 0, 1, 1, 2}, {1, 1, 1, 4, 1}}));
    EXPECT_EQ(Nodes(store.slots[3]), (std::vector<Node>{{1, 1, 1, 4, 1}}));
    EXPECT_TRUE(Nodes(store.slots[4]).empty());
}

TEST(DependencyAnalysis, MoskarLinesAndNodesOfMixedProgram) {
    ProgramStore store = Store(SimKind::Moskar, MixedProgram);
    RunState run;
    auto lines = AnalyzeDependencies(SimKind::Moskar, store, run);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "i1 ", "i2  RAW(i1) ", "i3  RAW(i2)  RAW(i1)  WAR(i2)  WAW(i1) ",
                         "i4  RAW(i2)  WAR(i3) ", "i5  WAR(i4)  WAR(i3)  WAW(i2) "}));
    EXPECT_EQ(Nodes(store.slots[1]), (std::vector<Node>{{1, 0, 1, 1, 1}}));
    // Moskar records each entry of the line, in the line's order: depKind 2 is WAR and 3 is WAW,
    // and both leave the operand fields zero.
    EXPECT_EQ(
        Nodes(store.slots[2]),
        (std::vector<Node>{{1, 1, 1, 4, 1}, {1, 0, 1, 1, 2}, {2, 1, 0, 0, 0}, {3, 0, 0, 0, 0}}));
    EXPECT_EQ(Nodes(store.slots[3]), (std::vector<Node>{{1, 1, 1, 4, 1}, {2, 2, 0, 0, 0}}));
    EXPECT_EQ(Nodes(store.slots[4]),
              (std::vector<Node>{{2, 3, 0, 0, 0}, {2, 2, 0, 0, 0}, {3, 1, 0, 0, 0}}));
}

TEST(DependencyAnalysis, SecondRunGivesWhatTheFirstGave) {
    for (SimKind sim : {SimKind::Varnel, SimKind::Moskar}) {
        ProgramStore store = Store(sim, MixedProgram);
        RunState run;
        auto first = AnalyzeDependencies(sim, store, run);
        auto firstNodes = Nodes(store.slots[2]);
        // The same store and run are used again, so nodes of the first pass have to be replaced,
        // not added to.
        EXPECT_EQ(AnalyzeDependencies(sim, store, run), first);
        EXPECT_EQ(Nodes(store.slots[2]), firstNodes);
    }
}

} // namespace
} // namespace tesmarin
