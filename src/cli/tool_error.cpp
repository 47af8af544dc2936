/*
 * Builds the pieces that tool error messages use: quoted file names and system error texts.
 */
#include "cli/tool_error.h"

#include <cstring>

namespace nalvic::cli {

std::string quoted(const std::string& name) { return "'" + name + "'"; }

std::string systemMessage(int error) { return std::strerror(error); }

}  // namespace nalvic::cli
