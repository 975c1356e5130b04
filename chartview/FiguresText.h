// A run's statistics in one line as Qt shows it: the right end of a main
// window's status line, and the line under each side of the comparison.
#pragma once

#include "session/StatusText.h"
#include "widgets/UiText.h"

#include <QString>

namespace tesmarin::ui {

/// A run's statistics in one line, as the status line's right end shows them.
inline QString FiguresText(const RunStats& stats, Lang lang = Lang::Hu) {
    return UiString(StatsLine(stats, lang));
}

} // namespace tesmarin::ui
