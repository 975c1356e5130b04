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

/// No cell this cycle: the instruction has finished, or its fetch was put off.
constexpr CellCode NoCell = CellCode::Empty;

/// The cell of the stage the instruction is now in, a hold mark included.
CellCode NowIn(const InstrRecord& instr) {
    return StageCell(instr.stage);
}

/// Frozen in `stage`, which it goes on occupying: "F*" in the record
/// (HoldFrozen) and in the chart.
CellCode Freeze(InstrRecord& instr, int16_t stage) {
    HoldFrozen(instr, stage);
    return CellCode::Frozen;
}

/// Names the instruction occupying the stage after `stage`, in a unit or in
/// the shared MEM and WB, as the reason the instruction in `slot` is held.
void HoldForOccupant(MoskarMachine& m, int slot, const InstrRecord& instr, int16_t stage) {
    // Only the chart's reasons ask who it is.
    if (!m.chart.KeepsReasons())
        return;
    const int16_t next = NextStage(instr, stage);
    int occupant = -1;
    for (int k = 0; k < m.run.issuedCount && occupant < 0; ++k)
        if (k != slot && OccupiedStage(m.store.Slot(k)) == next)
            occupant = k;
    m.hold = HoldReason::Against(HoldKind::Occupied, occupant);
    m.hold.stage = StageName(next);
}

/// Whether the stage after `stage` is occupied; if so, the hold says by whom.
inline bool NextStageTaken(MoskarMachine& m, int slot, const InstrRecord& instr, int16_t stage) {
    if (!NextStageOccupied(m.busy, slot, instr, stage))
        return false;
    HoldForOccupant(m, slot, instr, stage);
    return true;
}

CellCode FromNotStarted(MoskarMachine& m, int slot, InstrRecord& instr) {
    // The instruction ahead is frozen in IF, so this fetch did not happen.
    if (slot > 0 && m.store.Slot(slot - 1).savedStage == FetchStage) {
        PutOffFetch(m.store, m.run, m.chart, slot);
        return NoCell;
    }
    instr.stage = FetchStage;
    return NowIn(instr);
}

CellCode FromFetch(MoskarMachine& m, int slot, InstrRecord& instr) {
    if (NextStageTaken(m, slot, instr, FetchStage))
        return Freeze(instr, FetchStage);
    instr.stage = DecodeStage;
    return NowIn(instr);
}

CellCode FromDecode(MoskarMachine& m, int slot, InstrRecord& instr) {
    if (NextStageTaken(m, slot, instr, DecodeStage))
        return Freeze(instr, DecodeStage);
    // A refusal has already put the instruction in "A*".
    if (CheckDependencies(m, slot, instr, DecodeStage))
        instr.stage = UnitEntryStage(instr);
    return NowIn(instr);
}

/// EX and MEM: on to the next shared stage, or frozen there while it is occupied.
CellCode FromSharedStage(MoskarMachine& m, int slot, InstrRecord& instr) {
    const int16_t current = instr.stage;
    if (NextStageTaken(m, slot, instr, current))
        return Freeze(instr, current);
    const int16_t next = NextStage(instr, current);
    if (CheckDependencies(m, slot, instr, current))
        instr.stage = next;
    return NowIn(instr);
}

CellCode FromWriteBack(MoskarMachine& m, int slot, InstrRecord& instr) {
    // Nothing follows WB that could be occupied; only a write after read holds it.
    if (CheckDependencies(m, slot, instr, WriteBackStage))
        instr.stage = FinishedStage;
    return NowIn(instr);
}

CellCode FromStalled(MoskarMachine& m, int slot, InstrRecord& instr) {
    // Dependencies first, then room: a released instruction whose next stage
    // is occupied goes on waiting in "F*", in the stage it is held in.
    if (!CheckDependencies(m, slot, instr, StalledStage))
        return NowIn(instr);
    const int16_t next = NextStage(instr, StalledStage);
    if (NextStageTaken(m, slot, instr, StalledStage))
        return Freeze(instr, instr.savedStage);
    instr.stage = next;
    instr.savedStage = 0;
    return NowIn(instr);
}

CellCode FromFrozen(MoskarMachine& m, int slot, InstrRecord& instr) {
    if (IsStoreFrozenInExecute(instr)) {
        // Back in EX, it leaves as from EX: only once its value can be had.
        instr.stage = ExecuteStage;
        instr.savedStage = 0;
        return FromSharedStage(m, slot, instr);
    }
    if (NextStageTaken(m, slot, instr, FrozenStage))
        return CellCode::Frozen;
    instr.stage = NextStage(instr, FrozenStage);
    instr.savedStage = 0;
    return NowIn(instr);
}

/// M0..M6 and A0..A3: on through the unit and from its last stage into MEM.
CellCode FromUnitStage(MoskarMachine& m, int slot, InstrRecord& instr) {
    const int16_t current = instr.stage;
    // Frozen, it shows "F*" as any frozen instruction does, but stays in its
    // unit stage (stage and savedStage unchanged): it still owes the check of
    // leaving it, which it takes once the next stage is free. A write after
    // write hold at the unit's end, by contrast, lasts one cycle ("F*" in the
    // record, as HoldFrozen puts it).
    if (NextStageTaken(m, slot, instr, current))
        return CellCode::Frozen;
    // Taken before the check, which can move an adder instruction to A0.
    const int16_t next = NextStage(instr, current);
    if (CheckDependencies(m, slot, instr, current))
        instr.stage = next;
    return NowIn(instr);
}

CellCode ApplyRule(MoskarMachine& m, int slot, InstrRecord& instr) {
    switch (instr.stage) {
    case NotStarted:
        return FromNotStarted(m, slot, instr);
    case FetchStage:
        return FromFetch(m, slot, instr);
    case DecodeStage:
        return FromDecode(m, slot, instr);
    case ExecuteStage:
    case MemoryStage:
        return FromSharedStage(m, slot, instr);
    case WriteBackStage:
        return FromWriteBack(m, slot, instr);
    case StalledStage:
        return FromStalled(m, slot, instr);
    case FrozenStage:
        return FromFrozen(m, slot, instr);
    default:
        // M0..M6 and A0..A3; a finished instruction is not stepped at all.
        return FromUnitStage(m, slot, instr);
    }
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

void StepSlot(MoskarMachine& m, int slot, InstrRecord& instr) {
    // A finished instruction occupies nothing and writes nothing more.
    if (instr.stage == FinishedStage)
        return;
    // The rules set only `stage` and `savedStage`; the counts follow here, in
    // one place: the instruction leaves the stage it occupied and enters the
    // one it occupies now. Taken before the rule, since a forwarding check may
    // move the instruction on its way (to A0 or MEM) and then hold it after all.
    const int16_t occupiedBefore = OccupiedStage(instr);
    const CellCode cell = ApplyRule(m, slot, instr);
    const int16_t occupiedNow = OccupiedStage(instr);

    // The cell before the counts: the counts are int16_t like the record's
    // fields, and written last they do not make the record be read again.
    // Only a hold mark carries the reason the rule that held it gave.
    if (cell != NoCell)
        WriteChartCell(m.chart, instr, slot, cell, IsHoldMark(cell) ? &m.hold : nullptr);
    Recount(m.busy, occupiedBefore, occupiedNow);
}

} // namespace

void StepClock(MoskarMachine& m) {
    FetchNext(m.store, m.run, m.chart);

    // Oldest slot first: when a younger instruction asks whether its next stage
    // is occupied, every older one has already moved (or been held) in this
    // cycle, and a hold in IF is seen by the fetch of the one behind it.
    // Only the instruction fetched in this cycle can have its fetch put off,
    // which lowers issuedCount; being the youngest, it is the last slot moved.
    const int issued = m.run.issuedCount;
    InstrRecord* const records = m.store.slots.data();
    for (int slot = 0; slot < issued; ++slot)
        StepSlot(m, slot, records[slot]);
}

} // namespace tesmarin::moskar
