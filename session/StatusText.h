// The status line's texts every front end shows alike: the run's figures in
// one line, why a press of "Lépés" moved nothing, a load's summary of the
// lines it rejected or never read, and whether a verdict is a warning.
#pragma once

#include "Session.h"
#include "model/Texts.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

/// The widest list of line numbers a box or the status line shows, in
/// characters: one line of either.
inline constexpr std::size_t LineListWidth = 48;

/// Ascending line numbers as ranges, "4–9, 11, 14–20"; a list wider than
/// `width` characters keeps the ranges that fit before ", …".
std::string LineRanges(std::span<const int> lines, std::size_t width = LineListWidth);

/// The status line after "Betölt": the rejected lines (as ranges, cut to
/// one line), then the lines a full program left unread (from the line it
/// stopped at to the file's last, `fileLines` of them), then the stored
/// lines whose end was not read; empty when every line was stored whole.
std::string LoadSummary(const LoadReport& report, int fileLines, Lang lang);

/// The status line after "Beilleszt" stored a line whose end it did not read:
/// that end, quoted.
std::string TailMessage(std::string_view tail, Lang lang);

/// How many rejected lines of a load get a box of their own.
inline constexpr std::size_t LoadBoxesEach = 3;

/// The texts of the boxes (caption "HIBA") "Betölt" shows over the new
/// file's lines, in order: the first LoadBoxesEach rejected lines' messages,
/// then one box for the rest ("További 8052 hibás sor: 4–9, 11, …"), then the
/// full program's message. A photo's thousands of rejected lines give no
/// more boxes than a file with four.
std::vector<std::string> LoadBoxTexts(const LoadReport& report, Lang lang);

/// Whether a verdict's sentence is a warning: a move or an applied order that
/// turned a dependence round. An undo only says that it put the order back,
/// whatever that order did to the program's meaning.
bool VerdictWarns(const OrderVerdict& verdict);

} // namespace tesmarin
