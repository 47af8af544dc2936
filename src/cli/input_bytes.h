// The whole input of a run, in memory: a file mapped as it is, or standard
// input (and whatever cannot be mapped) read into one buffer. Nothing is
// copied on the way in; release() gives the memory back as soon as the run
// has what it needs from the bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/text.h"

namespace nalvic::cli {

class InputBytes {
public:
    // `path` "" or "-" reads standard input. Throws InputError when the file
    // cannot be opened or read.
    explicit InputBytes(const std::string& path);
    ~InputBytes();
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;

    std::string_view view() const { return view_; }
    // The input's name for messages: the file's, or that of standard input.
    const std::string& name() const { return name_; }
    void release() noexcept;

private:
    void map(int fd, std::size_t size);
    void readAll(int fd);
    // Throws InputError: `what` ("无法打开 ", "无法读取 ") the input, and why.
    [[noreturn]] void fail(const char* what, int error) const;

    std::string name_;
    std::string_view view_;
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    Text buffer_;
};

}  // namespace nalvic::cli
