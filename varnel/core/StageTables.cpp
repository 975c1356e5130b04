#include "StageTables.h"

namespace tesmarin::varnel {
namespace {

// Stage indices in flow order: not fetched, the fetch stage(s), decode,
// execute, memory, write-back, then the finished, stalled and frozen marks.
using C = CellCode;
constexpr std::array<CellCode, 9> SimpleStageCells = {C::NotStarted, C::Fetch,   C::Decode,
                                                      C::Execute,    C::Memory,  C::WriteBack,
                                                      C::Finished,   C::Stalled, C::Frozen};
constexpr std::array<CellCode, 10> SplitFetchStageCells = {
    C::NotStarted, C::Fetch0,    C::Fetch1,   C::Decode,  C::Execute,
    C::Memory,     C::WriteBack, C::Finished, C::Stalled, C::Frozen};

/// Stage indices in the order of StageRole.
constexpr StageTables SimpleTables = {SimpleStageCells, {1, 1, 2, 3, 4, 5, 6, 7, 8}};
constexpr StageTables SplitFetchTables = {SplitFetchStageCells, {1, 2, 3, 4, 5, 6, 7, 8, 9}};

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

} // namespace

const StageTables& TablesOf(PipeKind pipe) {
    switch (pipe) {
    case PipeKind::SimplePipe:
        return SimpleTables;
    case PipeKind::SplitFetchPipe:
        return SplitFetchTables;
    }
    return SimpleTables;
}

} // namespace tesmarin::varnel
