#include "MoskarStages.h"

#include <cstddef>

namespace tesmarin::moskar {

int16_t UnitEntryStage(const InstrRecord& instr) {
    if (instr.destKind == OperandKind::FloatRegister) {
        if (instr.operation == InstrKind::Mul)
            return FirstMulStage;
        if (instr.operation == InstrKind::Add || instr.operation == InstrKind::Sub)
            return FirstAddStage;
    }
    // R destinations, loads, stores (of R and D registers alike).
    return ExecuteStage;
}

namespace {

/// Where an instruction held in "A*" or "F*" goes once released, from the
/// stage it is held in.
int16_t SuccessorOfHeld(const InstrRecord& instr) {
    const int16_t held = instr.savedStage;
    if (held == DecodeStage)
        return UnitEntryStage(instr);
    if (held == ExecuteStage || held == LastMulStage || held == LastAddStage)
        return MemoryStage;
    return static_cast<int16_t>(held + 1);
}

bool InsideUnit(int16_t stage) {
    return (stage >= FirstMulStage && stage < LastMulStage) ||
           (stage >= FirstAddStage && stage < LastAddStage);
}

} // namespace

int16_t NextStage(const InstrRecord& instr, int16_t stage) {
    if (stage == StalledStage || stage == FrozenStage)
        return SuccessorOfHeld(instr);
    if (stage == FetchStage)
        return DecodeStage;
    if (stage == DecodeStage)
        return UnitEntryStage(instr);
    if (stage == ExecuteStage || stage == LastMulStage || stage == LastAddStage)
        return MemoryStage;
    if (stage == MemoryStage)
        return WriteBackStage;
    if (InsideUnit(stage))
        return static_cast<int16_t>(stage + 1);
    // Not started, write-back, finished: nothing follows that could be occupied.
    return NotStarted;
}

bool NextStageOccupied(const StageBusy& busy, int slot, const InstrRecord& instr, int16_t stage) {
    // The oldest instruction always moves first, so it never waits for a stage.
    if (slot == 0)
        return false;
    const int16_t next = NextStage(instr, stage);
    if (next < 0 || next >= StageCount)
        return false;
    return busy[static_cast<std::size_t>(next)] > 0;
}

int16_t OccupiedStage(const InstrRecord& instr) {
    if (instr.stage == StalledStage || instr.stage == FrozenStage)
        return instr.savedStage;
    if (instr.stage == FinishedStage)
        return NotStarted;
    return instr.stage;
}

StageBusy CountOccupants(const ProgramStore& store) {
    StageBusy busy{};
    for (int k = 0; k < store.instrCount; ++k) {
        const int16_t stage = OccupiedStage(store.slots[static_cast<std::size_t>(k)]);
        if (stage > NotStarted && stage < StageCount)
            ++busy[static_cast<std::size_t>(stage)];
    }
    return busy;
}

} // namespace tesmarin::moskar
