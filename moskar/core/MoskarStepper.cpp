#include "MoskarStepper.h"

#include <cstddef>

namespace tesmarin::moskar {
namespace {

bool IsUnitStage(int16_t stage) {
    return stage >= FirstMulStage && stage <= LastAddStage;
}

/// A store frozen in EX because MEM was occupied: it still owes the
/// dependency check of leaving EX, which waits for its value's producer.
bool IsStoreFrozenInExecute(const InstrRecord& instr) {
    return instr.operation == InstrKind::Store && instr.savedStage == ExecuteStage;
}

} // namespace

MoskarStepper::MoskarStepper(ProgramStore& store, RunState& run, ChartData& chart, StageBusy& busy,
                             StageSnapshot& stageAtStepStart)
    : m_store(store), m_run(run), m_chart(chart), m_busy(busy),
      m_stageAtStepStart(stageAtStepStart), m_hazards{store, stageAtStepStart, chart.log} {}

void MoskarStepper::StepClock() {
    for (int k = 0; k < m_store.instrCount; ++k)
        m_stageAtStepStart[static_cast<std::size_t>(k)] =
            m_store.slots[static_cast<std::size_t>(k)].stage;

    FetchNext(m_store, m_run, m_chart);

    // Oldest slot first: when a younger instruction asks whether its next stage
    // is occupied, every older one has already moved (or been held) in this
    // cycle, and a hold in IF is seen by the fetch of the one behind it.
    // issuedCount is read anew for every slot, since a put-off fetch lowers it.
    for (int slot = 0; slot < m_run.issuedCount; ++slot)
        StepSlot(slot);
}

void MoskarStepper::StepSlot(int slot) {
    InstrRecord& instr = m_store.slots[static_cast<std::size_t>(slot)];
    // The rules set only `stage` and `savedStage`; the counts follow here, in
    // one place: the instruction leaves the stage it occupied and enters the
    // one it occupies now. Taken before the rule, since a forwarding check may
    // move the instruction on its way (to A0 or MEM) and then hold it after all.
    const int16_t occupiedBefore = OccupiedStage(instr);
    const CellKind cell = ApplyRule(slot, instr);
    Recount(occupiedBefore, OccupiedStage(instr));

    switch (cell) {
    case CellKind::NewStage:
        WriteChartCell(m_chart, instr, slot, StageNameTable[static_cast<std::size_t>(instr.stage)]);
        return;
    case CellKind::Frozen:
        WriteChartCell(m_chart, instr, slot, StageNameTable[FrozenStage]);
        return;
    case CellKind::None:
        return;
    }
}

MoskarStepper::CellKind MoskarStepper::ApplyRule(int slot, InstrRecord& instr) {
    switch (instr.stage) {
    case NotStarted:
        return FromNotStarted(slot, instr);
    case FetchStage:
        return FromFetch(slot, instr);
    case DecodeStage:
        return FromDecode(slot, instr);
    case ExecuteStage:
    case MemoryStage:
        return FromSharedStage(slot, instr);
    case WriteBackStage:
        return FromWriteBack(slot, instr);
    case FinishedStage:
        return CellKind::None;
    case StalledStage:
        return FromStalled(slot, instr);
    case FrozenStage:
        return FromFrozen(slot, instr);
    default:
        if (IsUnitStage(instr.stage))
            return FromUnitStage(slot, instr);
        return CellKind::None;
    }
}

MoskarStepper::CellKind MoskarStepper::FromNotStarted(int slot, InstrRecord& instr) {
    // The instruction ahead is frozen in IF, so this fetch did not happen.
    if (slot > 0 && m_store.slots[static_cast<std::size_t>(slot - 1)].savedStage == FetchStage) {
        PutOffFetch(m_store, m_run, m_chart, slot);
        return CellKind::None;
    }
    instr.stage = FetchStage;
    return CellKind::NewStage;
}

MoskarStepper::CellKind MoskarStepper::FromFetch(int slot, InstrRecord& instr) {
    if (NextStageOccupied(m_busy, slot, instr, FetchStage))
        HoldFrozen(instr, FetchStage);
    else
        instr.stage = DecodeStage;
    return CellKind::NewStage;
}

MoskarStepper::CellKind MoskarStepper::FromDecode(int slot, InstrRecord& instr) {
    if (NextStageOccupied(m_busy, slot, instr, DecodeStage)) {
        HoldFrozen(instr, DecodeStage);
        return CellKind::NewStage;
    }
    // A refusal has already put the instruction in "A*".
    if (CheckDependencies(m_hazards, slot, DecodeStage))
        instr.stage = UnitEntryStage(instr);
    return CellKind::NewStage;
}

MoskarStepper::CellKind MoskarStepper::FromSharedStage(int slot, InstrRecord& instr) {
    const int16_t current = instr.stage;
    if (NextStageOccupied(m_busy, slot, instr, current)) {
        HoldFrozen(instr, current);
        return CellKind::NewStage;
    }
    const int16_t next = NextStage(instr, current);
    if (CheckDependencies(m_hazards, slot, current))
        instr.stage = next;
    return CellKind::NewStage;
}

MoskarStepper::CellKind MoskarStepper::FromWriteBack(int slot, InstrRecord& instr) {
    // Nothing follows WB that could be occupied; only a write after read holds it.
    if (CheckDependencies(m_hazards, slot, WriteBackStage))
        instr.stage = FinishedStage;
    return CellKind::NewStage;
}

MoskarStepper::CellKind MoskarStepper::FromStalled(int slot, InstrRecord& instr) {
    // Dependencies first, then room: a released instruction whose next stage
    // is occupied goes on waiting in "F*", in the stage it is held in.
    if (!CheckDependencies(m_hazards, slot, StalledStage))
        return CellKind::NewStage;
    const int16_t next = NextStage(instr, StalledStage);
    if (NextStageOccupied(m_busy, slot, instr, StalledStage)) {
        instr.stage = FrozenStage;
        return CellKind::NewStage;
    }
    instr.stage = next;
    instr.savedStage = 0;
    return CellKind::NewStage;
}

MoskarStepper::CellKind MoskarStepper::FromFrozen(int slot, InstrRecord& instr) {
    if (IsStoreFrozenInExecute(instr)) {
        // Back in EX, it leaves as from EX: only once its value can be had.
        instr.stage = ExecuteStage;
        instr.savedStage = 0;
        return FromSharedStage(slot, instr);
    }
    if (NextStageOccupied(m_busy, slot, instr, FrozenStage))
        return CellKind::NewStage;
    instr.stage = NextStage(instr, FrozenStage);
    instr.savedStage = 0;
    return CellKind::NewStage;
}

MoskarStepper::CellKind MoskarStepper::FromUnitStage(int slot, InstrRecord& instr) {
    const int16_t current = instr.stage;
    // It stays in its unit stage (stage and savedStage unchanged), showing "F*".
    if (NextStageOccupied(m_busy, slot, instr, current))
        return CellKind::Frozen;
    // Taken before the check, which can move an adder instruction to A0.
    const int16_t next = NextStage(instr, current);
    if (CheckDependencies(m_hazards, slot, current))
        instr.stage = next;
    return CellKind::NewStage;
}

void MoskarStepper::Recount(int16_t before, int16_t after) {
    if (before == after)
        return;
    if (before > NotStarted && before < StageCount)
        --m_busy[static_cast<std::size_t>(before)];
    if (after > NotStarted && after < StageCount)
        ++m_busy[static_cast<std::size_t>(after)];
}

} // namespace tesmarin::moskar
