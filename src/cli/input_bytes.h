// The input of a run: a regular file mapped as it is, or a stream (standard
// input, a pipe, whatever cannot be mapped) read as it comes. A run that
// needs the whole text takes view(); a run that goes a piece at a time
// takes available() and readMore(), so that a stream never needs more
// memory than a few pieces, whatever its length. Nothing is copied on the
// way in; release() gives the memory back as soon as the run is done with
// the bytes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/mapping_guard.h"

namespace nalvic::cli {

class InputBytes {
public:
    // `path` "" or "-" reads standard input. Throws InputError when the file
    // cannot be opened or read.
    explicit InputBytes(const std::string& path);
    ~InputBytes();
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;

    // Whether the input is a file mapped whole, not a stream.
    bool mapped() const { return mapping_ != nullptr; }
    // The whole input; a stream is read to its end first.
    std::string_view view();
    // The bytes read and not dropped yet: a mapped file's all.
    std::string_view available() const { return view_; }
    // Where available() begins in the input, for messages.
    std::size_t offset() const { return offset_; }
    // Whether available() reaches the end of the input.
    bool atEnd() const { return atEnd_; }
    // Drops the first `dropped` bytes of available() and reads on until
    // `wanted` bytes are available or the input ends.
    void readMore(std::size_t dropped, std::size_t wanted);

    // The input's name for messages: the file's, or that of standard input.
    const std::string& name() const { return name_; }
    // Gives the memory back. Throws InputError when the file shrank while it
    // was mapped: what was read of it is not the file.
    void release();

private:
    void map(std::size_t size);
    // Reads until `wanted` bytes are in the buffer or the input ends.
    void readUpTo(std::size_t wanted);
    void unmap() noexcept;
    // Throws InputError: `what` ("无法打开 ", "无法读取 ") the input, and why.
    [[noreturn]] void fail(const char* what, int error) const;

    std::string name_;
    int fd_ = -1;
    std::string_view view_;
    std::size_t offset_ = 0;
    bool atEnd_ = false;
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::optional<MappingGuard> guard_;
    // A stream's bytes, left uncleared: view_ is its [start_, size_).
    std::unique_ptr<char[]> buffer_;
    std::size_t room_ = 0;
    std::size_t start_ = 0;
    std::size_t size_ = 0;
};

}  // namespace nalvic::cli
