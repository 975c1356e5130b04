// Speed of a whole five-stage run: "Meghatároz" and every "Lépés" until the
// last instruction has finished, for 8 x "R1 <- R1 + R1" (every instruction
// reads the result of all before it), per pipe type and forwarding mode; with
// the reason of every held cell kept (as the programs run) and without.
#include "OrderCount.h"
#include "model/MessageSink.h"
#include "varnel/core/VarnelSession.h"

#include <benchmark/benchmark.h>

namespace {

using tesmarin::varnel::PipeKind;
using tesmarin::varnel::VarnelSession;

class SilentSink : public tesmarin::MessageSink {
public:
    void ShowMessage(std::string_view, std::string_view) override {}
};

void CompleteRun(benchmark::State& state, bool keepReasons) {
    const auto pipe = state.range(0) == 0 ? PipeKind::SimplePipe : PipeKind::SplitFetchPipe;
    const bool forwarding = state.range(1) != 0;
    SilentSink sink;
    VarnelSession session(sink);
    session.SetPipeType(pipe);
    session.SetForwarding(forwarding);
    session.KeepReasons(keepReasons);
    for (int k = 0; k < 8; ++k)
        session.Insert(u"R1 <- R1 + R1");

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
    state.SetLabel(std::string(pipe == PipeKind::SimplePipe ? "simple" : "split") +
                   (forwarding ? ", forwarding" : ", no forwarding") +
                   (keepReasons ? "" : ", no reasons"));
}

void BM_VarnelCompleteRun(benchmark::State& state) {
    CompleteRun(state, true);
}

void BM_VarnelCompleteRunWithoutReasons(benchmark::State& state) {
    CompleteRun(state, false);
}

/// The same program counted as the best order's search counts each order:
/// copied into a scratch state, its links built without the memo's text, run
/// to the end without reasons and without the session's step history.
void BM_VarnelCyclesOfOrder(benchmark::State& state) {
    const auto pipe = state.range(0) == 0 ? PipeKind::SimplePipe : PipeKind::SplitFetchPipe;
    SilentSink sink;
    VarnelSession session(sink);
    session.SetPipeType(pipe);
    session.SetForwarding(state.range(1) != 0);
    for (int k = 0; k < 8; ++k)
        session.Insert(u"R1 <- R1 + R1");
    tesmarin::bench::TimeCyclesOfOrder(state, session);
}

BENCHMARK(BM_VarnelCyclesOfOrder)
    ->ArgNames({"split", "forwarding"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1});

BENCHMARK(BM_VarnelCompleteRun)
    ->ArgNames({"split", "forwarding"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1});

BENCHMARK(BM_VarnelCompleteRunWithoutReasons)
    ->ArgNames({"split", "forwarding"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1});

} // namespace
