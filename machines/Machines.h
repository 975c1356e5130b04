// A session of either machine, for the front ends that let the user name one
// (the tool, the page) and for the fuzz targets.
#pragma once

#include "model/MessageSink.h"
#include "model/SimKind.h"
#include "session/Session.h"

#include <functional>
#include <memory>

namespace tesmarin {

/// A session of `sim`'s machine in `mode`, as far as the machine has the
/// settings: Varnel's pipe type and "Forwarding" box; Moskar has one pipe
/// and always forwards.
std::unique_ptr<Session> MakeSession(SimKind sim, MessageSink& messages,
                                     const MachineMode& mode = {});

/// Makes empty sessions of `sim`'s machine, for whoever asks for sessions of
/// one machine through a function (an exercise's solution).
std::function<std::unique_ptr<Session>(MessageSink&)> SessionMakerFor(SimKind sim);

} // namespace tesmarin
