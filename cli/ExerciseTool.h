// `tesmarin exercise check|show|make`: marks an answer to an exercise file,
// prints the exercise's sheet or its key, or writes an exercise from a
// program file.
#pragma once

#include "Tool.h"

#include <cstdio>
#include <span>
#include <string>

namespace tesmarin::cli {

/// Runs an exercise command line (`args[0]` is "exercise"); its texts in `lang`.
/// Exit status: 0 done (check: every asked item right), 1 check found a
/// wrong or empty item, 2 a usage error or a file that cannot be read or used.
ToolResult RunExerciseTool(std::span<const std::string> args, std::FILE* standardInput, Lang lang);

} // namespace tesmarin::cli
