// Speed of a whole multi-unit run: "Meghatároz" and every "Lépés" until the
// last instruction has finished, for a program that keeps the multiplier and
// the adder busy side by side, with waits on their results and on MEM; with
// the reason of every held cell kept (as the programs run) and without.
#include "OrderCount.h"
#include "model/MessageSink.h"
#include "moskar/core/MoskarSession.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using tesmarin::moskar::MoskarSession;

class SilentSink : public tesmarin::MessageSink {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

const char16_t* const BusyUnitsProgram[] = {
    u"D1 <- D2 * D3", u"D4 <- D5 + D6", u"D7 <- D2 * D5",   u"D0 <- D3 - D6",
    u"D2 <- D1 * D4", u"D3 <- D7 + D0", u"MEM[R1+8] <- D3", u"R1 <- R2 + R3",
};

void CompleteRun(benchmark::State& state, bool keepReasons) {
    SilentSink sink;
    MoskarSession session(sink);
    session.KeepReasons(keepReasons);
    for (const char16_t* line : BusyUnitsProgram)
        session.Insert(line);

    int steps = 0;
    for (auto _ : state) {
        session.ClearResult();
        session.DetermineDependencies();
        steps = 0;
        while (!session.RunComplete()) {
            session.Step();
            ++steps;
        }
        benchmark::DoNotOptimize(session.Chart());
    }
    state.counters["steps"] = steps;
    state.counters["logLines"] = static_cast<double>(session.Chart().LogSize());
}

void BM_MoskarCompleteRun(benchmark::State& state) {
    CompleteRun(state, true);
}

void BM_MoskarCompleteRunWithoutReasons(benchmark::State& state) {
    CompleteRun(state, false);
}

/// The same program counted as the best order's search counts each order:
/// copied into a scratch state, its links built without the memo's text, run
/// to the end without reasons and without the session's step history.
void BM_MoskarCyclesOfOrder(benchmark::State& state) {
    SilentSink sink;
    MoskarSession session(sink);
    for (const char16_t* line : BusyUnitsProgram)
        session.Insert(line);
    tesmarin::bench::TimeCyclesOfOrder(state, session);
}

BENCHMARK(BM_MoskarCompleteRun);
BENCHMARK(BM_MoskarCompleteRunWithoutReasons);
BENCHMARK(BM_MoskarCyclesOfOrder);

} // namespace
