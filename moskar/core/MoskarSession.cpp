#include "MoskarSession.h"

#include "MoskarStepper.h"

#include <algorithm>
#include <tuple>

namespace tesmarin::moskar {

MoskarSession::MoskarSession(MessageSink& messages) : Session(SimKind::Moskar, messages) {}

std::unique_ptr<Session> MoskarSession::MakeBlank(MessageSink& messages) const {
    return std::make_unique<MoskarSession>(messages);
}

static_assert(StageCount <= std::tuple_size_v<decltype(MachineState::stageCounts)>,
              "the state has room for every stage's count");

StageBusy MoskarSession::Busy() const {
    StageBusy busy{};
    std::copy_n(State().stageCounts.begin(), StageCount, busy.begin());
    return busy;
}

void MoskarSession::StepClock(MachineState& state, const MachineMode& /*mode*/) const {
    // The counts travel with the state, so a look-ahead or a state stepped
    // back to carries its own.
    MoskarMachine machine{.store = state.store,
                          .run = state.run,
                          .chart = state.chart,
                          .busy = StageCounts(state.stageCounts.data(), StageCount)};
    moskar::StepClock(machine);
}

} // namespace tesmarin::moskar
