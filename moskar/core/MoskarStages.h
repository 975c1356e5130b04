// The multi-unit pipe's fixed stage numbering: shared IF and ID, the integer
// unit EX, the multiplier M0..M6, the adder A0..A3, shared MEM and WB; which
// unit an instruction uses and which stage follows which.
#pragma once

#include "chart/Chart.h"
#include "model/ProgramStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tesmarin::moskar {

// The stage indices, which the records keep in `stage` and `savedStage`.
inline constexpr int16_t NotStarted = 0;
inline constexpr int16_t FetchStage = 1;
inline constexpr int16_t DecodeStage = 2;
inline constexpr int16_t ExecuteStage = 3;
inline constexpr int16_t MemoryStage = 4;
inline constexpr int16_t WriteBackStage = 5;
inline constexpr int16_t FinishedStage = 6;
inline constexpr int16_t StalledStage = 7;   ///< "A*"
inline constexpr int16_t FrozenStage = 8;    ///< "F*"
inline constexpr int16_t FirstMulStage = 9;  ///< M0; M1..M6 follow
inline constexpr int16_t LastMulStage = 15;  ///< M6
inline constexpr int16_t FirstAddStage = 16; ///< A0; A1..A3 follow
inline constexpr int16_t LastAddStage = 19;  ///< A3
inline constexpr int StageCount = LastAddStage + 1;

/// The chart cell of each stage index.
inline constexpr std::array<CellCode, StageCount> StageCellTable = {
    CellCode::NotStarted, CellCode::Fetch,     CellCode::Decode,   CellCode::Execute,
    CellCode::Memory,     CellCode::WriteBack, CellCode::Finished, CellCode::Stalled,
    CellCode::Frozen,     CellCode::M0,        CellCode::M1,       CellCode::M2,
    CellCode::M3,         CellCode::M4,        CellCode::M5,       CellCode::M6,
    CellCode::A0,         CellCode::A1,        CellCode::A2,       CellCode::A3};

/// The chart cell of a stage index.
constexpr CellCode StageCell(int16_t stage) {
    return StageCellTable[static_cast<std::size_t>(stage)];
}

static_assert(StageCell(FrozenStage) == CellCode::Frozen &&
                  StageCell(LastMulStage) == CellCode::M6 &&
                  StageCell(FirstAddStage) == CellCode::A0 &&
                  StageCell(LastAddStage) == CellCode::A3,
              "the stage indices name the cells of the table");

/// The chart text of a stage index.
constexpr std::string_view StageName(int16_t stage) {
    return CellName(StageCell(stage));
}

/// How many instructions occupy each stage: those whose `stage` is it, and
/// those held in "A*" or "F*" whose `savedStage` is it. Occupied means above zero.
using StageBusy = std::array<int16_t, StageCount>;
/// The counts a clock step keeps current, wherever they are stored.
using StageCounts = std::span<int16_t, StageCount>;

/// First stage of the instruction's execution unit: M0, A0 or EX.
inline int16_t UnitEntryStage(const InstrRecord& instr);

/// The stage the instruction moves to from `stage`; 0 where there is none.
inline int16_t NextStage(const InstrRecord& instr, int16_t stage);

/// Whether the stage after `stage` is occupied; never for slot 0, the oldest.
inline bool NextStageOccupied(std::span<const int16_t, StageCount> busy, int slot,
                              const InstrRecord& instr, int16_t stage);

/// The stage the instruction counts in: its `stage`, or while held in "A*" or
/// "F*" its `savedStage`; NotStarted (counted nowhere) before the fetch and
/// once finished.
inline int16_t OccupiedStage(const InstrRecord& instr);

/// Puts the instruction on hold in "F*" in `stage`, which it goes on occupying:
/// the next stage is occupied, or (write after write) must not be entered yet.
inline void HoldFrozen(InstrRecord& instr, int16_t stage) {
    instr.savedStage = stage;
    instr.stage = FrozenStage;
}

/// Every stage's occupants among the program's instructions, counted afresh.
StageBusy CountOccupants(const ProgramStore& store);

// The stage rules are asked for every instruction in every clock cycle, so
// they are defined here, inline.

inline int16_t UnitEntryStage(const InstrRecord& instr) {
    if (instr.destKind == OperandKind::FloatRegister) {
        if (instr.operation == InstrKind::Mul)
            return FirstMulStage;
        if (instr.operation == InstrKind::Add || instr.operation == InstrKind::Sub)
            return FirstAddStage;
    }
    // R destinations, loads, stores (of R and D registers alike).
    return ExecuteStage;
}

inline int16_t NextStage(const InstrRecord& instr, int16_t stage) {
    if (stage == StalledStage || stage == FrozenStage) {
        // Released from a hold: on from the stage it is held in.
        const int16_t held = instr.savedStage;
        if (held == DecodeStage)
            return UnitEntryStage(instr);
        if (held == ExecuteStage || held == LastMulStage || held == LastAddStage)
            return MemoryStage;
        return static_cast<int16_t>(held + 1);
    }
    if (stage == FetchStage)
        return DecodeStage;
    if (stage == DecodeStage)
        return UnitEntryStage(instr);
    if (stage == ExecuteStage || stage == LastMulStage || stage == LastAddStage)
        return MemoryStage;
    if (stage == MemoryStage)
        return WriteBackStage;
    const bool insideUnit = (stage >= FirstMulStage && stage < LastMulStage) ||
                            (stage >= FirstAddStage && stage < LastAddStage);
    if (insideUnit)
        return static_cast<int16_t>(stage + 1);
    // Not started, write-back, finished: nothing follows that could be occupied.
    return NotStarted;
}

inline bool NextStageOccupied(std::span<const int16_t, StageCount> busy, int slot,
                              const InstrRecord& instr, int16_t stage) {
    // The oldest instruction always moves first, so it never waits for a stage.
    if (slot == 0)
        return false;
    // NextStage names a stage of the table; where none follows it names
    // NotStarted or the finished stage, which no instruction occupies.
    return busy[static_cast<std::size_t>(NextStage(instr, stage))] > 0;
}

inline int16_t OccupiedStage(const InstrRecord& instr) {
    if (instr.stage == StalledStage || instr.stage == FrozenStage)
        return instr.savedStage;
    if (instr.stage == FinishedStage)
        return NotStarted;
    return instr.stage;
}

} // namespace tesmarin::moskar
