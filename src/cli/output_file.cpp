#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <utility>

#include "cli/interrupt_cleanup.h"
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

// The descriptor that a name for one of the process's open streams stands
// for. Opening the name instead would open the file behind the stream anew,
// at its start: "{ echo header; nalvic-text … -o /dev/stdout; } > file"
// would lose the header.
std::optional<int> namedStream(std::string_view path) {
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view number = path.substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
        if (!number.empty() && error == std::errc() && end == number.data() + number.size() &&
            ::fcntl(fd, F_GETFD) != -1)
            return fd;
    }
    return std::nullopt;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// `path` with the symbolic links that name it followed, the last one too
// when what it points to does not exist yet. A loop is left as it is: the
// system refuses it when the file is opened.
std::string followed(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::string target(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
        if (size <= 0) return path;
        target.resize(static_cast<std::size_t>(size));
        if (!target.starts_with('/')) target.insert(0, folderOf(path).append("/"));
        path = std::move(target);
    }
    return path;
}

// A folder that takes no new file for want of rights, not of existence.
bool refusedByFolder(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// A file of `folder` that has no name and is gone when closed, or -1.
int unnamedFile(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
    // A file system without unnamed files: a named one, unnamed at once.
    std::string pattern = folder + "/.nalvic-text.XXXXXX";
    const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(pattern.c_str());
    return named;
}

// Holds SIGINT, SIGTERM and SIGHUP back while a new file is created and
// named for removal, so that no signal comes between the two.
class InterruptsHeld {
public:
    InterruptsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptsHeld(const InterruptsHeld&) = delete;
    InterruptsHeld& operator=(const InterruptsHeld&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace

OutputFile::OutputFile(const std::string& path)
    : name_(isStandardStream(path) ? "标准输出" : quoted(path)) {
    open(path);
}

void OutputFile::open(const std::string& path) {
    if (isStandardStream(path)) return useStream(STDOUT_FILENO);
    if (const auto fd = namedStream(path)) return useStream(*fd);
    const std::string target = followed(path);
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) fail(errno);
        return openBeside(target, nullptr);
    }
    if (!S_ISREG(status.st_mode)) return openInPlace(target);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
    if (status.st_nlink > 1) return openUnnamed(target);
    openBeside(target, &status);
}

OutputFile::~OutputFile() {
    if (owned_ && fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        keepOnInterrupt();
    }
}

void OutputFile::useStream(int fd) {
    fd_ = fd;
    // Standard output is closed at the end (see finish()); standard error
    // stays open for messages.
    closes_ = fd == STDOUT_FILENO;
    widenPipe(fd_);
}

void OutputFile::openInPlace(const std::string& target) {
    fd_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    owned_ = closes_ = true;
    widenPipe(fd_);
}

void OutputFile::openBeside(const std::string& target, const struct stat* old) {
    const std::string folder = folderOf(target);
    std::string pattern = folder + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
    {
        const InterruptsHeld held;
        fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ >= 0) {
            temporary_ = pattern;
            removeOnInterrupt(temporary_);
        }
    }
    if (fd_ < 0) {
        const int error = errno;
        if (old != nullptr && refusedByFolder(error)) return openUnnamed(target);
        if (refusedByFolder(error)) failInFolder(target, error);
        fail(error);
    }
    owned_ = closes_ = true;
    target_ = target;
    if (old == nullptr) {
        ::fchmod(fd_, newFileMode());
        return;
    }
    // As the file was; the group alone where the owner cannot be given away.
    if (::fchown(fd_, old->st_uid, old->st_gid) != 0)
        (void)::fchown(fd_, static_cast<uid_t>(-1), old->st_gid);
    ::fchmod(fd_, old->st_mode & 07777);
}

void OutputFile::openUnnamed(const std::string& target) {
    fd_ = unnamedFile(folderOf(target));
    if (fd_ < 0) fd_ = unnamedFile(temporaryFolder());
    if (fd_ < 0) failInFolder(target, errno);
    owned_ = closes_ = copiesBack_ = true;
    target_ = target;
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
    if (copiesBack_) {
        copyBack(fd);
        ::close(fd);
        return;
    }
    // Standard output is closed too, as soon as the result is whole: a
    // reader sees its end without waiting for this program to exit. Some
    // file systems report a failed write only when the file is closed.
    if (closes_ && ::close(fd) != 0 && errno != EINTR) fail(errno);
    if (temporary_.empty()) return;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
    // Only now: a signal before the rename still removes the new file.
    keepOnInterrupt();
    temporary_.clear();
}

// The whole result, written to `from`, into the target in place. The room
// for it is taken first, so that a full disk refuses the result before the
// old text is touched, and interrupts wait until the copy is whole.
void OutputFile::copyBack(int from) {
    const off_t size = ::lseek(from, 0, SEEK_CUR);
    const int to = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    int error = to < 0 || size < 0 ? errno : 0;
    if (error == 0 && size > 0) error = ::posix_fallocate(to, 0, size);
    if (error != 0) {
        if (to >= 0) ::close(to);
        ::close(from);
        fail(error);
    }
    const InterruptsHeld held;
    for (off_t at = 0; at < size;) {
        const ssize_t sent = ::sendfile(to, from, &at, static_cast<std::size_t>(size - at));
        if (sent > 0 || (sent < 0 && errno == EINTR)) continue;
        const int failed = sent == 0 ? EIO : errno;
        ::close(to);
        ::close(from);
        fail(failed);
    }
    if ((::ftruncate(to, size) != 0 || ::close(to) != 0) && errno != EINTR) {
        const int failed = errno;
        ::close(from);
        fail(failed);
    }
}

void OutputFile::fail(int error) const {
    throw InputError("无法写入 " + name_ + "：" + systemMessage(error));
}

void OutputFile::failInFolder(const std::string& target, int error) const {
    throw InputError("无法写入 " + name_ + "：目录 " + quoted(folderOf(target)) +
                     " 中不能新建文件：" + systemMessage(error));
}

}  // namespace nalvic::cli
