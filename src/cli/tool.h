// One run of nalvic-text, from its command line to its exit status.
#pragma once

#include <span>

namespace nalvic::cli {

// Reads the command line, runs what it asks for and returns the exit status
// (see ExitStatus); every failure is told on standard error.
int runTool(std::span<char* const> arguments);

}  // namespace nalvic::cli
