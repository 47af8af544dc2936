// Where -o writes, and what becomes of a file that is already there: the
// standard streams where they stand, pipes in place, a replaced file with its
// mode, owner, group, links and symbolic links, and the files and folders
// that a user may not write.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tool_process.h"

namespace nalvic {
namespace {

using testing::runShell;
using testing::runTool;
using testing::ScratchFolder;

// A script run in `folder`.
testing::ToolRun inFolder(const ScratchFolder& folder, const std::string& script) {
    return runShell("cd '" + folder.path("") + "' && " + script);
}

TEST(OutputTargets, StreamsAreWrittenWhereTheyStand) {
    const ScratchFolder folder;
    const struct {
        const char* script;
        const char* out;
    } cases[] = {
        // What the stream already holds stays; nothing is truncated.
        {R"({ echo header; "$TOOL" replace b B -o /dev/stdout <<< abc; } > r; cat r)",
         "header\naBc\n"},
        {R"({ echo header; "$TOOL" replace b B -o /dev/fd/1 <<< abc; } > r; cat r)",
         "header\naBc\n"},
        {R"({ echo header; "$TOOL" replace b B -o - <<< abc; } > r; cat r)", "header\naBc\n"},
        {R"("$TOOL" replace b B -o /dev/stderr <<< abc 2>&1 >/dev/null)", "aBc\n"},
        {R"(echo old > s; "$TOOL" replace b B -o /dev/fd/3 <<< abc 3>>s; cat s)", "old\naBc\n"},
        // A pipe is written in place: no temporary file, no rename.
        {R"(mkfifo p; cat p > got & "$TOOL" replace b B -o p <<< abc; wait; cat got; ls -A)",
         "aBc\ngot\np\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const auto run = inFolder(folder, std::string("rm -f r s p got; ") + c.script);
        EXPECT_EQ(run.out, c.out) << run.err;
    }
}

TEST(OutputTargets, AReplacedFileKeepsWhatItWas) {
    const ScratchFolder folder;
    const std::string file = folder.path("f.txt");
    folder.write("f.txt", "abc");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 1234, 5678), 0);
    }

    const auto run = runTool(
        {"replace", "a", "A", QString::fromStdString(file), "-o", QString::fromStdString(file)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.read("f.txt"), "Abc");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(status.st_uid, 1234u);
        EXPECT_EQ(status.st_gid, 5678u);
    }
    EXPECT_EQ(folder.files(), QStringList{"f.txt"});
}

TEST(OutputTargets, LinksStayLinks) {
    const ScratchFolder folder;
    const auto run = inFolder(folder, R"sh(
        echo abc > target; ln -s target link; ln -s new dangling; echo abc > one; ln one two
        "$TOOL" replace a A -o link <<< xyz
        "$TOOL" replace a A -o dangling <<< new
        "$TOOL" replace a A -o two <<< abc
        stat -c '%n %F' link dangling; cat target new one
        [[ $(stat -c %i one) == $(stat -c %i two) ]] && echo same file
        ls -A)sh");
    EXPECT_EQ(run.out,
              "link symbolic link\ndangling symbolic link\n"
              "xyz\nnew\nAbc\nsame file\n"
              "dangling\nlink\nnew\none\ntarget\ntwo\n")
        << run.err;
}

// Who may write what is seen as an ordinary user sees it: run as root, the
// tool runs as "nobody".
void asOrdinaryUser() {
    if (::geteuid() != 0) return;
    ::setgroups(0, nullptr);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
}

TEST(OutputTargets, WhatAUserMayNotWrite) {
    const ScratchFolder folder;
    ::chmod(folder.path("").c_str(), 0777);
    ::mkdir(folder.path("closed").c_str(), 0777);
    folder.write("read-only.txt", "old");
    folder.write("closed/w.txt", "old");
    ::chmod(folder.path("read-only.txt").c_str(), 0444);
    ::chmod(folder.path("closed/w.txt").c_str(), 0666);
    ::chmod(folder.path("closed").c_str(), 0555);
    const auto to = [&](const std::string& name) {
        return runTool({"replace", "a", "b", "-o", QString::fromStdString(folder.path(name))},
                       "abc", asOrdinaryUser);
    };

    // Refused as a shell's ">" refuses it.
    const auto readOnly = to("read-only.txt");
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_NE(readOnly.err.find("'" + folder.path("read-only.txt") + "'"), std::string::npos)
        << readOnly.err;
    EXPECT_EQ(folder.read("read-only.txt"), "old");

    // A file the user may write, in a folder that takes no new file: written
    // in place.
    const auto inClosed = to("closed/w.txt");
    EXPECT_EQ(inClosed.status, 0) << inClosed.err;
    EXPECT_EQ(folder.read("closed/w.txt"), "bbc");

    // A new file there: the message names the folder as the trouble.
    const auto created = to("closed/new.txt");
    EXPECT_EQ(created.status, 1);
    EXPECT_NE(created.err.find("目录 '" + folder.path("closed") + "'"), std::string::npos)
        << created.err;
    ::chmod(folder.path("closed").c_str(), 0755);
    EXPECT_EQ(folder.files(), (QStringList{"read-only.txt"}));
}

}  // namespace
}  // namespace nalvic
