/*
 * Fits the five-stage pipe into the shared session by turning the mode's split-fetch and
 * forwarding settings into the stage tables and read-after-write rule that the free clock-step
 * function works with, on state passed in by reference.
 */
#include "VarnelSession.h"

#include "VarnelStepper.h"

namespace tesmarin::varnel {

VarnelSession::VarnelSession(MessageSink& messages) : Session(SimKind::Varnel, messages) {}

std::unique_ptr<Session> VarnelSession::MakeBlank(MessageSink& messages) const {
    return std::make_unique<VarnelSession>(messages);
}

namespace {

// Overloads the PipeKind version, which the call below selects by its argument type.
const StageTables& TablesOf(const MachineMode& mode) {
    return TablesOf(mode.splitFetch ? PipeKind::SplitFetchPipe : PipeKind::SimplePipe);
}

} // namespace

void VarnelSession::StepClock(MachineState& state, const MachineMode& mode) const {
    // The "Forwarding" box may change between any two steps: the state carries it.
    PipeMachine machine{state.store, state.run, state.chart, TablesOf(mode)};
    // The namespace qualifier is required: unqualified, the name would find this member and hide
    // the free function.
    varnel::StepClock(machine, state.run.forwarding ? ForwardingKind::WithForwarding
                                                    : ForwardingKind::WithoutForwarding);
}

std::string_view VarnelSession::PipeName() const {
    switch (Pipe()) {
    case PipeKind::SimplePipe:
        return "simple";
    case PipeKind::SplitFetchPipe:
        return "split";
    }
    return {};
}

int16_t VarnelSession::FinishedStageIndex(const MachineMode& mode) const {
    return static_cast<int16_t>(TablesOf(mode).Stage(StageRole::Finished));
}

} // namespace tesmarin::varnel
