// The student's program: at most 8 parsed instructions in program order, each
// with the fields the steppers move it through the pipe with, and the run-wide
// counters and switches beside them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmarin {

/// Operand classes; the numbers are the values kept in the records.
namespace OperandKind {
inline constexpr int16_t IntRegister = 1;
inline constexpr int16_t FloatRegister = 2;
inline constexpr int16_t MemoryRef = 3;
inline constexpr int16_t Constant = 4;
inline constexpr int16_t NoOperand = 99;
} // namespace OperandKind

/// Index carried by a constant operand (its value is never kept).
inline constexpr int16_t ConstantIndex = 100;
/// Index carried by a missing second source.
inline constexpr int16_t NoOperandIndex = 99;

/// Operation codes: the `operation` field, and for LD/ST also `kind`.
namespace InstrKind {
inline constexpr int16_t Add = 0;
inline constexpr int16_t Sub = 1;
inline constexpr int16_t Mul = 2;
inline constexpr int16_t Load = 3;
inline constexpr int16_t Store = 4;
} // namespace InstrKind

/// Kinds of a dependency between a later instruction and an earlier one.
namespace DepKind {
inline constexpr int16_t Raw = 1;
inline constexpr int16_t War = 2;
inline constexpr int16_t Waw = 3;
} // namespace DepKind

/// One dependency of an instruction on an earlier one. The operand fields
/// carry meaning for read-after-write links only.
struct DependencyLink {
    int16_t depKind = 0;
    int16_t earlier = 0;        ///< slot of the earlier instruction of the pair
    int16_t operandKind = 0;    ///< kind of the later instruction's source involved
    int16_t operandIndex = 0;   ///< register index of that source
    int16_t operandNo = 0;      ///< 1 or 2: which source of the later instruction
    bool forwardLogged = false; ///< Moskar: its A0/MEM forwarding line was written this run
};

struct InstrRecord {
    int16_t number = 0; ///< 1-based number given when added; a move does not rewrite it
    int16_t destKind = 0;
    int16_t destIndex = 0;
    int16_t kind = 0;      ///< 0, or 3 (load; in Varnel any memory access), 4 (Moskar store)
    int16_t operation = 0; ///< InstrKind code
    int16_t src1Kind = 0;
    int16_t src1Index = 0;
    int16_t src2Kind = 0;
    int16_t src2Index = 0;
    int16_t stage = 0;                ///< stage index; 0 is not fetched yet
    int16_t savedStage = 0;           ///< the stage held in while `stage` is a hold mark
    int16_t column = 0;               ///< chart column of the next cell this instruction writes
    std::vector<DependencyLink> deps; ///< in the order the analysis built them
    std::string text;                 ///< the instruction as parsed (8-bit text, no number part)
};

inline constexpr int MaxInstructions = 8;

struct ProgramStore {
    std::array<InstrRecord, MaxInstructions> slots{};
    uint16_t instrCount = 0;
    InstrRecord parseRecord{}; ///< the parser's work record

    /// The instruction in slot k, 0 <= k < MaxInstructions.
    InstrRecord& Slot(int k) { return slots[static_cast<std::size_t>(k)]; }
    const InstrRecord& Slot(int k) const { return slots[static_cast<std::size_t>(k)]; }
};

struct RunState {
    uint16_t issuedCount = 0; ///< instructions fetched so far in this run
    bool forwarding = true;   ///< Varnel: the "Forwarding" box
    bool depsReady = false;   ///< the dependency analysis has run
};

} // namespace tesmarin
