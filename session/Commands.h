// The commands of the menus and their keys, and which of them have something
// to act on now: every front end greys out the same entries.
#pragma once

#include "Session.h"

#include <cstdint>

namespace tesmarin {

/// Numbered in this order across the page's binding too (web/core/session.js
/// names them).
enum class Command : std::uint8_t {
    Load,        ///< "Betölt…"
    Save,        ///< "Ment…"
    Export,      ///< "Exportálás…"
    Print,       ///< "Nyomtatás…"
    Undo,        ///< "Visszavonás"
    BestOrder,   ///< "Legjobb sorrend…"
    Copy,        ///< "Másolás"
    Determine,   ///< "Meghatároz"
    Step,        ///< "Lépés"
    StepBack,    ///< "Lépés vissza"
    RunToEnd,    ///< "Futtatás végig"
    ClearResult, ///< "Eredmény törlése"
    ClearAll,    ///< "Mindent töröl"
    Compare,     ///< "Összehasonlítás…"
};

/// How many commands there are: Command numbers them from 0.
inline constexpr int CommandCount = static_cast<int>(Command::Compare) + 1;

/// Whether `command` has something to act on in the session as it is now:
/// those that act on the program want an instruction stored, "Ment" and
/// "Mindent töröl" a line in the memo, the others what they take back or
/// clear. A command that is not enabled does nothing when it is chosen.
bool CommandEnabled(const Session& session, Command command);

} // namespace tesmarin
