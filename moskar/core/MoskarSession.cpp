#include "MoskarSession.h"

#include "MoskarStepper.h"

namespace tesmarin::moskar {

MoskarSession::MoskarSession(MessageSink& messages) : Session(SimKind::Moskar, messages) {}

void MoskarSession::StepClock() {
    MoskarMachine machine{m_store, m_run, m_chart, m_busy};
    moskar::StepClock(machine);
}

void MoskarSession::SyncMachineState() {
    // Counted afresh rather than cleared: "Meghatároz" may be pressed mid-run,
    // while instructions still sit in their stages.
    m_busy = CountOccupants(m_store);
}

} // namespace tesmarin::moskar
