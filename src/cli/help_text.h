// The texts that --help and --version print: the help in Chinese for a
// reader whose locale is Chinese, in English for every other.
#pragma once

#include <string>
#include <string_view>

namespace nalvic::cli {

enum class HelpLanguage { English, Chinese };

// The language of the locale the tool runs in.
HelpLanguage helpLanguage();

std::string generalHelp(HelpLanguage language);
// The help of one subcommand ("replace", "insert", "shuffle", "words").
std::string subcommandHelp(std::string_view subcommand, HelpLanguage language);
std::string versionText();

// The line a usage error ends with.
std::string_view helpHint(HelpLanguage language);

}  // namespace nalvic::cli
