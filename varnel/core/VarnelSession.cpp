#include "VarnelSession.h"

#include "VarnelStepper.h"

namespace tesmarin::varnel {

VarnelSession::VarnelSession(MessageSink& messages) : Session(SimKind::Varnel, messages) {
    LoadStageTables(m_tables, PipeKind::SimplePipe);
}

void VarnelSession::SetPipeType(PipeKind pipe) {
    ClearAll();
    m_pipe = pipe;
    LoadStageTables(m_tables, pipe);
}

void VarnelSession::StepClock() {
    PipeMachine machine{m_store, m_run, m_chart, m_tables, m_stageAtStepStart};
    // The "Forwarding" box may change between any two steps.
    if (m_run.forwarding)
        StepWithForwarding(machine);
    else
        StepWithoutForwarding(machine);
}

std::string_view VarnelSession::PipeName() const {
    switch (m_pipe) {
    case PipeKind::SimplePipe:
        return "simple";
    case PipeKind::SplitFetchPipe:
        return "split";
    }
    return {};
}

int16_t VarnelSession::FinishedStageIndex() const {
    return static_cast<int16_t>(m_tables.consts.finishedStage);
}

} // namespace tesmarin::varnel
