// What a script can count on around a run: a file changed under the tool,
// an interrupted run, any locale, any length of piped input, and runs
// started together.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "sanitizer_build.h"
#include "tool_process.h"

namespace nalvic {
namespace {

using testing::runShell;
using testing::runTool;
using testing::ScratchFolder;

testing::ToolRun inFolder(const ScratchFolder& folder, const std::string& script) {
    return runShell("cd '" + folder.path("") + "' && " + script);
}

// The tool stops on a full pipe with most of its mapped input still
// unread; the file is emptied; reading on then finds its pages gone.
TEST(RunSafety, AFileThatShrinksWhileReadIsReportedNotACrash) {
    const ScratchFolder folder;
    const auto run = inFolder(folder, R"sh(
        head -c 16M /dev/zero | tr '\0' a > big; mkfifo out
        "$TOOL" replace a b big > out 2> err & exec 3< out
        head -c 1 <&3 > /dev/null; : > big; cat <&3 > /dev/null
        wait $!; echo "status $?"; cat err)sh");
    EXPECT_TRUE(run.out.starts_with("status 1\nnalvic-text: ")) << run.out << run.err;
    EXPECT_NE(run.out.find("'big'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("file changed while being read"), std::string::npos) << run.out;
}

// The same with -o: however far the run got when the file was emptied, the
// target is either the whole result or untouched, and no file is left. (A
// file long enough to be caught in the middle of a plain build's run takes
// minutes in a sanitized one.)
TEST(RunSafety, AFileThatShrinksLeavesTheOutputAsItWas) {
    const ScratchFolder folder;
    const auto run = inFolder(folder,
                              std::string("size=") + (testing::sanitized ? "2M" : "64M") + R"sh(
        for try in 1 2 3 4 5; do
            head -c $size /dev/zero | tr '\0' a > big; echo old > target
            "$TOOL" replace a b big -o target 2> err & pid=$!
            until [[ $(< /proc/$pid/maps) == *big* ]]; do kill -0 $pid 2> /dev/null || break; done
            kill -STOP $pid 2> /dev/null; : > big; kill -CONT $pid 2> /dev/null
            wait $pid; status=$?
            if ((status == 0)); then
                [[ $(head -c 3 target) == bbb ]] || echo "status 0 but a wrong result"
            else
                echo "status $status, target $(cat target)"; grep -c 'file changed' err
            fi
            rm -f big err; ls -A; [[ $status == 0 ]] || break
        done)sh");
    EXPECT_EQ(run.out, "status 1, target old\n1\ntarget\n") << run.err;
}

TEST(RunSafety, AnInterruptedRunLeavesNoFileBehind) {
    const ScratchFolder folder;
    // Job control on, so that the background run does not ignore SIGINT.
    const auto run = inFolder(folder, R"sh(
        set -m; mkfifo in; echo old > target
        for signal in INT TERM HUP; do
            "$TOOL" replace a b -o target < in & pid=$!; exec 3> in
            until compgen -G '.target.*' > /dev/null; do sleep 0.01; done
            kill -$signal $pid; wait $pid; echo "$signal $?"; exec 3>&-
        done
        ls -A; cat target)sh");
    EXPECT_EQ(run.out, "INT 130\nTERM 143\nHUP 129\nin\ntarget\nold\n") << run.err;
}

// The system's part of a message in the user's language, readable: in a
// Chinese locale (made here, as the machine may have none installed), and
// in UTF-8 even where only LC_MESSAGES is Chinese. The text itself comes out
// the same in every locale.
TEST(RunSafety, MessagesAreReadableAndResultsTheSameInEveryLocale) {
    const ScratchFolder folder;
    const auto made = inFolder(folder, "localedef -i zh_CN -f UTF-8 ./zh_CN.UTF-8 2>&1");
    if (made.status != 0) GTEST_SKIP() << "no Chinese locale to make: " << made.out;
    const std::string locales = "LOCPATH=" + folder.path("");
    const auto missing = [&](std::vector<std::string> environment) {
        environment.push_back(locales);
        return testing::runToolIn(environment, {"shuffle", "no-such-file"});
    };
    for (const auto& environment :
         {std::vector<std::string>{"LC_ALL=", "LANG=zh_CN.UTF-8"},
          std::vector<std::string>{"LC_ALL=", "LANG=C", "LC_MESSAGES=zh_CN.UTF-8"}}) {
        SCOPED_TRACE(environment.back());
        const auto run = missing(environment);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("没有那个文件或目录"), std::string::npos) << run.err;
    }
    EXPECT_NE(missing({"LC_ALL=C"}).err.find("No such file or directory"), std::string::npos);

    const std::string text = "Ii ıİ 中文ＡＢ 😀\nabc\n";
    for (const QStringList& arguments :
         {QStringList{"replace", "-i", "I", "x"}, QStringList{"shuffle", "--seed", "3"},
          QStringList{"words", "--count", "5", "--length", "3", "--seed", "3"},
          QStringList{"insert", "--per-line", "--prefix", "「"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto plain = testing::runToolIn({"LC_ALL=C"}, arguments, text);
        const auto chinese = testing::runToolIn({"LC_ALL=zh_CN.UTF-8", locales}, arguments, text);
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(chinese.out, plain.out);
    }
}

// replace and insert take standard input a piece at a time: a long input
// needs no more memory than a short one, and gives the same bytes as the
// same file mapped whole.
TEST(RunSafety, PipedInputIsStreamedInLittleMemory) {
    if (testing::sanitized) GTEST_SKIP() << "the sanitizers' own memory hides the tool's";
    if (::access("/usr/bin/time", X_OK) != 0) GTEST_SKIP() << "needs GNU time";
    const ScratchFolder folder;
    const auto run = inFolder(folder, R"sh(
        for i in $(seq 20000); do echo "line $i 中文 abc ab"; done > part
        for i in $(seq 16); do cat part; done > file
        feed() { for i in $(seq 200); do cat part; done; }
        for args in "replace abc XYZ" "insert --per-line --prefix [ --suffix ]" \
                    "insert --per-line --encoding gbk"; do
            # shellcheck disable=SC2086
            feed | /usr/bin/time -f %M -o kib "$TOOL" $args | wc -c
            cat kib
            # shellcheck disable=SC2086
            diff <(head -c 5M file | "$TOOL" $args) <("$TOOL" $args <(head -c 5M file)) > /dev/null ||
                echo "$args: piped and mapped differ"
            # shellcheck disable=SC2086
            cmp <("$TOOL" $args file) <("$TOOL" $args < file) || echo "$args: differ"
        done)sh");
    std::istringstream lines(run.out);
    std::string size;
    std::string kib;
    int rows = 0;
    while (std::getline(lines, size) && std::getline(lines, kib)) {
        ++rows;
        EXPECT_GT(std::stoll(size), 90LL << 20) << run.out;
        EXPECT_LT(std::stoll(kib), 64 * 1024) << run.out;
    }
    EXPECT_EQ(rows, 3) << run.out << run.err;
}

// Standard input is taken from where it stands, as sed takes it, and left at
// its end: a header the shell read first stays out of the result.
TEST(RunSafety, StandardInputIsReadOnFromWhereItStands) {
    const ScratchFolder folder;
    const auto run = inFolder(folder, R"sh(
        printf 'header a\nline a\nline b\n' > f
        { read -r h; "$TOOL" replace a X; cat; } < f
        { "$TOOL" insert --per-line --prefix '>'; cat; } < f)sh");
    EXPECT_EQ(run.out, "line X\nline b\n>header a\n>line a\n>line b\n") << run.err;
}

// A file that does not fit the address space a limit leaves is read a
// piece at a time, as a pipe is.
TEST(RunSafety, AFileBeyondTheAddressSpaceLimitIsStreamed) {
    if (testing::sanitized) GTEST_SKIP() << "the sanitizers reserve more than the limit";
    const ScratchFolder folder;
    const auto run = inFolder(folder, R"sh(
        head -c 120M /dev/zero | tr '\0' a > big
        (ulimit -v 100000; "$TOOL" replace a b big | wc -c))sh");
    EXPECT_EQ(run.out, std::to_string(120 << 20) + "\n") << run.err;
}

TEST(RunSafety, RunsStartedTogetherComposeDifferentWords) {
    const ScratchFolder folder;
    const auto run = inFolder(folder, R"sh(
        for i in $(seq 60); do
            printf abcdefghijklmnop | "$TOOL" words --count 4 --length 8 > "w$i" &
        done
        wait; md5sum w* | cut -d' ' -f1 | sort -u | wc -l)sh");
    EXPECT_EQ(run.out, "60\n") << run.err;
}

// Without a seed, a text is shuffled as the window shuffles it, from the
// generator's first state (1); a seed gives another arrangement, always the
// same.
TEST(RunSafety, ShuffleTakesASeed) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::string unseeded = runTool({"shuffle"}, text).out;
    EXPECT_EQ(runTool({"shuffle", "--seed", "1"}, text).out, unseeded);
    const std::string seeded = runTool({"shuffle", "--seed", "4000000000"}, text).out;
    EXPECT_NE(seeded, unseeded);
    EXPECT_EQ(runTool({"shuffle", "--seed", "4000000000"}, text).out, seeded);
    EXPECT_EQ(std::multiset<char>(seeded.begin(), seeded.end()),
              std::multiset<char>(text.begin(), text.end()));
}

TEST(RunSafety, BashCompletesSubcommandsAndOptions) {
    const auto complete = [](const std::string& words) {
        return runShell("source '" NALVIC_SOURCE_DIR
                        "/dist/completion/nalvic-text'; cd /; COMP_WORDS=(" +
                        words +
                        "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _nalvic_text; "
                        "echo \"$(complete -p nalvic-text): ${COMPREPLY[*]}\"")
            .out;
    };
    const std::string registered = "complete -F _nalvic_text nalvic-text: ";
    EXPECT_EQ(complete("nalvic-text ''"),
              registered + "replace insert shuffle words --help --version\n");
    EXPECT_EQ(complete("nalvic-text sh"), registered + "shuffle\n");
    EXPECT_EQ(complete("nalvic-text words --d"), registered + "--dedupe\n");
    EXPECT_EQ(complete("nalvic-text shuffle --s"), registered + "--seed\n");
    EXPECT_EQ(complete("nalvic-text insert --p"), registered + "--prefix --per-line\n");
    EXPECT_EQ(complete("nalvic-text replace a b --encoding ''"), registered + "utf-8 gbk\n");
    EXPECT_EQ(complete("nalvic-text replace a b -o us"), registered + "usr\n");
}

}  // namespace
}  // namespace nalvic
