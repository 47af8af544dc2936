/*
 * Turns the words after the program's name into a CommandLine. parseCommandLine picks the
 * subcommand by the second word and hands the rest to that subcommand's parse function. Each parse
 * function builds an Arguments from its own options plus the four common ones, read in one
 * getopt_long pass. A help request returns PrintOnly text before any other check. Otherwise the
 * function checks the positional count and the option values, builds the request and pairs it with
 * the Streams made from the common options. Every refusal is a UsageError carrying the message
 * shown to the user.
 */
#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/help_text.h"
#include "cli/tool_error.h"

namespace nalvic::cli {
namespace {

// An option a subcommand takes: its long name, its one-letter name (or
// none), and whether a value follows it.
struct Option {
    const char* name;
    // A letter of 0 gives the option no short form, so only its long name reaches it, through the
    // code 256 plus its index.
    char letter = 0;
    bool takesValue = false;
};

// The common options that the Arguments constructor appends to every subcommand's own list; only
// output and encoding take a value.
constexpr Option kOutput{"output", 'o', true};
constexpr Option kEncoding{"encoding", 0, true};
constexpr Option kCrlf{"crlf"};
constexpr Option kHelp{"help", 'h'};

// A subcommand's command line, read by getopt_long: the options given (by
// long name, with the last value given) and the other arguments, in order.
class Arguments {
public:
    // Reads `arguments`, the words behind the subcommand's name. Throws
    // UsageError for an unknown option or one that lacks its value.
    Arguments(std::span<char* const> arguments, std::vector<Option> options);

    // An option given with an empty value still counts as set, and value() then returns "", so
    // callers that refuse empty values must check both.
    bool isSet(std::string_view name) const { return values_.contains(std::string(name)); }
    std::string value(std::string_view name, std::string_view fallback = "") const {
        const auto found = values_.find(std::string(name));
        return found == values_.end() ? std::string(fallback) : found->second;
    }
    const std::vector<std::string>& positional() const { return positional_; }

private:
    // Keyed by long name even when the short letter was used; a repeated option keeps its last
    // value, because each assignment overwrites.
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

// Why getopt_long refused an option: `letter` is the unknown one-letter
// option, or the code of a long option given a value it does not take,
// or 0 when `word` names no option (or more than one, abbreviated).
std::string refusal(std::string_view word, int letter, const std::vector<Option>& options) {
    // With opterr 0, optopt holds an unknown letter (1 to 255), a long option's code (256 and up,
    // as the constructor assigns) when that option got an unwanted value, or 0 for an unknown long
    // word.
    if (letter > 0 && letter < 256)
        return "未知的选项 '-" + std::string(1, static_cast<char>(letter)) + "'";
    // Cut at '=' so that "--outpt=x" is reported as "--outpt".
    const std::string name(word.substr(0, word.find('=')));
    if (letter >= 256) return "选项 '" + name + "' 不带值";
    // Counts the options whose long name begins with the word after its two dashes. In words,
    // "--m" matches both min and max, so it is reported as ambiguous. A word of two characters or
    // fewer matches none.
    const auto named = std::ranges::count_if(options, [&](const Option& o) {
        return name.size() > 2 && std::string_view(o.name).starts_with(name.substr(2));
    });
    if (named > 1) return "选项 '" + name + "' 有歧义";
    return "未知的选项 '" + name + "'";
}

Arguments::Arguments(std::span<char* const> arguments, std::vector<Option> options) {
    // The common options go after the subcommand's own, so an index into `named` is the same index
    // into `options`, which the lookup below relies on.
    options.insert(options.end(), {kOutput, kEncoding, kCrlf, kHelp});
    // "-": other arguments come back in order (options may follow them);
    // ":": a missing value is told apart from an unknown option.
    std::string letters = "-:";
    // Each long option's code is 256 plus its index, so none clashes with a letter or with the 1,
    // '?' and ':' that getopt_long returns.
    std::vector<option> named;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& o = options[i];
        // For replace this builds "-:io:h": "i" for ignore-case, "o:" for output with its value,
        // and "h" for help.
        if (o.letter != 0) letters.append(1, o.letter).append(o.takesValue ? ":" : "");
        named.push_back({o.name, o.takesValue ? required_argument : no_argument, nullptr,
                         static_cast<int>(256 + i)});
    }
    // The zeroed entry ends the table, as getopt_long requires.
    named.push_back({});
    // getopt_long skips argv[0] as the program's name, so a name is put before the subcommand's
    // words. Only this vector of pointers is handed to getopt.
    std::vector<char*> words{const_cast<char*>("nalvic-text")};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.push_back(nullptr);
    // argc excludes the trailing null pointer that ends argv.
    const int count = static_cast<int>(words.size() - 1);

    optind = 0;  // starts getopt afresh
    opterr = 0;  // the messages are ours
    for (int got = 0;
         (got = getopt_long(count, words.data(), letters.c_str(), named.data(), nullptr)) != -1;) {
        // Because the option letters begin with "-", each non-option word comes back as code 1
        // with optarg set, keeping positional words in order even between options.
        if (got == 1) {
            positional_.emplace_back(optarg);
        } else if (got == '?') {
            // For an unknown letter, refusal uses only optopt. For a long word, optind has already
            // passed it, so optind - 1 names it.
            throw UsageError(refusal(words[static_cast<std::size_t>(optind - 1)], optopt, options));
        } else if (got == ':') {
            throw UsageError("选项 '" + std::string(words[static_cast<std::size_t>(optind - 1)]) +
                             "' 缺少值");
        } else {
            // Matches the option either by its letter or by its 256 + index code; `&o -
            // options.data()` recovers the index because find_if walks the vector itself.
            const auto at = std::ranges::find_if(options, [&](const Option& o) {
                return got == o.letter || got == static_cast<int>(256 + (&o - options.data()));
            });
            // An option without a value stores "", so isSet still sees it.
            values_[at->name] = optarg != nullptr ? optarg : "";
        }
    }
    // Behind "--" everything is an argument.
    for (int i = optind; i < count; ++i)
        positional_.emplace_back(words[static_cast<std::size_t>(i)]);
}

// A whole number from `least` to `most`, all of the option's value.
template <typename Number>
Number wholeNumber(const std::string& text, std::string_view option, Number least, Number most) {
    // Parsed as long long and range-checked before the cast, so "4294967296" for a uint32_t is
    // refused rather than wrapped. "-5" parses but fails a least of 0, and "12x" leaves `end` at
    // 'x'.
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        number < least || number > most) {
        throw UsageError(std::string(option) + " 需要 " + std::to_string(least) + " 到 " +
                         std::to_string(most) + " 的整数，而不是 '" + text + "'");
    }
    return static_cast<Number>(number);
}

// Limits a count option to 0 through INT32_MAX.
int32_t count(const std::string& value, std::string_view option) {
    return wholeNumber<int32_t>(value, option, 0, std::numeric_limits<int32_t>::max());
}

std::string lowerAscii(std::string text) {
    // Only A to Z are lowered, without the locale, so "UTF-8" and "Gbk" compare as "utf-8" and
    // "gbk".
    std::ranges::transform(text, text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// The options every subcommand takes; `fixed` arguments come before the file.
Streams streams(const Arguments& arguments, std::size_t fixed) {
    // The file is the positional word at index `fixed`. replace passes 2 because FIND and
    // REPLACEMENT come first, and expectPositional has already capped how many follow.
    Streams streams;
    if (arguments.positional().size() > fixed) {
        streams.input = arguments.positional()[fixed];
        // An empty name is most likely a variable left unset: reading
        // standard input instead would wait for it.
        if (streams.input.empty()) throw UsageError("文件名不能为空（标准输入用 '-'）");
    }
    // Without -o, value() gives "", so only an explicit empty -o is refused here.
    if (arguments.isSet(kOutput.name) && arguments.value(kOutput.name).empty())
        throw UsageError("-o 的文件名不能为空（标准输出用 '-'）");
    streams.output = arguments.value(kOutput.name);
    streams.crlf = arguments.isSet(kCrlf.name);
    // Defaults to utf-8 and accepts gbk, utf-8 and utf8 in any ASCII case. Anything else is
    // refused, quoted as the user spelled it.
    const std::string encoding = arguments.value(kEncoding.name, "utf-8");
    if (lowerAscii(encoding) == "gbk") {
        streams.encoding = Encoding::Gbk;
    } else if (lowerAscii(encoding) == "utf-8" || lowerAscii(encoding) == "utf8") {
        streams.encoding = Encoding::Utf8;
    } else {
        throw UsageError("不支持的编码 '" + encoding + "'（可用 utf-8 或 gbk）");
    }
    return streams;
}

// Bounds are inclusive. The first word past `most` is reported: replace given four positional
// words reports the fourth.
void expectPositional(const Arguments& arguments, std::size_t least, std::size_t most,
                      std::string_view what) {
    const auto& positional = arguments.positional();
    if (positional.size() < least) throw UsageError("缺少" + std::string(what));
    if (positional.size() > most)
        throw UsageError("多余的参数 '" + positional[most] + "'（只能读一个文件）");
}

CommandLine parseReplace(std::span<char* const> words) {
    // The help check comes before expectPositional, so "replace --help" works without FIND or
    // REPLACEMENT.
    const Arguments arguments(words, {{"ignore-case", 'i'}});
    if (arguments.isSet(kHelp.name)) return PrintOnly{subcommandHelp("replace", helpLanguage())};
    expectPositional(arguments, 2, 3, "查找文本或替换文本");
    // An empty FIND is refused; an empty REPLACEMENT is allowed and deletes the matches.
    if (arguments.positional()[0].empty()) throw UsageError("查找文本不能为空");
    ReplaceRequest request{arguments.positional()[0], arguments.positional()[1],
                           arguments.isSet("ignore-case")};
    return Invocation{request, streams(arguments, 2)};
}

CommandLine parseInsert(std::span<char* const> words) {
    const Arguments arguments(words, {{"prefix", 0, true}, {"suffix", 0, true}, {"per-line"}});
    if (arguments.isSet(kHelp.name)) return PrintOnly{subcommandHelp("insert", helpLanguage())};
    expectPositional(arguments, 0, 1, "");
    // A missing --prefix or --suffix becomes "", adding nothing on that side.
    InsertRequest request{arguments.value("prefix"), arguments.value("suffix"),
                          arguments.isSet("per-line")};
    return Invocation{request, streams(arguments, 0)};
}

std::optional<uint32_t> seed(const Arguments& arguments) {
    // No --seed gives nullopt, which differs from an explicit seed of 0.
    if (!arguments.isSet("seed")) return std::nullopt;
    return wholeNumber<uint32_t>(arguments.value("seed"), "--seed", 0,
                                 std::numeric_limits<uint32_t>::max());
}

CommandLine parseShuffle(std::span<char* const> words) {
    const Arguments arguments(words, {{"seed", 0, true}});
    if (arguments.isSet(kHelp.name)) return PrintOnly{subcommandHelp("shuffle", helpLanguage())};
    expectPositional(arguments, 0, 1, "");
    return Invocation{ShuffleRequest{seed(arguments)}, streams(arguments, 0)};
}

CommandLine parseWords(std::span<char* const> words) {
    const Arguments arguments(words, {{"count", 0, true},
                                      {"length", 0, true},
                                      {"min", 0, true},
                                      {"max", 0, true},
                                      {"dedupe"},
                                      {"seed", 0, true}});
    if (arguments.isSet(kHelp.name)) return PrintOnly{subcommandHelp("words", helpLanguage())};
    expectPositional(arguments, 0, 1, "");

    WordsRequest request;
    if (!arguments.isSet("count")) throw UsageError("缺少 --count（词的个数）");
    request.count = count(arguments.value("count"), "--count");
    const bool range = arguments.isSet("min") || arguments.isSet("max");
    // Exactly one form is accepted. "--length 3 --min 1" makes both sides true, and giving none
    // makes both false; both are refused.
    if (arguments.isSet("length") == range)
        throw UsageError("需要 --length，或者 --min 和 --max，二者只能选一");
    if (arguments.isSet("length")) {
        request.length = count(arguments.value("length"), "--length");
    } else {
        // Catches --min or --max given alone.
        if (!arguments.isSet("min") || !arguments.isSet("max"))
            throw UsageError("--min 和 --max 需要一起给出");
        request.min = count(arguments.value("min"), "--min");
        request.max = count(arguments.value("max"), "--max");
        // min equal to max is allowed and fixes the length.
        if (request.min > request.max) throw UsageError("--min 不能大于 --max");
    }
    request.dedupe = arguments.isSet("dedupe");
    request.seed = seed(arguments);
    return Invocation{request, streams(arguments, 0)};
}

}  // namespace

CommandLine parseCommandLine(std::span<char* const> arguments) {
    // arguments[0] is the program's name and arguments[1] the subcommand; subspan(2) passes only
    // what follows them.
    if (arguments.size() < 2) throw UsageError("缺少子命令");
    const std::string_view subcommand = arguments[1];
    // Help and version are recognised only in the subcommand's place; after a subcommand, --help
    // is that subcommand's option.
    if (subcommand == "-h" || subcommand == "--help") return PrintOnly{generalHelp(helpLanguage())};
    if (subcommand == "--version") return PrintOnly{versionText()};

    const std::span<char* const> rest = arguments.subspan(2);
    if (subcommand == "replace") return parseReplace(rest);
    if (subcommand == "insert") return parseInsert(rest);
    if (subcommand == "shuffle") return parseShuffle(rest);
    if (subcommand == "words") return parseWords(rest);
    // An option before any subcommand gets its own message rather than "unknown subcommand".
    if (subcommand.starts_with('-'))
        throw UsageError("缺少子命令（选项 '" + std::string(subcommand) + "' 之前）");
    throw UsageError("未知的子命令 '" + std::string(subcommand) + "'");
}

}  // namespace nalvic::cli
