// How the tool fails: a message on standard error that names the file and
// the cause, status 2 for the command line and 1 for the input, the output
// or the memory, and never a half-written output file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>

#include "sanitizer_build.h"
#include "tool_process.h"

namespace nalvic {
namespace {

using testing::runTool;
using testing::ScratchFolder;

constexpr int kInputError = 1;
constexpr int kUsageError = 2;

::testing::AssertionResult failsWith(const testing::ToolRun& run, int status,
                                     const std::string& saying) {
    // Checks the status first, then that the message starts with the tool's prefix and holds the
    // expected text, then that nothing reached standard output; each failure reports what was
    // actually seen.
    if (run.status != status)
        return ::testing::AssertionFailure() << "status " << run.status << ", " << run.err;
    if (run.err.find(saying) == std::string::npos || !run.err.starts_with("nalvic-text: "))
        return ::testing::AssertionFailure() << "message: " << run.err;
    if (!run.out.empty()) return ::testing::AssertionFailure() << "output: " << run.out;
    return ::testing::AssertionSuccess();
}

TEST(ToolErrors, CommandLine) {
    const struct {
        QStringList arguments;
        const char* saying;
    } cases[] = {
        {{}, "缺少子命令"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"sort"}, "'sort'"},
        {{"replace", "a", "b", "--bogus"}, "'--bogus'"},
        {{"replace", "a"}, "缺少"},
        {{"replace", "a", "b", "one", "two"}, "'two'"},
        {{"shuffle", "-x"}, "'-x'"},
        {{"words", "--length", "2"}, "--count"},
        {{"words", "--count", "many", "--length", "2"}, "'many'"},
        {{"words", "--count", "-1", "--length", "2"}, "'-1'"},
        {{"words", "--count", "99999999999", "--length", "2"}, "'99999999999'"},
        {{"words", "--count", "3"}, "--length"},
        {{"words", "--count", "3", "--length", "2", "--min", "1", "--max", "2"}, "--length"},
        {{"words", "--count", "3", "--min", "1"}, "--max"},
        {{"words", "--count", "3", "--min", "5", "--max", "2"}, "--min"},
        {{"words", "--count", "3", "--length"}, "'--length' 缺少值"},
        {{"words", "--count", "3", "--length", "1", "--seed", "4294967296"}, "--seed"},
        {{"shuffle", "--encoding", "latin1"}, "'latin1'"},
        {{"words", "--count", "3", "--m", "2"}, "'--m' 有歧义"},
        {{"shuffle", "--crlf=yes"}, "'--crlf' 不带值"},
        // An empty name or find text is most likely a variable left unset.
        {{"replace", "", "x"}, "查找文本不能为空"},
        {{"shuffle", "-o", ""}, "-o"},
        {{"shuffle", "--output="}, "-o"},
        {{"shuffle", ""}, "文件名不能为空"},
        {{"shuffle", "--seed", "x"}, "--seed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Every case gets the same input, so only the arguments can cause the failure.
        const auto run = runTool(c.arguments, "text");
        EXPECT_TRUE(failsWith(run, kUsageError, c.saying));
        // Every usage error must also point the user to --help.
        EXPECT_NE(run.err.find("--help"), std::string::npos) << "points to the help";
    }
}

TEST(ToolErrors, ArgumentsThatAreNotUtf8) {
    // printf builds an argument of 'a' followed by byte 0xFF, which never occurs in UTF-8.
    const auto run = testing::runShell("printf abc | \"$TOOL\" replace \"$(printf 'a\\377')\" x");
    EXPECT_TRUE(failsWith(run, kUsageError, "UTF-8"));
}

TEST(ToolErrors, Input) {
    const ScratchFolder folder;
    const auto missing = runTool({"shuffle", QString::fromStdString(folder.path("missing.txt"))});
    // A missing file fails with its path quoted, and a folder given as input fails naming that
    // folder.
    EXPECT_TRUE(failsWith(missing, kInputError, "'" + folder.path("missing.txt") + "'"));
    EXPECT_TRUE(failsWith(runTool({"shuffle", QString::fromStdString(folder.path(""))}),
                          kInputError, folder.path("")));

    // Invalid UTF-8 is never replaced silently: its byte offset is told.
    const auto invalid = runTool({"replace", "a", "b"}, "abc中\xE4\xB8z");
    EXPECT_TRUE(failsWith(invalid, kInputError, "UTF-8"));
    // abc takes offsets 0 to 2 and 中 takes 3 to 5, so the cut-off sequence starting with 0xE4 sits
    // at offset 6, and the message must give that offset.
    EXPECT_NE(invalid.err.find(" 6 "), std::string::npos) << invalid.err;

    // More distinct characters outside GBK than one run has codes for.
    std::string rare;
    // Each code point from U+20000 onward is encoded by hand as four UTF-8 bytes: a lead 0xF0
    // holding the top bits, then three bytes of six bits each. U+20000 itself gives F0 A0 80 80.
    for (char32_t c = 0x20000; c < 0x20000 + 20000; ++c) {
        rare += static_cast<char>(0xF0 | (c >> 18));
        rare += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        rare += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        rare += static_cast<char>(0x80 | (c & 0x3F));
    }
    EXPECT_TRUE(failsWith(runTool({"shuffle"}, rare), kInputError, "GBK"));

    // Words need characters to draw from.
    EXPECT_TRUE(failsWith(runTool({"words", "--count", "2", "--length", "1"}, ""), kInputError,
                          "原文本为空"));
}

TEST(ToolErrors, AFailedRunLeavesTheOutputFileAsItWas) {
    const ScratchFolder folder;
    folder.write("out.txt", "old");
    const QString out = QString::fromStdString(folder.path("out.txt"));
    // A bad input and an empty input must both fail before the existing out.txt is touched.
    EXPECT_TRUE(
        failsWith(runTool({"replace", "a", "b", "-o", out}, "bad \xFF"), kInputError, "UTF-8"));
    EXPECT_TRUE(failsWith(runTool({"words", "--count", "1", "--length", "1", "-o", out}, ""),
                          kInputError, "原文本为空"));
    EXPECT_EQ(folder.read("out.txt"), "old");
    // Only out.txt remains, so no temporary output file was left behind.
    EXPECT_EQ(folder.files(), QStringList{"out.txt"}) << "no new file left behind";
}

TEST(ToolErrors, Output) {
    const ScratchFolder folder;
    const std::string nowhere = folder.path("no/such/folder/out.txt");
    // A path through folders that do not exist cannot be opened, and the message quotes that path.
    EXPECT_TRUE(failsWith(runTool({"shuffle", "-o", QString::fromStdString(nowhere)}, "abc"),
                          kInputError, "'" + nowhere + "'"));
    // A full disk: the write fails, and the tool says so.
    EXPECT_TRUE(failsWith(
        runTool({"words", "--count", "100000", "--length", "5", "-o", "/dev/full"}, "abc"),
        kInputError, "'/dev/full'"));
    // The same failure on standard output has no path to quote, so the message is checked for its
    // standard-output wording instead.
    EXPECT_TRUE(failsWith(testing::runShell("echo abc | \"$TOOL\" shuffle > /dev/full"),
                          kInputError, "标准输出"));
}

TEST(ToolErrors, AReaderThatStopsEndsTheRunQuietly) {
    // head stops reading after 10 bytes. The script then prints the tool's own status from
    // PIPESTATUS and whatever the tool wrote to standard error, so output of exactly 0 and a
    // newline means status 0 and no message.
    const auto run = testing::runShell(
        "err=$(mktemp); \"$TOOL\" words --count 5000000 --length 4 <<< abc 2>\"$err\" | head -c 10 >/dev/null;"
        "echo \"${PIPESTATUS[0]}\"; cat \"$err\"; rm \"$err\"");
    EXPECT_EQ(run.out, "0\n");
}

TEST(ToolErrors, RunningOutOfMemoryIsToldNotACrash) {
    if (testing::sanitized) GTEST_SKIP() << "the sanitizer's own memory does not fit a small limit";
    // The limit runs in the tool's process before the tool starts. 100 << 20 caps the address
    // space at 100 MiB, far below the roughly 2 GB that one word of 2000000000 characters needs.
    const auto limit = [] {
        const rlimit small{100 << 20, 100 << 20};
        ::setrlimit(RLIMIT_AS, &small);
    };
    // The failed allocation must end as status 1 with a message, not as a crash.
    EXPECT_TRUE(failsWith(runTool({"words", "--count", "1", "--length", "2000000000"}, "ab", limit),
                          kInputError, "内存不足"));
}

}  // namespace
}  // namespace nalvic
