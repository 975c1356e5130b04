// The multi-unit pipe's dependency checks: whether an instruction may leave its
// stage under its read-after-write, write-after-read and write-after-write
// links, the holds they impose, and the forwarding lines they write.
#pragma once

#include "MoskarStepper.h"

#include <cstdint>

namespace tesmarin::moskar {

/// Puts the instruction on hold in "A*" from `stage`. Held in "A*" already, it
/// keeps the stage it is held in, even where an earlier link of the same check
/// moved it on to A0.
void HoldStalled(InstrRecord& instr, int16_t stage);

/// Above 0 when the producer's result can be taken in this cycle. The
/// producer's `stage` is read as already moved on in this cycle.
int16_t ProducerProgress(const InstrRecord& producer, int16_t ready);

/// Whether the instruction in `slot`, whose record is `instr`, may leave
/// `stage` (its current stage, or "A*"). If not, it has been put on hold and `m.hold` says why.
/// On the way it writes the forwarding lines of the links it passes, and an adder instruction or a
/// store taking a forwarded floating-point value is moved to A0 or MEM.
bool CheckDependencies(MoskarMachine& m, int slot, InstrRecord& instr, int16_t stage);

/// CheckDependencies of an instruction with links.
bool CheckLinks(MoskarMachine& m, int slot, InstrRecord& instr, int16_t stage);

inline bool CheckDependencies(MoskarMachine& m, int slot, InstrRecord& instr, int16_t stage) {
    // An instruction without links may always go on: the check is skipped.
    return instr.deps.empty() || CheckLinks(m, slot, instr, stage);
}

} // namespace tesmarin::moskar
