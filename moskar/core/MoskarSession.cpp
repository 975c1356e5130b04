#include "MoskarSession.h"

#include "MoskarStepper.h"

namespace tesmarin::moskar {

MoskarSession::MoskarSession(MessageSink& messages) : Session(SimKind::Moskar, messages) {}

void MoskarSession::StepClock(MachineState& state) const {
    // The occupancy counts follow from the records' stages, so a step of any
    // copy of the state (a look-ahead, a state stepped back to) counts afresh.
    StageBusy busy = CountOccupants(state.store);
    MoskarMachine machine{state.store, state.run, state.chart, busy};
    moskar::StepClock(machine);
}

} // namespace tesmarin::moskar
