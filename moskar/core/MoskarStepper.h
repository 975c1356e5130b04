// One clock cycle of the multi-unit pipe: the next instruction is fetched, and
// every fetched, unfinished instruction moves on to its next stage or is held
// ("A*" by a dependency, "F*" by an occupied stage), writing one chart cell.
#pragma once

#include "MoskarStages.h"
#include "chart/Chart.h"

namespace tesmarin::moskar {

/// Everything a clock step reads and writes: the stage rules and the
/// dependency checks all work on this one context, made afresh for each step.
struct MoskarMachine {
    ProgramStore& store;
    RunState& run;
    ChartData& chart;
    StageCounts busy; ///< occupants per stage, kept current slot by slot
    /// The records' stages when the step began: the dependency checks compare
    /// against the producers' stages of the previous cycle.
    StageSnapshot atStart = TakeStageSnapshot(store);
    /// Why the instruction moved last is held, once a rule or a check holds it.
    HoldReason hold{};
};

/// One clock cycle, from the stages `m` was made with.
void StepClock(MoskarMachine& m);

} // namespace tesmarin::moskar
