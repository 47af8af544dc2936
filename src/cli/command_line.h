// Reading the command line: "nalvic-text SUBCOMMAND [options] [arguments]",
// GNU style (options anywhere after the subcommand, "--" ends them).
#pragma once

#include <span>

#include "cli/invocation.h"

namespace nalvic::cli {

// Throws UsageError for anything the tool does not accept, arguments that
// are not UTF-8 included.
CommandLine parseCommandLine(std::span<char* const> arguments);

}  // namespace nalvic::cli
