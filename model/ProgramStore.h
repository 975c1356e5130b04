// The student's program: at most 8 parsed instructions in program order, each
// with the fields the steppers move it through the pipe with, and the run-wide
// counters and switches beside them.
#pragma once

#include "InlineVector.h"

#include <array>
#include <cstdint>
#include <string>

namespace tesmarin {

/// Operand classes; the numbers are the values kept in the records.
enum class OperandKind : int16_t {
    None = 0, ///< an empty slot's fields
    IntRegister = 1,
    FloatRegister = 2,
    MemoryRef = 3,
    Constant = 4,
    NoOperand = 99, ///< a missing second source
};

/// Index carried by a constant operand (its value is never kept).
inline constexpr int16_t ConstantIndex = 100;
/// Index carried by a missing second source.
inline constexpr int16_t NoOperandIndex = 99;

/// Operation codes: the `operation` field.
enum class InstrKind : int16_t {
    Add = 0,
    Sub = 1,
    Mul = 2,
    Load = 3,
    Store = 4,
};

/// The `kind` field: whether and how the instruction reaches memory.
enum class MemAccessKind : int16_t {
    None = 0,
    Memory = 3, ///< Varnel: every memory access, loads and stores alike; Moskar: a load or a
                ///< memory-to-memory line
    Store = 4,  ///< Moskar: a store
};

/// Kinds of a dependency between a later instruction and an earlier one.
enum class DepKind : int16_t {
    Raw = 1, ///< read after write
    War = 2, ///< write after read
    Waw = 3, ///< write after write
};

/// One dependency of an instruction on an earlier one, always built with its
/// kind. The operand fields carry meaning for read-after-write links only.
struct DependencyLink {
    DepKind depKind;
    int16_t earlier = 0; ///< slot of the earlier instruction of the pair
    OperandKind operandKind =
        OperandKind::None;      ///< kind of the later instruction's source involved
    int16_t operandIndex = 0;   ///< register index of that source
    int16_t operandNo = 0;      ///< 1 or 2: which source of the later instruction
    bool forwardLogged = false; ///< Moskar: its A0/MEM forwarding line was written this run

    bool operator==(const DependencyLink&) const = default;
};

inline constexpr int MaxInstructions = 8;

/// The most links one instruction can have: a read-after-write and a
/// write-after-read link on each earlier instruction, and one write-after-write
/// link on the nearest earlier writer of its destination.
inline constexpr std::size_t MaxLinks = 2 * (MaxInstructions - 1) + 1;

/// An instruction's links, kept in its record.
using DependencyList = FixedVector<DependencyLink, MaxLinks>;

/// The offset of a memory operand written with more than 9 digits: its
/// address is not known, so it may be any.
inline constexpr int32_t UnknownOffset = INT32_MIN;

struct InstrRecord {
    int16_t number = 0; ///< 1-based number given when added; a move does not rewrite it
    OperandKind destKind = OperandKind::None;
    int16_t destIndex = 0;
    MemAccessKind kind = MemAccessKind::None;
    InstrKind operation = InstrKind::Add;
    OperandKind src1Kind = OperandKind::None;
    int16_t src1Index = 0;
    OperandKind src2Kind = OperandKind::None;
    int16_t src2Index = 0;
    /// The offsets of a memory destination and a memory first source: the
    /// signed value of the digits after "+" or "-" (0 when there are none),
    /// or UnknownOffset.
    int32_t destOffset = 0;
    int32_t src1Offset = 0;
    int16_t stage = 0;      ///< stage index; 0 is not fetched yet
    int16_t savedStage = 0; ///< the stage held in while `stage` is a hold mark
    int16_t column = 0;     ///< chart column of the next cell this instruction writes
    DependencyList deps;    ///< in the order the analysis built them
    std::string text;       ///< the instruction as parsed (8-bit text, no number part)

    bool operator==(const InstrRecord&) const = default;
};

struct ProgramStore {
    std::array<InstrRecord, MaxInstructions> slots{};
    uint16_t instrCount = 0;
    InstrRecord parseRecord{}; ///< the parser's work record

    /// The instruction in slot k, 0 <= k < MaxInstructions.
    InstrRecord& Slot(int k) { return slots[static_cast<std::size_t>(k)]; }
    const InstrRecord& Slot(int k) const { return slots[static_cast<std::size_t>(k)]; }

    bool operator==(const ProgramStore&) const = default;
};

struct RunState {
    uint16_t issuedCount = 0; ///< instructions fetched so far in this run
    bool forwarding = true;   ///< Varnel: the "Forwarding" box
    bool depsReady = false;   ///< the dependency analysis has run

    bool operator==(const RunState&) const = default;
};

} // namespace tesmarin
