// Moskar as a whole, without its windows: the shared session with the
// multi-unit pipe's occupancy counts and clock step. Forwarding is always on.
#pragma once

#include "MoskarStages.h"
#include "session/Session.h"

#include <cstdint>

namespace tesmarin::moskar {

class MoskarSession : public Session {
public:
    explicit MoskarSession(MessageSink& messages);

    const StageBusy& Busy() const { return m_busy; }

protected:
    void StepClock() override;
    /// Recounts every stage's occupants from the instructions' stages.
    void SyncMachineState() override;
    int16_t FinishedStageIndex() const override { return FinishedStage; }

private:
    StageBusy m_busy{}; ///< occupants per stage
};

} // namespace tesmarin::moskar
