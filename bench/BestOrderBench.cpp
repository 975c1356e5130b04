// Speed of "Legjobb sorrend": the search over every order that keeps the
// program's meaning, exhaustive and pruned, on programs of eight instructions
// of both machines. Eight mutually independent instructions have the most
// orders (40,320), all equally fast; four load-use pairs (or, on Moskar,
// multiply-store pairs) have 2,520 orders whose cycles differ, so that a
// pruned search has something to leave out.
#include "model/MessageSink.h"
#include "moskar/core/MoskarSession.h"
#include "varnel/core/VarnelSession.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tesmarin;

class SilentSink : public MessageSink {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

struct BenchProgram {
    const char* name;
    SimKind sim;
    std::vector<std::u16string> lines;
};

const BenchProgram Programs[] = {
    {"varnel independent",
     SimKind::Varnel,
     {u"R1 <- R9 + 1", u"R2 <- R9 + 2", u"R3 <- R9 + 3", u"R4 <- R9 + 4", u"R5 <- R9 + 5",
      u"R6 <- R9 + 6", u"R7 <- R9 + 7", u"R8 <- R9 + 8"}},
    {"varnel load-use pairs",
     SimKind::Varnel,
     {u"R1 <- MEM[R9+0]", u"R2 <- R1 + R1", u"R3 <- MEM[R9+4]", u"R4 <- R3 + R3",
      u"R5 <- MEM[R9+8]", u"R6 <- R5 + R5", u"R7 <- MEM[R9+12]", u"R8 <- R7 + R7"}},
    {"moskar independent",
     SimKind::Moskar,
     {u"R1 <- R9 + 1", u"R2 <- R9 + 2", u"R3 <- R9 + 3", u"R4 <- R9 + 4", u"R5 <- R9 + 5",
      u"R6 <- R9 + 6", u"R7 <- R9 + 7", u"R8 <- R9 + 8"}},
    {"moskar multiply-store pairs",
     SimKind::Moskar,
     {u"D1 <- D0 * D0", u"MEM[R9+0] <- D1", u"D2 <- D0 * D0", u"MEM[R9+8] <- D2", u"D3 <- D0 * D0",
      u"MEM[R9+16] <- D3", u"D4 <- D0 * D0", u"MEM[R9+24] <- D4"}},
};

std::unique_ptr<Session> Typed(MessageSink& sink, const BenchProgram& program) {
    std::unique_ptr<Session> session;
    if (program.sim == SimKind::Varnel)
        session = std::make_unique<varnel::VarnelSession>(sink);
    else
        session = std::make_unique<moskar::MoskarSession>(sink);
    for (const std::u16string& line : program.lines)
        session->Insert(line);
    return session;
}

void BM_BestOrder(benchmark::State& state) {
    const BenchProgram& program = Programs[state.range(0)];
    const bool prune = state.range(1) != 0;
    SilentSink sink;
    const std::unique_ptr<Session> session = Typed(sink, program);
    if (session->Store().instrCount != program.lines.size()) {
        state.SkipWithError("a line of the program was rejected");
        return;
    }

    BestOrder best;
    for (auto _ : state) {
        best = session->FindBest(prune);
        benchmark::DoNotOptimize(best);
    }
    state.counters["orders"] = static_cast<double>(best.orders);
    state.counters["before"] = best.cyclesBefore.value_or(-1);
    state.counters["after"] = best.cyclesAfter.value_or(-1);
    state.SetLabel(std::string(program.name) + (prune ? ", pruned" : ", every order"));
}

BENCHMARK(BM_BestOrder)
    ->ArgNames({"program", "prune"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
