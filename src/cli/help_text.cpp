/*
 * Holds each help text as an English and Chinese pair and joins the pieces on request. Every
 * builder takes the language as a parameter; helpLanguage decides it from userReadsChinese.
 * generalHelp and subcommandHelp share the common-options and exit-status pieces, so a change to
 * either shows in every help page. versionText and helpHint each return a single piece.
 */
#include "cli/help_text.h"

#include "app/user_language.h"
#include "version.h"

namespace nalvic::cli {
namespace {

// One text in both languages.
struct Texts {
    // Views of string literals, which have static storage, so a Texts can be constexpr and the
    // views that in() returns never dangle.
    std::string_view english;
    std::string_view chinese;

    // Every language other than Chinese gets the English text.
    std::string_view in(HelpLanguage language) const {
        return language == HelpLanguage::Chinese ? chinese : english;
    }
};

// Opens the general help. It ends in a blank line so that kCommonOptions follows after a gap.
constexpr Texts kGeneral{
    "Usage: nalvic-text SUBCOMMAND [OPTION]... [FILE]\n"
    "\n"
    "The text operations of the Nalvic text tool's window, for files and scripts.\n"
    "Every character (Chinese, emoji, rare CJK) is kept as it is and counts as one.\n"
    "\n"
    "Subcommands:\n"
    "  replace FIND REPLACEMENT   replace every occurrence of FIND\n"
    "  insert                     add a prefix and a suffix to the text or to every line\n"
    "  shuffle                    shuffle the characters in blocks of 3000\n"
    "  words                      compose random words of the text's characters, one a line\n"
    "\n",
    "用法：nalvic-text 子命令 [选项] [文件]\n"
    "\n"
    "Nalvic文本处理工具的命令行版本：与窗口相同的文本操作，用于文件和脚本。\n"
    "每个字符（中文、表情、生僻字）都原样保留，并算作一个字符。\n"
    "\n"
    "子命令：\n"
    "  replace 查找文本 替换文本  替换每一处出现的查找文本\n"
    "  insert                     在整个文本或每一行前后加上前缀和后缀\n"
    "  shuffle                    按块（每块 3000 个字符）打乱字符\n"
    "  words                      用文本中的字符随机组词，每行一个\n"
    "\n"};

// Joined only into the general help, right after kCommonOptions, because parseCommandLine accepts
// --version only in the subcommand's place.
constexpr Texts kGeneralEnd{
    "      --version        print the version and exit\n"
    "\n"
    "'nalvic-text SUBCOMMAND --help' tells a subcommand's options.\n"
    "\n",
    "      --version        显示版本后退出\n"
    "\n"
    "用 'nalvic-text 子命令 --help' 查看子命令的选项。\n"
    "\n"};

// Shared by both builders. It ends with a single line break, so subcommandHelp adds "\n" before
// the exit status, while generalHelp puts kGeneralEnd directly after it.
constexpr Texts kCommonOptions{
    "Common options:\n"
    "  -o, --output FILE    write the result to FILE (default: standard output). A\n"
    "                       regular file changes only once the result is whole, and\n"
    "                       keeps its mode, owner and group; a failed run leaves it\n"
    "                       as it was. '-', /dev/stdout and /dev/stderr are written\n"
    "                       where they stand; pipes and devices are written in place\n"
    "      --encoding ENC   utf-8 (default) or gbk: the encoding of input and output;\n"
    "                       gbk reads and writes the characters' GBK bytes as they are\n"
    "      --crlf           end output lines with \"\\r\\n\" (default \"\\n\"); \"\\n\" and\n"
    "                       \"\\r\\n\" both end an input line\n"
    "  -h, --help           print this help and exit\n"
    "\n"
    "With no FILE, or when FILE is \"-\", standard input is read.\n",
    "通用选项：\n"
    "  -o, --output 文件    把结果写到文件（默认写到标准输出）；普通文件在结果完整后才被\n"
    "                       替换，并保留其权限、所有者和组，出错时保持原样。'-'、\n"
    "                       /dev/stdout 和 /dev/stderr 接着原处写；管道和设备直接写入\n"
    "      --encoding 编码  utf-8（默认）或 gbk：输入和输出的编码。gbk 按原样读写字符的\n"
    "                       GBK 字节\n"
    "      --crlf           输出用 \"\\r\\n\" 换行（默认 \"\\n\"）\n"
    "                       输入中只有 \"\\n\" 和 \"\\r\\n\" 算换行\n"
    "  -h, --help           显示帮助后退出\n"
    "\n"
    "文件为 \"-\" 或省略时读标准输入。\n"};

// Always the last piece of both the general and the subcommand help.
constexpr Texts kExitStatus{
    "Exit status: 0 success; 1 the input, the output or the memory failed; 2 usage\n"
    "error; 128 + N when ended by signal N (an unfinished output file is removed).\n"
    "A reader that closes the pipe early (as with | head) ends the run quietly, with 0.\n",
    "退出状态：0 成功；1 输入、输出或内存出错；2 用法错误；被信号 N 中止时为 128 + N\n"
    "（未完成的输出文件会被删除）。\n"
    "读取输出的一方提前关闭管道（如 | head）时安静地结束，退出状态为 0。\n"};

// Like the other subcommand texts, it ends in a blank line, so kCommonOptions follows after a gap.
constexpr Texts kReplace{
    "Usage: nalvic-text replace FIND REPLACEMENT [OPTION]... [FILE]\n"
    "\n"
    "Replaces every occurrence of FIND (not empty) by REPLACEMENT, from left to\n"
    "right, without overlaps.\n"
    "\n"
    "  -i, --ignore-case    match the ASCII letters regardless of case (a two-byte\n"
    "                       character matches only itself)\n"
    "\n",
    "用法：nalvic-text replace 查找文本 替换文本 [选项] [文件]\n"
    "\n"
    "把文本中每一处查找文本（不能为空）换成替换文本，从左到右，不重叠。\n"
    "\n"
    "  -i, --ignore-case    忽略 ASCII 字母的大小写（双字节字符只与自身相同）\n"
    "\n"};

constexpr Texts kInsert{
    "Usage: nalvic-text insert [--prefix TEXT] [--suffix TEXT] [--per-line] [OPTION]... [FILE]\n"
    "\n"
    "Adds a prefix and a suffix around the whole text.\n"
    "\n"
    "      --prefix TEXT    the text put before\n"
    "      --suffix TEXT    the text put after\n"
    "      --per-line       around every line instead, each line then ending in a break\n"
    "\n",
    "用法：nalvic-text insert [--prefix 前缀] [--suffix 后缀] [--per-line] [选项] [文件]\n"
    "\n"
    "在整个文本前后加上前缀和后缀。\n"
    "\n"
    "      --prefix 前缀    加在前面的文本\n"
    "      --suffix 后缀    加在后面的文本\n"
    "      --per-line       每一行都加上前缀和后缀，每行以换行结束\n"
    "\n"};

// The 0 to 4294967295 range matches the uint32_t bounds that the command line's seed parsing
// enforces.
constexpr Texts kShuffle{
    "Usage: nalvic-text shuffle [--seed SEED] [OPTION]... [FILE]\n"
    "\n"
    "Shuffles the text's characters: full-width letters, digits and punctuation\n"
    "become ASCII first, then the characters are shuffled within blocks of 3000;\n"
    "the blocks keep their order. A line break is one character and moves whole.\n"
    "\n"
    "      --seed SEED      shuffle with this seed (0 to 4294967295); without it a\n"
    "                       text is always shuffled the same way, as in the window\n"
    "\n",
    "用法：nalvic-text shuffle [--seed 种子] [选项] [文件]\n"
    "\n"
    "打乱文本的字符：全角字母、数字和标点先转为半角，再每 3000 个字符为一块，\n"
    "在块内打乱，块的顺序不变；换行算一个字符。\n"
    "\n"
    "      --seed 种子      用给定的种子（0 到 4294967295）打乱；不给时与窗口一样，\n"
    "                       同一文本每次的结果相同\n"
    "\n"};

// Lists --length and --min/--max as alternatives; parseWords refuses both together, and refuses
// --min or --max given alone.
constexpr Texts kWords{
    "Usage: nalvic-text words --count N (--length N | --min A --max B)\n"
    "                         [--dedupe] [--seed SEED] [OPTION]... [FILE]\n"
    "\n"
    "Composes random words of the text's characters other than line breaks\n"
    "(full-width made ASCII), one a line.\n"
    "\n"
    "      --count N        the number of words\n"
    "      --length N       the characters of every word\n"
    "      --min A          the least characters of a word of random length\n"
    "      --max B          the most characters of a word of random length\n"
    "      --dedupe         leave out repeated words; gives up after 10000 repeats\n"
    "                       in a row, and tells on standard error how many were made\n"
    "      --seed SEED      a seed (0 to 4294967295) that makes the words repeatable;\n"
    "                       by default the system's random source\n"
    "\n",
    "用法：nalvic-text words --count 个数 (--length 位数 | --min 最少 --max 最多)\n"
    "                        [--dedupe] [--seed 种子] [选项] [文件]\n"
    "\n"
    "用文本中除换行以外的字符（全角转为半角后）随机组词，每行一个词。\n"
    "\n"
    "      --count 个数     词的个数\n"
    "      --length 位数    每个词的字符数\n"
    "      --min 最少       随机位数的下限\n"
    "      --max 最多       随机位数的上限\n"
    "      --dedupe         去掉重复的词；连续 10000 次都抽到已有的词时停止，\n"
    "                       并在标准错误上说明生成的个数\n"
    "      --seed 种子      用给定的种子（0 到 4294967295），使结果可重现；\n"
    "                       默认取自系统的随机源\n"
    "\n"};

// Carries no line break of its own, unlike the other texts.
constexpr Texts kHelpHint{"Try 'nalvic-text --help' for more information.",
                          "用 'nalvic-text --help' 查看用法。"};

// Concatenates the parts in the order given, copying each into one string.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

}  // namespace

HelpLanguage helpLanguage() {
    // Asks userReadsChinese on every call; nothing is cached.
    return userReadsChinese() ? HelpLanguage::Chinese : HelpLanguage::English;
}

std::string generalHelp(HelpLanguage language) {
    return joined({kGeneral.in(language), kCommonOptions.in(language), kGeneralEnd.in(language),
                   kExitStatus.in(language)});
}

std::string subcommandHelp(std::string_view subcommand, HelpLanguage language) {
    // Any name other than replace, insert or shuffle falls through to kWords; the command-line
    // parsers pass only the four names.
    const Texts& own = subcommand == "replace"   ? kReplace
                       : subcommand == "insert"  ? kInsert
                       : subcommand == "shuffle" ? kShuffle
                                                 : kWords;
    // The subcommand's own text, then the common options, a blank line, and the exit status.
    return joined({own.in(language), kCommonOptions.in(language), "\n", kExitStatus.in(language)});
}

// kVersion comes from version.h; the text ends with a line break.
std::string versionText() { return std::string("nalvic-text ") + kVersion + "\n"; }

std::string_view helpHint(HelpLanguage language) { return kHelpHint.in(language); }

}  // namespace nalvic::cli
