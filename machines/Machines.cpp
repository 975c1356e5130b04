/*
 * Picks the concrete session class for a SimKind in one place, and both the direct call and the
 * returned function go through that choice.
 */
#include "Machines.h"

#include "moskar/core/MoskarSession.h"
#include "varnel/core/VarnelSession.h"

namespace tesmarin {

std::unique_ptr<Session> MakeSession(SimKind sim, MessageSink& messages, const MachineMode& mode) {
    std::unique_ptr<Session> session;
    switch (sim) {
    case SimKind::Varnel:
        session = std::make_unique<varnel::VarnelSession>(messages);
        break;
    case SimKind::Moskar:
        session = std::make_unique<moskar::MoskarSession>(messages);
        break;
    }
    // A sim value matching neither case leaves session null, which is returned as is; for a
    // session without modes, `mode` is dropped silently.
    if (session != nullptr && session->HasModes()) {
        session->SetSplitFetch(mode.splitFetch);
        session->SetForwarding(mode.forwarding);
    }
    return session;
}

std::function<std::unique_ptr<Session>(MessageSink&)> SessionMakerFor(SimKind sim) {
    // Captured by value, sim stays valid after this call returns; each session gets the default
    // MachineMode.
    return [sim](MessageSink& messages) { return MakeSession(sim, messages); };
}

} // namespace tesmarin
