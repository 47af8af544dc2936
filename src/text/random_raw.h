// The generator's raw step, and forming 1 + r mod n from it without a
// division, for engine code that draws in bulk. The results are exactly
// those of randomInRange(1, n).
#pragma once

#include <cstddef>
#include <cstdint>

namespace nalvic {

// One step of the calling thread's generator; a value from 0 to 32767.
uint32_t nextRawRandom() noexcept;
// `n` steps, their outputs into out[0..n).
void nextRawRandoms(uint32_t* out, std::size_t n) noexcept;
// A number from 0 to n - 1 (n >= 1), from as many raw outputs as n needs
// (see random.h): randomInRange(low, low + n - 1) - low.
uint32_t rawBelow(uint32_t n) noexcept;

// The most values a range may have for one raw output to draw from it.
inline constexpr uint32_t kOneOutputRange = uint32_t{1} << 15;

// ceil(2^32 / n) for n >= 1, with which oneTo forms r mod n.
constexpr uint64_t reciprocalOf(uint32_t n) { return ((uint64_t{1} << 32) + n - 1) / n; }

// 1 + r mod n for a raw output r (below 2^15) and n from 2 to
// kOneOutputRange, given reciprocalOf(n): what randomInRange(1, n) gives
// from r. Exact: the error of the reciprocal is below n, so
// (r * reciprocal) >> 32 is r / n whenever r times that error stays below
// 2^32, which holds for every n up to 32767; for 32768, r mod n is r.
constexpr uint32_t oneTo(uint32_t r, uint32_t n, uint64_t reciprocal) {
    if (n > 32767) return 1 + r;
    const auto quotient = static_cast<uint32_t>((uint64_t{r} * reciprocal) >> 32);
    return 1 + r - quotient * n;
}

// What rawBelow(n) gives from the raw outputs r1 and r2 for n above 32768,
// given reciprocalOf(n): (r1 * 32768 + r2) mod n, without a division. The
// quotient the reciprocal gives is the true one or one more (its error,
// times a number below 2^30, stays below a quarter), which a negative
// remainder shows.
constexpr uint32_t twoOutputsBelow(uint32_t r1, uint32_t r2, uint32_t n, uint64_t reciprocal) {
    const uint32_t r = r1 * kOneOutputRange + r2;
    const auto quotient = static_cast<uint32_t>((uint64_t{r} * reciprocal) >> 32);
    const int64_t rest = int64_t{r} - int64_t{quotient} * n;
    return static_cast<uint32_t>(rest < 0 ? rest + n : rest);
}

}  // namespace nalvic
