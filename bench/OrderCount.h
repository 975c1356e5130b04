// Times one order's cycle count as the best order's search makes it: the
// session's present order copied into a scratch state, its links built
// without the memo's text, run to the end without reasons and without the
// session's step history. Shared by both machines' benchmarks.
#pragma once

#include "session/Session.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace tesmarin::bench {

inline void TimeCyclesOfOrder(benchmark::State& state, Session& session) {
    const SlotOrder order = session.PresentOrder();
    MachineState scratch;
    std::optional<int> cycles;
    for (auto _ : state) {
        cycles = session.CyclesOf(order, session.Mode(), scratch);
        benchmark::DoNotOptimize(cycles);
    }
    state.counters["cycles"] = cycles.value_or(-1);
}

} // namespace tesmarin::bench
