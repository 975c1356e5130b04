/*
 * Rebuilds the occupancy counts from the records in one pass; an instruction in "A*" with
 * savedStage 2 adds to busy[2].
 */
#include "MoskarStages.h"

#include <cstddef>

namespace tesmarin::moskar {

StageBusy CountOccupants(const ProgramStore& store) {
    StageBusy busy{};
    for (int k = 0; k < store.instrCount; ++k) {
        const int16_t stage = OccupiedStage(store.Slot(k));
        if (stage > NotStarted)
            ++busy[static_cast<std::size_t>(stage)];
    }
    return busy;
}

} // namespace tesmarin::moskar
