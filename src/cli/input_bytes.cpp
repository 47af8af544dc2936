#include "cli/input_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "cli/tool_error.h"
#include "text/large_buffer.h"

namespace nalvic::cli {
namespace {

constexpr std::size_t kReadStep = std::size_t{1} << 20;

// Closes the descriptor when the reading is done, unless it is standard input.
class OpenFile {
public:
    explicit OpenFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~OpenFile() {
        if (owned_) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    bool owned_;
};

}  // namespace

InputBytes::InputBytes(const std::string& path)
    : name_(isStandardStream(path) ? "标准输入" : quoted(path)) {
    int fd = STDIN_FILENO;
    if (!isStandardStream(path)) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) fail("无法打开 ", errno);
    }
    const OpenFile file(fd, fd != STDIN_FILENO);
    struct stat status {};
    if (::fstat(fd, &status) != 0) fail("无法读取 ", errno);
    if (S_ISDIR(status.st_mode)) fail("无法读取 ", EISDIR);
    // Files that say they are empty may still have contents (those of /proc):
    // only a file with a size is mapped.
    if (S_ISREG(status.st_mode) && status.st_size > 0)
        map(fd, static_cast<std::size_t>(status.st_size));
    if (mapping_ == nullptr) readAll(fd);
}

InputBytes::~InputBytes() { release(); }

void InputBytes::map(int fd, std::size_t size) {
    // Populated at once: one call instead of a page fault every few pages.
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapping == MAP_FAILED) {
        if (errno == ENOMEM) throw std::bad_alloc();
        return;  // not mappable after all: read instead
    }
    mapping_ = mapping;
    mappingSize_ = size;
    view_ = std::string_view(static_cast<const char*>(mapping), size);
}

void InputBytes::readAll(int fd) {
    std::size_t size = 0;
    for (;;) {
        if (buffer_.size() - size < kReadStep) {
            growTo(buffer_, std::max(buffer_.capacity() * 2, size + kReadStep));
            buffer_.resize(buffer_.capacity());
        }
        const ssize_t got = ::read(fd, buffer_.data() + size, buffer_.size() - size);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("无法读取 ", errno);
        }
        size += static_cast<std::size_t>(got);
    }
    buffer_.resize(size);
    view_ = buffer_;
}

void InputBytes::release() noexcept {
    if (mapping_ != nullptr) ::munmap(mapping_, mappingSize_);
    mapping_ = nullptr;
    mappingSize_ = 0;
    Text().swap(buffer_);
    view_ = {};
}

void InputBytes::fail(const char* what, int error) const {
    throw InputError(what + name_ + "：" + systemMessage(error));
}

}  // namespace nalvic::cli
