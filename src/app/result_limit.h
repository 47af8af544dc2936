// The largest result an operation of the window makes.
//
// A result box costs the window about ten times its text in memory (the
// text in Unicode, its layout and the box's own structures), so a result of
// 256 MiB already needs some gigabytes. An operation whose result would be
// larger does not run, or stops, and says why, instead of running the
// program out of memory.
#pragma once

#include <cstddef>
#include <stdexcept>

namespace nalvic {

inline constexpr std::size_t maxResultBytes = std::size_t{256} << 20;

class ResultTooLarge : public std::runtime_error {
public:
    ResultTooLarge() : std::runtime_error("result too large") {}
};

// Throws ResultTooLarge unless a result of `bytes` bytes is allowed.
inline void checkResultSize(std::size_t bytes) {
    if (bytes > maxResultBytes) throw ResultTooLarge();
}

}  // namespace nalvic
