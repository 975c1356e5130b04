// "Meghatároz": which earlier instructions each instruction depends on (read
// after write, write after read, write after write), as the lines of the
// dependency memo and as the link lists the steppers read.
#pragma once

#include "model/ProgramStore.h"
#include "model/SimKind.h"

#include <string>
#include <vector>

namespace tesmarin {

/// Frees every link list of the program's slots.
void FreeDependencyLists(ProgramStore& store);

/// Rebuilds every link list from scratch, sets depsReady and returns one line
/// per instruction, e.g. "i3  RAW(i1)  WAW(i2) ".
std::vector<std::string> AnalyzeDependencies(SimKind sim, ProgramStore& store, RunState& run);

/// The same, writing the lines into `lines` (whose strings are reused).
void AnalyzeDependencies(SimKind sim, ProgramStore& store, RunState& run,
                         std::vector<std::string>& lines);

/// Only the link lists and depsReady, for a run whose memo is not shown.
void BuildDependencyLinks(SimKind sim, ProgramStore& store, RunState& run);

/// Only the memo's lines, into `lines` (whose strings are reused), as the
/// analysis writes them; the records' link lists are left as they are.
void WriteDependencyMemo(SimKind sim, const ProgramStore& store, std::vector<std::string>& lines);

} // namespace tesmarin
