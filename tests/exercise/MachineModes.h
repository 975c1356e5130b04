// Every machine mode an exercise can be set in: Varnel's four (forwarding on
// or off, simple or split fetch) and Moskar's one.
#pragma once

#include "model/SimKind.h"
#include "session/Session.h"

namespace tesmarin::testing_support {

struct ModeCase {
    SimKind sim;
    MachineMode mode;
};

inline constexpr ModeCase Modes[] = {
    {SimKind::Varnel, {.forwarding = true, .splitFetch = false}},
    {SimKind::Varnel, {.forwarding = false, .splitFetch = false}},
    {SimKind::Varnel, {.forwarding = true, .splitFetch = true}},
    {SimKind::Varnel, {.forwarding = false, .splitFetch = true}},
    {SimKind::Moskar, {}},
};

} // namespace tesmarin::testing_support
