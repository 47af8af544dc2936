#include "cli/input_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/tool_error.h"
#include "text/large_buffer.h"

namespace nalvic::cli {
namespace {

constexpr std::size_t kReadStep = std::size_t{1} << 20;

}  // namespace

InputBytes::InputBytes(const std::string& path)
    : name_(isStandardStream(path) ? "标准输入" : quoted(path)) {
    fd_ = STDIN_FILENO;
    if (!isStandardStream(path)) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) fail("无法打开 ", errno);
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail("无法读取 ", errno);
    if (S_ISDIR(status.st_mode)) fail("无法读取 ", EISDIR);
    // Files that say they are empty may still have contents (those of /proc):
    // only a file with a size is mapped. Standard input that the shell has
    // already read into (`{ read -r header; nalvic-text ...; } < file`) is
    // read on from where it stands.
    if (S_ISREG(status.st_mode) && status.st_size > 0 && ::lseek(fd_, 0, SEEK_CUR) == 0)
        map(static_cast<std::size_t>(status.st_size));
}

InputBytes::~InputBytes() {
    unmap();
    if (fd_ > STDIN_FILENO) ::close(fd_);
}

void InputBytes::map(std::size_t size) {
    // Populated at once: one call instead of a page fault every few pages.
    // Not mappable after all, or not within the address space a limit
    // leaves: read instead, which a piece-by-piece run does in little memory.
    void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_, 0);
    if (mapping == MAP_FAILED) return;
    // Read to its end, as a reader leaves a shared standard input.
    ::lseek(fd_, static_cast<off_t>(size), SEEK_SET);
    mapping_ = mapping;
    mappingSize_ = size;
    guard_.emplace(mapping, size);
    view_ = std::string_view(static_cast<const char*>(mapping), size);
    atEnd_ = true;
}

std::string_view InputBytes::view() {
    while (!atEnd_) readUpTo(std::max(2 * room_, view_.size() + kReadStep) - start_);
    return view_;
}

void InputBytes::readMore(std::size_t dropped, std::size_t wanted) {
    dropped = std::min(dropped, view_.size());
    offset_ += dropped;
    start_ += dropped;
    view_.remove_prefix(dropped);
    if (mapping_ != nullptr) return;
    // What is kept moves to the front: the buffer stays as long as the
    // longest stretch a run asks for.
    if (start_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + start_, view_.size());
        size_ = view_.size();
        start_ = 0;
    }
    readUpTo(wanted);
}

void InputBytes::readUpTo(std::size_t wanted) {
    if (room_ < start_ + wanted) {
        room_ = std::max(start_ + wanted, 2 * room_);
        auto larger = std::make_unique_for_overwrite<char[]>(room_);
        adviseHugePages(larger.get(), room_);
        if (size_ > 0) std::memcpy(larger.get(), buffer_.get(), size_);
        buffer_ = std::move(larger);
    }
    while (!atEnd_ && size_ - start_ < wanted) {
        const ssize_t got = ::read(fd_, buffer_.get() + size_, room_ - size_);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail("无法读取 ", errno);
        }
        atEnd_ = got == 0;
        size_ += static_cast<std::size_t>(got);
    }
    view_ = std::string_view(buffer_.get() + start_, size_ - start_);
}

void InputBytes::release() {
    bool shrank = false;
    if (mapping_ != nullptr) {
        struct stat status {};
        shrank = guard_->struck() || (::fstat(fd_, &status) == 0 &&
                                      static_cast<std::size_t>(status.st_size) < mappingSize_);
    }
    unmap();
    if (shrank)
        throw InputError("无法读取 " + name_ +
                         "：文件在读取时被改动（file changed while being read）");
}

void InputBytes::unmap() noexcept {
    if (mapping_ != nullptr) ::munmap(mapping_, mappingSize_);
    guard_.reset();
    mapping_ = nullptr;
    mappingSize_ = 0;
    buffer_.reset();
    room_ = start_ = size_ = 0;
    view_ = {};
}

void InputBytes::fail(const char* what, int error) const {
    throw InputError(what + name_ + "：" + systemMessage(error));
}

}  // namespace nalvic::cli
