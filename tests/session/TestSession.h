// A session of the shared editor with a stand-in machine, and a recorder of
// the boxes it shows: enough to drive every editor operation in a test.
#pragma once

#include "session/Session.h"
#include "tests/support/MessageRecorder.h"

namespace tesmarin::testing_support {

/// A machine whose clock step fetches one instruction per cycle and moves
/// every fetched instruction through one stage, "X", into the finished stage.
class TestSession : public Session {
public:
    using Session::Session;

    static constexpr int16_t FinishedStage = 2;
    int syncCount = 0; ///< how often the session asked the machine to follow the records

protected:
    void StepClock() override {
        FetchNext(m_store, m_run, m_chart);
        for (int k = 0; k < m_run.issuedCount; ++k) {
            InstrRecord& rec = m_store.Slot(k);
            if (rec.stage == FinishedStage)
                continue;
            ++rec.stage;
            WriteChartCell(m_chart, rec, k, rec.stage == FinishedStage ? " " : "X");
        }
    }
    void SyncMachineState() override { ++syncCount; }
    int16_t FinishedStageIndex() const override { return FinishedStage; }
};

} // namespace tesmarin::testing_support
