// The random source: a per-thread linear congruential generator.
//
// Each thread starts at state 1. One step: s = s * 214013 + 2531011 (mod 2^32),
// output (s >> 16) & 0x7FFF, a raw output of 15 bits.
//
// A number in a range of n values (n = span + 1) is low + r mod n, where r
// is formed from raw outputs:
//  - n up to 32768: one raw output, so a range of up to 32768 values spends
//    one step, exactly as a draw always has (the shuffle's blocks arrange a
//    text as they always have);
//  - wider: two raw outputs r1, r2, the first the higher, combined as
//    r1 * 32768 + r2. Every one of the 2^30 combinations comes out of some
//    state, so every value of a range of up to 2^30 values can be drawn (a
//    pool of up to 2^30 characters, every word length up to 2^30). A wider
//    range reaches its first 2^30 values only; it is met only by word
//    lengths no result could hold and by pools of over a GiB of text.
// Ranges whose size does not divide the outputs' lean slightly toward their
// lower values.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace nalvic {

// Sets the calling thread's state to `seed`.
void seedRandom(uint32_t seed);
// Seeds from the tick count plus the process-wide seed counter, then advances
// the counter by (seed & 0xFF) + 100.
void seedRandom();

// A number between the bounds, both included. Missing low: 0; missing high:
// 2147483647; negative bounds count as 0; swapped bounds are swapped back.
// Equal bounds return at once without a step; otherwise low + r mod (span+1)
// with span at most 2147483646, r combined from raw outputs as above.
int32_t randomInRange(std::optional<int32_t> low = std::nullopt,
                      std::optional<int32_t> high = std::nullopt);

// Milliseconds since the system started, 32 bits, wrapping.
uint32_t tickCount();
// Replaces the tick source (tests); an empty function restores the real one.
void setTickSource(std::function<uint32_t()> source);

}  // namespace nalvic
