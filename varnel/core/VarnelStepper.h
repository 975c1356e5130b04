// The five-stage pipe's clock step: one clock cycle fetches the next
// instruction and moves every fetched, unfinished instruction on by at most one
// stage, writing one chart cell for each. Forwarding changes only when a
// dependent instruction may leave decode, and adds the forwarding log lines.
#pragma once

#include "StageTables.h"
#include "chart/Chart.h"
#include "model/ProgramStore.h"

namespace tesmarin::varnel {

/// Which read-after-write rule a step applies.
enum class ForwardingKind {
    WithoutForwarding, ///< operands are read from the register file after the producer's WB
    WithForwarding,    ///< operands are taken from the EX/MEM or MEM/WB pipeline register
};

/// Everything a clock step reads and writes.
struct PipeMachine {
    ProgramStore& store;
    RunState& run;
    ChartData& chart;
    const StageTables& tables; ///< the pipe type's stage numbering
};

/// One clock cycle under the given read-after-write rule.
void StepClock(PipeMachine& machine, ForwardingKind forwarding);

} // namespace tesmarin::varnel
