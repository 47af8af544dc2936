// Reading the command line: "nalvic-text SUBCOMMAND [options] [arguments]",
// GNU style (options anywhere after the subcommand, "--" ends them).
#pragma once

#include <span>

#include "cli/invocation.h"

namespace nalvic::cli {

// Throws UsageError for anything the tool does not accept. Texts are checked
// for UTF-8 where they are converted; file names are bytes, as the system
// takes them.
CommandLine parseCommandLine(std::span<char* const> arguments);

}  // namespace nalvic::cli
