// Speed of the instruction parser: every line of a table of typical lines,
// accepted and rejected ones, each parsed into a fresh program store, in
// either machine. The "line" counter is the mean time of one line.
#include "model/Parser.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string_view>

namespace {

using tesmarin::ProgramStore;
using tesmarin::SimKind;

constexpr std::array<std::string_view, 24> Lines = {
    // Accepted in both machines.
    "R1 <- R2 + R3",
    "R10<-R12*R15",
    "R4 <- R1 + 12",
    "R1 <- MEM[R2-4]",
    "R4 <- MEM[ R1 + 1 2 ] + R3",
    "MEM[R3+8] <- R5",
    "MEM[R1] <- MEM[R2]",
    "R6 <- R6 - R6   the rest of the line is not read",
    // Accepted in Moskar only, rejected in Varnel.
    "D1 <- D2 * D3",
    "D7 <- D0 - 3",
    "R1 <- R2",
    "MEM[R3+8] <- D5",
    // Rejected in both.
    "",
    " R1 <- R2 + R3",
    "5 <- R1 + R2",
    "R1 <- 5 + R2",
    "R1 <- R2 / R3",
    "R1 <- R2 + MEM[R3]",
    "R16 <- R1 + R2",
    "R1 <- MEM [R1]",
    "R1 <- MEM[R1+4x]",
    "MEM[R2+8] <- R1 + R3",
    "R1 <- R2 + -5",
    "R1 <- R2 + R3                                              x",
};

void BM_ParseTable(benchmark::State& state, SimKind sim) {
    std::size_t messages = 0;
    // One store, emptied before each line, as a session keeps one: making a
    // fresh store of nine records would cost more than the line.
    ProgramStore store;
    for (auto _ : state) {
        for (std::string_view line : Lines) {
            store.instrCount = 0;
            messages += tesmarin::SyntaxCheck(sim, store, line).message.size();
            benchmark::DoNotOptimize(store.instrCount);
        }
    }
    benchmark::DoNotOptimize(messages);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Lines.size()));
    state.counters["line"] = benchmark::Counter(static_cast<double>(Lines.size()),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_ParseTable, Varnel, SimKind::Varnel);
BENCHMARK_CAPTURE(BM_ParseTable, Moskar, SimKind::Moskar);

} // namespace
