// One clock cycle of the multi-unit pipe: the next instruction is fetched, and
// every fetched, unfinished instruction moves on to its next stage or is held
// ("A*" by a dependency, "F*" by an occupied stage), writing one chart cell.
#pragma once

#include "HazardCheck.h"
#include "MoskarStages.h"
#include "chart/Chart.h"

namespace tesmarin::moskar {

class MoskarStepper {
public:
    MoskarStepper(ProgramStore& store, RunState& run, ChartData& chart, StageBusy& busy,
                  StageSnapshot& stageAtStepStart);

    /// One clock cycle.
    void StepClock();

private:
    /// What a slot's row shows for this cycle.
    enum class CellKind {
        NewStage, ///< the name of the stage the instruction is now in (a hold mark included)
        Frozen,   ///< "F*": it stays in a unit stage because the next one is occupied
        None,     ///< no cell: finished, or its fetch was put off
    };

    void StepSlot(int slot);
    CellKind ApplyRule(int slot, InstrRecord& instr);

    CellKind FromNotStarted(int slot, InstrRecord& instr);
    CellKind FromFetch(int slot, InstrRecord& instr);
    CellKind FromDecode(int slot, InstrRecord& instr);
    /// EX and MEM: on to the next shared stage, or frozen there while it is occupied.
    CellKind FromSharedStage(int slot, InstrRecord& instr);
    CellKind FromWriteBack(int slot, InstrRecord& instr);
    CellKind FromStalled(int slot, InstrRecord& instr);
    CellKind FromFrozen(int slot, InstrRecord& instr);
    /// M0..M6 and A0..A3: on through the unit and from its last stage into MEM.
    CellKind FromUnitStage(int slot, InstrRecord& instr);

    /// Moves the instruction's count from the stage it occupied to the one it occupies now.
    void Recount(int16_t before, int16_t after);

    ProgramStore& m_store;
    RunState& m_run;
    ChartData& m_chart;
    StageBusy& m_busy;                 ///< occupants per stage, kept current slot by slot
    StageSnapshot& m_stageAtStepStart; ///< stages of the previous cycle
    HazardView m_hazards;              ///< what the dependency checks work on
};

} // namespace tesmarin::moskar
