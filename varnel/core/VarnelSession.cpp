#include "VarnelSession.h"

#include "VarnelStepper.h"

namespace tesmarin::varnel {

VarnelSession::VarnelSession(MessageSink& messages) : Session(SimKind::Varnel, messages) {}

void VarnelSession::SetPipeType(PipeKind pipe) {
    ClearAll();
    m_pipe = pipe;
}

void VarnelSession::StepClock() {
    PipeMachine machine{m_store, m_run, m_chart, Tables()};
    // The "Forwarding" box may change between any two steps.
    varnel::StepClock(machine, m_run.forwarding ? ForwardingKind::WithForwarding
                                                : ForwardingKind::WithoutForwarding);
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
    return static_cast<int16_t>(Tables().Stage(StageRole::Finished));
}

} // namespace tesmarin::varnel
