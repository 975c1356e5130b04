#include "VarnelSession.h"

#include "VarnelStepper.h"

namespace tesmarin::varnel {

VarnelSession::VarnelSession(MessageSink& messages) : Session(SimKind::Varnel, messages) {}

void VarnelSession::SetPipeType(PipeKind pipe) {
    ClearAll();
    m_pipe = pipe;
    m_tables = &TablesOf(pipe);
}

namespace {

ForwardingKind ForwardingOf(bool on) {
    return on ? ForwardingKind::WithForwarding : ForwardingKind::WithoutForwarding;
}

void StepState(MachineState& state, const StageTables& tables, ForwardingKind forwarding) {
    PipeMachine machine{state.store, state.run, state.chart, tables};
    StepClock(machine, forwarding);
}

PipeKind OtherPipe(PipeKind pipe) {
    return pipe == PipeKind::SimplePipe ? PipeKind::SplitFetchPipe : PipeKind::SimplePipe;
}

} // namespace

void VarnelSession::StepClock(MachineState& state) const {
    // The "Forwarding" box may change between any two steps.
    StepState(state, Tables(), ForwardingOf(state.run.forwarding));
}

std::optional<int> VarnelSession::CyclesOtherForwarding() const {
    const ForwardingKind other = ForwardingOf(!Run().forwarding);
    return CompleteRunCycles([&](MachineState& s) { StepState(s, Tables(), other); },
                             FinishedStageIndex());
}

std::optional<int> VarnelSession::CyclesOtherPipe() const {
    const StageTables& other = TablesOf(OtherPipe(m_pipe));
    const ForwardingKind forwarding = ForwardingOf(Run().forwarding);
    return CompleteRunCycles([&](MachineState& s) { StepState(s, other, forwarding); },
                             static_cast<int16_t>(other.Stage(StageRole::Finished)));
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
