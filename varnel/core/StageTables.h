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

namespace stage_tables {

// Stage indices in flow order: not fetched, the fetch stage(s), decode,
// execute, memory, write-back, then the finished, stalled and frozen marks.
using C = CellCode;
inline constexpr std::array<CellCode, 9> SimpleStageCells = {
    C::NotStarted, C::Fetch,    C::Decode,  C::Execute, C::Memory,
    C::WriteBack,  C::Finished, C::Stalled, C::Frozen};
inline constexpr std::array<CellCode, 10> SplitFetchStageCells = {
    C::NotStarted, C::Fetch0,    C::Fetch1,   C::Decode,  C::Execute,
    C::Memory,     C::WriteBack, C::Finished, C::Stalled, C::Frozen};

/// Stage indices in the order of StageRole.
inline constexpr StageTables SimpleTables = {SimpleStageCells, {1, 1, 2, 3, 4, 5, 6, 7, 8}};
inline constexpr StageTables SplitFetchTables = {SplitFetchStageCells, {1, 2, 3, 4, 5, 6, 7, 8, 9}};

// The steppers advance by adding 1 and release a held instruction into its
// saved stage + 1, so every pipe type must keep its stages in this order, and
// every index must name a stage.
constexpr bool StagesInFlowOrder(const StageTables& t) {
    using enum StageRole;
    return t.Stage(FirstFetch) == 1 && t.Stage(LastFetch) >= t.Stage(FirstFetch) &&
           t.Stage(Decode) == t.Stage(LastFetch) + 1 && t.Stage(Execute) == t.Stage(Decode) + 1 &&
           t.Stage(Memory) == t.Stage(Execute) + 1 && t.Stage(WriteBack) == t.Stage(Memory) + 1 &&
           t.Stage(Finished) == t.Stage(WriteBack) + 1 && t.Stage(Stalled) > t.Stage(Finished) &&
           t.Stage(Frozen) > t.Stage(Finished) && t.cells.size() == t.Stage(Frozen) + 1u &&
           t.Name(t.Stage(Stalled)) == "A*" && t.Name(t.Stage(Frozen)) == "F*" &&
           t.Name(t.Stage(Finished)) == " ";
}
static_assert(StagesInFlowOrder(SimpleTables));
static_assert(StagesInFlowOrder(SplitFetchTables));

} // namespace stage_tables

/// The pipe type's tables; they live as long as the program. Asked for in
/// every clock step, so they are looked up here, inline.
inline const StageTables& TablesOf(PipeKind pipe) {
    switch (pipe) {
    case PipeKind::SimplePipe:
        return stage_tables::SimpleTables;
    case PipeKind::SplitFetchPipe:
        return stage_tables::SplitFetchTables;
    }
    return stage_tables::SimpleTables;
}

} // namespace tesmarin::varnel
