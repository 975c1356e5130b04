#include "MoskarStepper.h"

#include "HazardCheck.h"

#include <cstddef>

namespace tesmarin::moskar {
namespace {

/// A store frozen in EX because MEM was occupied: it still owes the
/// dependency check of leaving EX, which waits for its value's producer.
bool IsStoreFrozenInExecute(const InstrRecord& instr) {
    return instr.operation == InstrKind::Store && instr.savedStage == ExecuteStage;
}

/// What a slot's row shows for this cycle.
enum class CellKind {
    NewStage, ///< the name of the stage the instruction is now in (a hold mark included)
    Frozen,   ///< "F*": it stays in a unit stage because the next one is occupied
    None,     ///< no cell: finished, or its fetch was put off
};

/// One clock step in progress: the machine, the dependency checks over the
/// stages the step began with, and why the slot being moved is held.
struct Step {
    ProgramStore& store;
    RunState& run;
    ChartData& chart;
    StageCounts busy;
    HazardView hazards;
    HoldReason& hold;
};

/// Names the instruction occupying the stage after `stage`, in a unit or in
/// the shared MEM and WB, as the reason the instruction in `slot` is held.
void HoldForOccupant(Step& step, int slot, const InstrRecord& instr, int16_t stage) {
    // Only the chart's reasons ask who it is.
    if (!step.chart.KeepsReasons())
        return;
    const int16_t next = NextStage(instr, stage);
    int occupant = -1;
    for (int k = 0; k < step.run.issuedCount && occupant < 0; ++k)
        if (k != slot && OccupiedStage(step.store.Slot(k)) == next)
            occupant = k;
    step.hold = HoldReason::Against(HoldKind::Occupied, occupant);
    step.hold.stage = StageName(next);
}

/// Whether the stage after `stage` is occupied; if so, the hold says by whom.
inline bool NextStageTaken(Step& step, int slot, const InstrRecord& instr, int16_t stage) {
    if (!NextStageOccupied(step.busy, slot, instr, stage))
        return false;
    HoldForOccupant(step, slot, instr, stage);
    return true;
}

CellKind FromNotStarted(Step& step, int slot, InstrRecord& instr) {
    // The instruction ahead is frozen in IF, so this fetch did not happen.
    if (slot > 0 && step.store.Slot(slot - 1).savedStage == FetchStage) {
        PutOffFetch(step.store, step.run, step.chart, slot);
        return CellKind::None;
    }
    instr.stage = FetchStage;
    return CellKind::NewStage;
}

CellKind FromFetch(Step& step, int slot, InstrRecord& instr) {
    if (NextStageTaken(step, slot, instr, FetchStage))
        HoldFrozen(instr, FetchStage);
    else
        instr.stage = DecodeStage;
    return CellKind::NewStage;
}

CellKind FromDecode(Step& step, int slot, InstrRecord& instr) {
    if (NextStageTaken(step, slot, instr, DecodeStage)) {
        HoldFrozen(instr, DecodeStage);
        return CellKind::NewStage;
    }
    // A refusal has already put the instruction in "A*".
    if (CheckDependencies(step.hazards, slot, instr, DecodeStage))
        instr.stage = UnitEntryStage(instr);
    return CellKind::NewStage;
}

/// EX and MEM: on to the next shared stage, or frozen there while it is occupied.
CellKind FromSharedStage(Step& step, int slot, InstrRecord& instr) {
    const int16_t current = instr.stage;
    if (NextStageTaken(step, slot, instr, current)) {
        HoldFrozen(instr, current);
        return CellKind::NewStage;
    }
    const int16_t next = NextStage(instr, current);
    if (CheckDependencies(step.hazards, slot, instr, current))
        instr.stage = next;
    return CellKind::NewStage;
}

CellKind FromWriteBack(Step& step, int slot, InstrRecord& instr) {
    // Nothing follows WB that could be occupied; only a write after read holds it.
    if (CheckDependencies(step.hazards, slot, instr, WriteBackStage))
        instr.stage = FinishedStage;
    return CellKind::NewStage;
}

CellKind FromStalled(Step& step, int slot, InstrRecord& instr) {
    // Dependencies first, then room: a released instruction whose next stage
    // is occupied goes on waiting in "F*", in the stage it is held in.
    if (!CheckDependencies(step.hazards, slot, instr, StalledStage))
        return CellKind::NewStage;
    const int16_t next = NextStage(instr, StalledStage);
    if (NextStageTaken(step, slot, instr, StalledStage)) {
        instr.stage = FrozenStage;
        return CellKind::NewStage;
    }
    instr.stage = next;
    instr.savedStage = 0;
    return CellKind::NewStage;
}

CellKind FromFrozen(Step& step, int slot, InstrRecord& instr) {
    if (IsStoreFrozenInExecute(instr)) {
        // Back in EX, it leaves as from EX: only once its value can be had.
        instr.stage = ExecuteStage;
        instr.savedStage = 0;
        return FromSharedStage(step, slot, instr);
    }
    if (NextStageTaken(step, slot, instr, FrozenStage))
        return CellKind::NewStage;
    instr.stage = NextStage(instr, FrozenStage);
    instr.savedStage = 0;
    return CellKind::NewStage;
}

/// M0..M6 and A0..A3: on through the unit and from its last stage into MEM.
CellKind FromUnitStage(Step& step, int slot, InstrRecord& instr) {
    const int16_t current = instr.stage;
    // It stays in its unit stage (stage and savedStage unchanged), showing "F*".
    if (NextStageTaken(step, slot, instr, current))
        return CellKind::Frozen;
    // Taken before the check, which can move an adder instruction to A0.
    const int16_t next = NextStage(instr, current);
    if (CheckDependencies(step.hazards, slot, instr, current))
        instr.stage = next;
    return CellKind::NewStage;
}

CellKind ApplyRule(Step& step, int slot, InstrRecord& instr) {
    switch (static_cast<MoskarStage>(instr.stage)) {
    case MoskarStage::NotStarted:
        return FromNotStarted(step, slot, instr);
    case MoskarStage::Fetch:
        return FromFetch(step, slot, instr);
    case MoskarStage::Decode:
        return FromDecode(step, slot, instr);
    case MoskarStage::Execute:
    case MoskarStage::Memory:
        return FromSharedStage(step, slot, instr);
    case MoskarStage::WriteBack:
        return FromWriteBack(step, slot, instr);
    case MoskarStage::Finished:
        return CellKind::None;
    case MoskarStage::Stalled:
        return FromStalled(step, slot, instr);
    case MoskarStage::Frozen:
        return FromFrozen(step, slot, instr);
    case MoskarStage::M0:
    case MoskarStage::M1:
    case MoskarStage::M2:
    case MoskarStage::M3:
    case MoskarStage::M4:
    case MoskarStage::M5:
    case MoskarStage::M6:
    case MoskarStage::A0:
    case MoskarStage::A1:
    case MoskarStage::A2:
    case MoskarStage::A3:
        return FromUnitStage(step, slot, instr);
    }
    return CellKind::None;
}

/// Moves the instruction's count from the stage it occupied to the one it occupies now.
void Recount(StageCounts busy, int16_t before, int16_t after) {
    if (before == after)
        return;
    if (before > NotStarted)
        --busy[static_cast<std::size_t>(before)];
    if (after > NotStarted)
        ++busy[static_cast<std::size_t>(after)];
}

void StepSlot(Step& step, int slot, InstrRecord& instr) {
    // A finished instruction occupies nothing and writes nothing more.
    if (instr.stage == FinishedStage)
        return;
    // The rules set only `stage` and `savedStage`; the counts follow here, in
    // one place: the instruction leaves the stage it occupied and enters the
    // one it occupies now. Taken before the rule, since a forwarding check may
    // move the instruction on its way (to A0 or MEM) and then hold it after all.
    const int16_t occupiedBefore = OccupiedStage(instr);
    const CellKind cell = ApplyRule(step, slot, instr);
    const int16_t occupiedNow = OccupiedStage(instr);

    // The cell before the counts: the counts are int16_t like the record's
    // fields, and written last they do not make the record be read again.
    switch (cell) {
    case CellKind::NewStage: {
        // Only a hold mark carries the reason the rule that held it gave.
        const int16_t now = instr.stage;
        const bool held = now == StalledStage || now == FrozenStage;
        WriteChartCell(step.chart, instr, slot, StageCell(now), held ? &step.hold : nullptr);
        break;
    }
    case CellKind::Frozen:
        WriteChartCell(step.chart, instr, slot, CellCode::Frozen, &step.hold);
        break;
    case CellKind::None:
        break;
    }
    Recount(step.busy, occupiedBefore, occupiedNow);
}

} // namespace

void StepClock(MoskarMachine& machine) {
    // The dependency checks compare against the producers' stages of the previous cycle.
    const StageSnapshot atStart = TakeStageSnapshot(machine.store);
    HoldReason hold;
    Step step{machine.store,
              machine.run,
              machine.chart,
              machine.busy,
              HazardView{machine.store, atStart, machine.chart, hold},
              hold};

    FetchNext(machine.store, machine.run, machine.chart);

    // Oldest slot first: when a younger instruction asks whether its next stage
    // is occupied, every older one has already moved (or been held) in this
    // cycle, and a hold in IF is seen by the fetch of the one behind it.
    // Only the instruction fetched in this cycle can have its fetch put off,
    // which lowers issuedCount; being the youngest, it is the last slot moved.
    const int issued = machine.run.issuedCount;
    InstrRecord* const records = machine.store.slots.data();
    for (int slot = 0; slot < issued; ++slot)
        StepSlot(step, slot, records[slot]);
}

} // namespace tesmarin::moskar
