// What goes into the tool and what comes out: UTF-8 through the lossless
// boundary, GBK bytes as they are, line breaks, files and standard streams.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "codec/gbk_conversion.h"
#include "codec/gbk_line_breaks.h"
#include "codec/gbk_validity.h"
#include "text/text_array.h"
#include "tool_process.h"
#include "version.h"

namespace nalvic {
namespace {

using testing::runTool;

// Characters GBK has and those it lacks (emoji, Extension B, Hangul,
// private use, a combining mark, the zero character), each one character.
const std::string kRare = std::string("中文 😀𠮷한\uE000\u0301é€") + '\0' + "z";

TEST(ToolText, EveryCharacterComesBackUnchanged) {
    const auto run = runTool({"replace", "nothing", "here"}, kRare + "\n" + kRare);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kRare + "\n" + kRare);
}

TEST(ToolText, EveryCharacterCountsAsOne) {
    // A character outside GBK is found, replaced and drawn like any other.
    EXPECT_EQ(runTool({"replace", "😀", "<😀>"}, "a😀b😀").out, "a<😀>b<😀>");
    EXPECT_EQ(runTool({"words", "--count", "3", "--length", "2"}, "𠮷").out, "𠮷𠮷\n𠮷𠮷\n𠮷𠮷\n");
    const std::string shuffled = runTool({"shuffle"}, "😀𠮷한a").out;
    EXPECT_EQ(shuffled.size(), std::string("😀𠮷한a").size());
    for (const char* c : {"😀", "𠮷", "한", "a"})
        EXPECT_NE(shuffled.find(c), std::string::npos) << c;
}

TEST(ToolText, LineBreaksAreTheEnginesInsideAndLineFeedsOutside) {
    const std::string source = "a\nb\r\nc";
    EXPECT_EQ(runTool({"insert", "--per-line", "--prefix", "[", "--suffix", "]"}, source).out,
              "[a]\n[b]\n[c]\n");
    EXPECT_EQ(
        runTool({"insert", "--per-line", "--prefix", "[", "--suffix", "]", "--crlf"}, source).out,
        "[a]\r\n[b]\r\n[c]\r\n");
    // A line feed in an argument is the engine's line break too.
    EXPECT_EQ(runTool({"replace", "\n", " / "}, source).out, "a / b / c");
}

// Only "\n" and "\r\n" end a line: U+2029, U+2028, U+0085 and a lone "\r"
// are characters of their line like any other, in the input and in an
// argument, and come back unchanged.
TEST(ToolText, OnlyLineFeedsEndLines) {
    const std::string line = "a\u2029b\u2028c\u0085d\re";
    EXPECT_EQ(runTool({"replace", "nothing", "here"}, line + "\n" + line).out, line + "\n" + line);
    EXPECT_EQ(runTool({"insert", "--per-line", "--prefix", "[", "--suffix", "]"},
                      line + "\r\n" + line)
                  .out,
              "[" + line + "]\n[" + line + "]\n");
    EXPECT_EQ(runTool({"replace", "\u2029", "|"}, line).out, "a|b\u2028c\u0085d\re");
}

// A UTF-8 input is converted and worked on a piece at a time; whatever the
// pieces, the result is what the whole text gives in GBK (where the tool
// runs as the window does).
TEST(ToolText, LongInputsGiveWhatTheWholeTextGives) {
    std::mt19937 random(3);
    const char* const parts[] = {"a", "b", "ab", "A", "\n", "\r\n", "\r", "中", "😀", " "};
    std::string mixed;
    while (mixed.size() < (5u << 20) / 2) mixed += parts[random() % std::size(parts)];
    // A line longer than a piece, then short ones again.
    const std::string text = mixed + std::string(3u << 20, 'x') + "ab\n" + mixed;

    // Texts whose matches and line breaks straddle the places where a
    // megabyte piece ends.
    std::string pairs = "x";
    while (pairs.size() < (3u << 20)) pairs += "ab";
    std::string lines = "xx";
    while (lines.size() < (3u << 20)) lines += "a\r\n";

    const struct {
        QStringList arguments;
        const std::string& source;
    } cases[] = {
        {{"replace", "ab", "<中>"}, text},
        {{"replace", "-i", "bA", ""}, text},
        {{"replace", "\n", "|"}, text},
        {{"replace", "ab", "-"}, pairs},
        {{"insert", "--per-line", "--prefix", "[", "--suffix", "]"}, text},
        {{"insert", "--per-line", "--prefix", "[", "--suffix", "]"}, lines},
        {{"insert", "--prefix", "[", "--suffix", "]"}, text},
    };
    for (const auto& [arguments, source] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        // The same characters as GBK bytes, line breaks as they are.
        SpareCodes spare;
        const std::string gbk = utf8ToGbk(source, spare, LineBreaksIn::Keep);
        const auto whole = runTool(QStringList(arguments) << "--encoding"
                                                          << "gbk",
                                   gbk);
        ASSERT_EQ(whole.status, 0) << whole.err;
        const auto pieces = runTool(arguments, source);
        ASSERT_EQ(pieces.status, 0) << pieces.err;
        EXPECT_TRUE(pieces.out == gbkToUtf8(whole.out, spare, LineBreaks::Keep));
    }
}

TEST(ToolText, GbkBytesPassAsTheyAre) {
    // The characters' bytes stay, those of codes GBK assigns nothing
    // included; line breaks go in and out as in UTF-8.
    const std::string gbk = "\xD6\xD0\n\xFE\xFE\r\nabc\x81\x40";
    EXPECT_EQ(runTool({"replace", "x", "y", "--encoding", "gbk"}, gbk).out,
              "\xD6\xD0\n\xFE\xFE\nabc\x81\x40");
    EXPECT_EQ(runTool({"replace", "中", "文", "--encoding", "gbk", "--crlf"}, gbk).out,
              "\xCE\xC4\r\n\xFE\xFE\r\nabc\x81\x40");
    EXPECT_EQ(
        runTool({"insert", "--per-line", "--suffix", ";", "--encoding", "GBK"}, "a\nb\r\nc").out,
        "a;\nb;\nc;\n");
    // A line feed in an argument is the engine's line break too.
    EXPECT_EQ(runTool({"replace", "\n", "|", "--encoding", "gbk"}, "a\r\nb\nc").out, "a|b|c");
    // A second byte that is an ASCII letter belongs to its character.
    EXPECT_EQ(runTool({"replace", "a", "!", "--encoding", "gbk"},
                      "\x81"
                      "aa")
                  .out,
              "\x81"
              "a!");
    // An argument character that GBK lacks has no bytes to stand for it.
    const auto rare = runTool({"replace", "😀", "x", "--encoding", "gbk"}, gbk);
    EXPECT_EQ(rare.status, 2);
    EXPECT_NE(rare.err.find("GBK"), std::string::npos) << rare.err;
}

// Bytes that are not GBK would merge lines or swallow a character: the run
// is refused with the offset of the first, however the input comes (a
// mapped file, standard input, the whole text or a piece at a time).
TEST(ToolText, BytesThatAreNotGbkAreRefused) {
    const struct {
        std::string gbk;
        std::size_t offset;
    } cases[] = {
        {"ab\xB0\ncd", 2},                                    // a first byte before a line break
        {"\xD6\xD0\x80\xD6\xD0", 2},                          // code page 936's one-byte euro sign
        {"abc\xFF\xA1", 3},                                   // no first byte
        {"a\xB0\x7F", 1},                                     // no second byte
        {"abc\xB0", 3},                                       // a character cut off at the end
        {std::string(3u << 20, 'a') + "\xB0\r\n", 3u << 20},  // in a later piece
    };
    const testing::ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        folder.write("in.txt", c.gbk);
        const QString file = QString::fromStdString(folder.path("in.txt"));
        for (const QStringList& arguments :
             {QStringList{"replace", "a", "b"}, QStringList{"replace", "a", "b", file},
              QStringList{"insert", "--per-line", file}, QStringList{"insert", "--per-line"},
              QStringList{"shuffle"}}) {
            const auto run = runTool(QStringList(arguments) << "--encoding"
                                                            << "gbk",
                                     c.gbk);
            EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
            EXPECT_NE(run.err.find("GBK，第 " + std::to_string(c.offset) + " 字节"),
                      std::string::npos)
                << run.err;
        }
    }
    // The euro sign's message says how to read such a file.
    EXPECT_NE(runTool({"shuffle", "--encoding", "gbk"}, "\x80").err.find("iconv -f CP936"),
              std::string::npos);
}

// A GBK file's lines, whatever their breaks and the bytes before them, get
// the prefix and suffix as the engine's lines do once the file's line
// feeds are "\r\n", the result's "\r\n" leaving as "\n" or kept; a file that
// is not GBK is refused.
TEST(ToolText, GbkLinesAreTheEnginesLines) {
    std::mt19937 random(5);
    const char* const parts[] = {"a", "\n", "\r", "\r\n", "\xD6\xD0", "\xB0", "\x81\r\n"};
    const char* const affixes[] = {"", "[", "\n", "a\r", "\r\n", "中"};
    const testing::ScratchFolder folder;
    for (int round = 0; round < 60; ++round) {
        std::string file;
        const int length = static_cast<int>(random() % 30);
        for (int i = 0; i < length; ++i) file += parts[random() % std::size(parts)];
        const std::string prefix = affixes[random() % std::size(affixes)];
        const std::string suffix = affixes[random() % std::size(affixes)];
        const bool crlf = round % 3 == 0;
        SCOPED_TRACE(::testing::PrintToString(file) + " " + ::testing::PrintToString(prefix) + " " +
                     ::testing::PrintToString(suffix) + (crlf ? " --crlf" : ""));

        SpareCodes none;
        const std::string enginePrefix = gbkLfToCrLf(utf8ToGbk(prefix, none, LineBreaksIn::Keep));
        const std::string engineSuffix = gbkLfToCrLf(utf8ToGbk(suffix, none, LineBreaksIn::Keep));
        const TextArray lines = textSplit(gbkLfToCrLf(file), "\r\n");
        std::string result;
        for (int32_t i = 0; i < lines.count(); ++i)
            result.append(enginePrefix)
                .append(lines[static_cast<std::size_t>(i)])
                .append(engineSuffix)
                .append("\r\n");
        std::string expected = result;
        if (!crlf) expected.resize(gbkCrLfToLf(result, expected.data()));

        QStringList arguments{"insert",     "--per-line",
                              "--encoding", "gbk",
                              "--prefix",   QString::fromStdString(prefix),
                              "--suffix",   QString::fromStdString(suffix)};
        if (crlf) arguments << "--crlf";
        // A mapped file is walked whole, standard input a piece at a time.
        folder.write("in.txt", file);
        for (const auto& run :
             {runTool(arguments, file),
              runTool(QStringList(arguments) << QString::fromStdString(folder.path("in.txt")))}) {
            if (firstInvalidGbkByByte(file)) {
                EXPECT_EQ(run.status, 1);
                continue;
            }
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, expected);
        }
    }
}

TEST(ToolText, FilesAndStandardStreams) {
    const testing::ScratchFolder folder;
    folder.write("in.txt", "abc\n");
    EXPECT_EQ(runTool({"replace", "b", "B", QString::fromStdString(folder.path("in.txt"))}).out,
              "aBc\n");
    EXPECT_EQ(runTool({"replace", "b", "B", "-"}, "xbx").out, "xBx");

    const auto toFile = runTool({"replace", "b", "B", "-o",
                                 QString::fromStdString(folder.path("out.txt")),
                                 QString::fromStdString(folder.path("in.txt"))});
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(folder.read("out.txt"), "aBc\n");
    // The input file itself may be the output.
    runTool({"replace", "a", "A", QString::fromStdString(folder.path("out.txt")), "--output",
             QString::fromStdString(folder.path("out.txt"))});
    EXPECT_EQ(folder.read("out.txt"), "ABc\n");
    EXPECT_EQ(folder.files(), (QStringList{"in.txt", "out.txt"})) << "no file left behind";
}

// Options the GNU way: anywhere after the subcommand, a value after "=",
// unambiguous abbreviations, one-letter options together, and "--" before
// an argument that looks like an option.
TEST(ToolText, OptionsAsGnuToolsTakeThem) {
    EXPECT_EQ(runTool({"replace", "B", "x", "-", "-i"}, "abc").out, "axc");
    EXPECT_EQ(runTool({"insert", "--pre=[", "--suffix=]", "--per-line"}, "a\nb").out, "[a]\n[b]\n");
    EXPECT_EQ(runTool({"replace", "-io-", "B", "x"}, "abc").out, "axc");
    EXPECT_EQ(runTool({"replace", "--", "-b", "+", "-"}, "a-bc").out, "a+c");
}

// A file name is the system's bytes; it need not be UTF-8.
TEST(ToolText, FileNamesThatAreNotUtf8) {
    const testing::ScratchFolder folder;
    folder.write("caf\xE9.txt", "abc");
    const auto run = testing::runShell("\"$TOOL\" replace b B '" + folder.path("caf\xE9.txt") +
                                       "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "aBc");
}

// The help is Chinese for a reader whose locale is Chinese (installed or
// not), English for every other; the first of LC_ALL, LC_MESSAGES and LANG
// that is set decides.
TEST(ToolText, HelpAndVersion) {
    const auto version = runTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("nalvic-text ") + kVersion + "\n");
    const struct {
        std::vector<std::string> environment;
        const char* usage;
    } locales[] = {
        {{"LC_ALL=", "LC_MESSAGES=", "LANG=zh_CN.UTF-8"}, "用法"},
        {{"LC_ALL=zh_TW.UTF-8", "LANG=en_US.UTF-8"}, "用法"},
        {{"LC_ALL=", "LC_MESSAGES=C", "LANG=zh_CN.UTF-8"}, "Usage"},
        {{"LC_ALL=", "LC_MESSAGES=", "LANG=de_DE.UTF-8"}, "Usage"},
        {{"LC_ALL=C"}, "Usage"},
    };
    for (const auto& [environment, usage] : locales) {
        SCOPED_TRACE(environment.back());
        const auto help = testing::runToolIn(environment, {"--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with(usage)) << help.out;
        for (const char* part : {"replace", "insert", "shuffle", "words", "--encoding"})
            EXPECT_NE(help.out.find(part), std::string::npos) << part;
        const auto words = testing::runToolIn(environment, {"words", "--help"});
        EXPECT_TRUE(words.out.starts_with(usage)) << words.out;
        EXPECT_NE(words.out.find("--dedupe"), std::string::npos);
        // A usage error points to the help in the same language.
        const auto wrong = testing::runToolIn(environment, {"frobnicate"});
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.err.find("用 'nalvic-text --help'") != std::string::npos,
                  std::string_view(usage) == "用法")
            << wrong.err;
    }
}

TEST(ToolText, WordsWithoutASeedDifferFromRunToRun) {
    std::set<std::string> results;
    for (int i = 0; i < 3; ++i)
        results.insert(runTool({"words", "--count", "20", "--length", "8"}, "abcdefgh").out);
    EXPECT_GT(results.size(), 1u);
    const QStringList seeded{"words", "--count", "20", "--min", "1", "--max", "8", "--seed", "42"};
    EXPECT_EQ(runTool(seeded, "abcdefgh").out, runTool(seeded, "abcdefgh").out);
}

}  // namespace
}  // namespace nalvic
