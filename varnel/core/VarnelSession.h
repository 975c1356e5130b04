// Varnel as a whole, without its windows: the shared session with the
// five-stage pipe's stage tables and clock step.
#pragma once

#include "StageTables.h"
#include "session/Session.h"

#include <cstdint>

namespace tesmarin::varnel {

class VarnelSession : public Session {
public:
    explicit VarnelSession(MessageSink& messages);

    std::unique_ptr<Session> MakeBlank(MessageSink& messages) const override;

    /// "Pipe típus": clears the run, the analysis and what "Visszavonás"
    /// could take back, as a load does, then loads the pipe's tables. The
    /// program stays: "Lépés" waits for a fresh "Meghatároz", whose run is
    /// the new pipe's from its first cycle.
    void SetPipeType(PipeKind pipe) { SetSplitFetch(pipe == PipeKind::SplitFetchPipe); }
    PipeKind Pipe() const {
        return Mode().splitFetch ? PipeKind::SplitFetchPipe : PipeKind::SimplePipe;
    }
    const StageTables& Tables() const { return TablesOf(Pipe()); }
    /// "simple" or "split".
    std::string_view PipeName() const override;
    bool HasModes() const override { return true; }

protected:
    void StepClock(MachineState& state, const MachineMode& mode) const override;
    int16_t FinishedStageIndex(const MachineMode& mode) const override;
    /// Instructions go through one pipe in order, and none is held by one behind it.
    SearchBound OrderSearchBound() const override { return SearchBound::FirstInstructions; }
};

} // namespace tesmarin::varnel
