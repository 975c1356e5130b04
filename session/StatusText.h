// The status line's texts every front end shows alike: the run's figures in
// one line, why a press of "Lépés" moved nothing, a load's summary of the
// lines it rejected or never read, and whether a verdict is a warning.
#pragma once

#include "Session.h"
#include "model/Texts.h"

#include <string>
#include <string_view>

namespace tesmarin {

/// A run's figures in one line in `lang`: cycles so far and of the complete
/// run, finished instructions, CPI, held cycles by kind and forwardings.
std::string StatsLine(const RunStats& stats, Lang lang);

/// The right part of the status line in the session's language: cycles so
/// far and of the complete run, finished instructions, CPI, held cycles by
/// kind and forwardings; Varnel adds the complete run's cycles with
/// forwarding switched the other way.
std::string FiguresLine(const Session& session);

/// What a press of "Lépés" or "Futtatás végig" leaves in the status line:
/// that it waits for "Meghatároz", or that the run has finished with its
/// cycles and CPI; empty otherwise.
std::string StepMessage(const Session& session);

/// The status line after "Betölt": the rejected lines, then the lines a full
/// program left unread (from the line it stopped at to the file's last,
/// `fileLines` of them), then the stored lines whose end was not read; empty
/// when every line was stored whole.
std::string LoadSummary(const LoadReport& report, int fileLines, Lang lang);

/// The status line after "Beilleszt" stored a line whose end it did not read:
/// that end, quoted.
std::string TailMessage(std::string_view tail, Lang lang);

/// Whether a verdict's sentence is a warning: a move or an applied order that
/// turned a dependence round. An undo only says that it put the order back,
/// whatever that order did to the program's meaning.
bool VerdictWarns(const OrderVerdict& verdict);

} // namespace tesmarin
