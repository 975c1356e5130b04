// A session of the shared editor with a stand-in machine, and a recorder of
// the boxes it shows: enough to drive every editor operation in a test.
#pragma once

#include "session/Session.h"
#include "tests/support/MessageRecorder.h"

namespace tesmarin::testing_support {

/// A machine whose clock step fetches one instruction per cycle and moves
/// every fetched instruction through one stage, "EX", into the finished stage.
class TestSession : public Session {
public:
    using Session::Session;

    static constexpr int16_t FinishedStage = 2;

    std::unique_ptr<Session> MakeBlank(MessageSink& messages) const override {
        return std::make_unique<TestSession>(Sim(), messages);
    }

protected:
    void StepClock(MachineState& state, const MachineMode& /*mode*/) const override {
        FetchNext(state.store, state.run, state.chart);
        for (int k = 0; k < state.run.issuedCount; ++k) {
            InstrRecord& rec = state.store.Slot(k);
            if (rec.stage == FinishedStage)
                continue;
            ++rec.stage;
            WriteChartCell(state.chart, rec, k,
                           rec.stage == FinishedStage ? CellCode::Finished : CellCode::Execute);
        }
    }
    int16_t FinishedStageIndex(const MachineMode& /*mode*/) const override { return FinishedStage; }
};

} // namespace tesmarin::testing_support
