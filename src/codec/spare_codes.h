// The codes one operation gives to characters that GBK lacks.
//
// Emoji, CJK Extension B, Korean, private-use characters and every other
// character outside GBK borrow a spare two-byte code (see GbkTable) while
// one operation runs: the texts it reads and the result it writes share one
// SpareCodes, so a character keeps its code from the source box to the
// result box, and no two characters ever share one. Each operation starts
// with the whole supply. An operation may convert on two threads at once
// (reading its input on one, writing its result on the other), so the
// codes are given under a lock.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "codec/gbk_table.h"

namespace nalvic {

// Thrown when a text holds more distinct characters outside GBK than one
// operation has codes for.
class SpareCodesExhausted : public std::runtime_error {
public:
    explicit SpareCodesExhausted(std::size_t capacity);
    std::size_t capacity() const noexcept { return capacity_; }

private:
    std::size_t capacity_;
};

class SpareCodes {
public:
    // How many distinct characters outside GBK one operation can hold.
    static std::size_t capacity();

    // The code of a character that GBK lacks, given on first use. A
    // private-use character takes its natural user-defined code while that
    // is free. Throws SpareCodesExhausted when no code is left.
    GbkCode codeFor(char32_t c);
    // The character a spare code stands for in this operation, if any. A
    // user-defined code met first here (in a text from outside) stands for
    // its natural private-use character while that has no other code.
    std::optional<char32_t> charFor(GbkCode code);

    std::size_t size() const;

private:
    void bind(char32_t c, GbkCode code);

    mutable std::mutex mutex_;
    std::unordered_map<char32_t, GbkCode> codeOf_;
    std::unordered_map<GbkCode, char32_t> charOf_;
    std::size_t next_ = 0;  // spareCodes() before this are all taken
};

}  // namespace nalvic
