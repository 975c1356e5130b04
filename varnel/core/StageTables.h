// The five-stage pipe's stage numbering. A pipe type is nothing but a list of
// chart names and the stage index of every role the stepping rules compare
// against; the stepping code is the same for both pipe types.
#pragma once

#include "chart/Chart.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace tesmarin::varnel {

enum class PipeKind { SimplePipe, SplitFetchPipe };

/// What a stage index stands for in the stepping rules. The split pipe fetches
/// in two stages, IF0 and IF1; the simple pipe's one IF is both.
enum class StageRole {
    FirstFetch, ///< "IF" / "IF0"
    LastFetch,  ///< "IF" / "IF1"
    Decode,     ///< "ID"
    Execute,    ///< "EX"
    Memory,     ///< "MEM"
    WriteBack,  ///< "WB"
    Finished,   ///< " ": skipped from then on
    Stalled,    ///< "A*": held in decode by a dependency
    Frozen,     ///< "F*": held because the stage ahead is held
};
inline constexpr std::size_t StageRoleCount = static_cast<std::size_t>(StageRole::Frozen) + 1;

/// One pipe type: chart cells by stage index (0 is "NS", not fetched yet) and
/// the stage index of each role.
struct StageTables {
    std::span<const CellCode> cells;
    std::array<uint16_t, StageRoleCount> stageOf{};

    constexpr uint16_t Stage(StageRole role) const {
        return stageOf[static_cast<std::size_t>(role)];
    }
    /// The chart cell of a stage and its name.
    constexpr CellCode Cell(int stage) const { return cells[static_cast<std::size_t>(stage)]; }
    constexpr std::string_view Name(int stage) const { return CellName(Cell(stage)); }
};

/// The pipe type's tables; they live as long as the program.
const StageTables& TablesOf(PipeKind pipe);

} // namespace tesmarin::varnel
