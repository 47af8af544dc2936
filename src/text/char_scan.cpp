#include "text/char_scan.h"

#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/bits.h"

namespace nalvic {

MatchScanner::MatchScanner(std::string_view text, std::string_view needle, bool foldCase)
    : text_(text),
      needle_(needle),
      foldCase_(foldCase),
      lastStart_(needle.empty() || needle.size() > text.size() ? 0
                                                               : text.size() - needle.size() + 1) {
    for (std::size_t i = 0; i < 2 && i < needle.size(); ++i) {
        const auto byte = static_cast<unsigned char>(needle[i]);
        small_[i] = foldCase ? lower(byte) : byte;
        capital_[i] = foldCase ? upper(byte) : byte;
        caseBit_[i] = static_cast<unsigned char>(small_[i] ^ capital_[i]);
    }
    nextSmall_ = find(small_[0], 0);
    nextCapital_ = capital_[0] == small_[0] ? nextSmall_ : find(capital_[0], 0);
}

std::size_t MatchScanner::find(unsigned char byte, std::size_t from) const {
    if (from >= lastStart_) return none;
    const void* hit = std::memchr(text_.data() + from, byte, lastStart_ - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : none;
}

std::size_t MatchScanner::nextFirstByte(std::size_t from) {
    if (nextSmall_ < from) nextSmall_ = find(small_[0], from);
    if (nextCapital_ < from)
        nextCapital_ = capital_[0] == small_[0] ? nextSmall_ : find(capital_[0], from);
    return nextSmall_ < nextCapital_ ? nextSmall_ : nextCapital_;
}

bool MatchScanner::matchesAt(std::size_t at) const {
    const char* here = text_.data() + at;
    if (!foldCase_ && needle_.size() > 16)
        return std::memcmp(here + 2, needle_.data() + 2, needle_.size() - 2) == 0;
    for (std::size_t i = 2; i < needle_.size(); ++i) {
        const auto byte = static_cast<unsigned char>(here[i]);
        const auto wanted = static_cast<unsigned char>(needle_[i]);
        if (foldCase_ ? lower(byte) != lower(wanted) : byte != wanted) return false;
    }
    return true;
}

bool MatchScanner::beginsCharacter(std::size_t at, std::size_t knownStart) const {
    std::size_t runStart = at;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the byte just before runStart is the top
        // byte of the word, so the leading zero bits of the "below 0x80"
        // marks count the run's bytes in that word.
        while (runStart - knownStart >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, text_.data() + runStart - 8, 8);
            if (const uint64_t plain = ~word & bits::highs8; plain != 0) {
                runStart -= static_cast<std::size_t>(std::countl_zero(plain)) / 8;
                return (at - runStart) % 2 == 0;
            }
            runStart -= 8;
        }
    }
    while (runStart > knownStart && static_cast<unsigned char>(text_[runStart - 1]) >= 0x80)
        --runStart;
    return (at - runStart) % 2 == 0;
}

#if defined(__SSE2__)

namespace {

// Bit i of a mask stands for byte i of a 64-byte block.
using Mask = uint64_t;
using Lanes = unsigned char __attribute__((vector_size(16)));

Lanes loadLanes(const char* at) {
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

// The lanes' top bits.
Mask topBits(Lanes lanes) {
    return static_cast<uint16_t>(_mm_movemask_epi8(std::bit_cast<__m128i>(lanes)));
}

// The bytes of the 64 at `at` that, ORed with caseBit, are `wanted`.
Mask fitting(const char* at, unsigned char wanted, unsigned char caseBit) {
    Mask mask = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        const auto fits = (loadLanes(at + 16 * part) | caseBit) == wanted;
        mask |= topBits(std::bit_cast<Lanes>(fits)) << (16 * part);
    }
    return mask;
}

Mask highBytes(const char* at) {
    Mask mask = 0;
    for (std::size_t part = 0; part < 4; ++part)
        mask |= topBits(loadLanes(at + 16 * part)) << (16 * part);
    return mask;
}

// The second bytes of two-byte characters in a block, and whether its last
// byte leads one (the next block's `carry`).
struct SecondBytes {
    Mask seconds;
    bool carry;
};
SecondBytes secondBytes(Mask high, bool carry) {
    const Mask leads = bits::pairLeads(high, carry);
    return {(leads << 1) | Mask{carry}, (leads >> 63) != 0};
}

}  // namespace

std::size_t MatchScanner::nextByBlocks(std::size_t& from, std::size_t until) const {
    constexpr std::size_t block = 64;
    const bool pair = needle_.size() >= 2;
    bool carry = false;
    std::size_t at = from;
    // The pair test reads the byte after the block too.
    for (; at < until && at < lastStart_ && at + block < text_.size(); at += block) {
        const char* here = text_.data() + at;
        const auto [seconds, carryOut] = secondBytes(highBytes(here), carry);
        Mask candidates = fitting(here, small_[0], caseBit_[0]) & ~seconds;
        if (pair) candidates &= fitting(here + 1, small_[1], caseBit_[1]);
        if (lastStart_ - at < block) candidates &= (Mask{1} << (lastStart_ - at)) - 1;
        for (; candidates != 0; candidates &= candidates - 1) {
            const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(candidates));
            if (matchesAt(place)) return place;
        }
        carry = carryOut;
    }
    from = carry ? at + 1 : at;
    return none;
}

#else

std::size_t MatchScanner::nextByBlocks(std::size_t&, std::size_t) const { return none; }

#endif

std::size_t MatchScanner::nextByStepping(std::size_t from, std::size_t until) const {
    std::size_t at = from;
    if (const std::size_t match = nextByBlocks(at, until); match != none) return match;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    for (; at < until && at < lastStart_;
         at += bytes[at] >= 0x80 && at + 1 < text_.size() ? 2u : 1u)
        if (fitsAt(at) && matchesAt(at)) return at;
    return at;
}

namespace {

constexpr std::size_t closeBy = 128;           // places this near the one before...
constexpr std::size_t closeInARow = 16;        // ...this many times in a row...
constexpr std::size_t steppedStretch = 65536;  // ...hand this many bytes to stepping

}  // namespace

std::size_t MatchScanner::startStepping(std::size_t start) {
    closePlaces_ = 0;
    knownStart_ = start;
    steppedUntil_ = start + steppedStretch;
    return start;
}

std::size_t MatchScanner::nextByPlaces(std::size_t& from) {
    std::size_t previous = from;
    std::size_t at = nextFirstByte(from);
    for (; at != none; previous = at, at = nextFirstByte(at + 1)) {
        closePlaces_ = at - previous < closeBy ? closePlaces_ + 1 : 0;
        if (fitsAt(at) && matchesAt(at) && beginsCharacter(at, knownStart_)) {
            // The next call starts right behind the match, at a character
            // start, where stepping can take over.
            if (closePlaces_ >= closeInARow) startStepping(at);
            knownStart_ = at;
            return at;
        }
        if (closePlaces_ >= closeInARow) {
            // Stepping needs a character start to go from.
            from = startStepping(beginsCharacter(at, knownStart_) ? at : at + 1);
            return none;
        }
    }
    return none;
}

std::size_t MatchScanner::next(std::size_t from) {
    if (knownStart_ < from) knownStart_ = from;
    while (true) {
        if (from < steppedUntil_) {
            const std::size_t at = nextByStepping(from, steppedUntil_);
            if (at >= lastStart_) return none;
            knownStart_ = at;
            if (at < steppedUntil_) return at;
            // A character start where the stretch ended (a match found just
            // past it is found again from there).
            from = at;
        }
        const std::size_t at = nextByPlaces(from);
        if (at != none || from >= steppedUntil_) return at;
    }
}

}  // namespace nalvic
