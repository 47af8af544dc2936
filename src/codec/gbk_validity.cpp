#include "codec/gbk_validity.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "text/bits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nalvic {
namespace {

bool isSecondByte(unsigned char byte) { return byte >= 0x40 && byte != 0x7F && byte != 0xFF; }

std::optional<std::size_t> byByteFrom(std::string_view gbk, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    while (at < gbk.size()) {
        const unsigned char byte = bytes[at];
        if (byte < 0x80) {
            ++at;
            continue;
        }
        if (byte == 0x80 || byte == 0xFF || at + 1 == gbk.size() || !isSecondByte(bytes[at + 1]))
            return at;
        at += 2;
    }
    return std::nullopt;
}

#if defined(__SSE2__)
// The masks of a 64-byte block (bit i for byte i).
struct BlockMasks {
    uint64_t high = 0;       // 0x80 or more
    uint64_t badFirst = 0;   // 0x80 or 0xFF
    uint64_t badSecond = 0;  // below 0x40, 0x7F or 0xFF
};

uint64_t maskOf(__m128i lanes, int part) {
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(lanes))} << (16 * part);
}

BlockMasks masksOf(const unsigned char* block) {
    BlockMasks masks;
    for (int part = 0; part < 4; ++part) {
        __m128i bytes;
        std::memcpy(&bytes, block + 16 * part, sizeof bytes);
        const __m128i ff = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1));
        const __m128i x80 = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80)));
        const __m128i x7f = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F));
        const __m128i below40 = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x40));
        masks.high |= maskOf(bytes, part);
        masks.badFirst |= maskOf(_mm_or_si128(ff, x80), part);
        // Signed, the bytes of 0x80 or more are below 0x40 too; the mask
        // takes each lane's top bit, which ~bytes has for those below 0x80.
        const __m128i low = _mm_andnot_si128(bytes, below40);
        masks.badSecond |= maskOf(_mm_or_si128(_mm_or_si128(ff, x7f), low), part);
    }
    return masks;
}
#endif

}  // namespace

std::optional<std::size_t> firstInvalidGbk(std::string_view gbk) {
    std::size_t at = 0;
#if defined(__SSE2__)
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    bool carry = false;  // the block begins with the second byte of a character
    for (; gbk.size() - at >= 64; at += 64) {
        const BlockMasks masks = masksOf(bytes + at);
        if (masks.high == 0 && !carry) continue;
        const uint64_t firsts = bits::pairLeads(masks.high, carry);
        const uint64_t seconds = (firsts << 1) | uint64_t{carry};
        if (((firsts & masks.badFirst) | (seconds & masks.badSecond)) != 0) {
            // The character that breaks it begins in this block or ends
            // the one before.
            return byByteFrom(gbk, carry ? at - 1 : at);
        }
        carry = (firsts >> 63) != 0;
    }
    if (carry) --at;
#endif
    return byByteFrom(gbk, at);
}

std::optional<std::size_t> firstInvalidGbkByByte(std::string_view gbk) {
    return byByteFrom(gbk, 0);
}

}  // namespace nalvic
