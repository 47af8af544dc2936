#include "codec/gbk_validity.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "codec/gbk_decoded.h"
#include "text/bits.h"
#if defined(__x86_64__) && defined(__GNUC__)
#include "codec/vector_target.h"
#define NALVIC_GBK_VECTOR_BLOCKS 1
#endif

namespace nalvic {
namespace {

std::optional<std::size_t> byByteFrom(std::string_view gbk, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    while (at < gbk.size()) {
        const unsigned char byte = bytes[at];
        if (byte < 0x80) {
            ++at;
            continue;
        }
        if (byte == 0x80 || byte == 0xFF || at + 1 == gbk.size() || !isGbkTrail(bytes[at + 1]))
            return at;
        at += 2;
    }
    return std::nullopt;
}

// The masks of a 64-byte block (bit i for byte i).
struct BlockMasks {
    uint64_t high = 0;       // 0x80 or more
    uint64_t badFirst = 0;   // 0x80 or 0xFF
    uint64_t badSecond = 0;  // below 0x40, 0x7F or 0xFF
};

// Where a block's characters begin tells which of its bytes must be first
// bytes and which second ones: the block breaks the shape where one of
// them is not. A character may begin in the block before (`carry`).
// Returns false when it breaks it.
inline bool blockFits(const BlockMasks& masks, bool& carry) {
    // Both pairings are worked out before the carry is known, so that a
    // block need not wait for the one before it.
    const uint64_t withoutCarry = bits::pairLeads(masks.high, false);
    const uint64_t withCarry = bits::pairLeads(masks.high, true);
    const uint64_t firsts = carry ? withCarry : withoutCarry;
    const uint64_t seconds = (firsts << 1) | uint64_t{carry};
    if (((firsts & masks.badFirst) | (seconds & masks.badSecond)) != 0) return false;
    carry = (firsts >> 63) != 0;
    return true;
}

// Where the blocks stop: the first block that breaks the shape, or the
// last whole block's end; the character at the block's start may have
// begun one byte earlier (carry).
struct BlocksEnd {
    std::size_t at = 0;
    bool carry = false;
};

#ifdef NALVIC_GBK_VECTOR_BLOCKS
// One load and a compare per question.
__attribute__((target("avx512f,avx512bw"))) BlockMasks wideMasks(const unsigned char* at) {
    const __m512i block = _mm512_loadu_si512(at);
    const uint64_t ff = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(-1));
    return {_mm512_movepi8_mask(block),
            ff | _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(static_cast<char>(0x80))),
            ff | _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8(0x7F)) |
                _mm512_cmplt_epu8_mask(block, _mm512_set1_epi8(0x40))};
}

__attribute__((target("avx512f,avx512bw"))) BlocksEnd wideBlocksEnd(std::string_view gbk) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    BlocksEnd end;
    for (; gbk.size() - end.at >= 64; end.at += 64)
        if (!blockFits(wideMasks(bytes + end.at), end.carry)) break;
    return end;
}

uint64_t maskOf(__m128i lanes, std::size_t part) {
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(lanes))} << (16 * part);
}

// Four loads and compares per question, on any x86-64.
BlockMasks narrowMasks(const unsigned char* at) {
    BlockMasks masks;
    for (std::size_t part = 0; part < 4; ++part) {
        __m128i lanes;
        std::memcpy(&lanes, at + 16 * part, sizeof lanes);
        const __m128i ff = _mm_cmpeq_epi8(lanes, _mm_set1_epi8(-1));
        const __m128i x80 = _mm_cmpeq_epi8(lanes, _mm_set1_epi8(static_cast<char>(0x80)));
        const __m128i x7f = _mm_cmpeq_epi8(lanes, _mm_set1_epi8(0x7F));
        // Signed, the bytes of 0x80 or more are below 0x40 too; the mask
        // takes each lane's top bit, which ~lanes has for those below 0x80.
        const __m128i low = _mm_andnot_si128(lanes, _mm_cmplt_epi8(lanes, _mm_set1_epi8(0x40)));
        masks.high |= maskOf(lanes, part);
        masks.badFirst |= maskOf(_mm_or_si128(ff, x80), part);
        masks.badSecond |= maskOf(_mm_or_si128(_mm_or_si128(ff, x7f), low), part);
    }
    return masks;
}

#else
// A byte at a time, where the processor's vectors are not used.
BlockMasks narrowMasks(const unsigned char* at) {
    BlockMasks masks;
    for (std::size_t i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        if (at[i] >= 0x80) masks.high |= bit;
        if (at[i] == 0x80 || at[i] == 0xFF) masks.badFirst |= bit;
        if (!isGbkTrail(at[i])) masks.badSecond |= bit;
    }
    return masks;
}
#endif

BlocksEnd narrowBlocksEnd(std::string_view gbk) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    BlocksEnd end;
    for (; gbk.size() - end.at >= 64; end.at += 64)
        if (!blockFits(narrowMasks(bytes + end.at), end.carry)) break;
    return end;
}

#ifdef NALVIC_GBK_VECTOR_BLOCKS
__attribute__((target("avx512f,avx512bw"))) void readWideShapeFaults(const char* at,
                                                                     std::size_t blocks,
                                                                     GbkShapeFaults* out) {
    for (std::size_t i = 0; i < blocks; ++i, at += 64) {
        const BlockMasks masks = wideMasks(reinterpret_cast<const unsigned char*>(at));
        out[i] = {masks.badFirst, masks.badSecond};
    }
}

#else
BlocksEnd wideBlocksEnd(std::string_view gbk) { return narrowBlocksEnd(gbk); }
void readWideShapeFaults(const char*, std::size_t, GbkShapeFaults*) {}
#endif

// From the first byte of the character the blocks stopped in, byte by byte:
// the fault, or the last bytes.
std::optional<std::size_t> afterBlocks(std::string_view gbk, BlocksEnd end) {
    return byByteFrom(gbk, end.carry ? end.at - 1 : end.at);
}

}  // namespace

std::optional<std::size_t> firstInvalidGbk(std::string_view gbk) {
    static const bool wide = gbk_detail::wideBlocksAvailable();
    return afterBlocks(gbk, wide ? wideBlocksEnd(gbk) : narrowBlocksEnd(gbk));
}

namespace gbk_detail {

bool wideBlocksAvailable() {
#ifdef NALVIC_GBK_VECTOR_BLOCKS
    return __builtin_cpu_supports("avx512bw") != 0;
#else
    return false;
#endif
}

std::optional<std::size_t> firstInvalidGbkWide(std::string_view gbk) {
    return afterBlocks(gbk, wideBlocksEnd(gbk));
}

std::optional<std::size_t> firstInvalidGbkNarrow(std::string_view gbk) {
    return afterBlocks(gbk, narrowBlocksEnd(gbk));
}

}  // namespace gbk_detail

void readGbkShapeFaults(const char* at, std::size_t blocks, GbkShapeFaults* out) {
    static const bool wide = gbk_detail::wideBlocksAvailable();
    if (wide) {
        readWideShapeFaults(at, blocks, out);
        return;
    }
    for (std::size_t i = 0; i < blocks; ++i, at += 64) {
        const BlockMasks masks = narrowMasks(reinterpret_cast<const unsigned char*>(at));
        out[i] = {masks.badFirst, masks.badSecond};
    }
}

std::optional<std::size_t> firstInvalidGbkByByte(std::string_view gbk) {
    return byByteFrom(gbk, 0);
}

}  // namespace nalvic
