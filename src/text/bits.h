// Counting and finding set bits in 64-bit words, branch-free and portable
// (the popcount instruction is not part of the baseline x86-64 target, and
// the library fallback is a call).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace nalvic::bits {

inline constexpr uint64_t ones8 = 0x0101010101010101u;
inline constexpr uint64_t highs8 = 0x8080808080808080u;

// The two 64-bit halves of a 16-byte vector value (a compiler vector of
// lanes), low half first.
struct Halves {
    uint64_t low = 0;
    uint64_t high = 0;
};
template <class Vector>
requires(sizeof(Vector) == 16) Halves halves(const Vector& vector) {
    Halves out;
    std::memcpy(&out.low, &vector, 8);
    std::memcpy(&out.high, reinterpret_cast<const char*>(&vector) + 8, 8);
    return out;
}

// Non-zero exactly when some byte of x is zero; the lowest such byte has its
// top bit set.
constexpr uint64_t zeroBytes(uint64_t x) { return (x - ones8) & ~x & highs8; }

// Where two-byte characters begin in 64 bytes (bit i for byte i), given the
// bytes of 0x80 or more (`high`), when the bytes begin with a character or,
// with `carry`, with the second byte of one begun before them. In each run
// of such bytes the characters pair up from the run's first byte, which a
// byte below 0x80 (always a character's end) or the start comes before; a
// carried first run began one byte earlier. Adding each run's first bit to
// the runs that start at an even place clears exactly those runs, which
// tells them from the runs that start at an odd place.
constexpr uint64_t pairLeads(uint64_t high, bool carry = false) {
    constexpr uint64_t even = 0x5555555555555555u;
    uint64_t runStarts = high & ~(high << 1);
    if (carry) runStarts &= ~uint64_t{1};
    const uint64_t oddRuns = high & (high + (runStarts & even));
    return (high & ~oddRuns & even) | (oddRuns & ~even);
}

// Each byte of the result holds the number of set bits in that byte of x.
constexpr uint64_t perByte(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
}

constexpr unsigned count(uint64_t x) { return static_cast<unsigned>((perByte(x) * ones8) >> 56); }

// selectInByte[byte][r]: the position of the (r+1)-th set bit of byte.
inline constexpr auto selectInByte = [] {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        unsigned rank = 0;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (byte & (1u << bit)) table[byte][rank++] = static_cast<uint8_t>(bit);
    }
    return table;
}();

// The position of the (rank+1)-th set bit of word; rank < count(word).
// Byte-wise running totals locate the byte, a table the bit in it.
constexpr unsigned select(uint64_t word, unsigned rank) {
    const uint64_t totals = perByte(word) * ones8;  // byte i: set bits in bytes 0..i
    // The high bit of byte i stays set where total i <= rank; those bytes
    // come first, and their number is the byte sought.
    const uint64_t before = ((rank * ones8 | highs8) - totals) & highs8;
    const unsigned byte = static_cast<unsigned>(((before >> 7) * ones8) >> 56);
    const unsigned shift = byte * 8;
    const unsigned skipped = static_cast<unsigned>((totals << 8 >> shift) & 0xFF);
    return shift + selectInByte[(word >> shift) & 0xFF][rank - skipped];
}

}  // namespace nalvic::bits
