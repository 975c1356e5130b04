#include "StageTables.h"

#include <string_view>

namespace tesmarin::varnel {
namespace {

// Stage indices in flow order: not fetched, the fetch stage(s), decode,
// execute, memory, write-back, then the finished, stalled and frozen marks.
constexpr std::array<std::string_view, 9> SimpleStageNames = {"NS", "IF", "ID", "EX", "MEM",
                                                              "WB", " ",  "A*", "F*"};
constexpr std::array<std::string_view, 10> SplitFetchStageNames = {"NS",  "IF0", "IF1", "ID", "EX",
                                                                   "MEM", "WB",  " ",   "A*", "F*"};

constexpr StageConstants SimpleStageConstants = {
    .finishedStage = 6,
    .frozenStage = 8,
    .firstFetchStage = 1,
    .lastFetchStage = 1,
    .decodeStage = 2,
    .executeStage = 3,
    .memoryStage = 4,
    .writeBackStage = 5,
    .stalledStage = 7,
};

constexpr StageConstants SplitFetchStageConstants = {
    .finishedStage = 7,
    .frozenStage = 9,
    .firstFetchStage = 1,
    .lastFetchStage = 2,
    .decodeStage = 3,
    .executeStage = 4,
    .memoryStage = 5,
    .writeBackStage = 6,
    .stalledStage = 8,
};

// The steppers advance by adding 1 and release a held instruction into its
// saved stage + 1, so every pipe type must keep its stages in this order.
constexpr bool StagesInFlowOrder(const StageConstants& c) {
    return c.firstFetchStage == 1 && c.lastFetchStage >= c.firstFetchStage &&
           c.decodeStage == c.lastFetchStage + 1 && c.executeStage == c.decodeStage + 1 &&
           c.memoryStage == c.executeStage + 1 && c.writeBackStage == c.memoryStage + 1 &&
           c.finishedStage == c.writeBackStage + 1 && c.stalledStage > c.finishedStage &&
           c.frozenStage > c.finishedStage;
}
static_assert(StagesInFlowOrder(SimpleStageConstants));
static_assert(StagesInFlowOrder(SplitFetchStageConstants));
static_assert(SimpleStageNames.size() == SimpleStageConstants.frozenStage + 1u);
static_assert(SplitFetchStageNames.size() == SplitFetchStageConstants.frozenStage + 1u);

template <std::size_t Count>
void CopyNames(StageNameTable& table, const std::array<std::string_view, Count>& names) {
    for (std::size_t k = 0; k < Count; ++k)
        table[k] = names[k];
}

} // namespace

void LoadStageTables(StageTables& tables, PipeKind pipe) {
    switch (pipe) {
    case PipeKind::SimplePipe:
        CopyNames(tables.names, SimpleStageNames);
        tables.consts = SimpleStageConstants;
        return;
    case PipeKind::SplitFetchPipe:
        CopyNames(tables.names, SplitFetchStageNames);
        tables.consts = SplitFetchStageConstants;
        return;
    }
}

} // namespace tesmarin::varnel
