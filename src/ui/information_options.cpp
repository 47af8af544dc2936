/*
 * Answers --version and --help from the first argument alone, giving the text to print, or
 * nothing, in which case the window opens. The help is in Chinese or English, as
 * userReadsChinese() says the user reads.
 */
#include "ui/information_options.h"

#include <string_view>

#include "app/user_language.h"
#include "version.h"

namespace nalvic {
namespace {

constexpr std::string_view kEnglishHelp =
    "Usage: nalvic [--help | --version]\n"
    "\n"
    "Opens the window of the Nalvic text tool (Nalvic文本处理工具): replace text, add a\n"
    "prefix and a suffix to a text or to its lines, shuffle characters and compose\n"
    "random words, with nine scratch boxes.\n"
    "\n"
    "  --help       print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Any other argument is ignored. The same operations on files and in scripts:\n"
    "nalvic-text(1).\n";

constexpr std::string_view kChineseHelp =
    "用法：nalvic [--help | --version]\n"
    "\n"
    "打开Nalvic文本处理工具的窗口：替换文本，给文本或每一行加上前缀和后缀，\n"
    "打乱字符，随机组词，另有九个备用编辑框。\n"
    "\n"
    "  --help       显示帮助后退出\n"
    "  --version    显示版本后退出\n"
    "\n"
    "其他参数一概忽略。在文件和脚本中做同样的操作：nalvic-text(1)。\n";

}  // namespace

std::optional<std::string> informationAsked(std::span<char* const> arguments) {
    // arguments[0] is the program's own name, so fewer than two entries means no option was given.
    if (arguments.size() < 2) return std::nullopt;
    // Only the first argument counts: "nalvic --foo --help" opens the window.
    const std::string_view first = arguments[1];
    if (first == "--version") return std::string("nalvic ") + kVersion + "\n";
    if (first == "--help") return std::string(userReadsChinese() ? kChineseHelp : kEnglishHelp);
    return std::nullopt;
}

}  // namespace nalvic
