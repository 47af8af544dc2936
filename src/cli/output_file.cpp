#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cli/tool_error.h"

namespace nalvic::cli {
namespace {

// The permissions a new file gets from the process's umask.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The pipe to a reader holds 64 KiB by default; a larger one lets the tool
// hand over its output with fewer switches between the two processes.
void widenPipe(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
}

}  // namespace

OutputFile::OutputFile(const std::string& path)
    : name_(isStandardStream(path) ? "标准输出" : quoted(path)) {
    if (isStandardStream(path)) {
        fd_ = STDOUT_FILENO;
        widenPipe(fd_);
        return;
    }
    // Only a regular file can be replaced; a device (/dev/full), a pipe, or
    // a name for an open file (/dev/stdout, /proc/self/fd/N) is written as
    // it is.
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if ((exists && !S_ISREG(status.st_mode)) || path.starts_with("/dev/") ||
        path.starts_with("/proc/")) {
        openDirect(path);
        return;
    }
    std::error_code ignored;
    const auto real = exists ? std::filesystem::canonical(path, ignored)
                             : std::filesystem::path(path);
    openBeside(real.empty() ? path : real.string());
    if (exists) ::fchmod(fd_, status.st_mode & 07777);
}

OutputFile::~OutputFile() {
    if (owned_ && fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::openDirect(const std::string& path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) fail(errno);
    owned_ = true;
    widenPipe(fd_);
}

void OutputFile::openBeside(const std::string& target) {
    const std::filesystem::path file(target);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    owned_ = true;
    temporary_ = pattern;
    target_ = target;
    ::fchmod(fd_, newFileMode());
}

void OutputFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EPIPE) throw OutputClosed();
            fail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::finish() {
    const int fd = fd_;
    fd_ = -1;
    // Standard output is closed too, as soon as the result is whole: a
    // reader sees its end without waiting for this program to exit. Some
    // file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
    if (temporary_.empty()) return;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    temporary_.clear();
}

void OutputFile::fail(int error) const {
    throw InputError("无法写入 " + name_ + "：" + systemMessage(error));
}

}  // namespace nalvic::cli
