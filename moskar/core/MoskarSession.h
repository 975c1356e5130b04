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

    std::unique_ptr<Session> MakeBlank(MessageSink& messages) const override;

    /// Every stage's occupants now, as the clock step keeps them.
    StageBusy Busy() const;

protected:
    void StepClock(MachineState& state, const MachineMode& mode) const override;
    int16_t FinishedStageIndex(const MachineMode& /*mode*/) const override { return FinishedStage; }
    /// The units meet in MEM: a later instruction may take a stage an earlier
    /// one waits for, so only each instruction's own path bounds its end.
    SearchBound OrderSearchBound() const override { return SearchBound::PathLengths; }
};

} // namespace tesmarin::moskar
