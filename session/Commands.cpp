/*
 * Decides whether a command can be chosen, from the session's present state alone. Nothing is
 * cached, so the answer holds only until the session changes.
 */
#include "Commands.h"

namespace tesmarin {

bool CommandEnabled(const Session& session, Command command) {
    const bool program = session.Store().instrCount > 0;
    const bool memo = !session.Editor().memoLines.empty();
    switch (command) {
    case Command::Save:
        return memo;
    case Command::Export:
    case Command::Print:
    case Command::BestOrder:
    case Command::Copy:
    case Command::Determine:
        return program;
    case Command::Undo:
        return session.CanUndo();
    case Command::StepBack:
        return session.CanStepBack();
    case Command::ClearResult:
        return session.Chart().ColumnCount() > 0;
    // Either is enough: memo lines can be cleared even with no instruction stored.
    case Command::ClearAll:
        return program || memo;
    case Command::Load:
    case Command::Step:
    case Command::RunToEnd:
    case Command::Compare:
        return true;
    }
    return true;
}

} // namespace tesmarin
