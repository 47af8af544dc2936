// What ties one operation's texts together at the window's text boundary.
//
// The window converts between its Unicode text and the engine's GBK bytes,
// and a character GBK lacks borrows a spare code for as long as one
// operation (one handler's run, or one job) lasts. Every text an operation
// reads and every result it writes go through the same scope, so a
// character keeps its code from the source box to the result box; the next
// operation starts afresh with the whole supply. Control access implementations
// make their own kind of scope; to the logic it is opaque.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace nalvic {

class TextScope {
public:
    virtual ~TextScope() = default;
};

// A box holds more distinct characters outside GBK than one operation can
// give codes to. The operation does not run.
class TooManyDistinctCharacters : public std::runtime_error {
public:
    explicit TooManyDistinctCharacters(std::size_t limit)
        : std::runtime_error("too many distinct characters outside GBK"), limit_(limit) {}
    std::size_t limit() const noexcept { return limit_; }

private:
    std::size_t limit_;
};

}  // namespace nalvic
