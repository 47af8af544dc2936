// Whether a character begins at a place in GBK bytes, found by looking back.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/bits.h"

namespace nalvic {

// Whether a character of `text` begins at `at`, given that one begins at
// `knownStart` (at or before it). Right after a byte below 0x80 one always
// begins; in a run of bytes of 0x80 or more, characters pair up from the
// run's first byte.
inline bool beginsCharacter(std::string_view text, std::size_t at, std::size_t knownStart) {
    std::size_t runStart = at;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: the byte just before runStart is the top
        // byte of the word, so the leading zero bits of the "below 0x80"
        // marks count the run's bytes in that word.
        while (runStart - knownStart >= 8) {
            uint64_t word = 0;
            std::memcpy(&word, text.data() + runStart - 8, 8);
            if (const uint64_t plain = ~word & bits::highs8; plain != 0) {
                runStart -= static_cast<std::size_t>(std::countl_zero(plain)) / 8;
                return (at - runStart) % 2 == 0;
            }
            runStart -= 8;
        }
    }
    while (runStart > knownStart && static_cast<unsigned char>(text[runStart - 1]) >= 0x80)
        --runStart;
    return (at - runStart) % 2 == 0;
}

}  // namespace nalvic
