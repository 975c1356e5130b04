// One clock cycle of the multi-unit pipe: the next instruction is fetched, and
// every fetched, unfinished instruction moves on to its next stage or is held
// ("A*" by a dependency, "F*" by an occupied stage), writing one chart cell.
#pragma once

#include "MoskarStages.h"
#include "chart/Chart.h"

namespace tesmarin::moskar {

/// Everything a clock step reads and writes.
struct MoskarMachine {
    ProgramStore& store;
    RunState& run;
    ChartData& chart;
    StageCounts busy; ///< occupants per stage, kept current slot by slot
};

/// One clock cycle.
void StepClock(MoskarMachine& machine);

} // namespace tesmarin::moskar
