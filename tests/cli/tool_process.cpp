#include "tool_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

extern char** environ;

namespace nalvic::testing {
namespace {

// What the program writes, kept in memory files: they never fill up, so the
// child never waits for the test to read.
class Capture {
public:
    Capture() : fd_(::memfd_create("nalvic-text-test", MFD_CLOEXEC)) {}
    ~Capture() { ::close(fd_); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    int fd() const { return fd_; }
    std::string contents() const {
        std::string bytes;
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
            if (got <= 0) return bytes;
            bytes.append(buffer, static_cast<std::size_t>(got));
            at += got;
        }
    }

private:
    int fd_;
};

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Waits for the child, killing it past the deadline; its exit status, or
// -1 when it did not exit.
int waitFor(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the program did not end";
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts `argv` with `input` on a pipe as its standard input, as a script
// would. Plain fork and exec, which the thread sanitizer follows (a child
// started by an uninstrumented library confuses its bookkeeping of the
// test's own threads).
ToolRun run(std::vector<std::string> argv, const std::string& input,
            const std::function<void()>& inChild, std::vector<std::string> environment) {
    for (char** variable = environ; *variable != nullptr; ++variable)
        environment.emplace_back(*variable);
    const std::vector<char*> args = pointers(argv);
    const std::vector<char*> env = pointers(environment);
    Capture out;
    Capture err;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[0], STDIN_FILENO);
        ::dup2(out.fd(), STDOUT_FILENO);
        ::dup2(err.fd(), STDERR_FILENO);
        if (inChild) inChild();
        ::execve(args[0], args.data(), env.data());
        ::_exit(127);
    }
    ::close(pipeEnds[0]);
    // The program may end without reading all of it.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (std::size_t written = 0; child > 0 && written < input.size();) {
        const ssize_t wrote = ::write(pipeEnds[1], input.data() + written, input.size() - written);
        if (wrote <= 0) break;
        written += static_cast<std::size_t>(wrote);
    }
    ::close(pipeEnds[1]);
    std::signal(SIGPIPE, previous);
    if (child < 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return {};
    }
    ToolRun result;
    result.status = waitFor(child);
    result.out = out.contents();
    result.err = err.contents();
    return result;
}

}  // namespace

ToolRun runTool(const QStringList& arguments, const std::string& input,
                const std::function<void()>& inChild) {
    return runToolIn({}, arguments, input, inChild);
}

ToolRun runToolIn(std::vector<std::string> environment, const QStringList& arguments,
                  const std::string& input, const std::function<void()>& inChild) {
    std::vector<std::string> argv{NALVIC_TEXT_PROGRAM};
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    return run(std::move(argv), input, inChild, std::move(environment));
}

ToolRun runShell(const std::string& script) {
    return run({"/bin/bash", "-c", script}, {}, {}, {std::string("TOOL=") + NALVIC_TEXT_PROGRAM});
}

ScratchFolder::ScratchFolder() {
    std::string pattern = QDir::tempPath().toStdString() + "/nalvic-text-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category());
    folder_ = pattern;
}

// Removed by the system's bytes: QDir would lose a file whose name is not
// UTF-8, and the folder with it.
ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
}

std::string ScratchFolder::read(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

QStringList ScratchFolder::files() const {
    return QDir(QString::fromStdString(folder_)).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace nalvic::testing
