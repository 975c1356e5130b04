// The five-stage pipe's stage numbering. A pipe type is nothing but a list of
// chart names and the nine stage indices the stepping rules compare against;
// the stepping code is the same for both pipe types.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tesmarin::varnel {

enum class PipeKind { SimplePipe, SplitFetchPipe };

/// Chart text of every stage index; slots a pipe type does not fill keep what they held.
using StageNameTable = std::array<std::string, 16>;

struct StageConstants {
    uint16_t finishedStage = 0;   ///< " ": skipped from then on
    uint16_t frozenStage = 0;     ///< "F*"
    uint16_t firstFetchStage = 0; ///< "IF" / "IF0"
    uint16_t lastFetchStage = 0;  ///< "IF" / "IF1"
    uint16_t decodeStage = 0;     ///< "ID"
    uint16_t executeStage = 0;    ///< "EX"
    uint16_t memoryStage = 0;     ///< "MEM"
    uint16_t writeBackStage = 0;  ///< "WB"
    uint16_t stalledStage = 0;    ///< "A*"
};

struct StageTables {
    StageNameTable names{};
    StageConstants consts{};
};

/// Copies the pipe type's names into the first slots and sets the constants.
void LoadStageTables(StageTables& tables, PipeKind pipe);

} // namespace tesmarin::varnel
