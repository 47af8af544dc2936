#include "cli/help_text.h"

#include "version.h"

namespace nalvic::cli {
namespace {

constexpr std::string_view kCommonOptions =
    "通用选项：\n"
    "  -o, --output 文件    把结果写到文件（默认写到标准输出）；文件在结果完整后才被替换，\n"
    "                       出错时保持原样\n"
    "      --encoding 编码  utf-8（默认）或 gbk：输入和输出的编码。gbk 按原样读写字符的\n"
    "                       GBK 字节\n"
    "      --crlf           输出用 \"\\r\\n\" 换行（默认 \"\\n\"）\n"
    "                       输入中只有 \"\\n\" 和 \"\\r\\n\" 算换行\n"
    "  -h, --help           显示帮助后退出\n"
    "\n"
    "文件为 \"-\" 或省略时读标准输入。\n";

constexpr std::string_view kExitStatus =
    "退出状态：0 成功；1 输入、输出或内存出错；2 用法错误。\n"
    "读取输出的一方提前关闭管道（如 | head）时安静地结束，退出状态为 0。\n";

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

}  // namespace

std::string generalHelp() {
    return joined({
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
        "\n",
        kCommonOptions,
        "      --version        显示版本后退出\n"
        "\n"
        "用 'nalvic-text 子命令 --help' 查看子命令的选项。\n"
        "\n",
        kExitStatus,
    });
}

std::string subcommandHelp(std::string_view subcommand) {
    std::string_view own;
    if (subcommand == "replace") {
        own =
            "用法：nalvic-text replace 查找文本 替换文本 [选项] [文件]\n"
            "\n"
            "把文本中每一处查找文本换成替换文本，从左到右，不重叠。\n"
            "\n"
            "  -i, --ignore-case    忽略 ASCII 字母的大小写（双字节字符只与自身相同）\n"
            "\n";
    } else if (subcommand == "insert") {
        own =
            "用法：nalvic-text insert [--prefix 前缀] [--suffix 后缀] [--per-line] [选项] [文件]\n"
            "\n"
            "在整个文本前后加上前缀和后缀。\n"
            "\n"
            "      --prefix 前缀    加在前面的文本\n"
            "      --suffix 后缀    加在后面的文本\n"
            "      --per-line       每一行都加上前缀和后缀，每行以换行结束\n"
            "\n";
    } else if (subcommand == "shuffle") {
        own =
            "用法：nalvic-text shuffle [选项] [文件]\n"
            "\n"
            "打乱文本的字符：全角字母、数字和标点先转为半角，再每 3000 个字符为一块，\n"
            "在块内打乱，块的顺序不变；换行算一个字符。同一文本每次的结果相同。\n"
            "\n";
    } else {
        own =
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
            "                       默认像窗口一样由时钟决定\n"
            "\n";
    }
    return joined({own, kCommonOptions, "\n", kExitStatus});
}

std::string versionText() { return std::string("nalvic-text ") + kVersion + "\n"; }

}  // namespace nalvic::cli
