// The texts that --help and --version print, in Chinese like the window.
#pragma once

#include <string>
#include <string_view>

namespace nalvic::cli {

std::string generalHelp();
// The help of one subcommand ("replace", "insert", "shuffle", "words").
std::string subcommandHelp(std::string_view subcommand);
std::string versionText();

// The line a usage error ends with.
inline constexpr std::string_view kHelpHint = "用 'nalvic-text --help' 查看用法。";

}  // namespace nalvic::cli
