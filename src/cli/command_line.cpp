#include "cli/command_line.h"

#include <QByteArrayView>
#include <QCommandLineParser>
#include <QStringList>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

#include "cli/help_text.h"
#include "cli/tool_error.h"

namespace nalvic::cli {
namespace {

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// The command line's bytes must be UTF-8: they go through QString on the way
// and must come back from it unchanged.
void checkUtf8(std::span<char* const> arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (!QByteArrayView(arguments[i]).isValidUtf8())
            throw UsageError("第 " + std::to_string(i) + " 个参数不是有效的 UTF-8");
    }
}

// A whole number from `least` to `most`, all of the option's value.
template <typename Number>
Number wholeNumber(const QString& value, std::string_view option, Number least, Number most) {
    const std::string text = utf8(value);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        number < least || number > most) {
        throw UsageError(std::string(option) + " 需要 " + std::to_string(least) + " 到 " +
                         std::to_string(most) + " 的整数，而不是 '" + text + "'");
    }
    return static_cast<Number>(number);
}

int32_t count(const QString& value, std::string_view option) {
    return wholeNumber<int32_t>(value, option, 0, std::numeric_limits<int32_t>::max());
}

// The options every subcommand takes.
class CommonOptions {
public:
    explicit CommonOptions(QCommandLineParser& parser) : parser_(parser) {
        parser.addOptions({output_, encoding_, crlf_, help_});
    }

    bool helpWanted() const { return parser_.isSet(help_); }

    Streams streams(const QStringList& positional, qsizetype fixed) const {
        Streams streams;
        if (positional.size() > fixed) streams.input = utf8(positional.at(fixed));
        streams.output = utf8(parser_.value(output_));
        streams.crlf = parser_.isSet(crlf_);
        const QString encoding = parser_.value(encoding_).toLower();
        if (encoding == "gbk") {
            streams.encoding = Encoding::Gbk;
        } else if (encoding == "utf-8" || encoding == "utf8") {
            streams.encoding = Encoding::Utf8;
        } else {
            throw UsageError("不支持的编码 '" + utf8(parser_.value(encoding_)) +
                             "'（可用 utf-8 或 gbk）");
        }
        return streams;
    }

private:
    QCommandLineParser& parser_;
    QCommandLineOption output_{{"o", "output"}, "", "file"};
    QCommandLineOption encoding_{"encoding", "", "encoding", "utf-8"};
    QCommandLineOption crlf_{"crlf"};
    QCommandLineOption help_{{"h", "help"}};
};

// Parses `arguments` (the subcommand's, behind its name); throws UsageError
// for an unknown option or one that lacks its value.
void parse(QCommandLineParser& parser, const QStringList& arguments) {
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    if (parser.parse(QStringList{"nalvic-text"} + arguments)) return;
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        const QString& name = unknown.first();
        throw UsageError("未知的选项 '" + utf8((name.size() == 1 ? "-" : "--") + name) + "'");
    }
    // The only other failure: an option that takes a value came last.
    throw UsageError("选项 '" + utf8(arguments.last()) + "' 缺少值");
}

void expectPositional(const QStringList& positional, qsizetype least, qsizetype most,
                      std::string_view what) {
    if (positional.size() < least) throw UsageError("缺少" + std::string(what));
    if (positional.size() > most)
        throw UsageError("多余的参数 '" + utf8(positional.at(most)) + "'（只能读一个文件）");
}

CommandLine parseReplace(QCommandLineParser& parser, const QStringList& arguments) {
    const CommonOptions common(parser);
    const QCommandLineOption ignoreCase(QStringList{"i", "ignore-case"});
    parser.addOption(ignoreCase);
    parse(parser, arguments);
    if (common.helpWanted()) return PrintOnly{subcommandHelp("replace")};
    const QStringList positional = parser.positionalArguments();
    expectPositional(positional, 2, 3, "查找文本或替换文本");
    ReplaceRequest request{utf8(positional.at(0)), utf8(positional.at(1)),
                           parser.isSet(ignoreCase)};
    return Invocation{request, common.streams(positional, 2)};
}

CommandLine parseInsert(QCommandLineParser& parser, const QStringList& arguments) {
    const CommonOptions common(parser);
    const QCommandLineOption prefix("prefix", "", "text");
    const QCommandLineOption suffix("suffix", "", "text");
    const QCommandLineOption perLine("per-line");
    parser.addOptions({prefix, suffix, perLine});
    parse(parser, arguments);
    if (common.helpWanted()) return PrintOnly{subcommandHelp("insert")};
    const QStringList positional = parser.positionalArguments();
    expectPositional(positional, 0, 1, "");
    InsertRequest request{utf8(parser.value(prefix)), utf8(parser.value(suffix)),
                          parser.isSet(perLine)};
    return Invocation{request, common.streams(positional, 0)};
}

CommandLine parseShuffle(QCommandLineParser& parser, const QStringList& arguments) {
    const CommonOptions common(parser);
    parse(parser, arguments);
    if (common.helpWanted()) return PrintOnly{subcommandHelp("shuffle")};
    const QStringList positional = parser.positionalArguments();
    expectPositional(positional, 0, 1, "");
    return Invocation{ShuffleRequest{}, common.streams(positional, 0)};
}

CommandLine parseWords(QCommandLineParser& parser, const QStringList& arguments) {
    const CommonOptions common(parser);
    const QCommandLineOption countOption("count", "", "n");
    const QCommandLineOption length("length", "", "n");
    const QCommandLineOption min("min", "", "n");
    const QCommandLineOption max("max", "", "n");
    const QCommandLineOption dedupe("dedupe");
    const QCommandLineOption seed("seed", "", "n");
    parser.addOptions({countOption, length, min, max, dedupe, seed});
    parse(parser, arguments);
    if (common.helpWanted()) return PrintOnly{subcommandHelp("words")};
    const QStringList positional = parser.positionalArguments();
    expectPositional(positional, 0, 1, "");

    WordsRequest request;
    if (!parser.isSet(countOption)) throw UsageError("缺少 --count（词的个数）");
    request.count = count(parser.value(countOption), "--count");
    const bool range = parser.isSet(min) || parser.isSet(max);
    if (parser.isSet(length) == range)
        throw UsageError("需要 --length，或者 --min 和 --max，二者只能选一");
    if (parser.isSet(length)) {
        request.length = count(parser.value(length), "--length");
    } else {
        if (!parser.isSet(min) || !parser.isSet(max))
            throw UsageError("--min 和 --max 需要一起给出");
        request.min = count(parser.value(min), "--min");
        request.max = count(parser.value(max), "--max");
        if (request.min > request.max) throw UsageError("--min 不能大于 --max");
    }
    request.dedupe = parser.isSet(dedupe);
    if (parser.isSet(seed))
        request.seed = wholeNumber<uint32_t>(parser.value(seed), "--seed", 0,
                                             std::numeric_limits<uint32_t>::max());
    return Invocation{request, common.streams(positional, 0)};
}

}  // namespace

CommandLine parseCommandLine(std::span<char* const> arguments) {
    checkUtf8(arguments);
    if (arguments.size() < 2) throw UsageError("缺少子命令");
    const std::string_view subcommand = arguments[1];
    if (subcommand == "-h" || subcommand == "--help") return PrintOnly{generalHelp()};
    if (subcommand == "--version") return PrintOnly{versionText()};

    QStringList rest;
    for (std::size_t i = 2; i < arguments.size(); ++i) rest << QString::fromUtf8(arguments[i]);
    QCommandLineParser parser;
    if (subcommand == "replace") return parseReplace(parser, rest);
    if (subcommand == "insert") return parseInsert(parser, rest);
    if (subcommand == "shuffle") return parseShuffle(parser, rest);
    if (subcommand == "words") return parseWords(parser, rest);
    if (subcommand.starts_with('-'))
        throw UsageError("缺少子命令（选项 '" + std::string(subcommand) + "' 之前）");
    throw UsageError("未知的子命令 '" + std::string(subcommand) + "'");
}

}  // namespace nalvic::cli
