#include "codec/vector_blocks.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <array>
#include <cstdint>

#include "codec/vector_target.h"

namespace nalvic {
namespace {

constexpr uint64_t kEvenBits = 0x5555555555555555u;
constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAu;

NALVIC_BLOCK_TARGET inline __m512i bytes(int byte) {
    return _mm512_set1_epi8(static_cast<char>(byte));
}

// The places of an interleaving of two vectors, first and second byte of
// place 0, then of place 1, ...: the first 64 entries for places 0 to 31,
// the other 64 for places 32 to 63.
alignas(64) constexpr auto kInterleaving = [] {
    std::array<int8_t, 128> index{};
    for (std::size_t i = 0; i < 64; ++i) {
        index[2 * i] = static_cast<int8_t>(i);
        index[2 * i + 1] = static_cast<int8_t>(64 + i);
    }
    return index;
}();

// The GBK codes of up to 16 characters, whose code points' high and low
// bytes are the first lanes of `high` and `low`: codes into the low 16 bits
// of each 32-bit lane, and which lanes GBK has no code for.
NALVIC_BLOCK_TARGET inline __m512i gatherCodes(__m128i high, __m128i low, const GbkCode* codes) {
    const __m512i index = _mm512_or_si512(_mm512_slli_epi32(_mm512_cvtepu8_epi32(high), 8),
                                          _mm512_cvtepu8_epi32(low));
    return _mm512_and_si512(_mm512_i32gather_epi32(index, codes, 2), _mm512_set1_epi32(0xFFFF));
}

// One block; false (and nothing done) when it holds anything but ASCII,
// line feeds and three-byte characters of GBK's.
NALVIC_BLOCK_TARGET bool convertBlock(const unsigned char* begin, const unsigned char*& in,
                                      char*& out, const GbkCode* codes, bool toCrLf) {
    const unsigned char* p = in;
    const __m512i v0 = _mm512_loadu_si512(p);
    const __m512i v1 = _mm512_loadu_si512(p + 1);
    const __m512i v2 = _mm512_loadu_si512(p + 2);

    const uint64_t plain = _mm512_cmplt_epu8_mask(v0, bytes(0x80));
    const uint64_t leads = _mm512_cmpeq_epi8_mask(_mm512_and_si512(v0, bytes(0xF0)), bytes(0xE0));
    const uint64_t tails = _mm512_cmpeq_epi8_mask(_mm512_and_si512(v0, bytes(0xC0)), bytes(0x80));
    const uint64_t zeros = _mm512_cmpeq_epi8_mask(v0, _mm512_setzero_si512());
    uint64_t lineFeeds = 0;
    if (toCrLf) {
        const uint64_t returns = _mm512_cmpeq_epi8_mask(v0, bytes('\r'));
        const uint64_t afterReturn = (returns << 1) | (p != begin && p[-1] == '\r' ? 1u : 0u);
        lineFeeds = _mm512_cmpeq_epi8_mask(v0, bytes('\n')) & ~afterReturn;
    }
    // A character whose tail reaches past the block is left for the next.
    const uint64_t cut = leads & (uint64_t{3} << 62);
    const unsigned length = cut != 0 ? static_cast<unsigned>(__builtin_ctzll(cut)) : 64;
    const uint64_t inBlock = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    const uint64_t starts = leads & inBlock;
    if (((plain | leads | tails) & inBlock) != inBlock || (zeros & inBlock) != 0 ||
        (tails & inBlock) != (((starts << 1) | (starts << 2)) & inBlock))
        return false;

    // Each character's code point, as its high and low byte, at its lead.
    const __m512i high = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(v0, bytes(0x0F)), 4),
                                         _mm512_and_si512(_mm512_srli_epi16(v1, 2), bytes(0x0F)));
    const __m512i low = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(v1, bytes(0x03)), 6),
                                        _mm512_and_si512(v2, bytes(0x3F)));
    const __m512i highs = _mm512_maskz_compress_epi8(starts, high);
    const __m512i lows = _mm512_maskz_compress_epi8(starts, low);
    const unsigned count = static_cast<unsigned>(__builtin_popcountll(starts));
    const uint64_t counted = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    // Overlong forms and surrogates are faults, and U+2029 a line break:
    // they are left to the character-by-character conversion.
    const uint64_t overlong = _mm512_cmplt_epu8_mask(highs, bytes(0x08));
    const uint64_t surrogate = _mm512_cmpeq_epi8_mask(_mm512_and_si512(highs, bytes(0xF8)),
                                                      bytes(0xD8));
    const uint64_t separator = _mm512_cmpeq_epi8_mask(highs, bytes(0x20)) &
                               _mm512_cmpeq_epi8_mask(lows, bytes(0x29));
    if (((overlong | surrogate | separator) & counted) != 0) return false;

    __m512i codes0 = gatherCodes(_mm512_castsi512_si128(highs), _mm512_castsi512_si128(lows),
                                 codes);
    __m512i codes1 = _mm512_setzero_si512();
    if (count > 16)
        codes1 = gatherCodes(_mm512_extracti32x4_epi32(highs, 1),
                             _mm512_extracti32x4_epi32(lows, 1), codes);
    const uint64_t missing = _mm512_cmpeq_epi32_mask(codes0, _mm512_setzero_si512()) |
                             (uint64_t{_mm512_cmpeq_epi32_mask(codes1, _mm512_setzero_si512())}
                              << 16);
    if ((missing & counted) != 0) return false;  // a spare code is needed

    // The codes' two bytes, back at the leads.
    const __m512i codeHighs = _mm512_inserti32x4(
        _mm512_castsi128_si512(_mm512_cvtepi32_epi8(_mm512_srli_epi32(codes0, 8))),
        _mm512_cvtepi32_epi8(_mm512_srli_epi32(codes1, 8)), 1);
    const __m512i codeLows = _mm512_inserti32x4(
        _mm512_castsi128_si512(_mm512_cvtepi32_epi8(codes0)), _mm512_cvtepi32_epi8(codes1), 1);
    // Each place gives a first and maybe a second byte: ASCII itself, a
    // lead its code's two bytes, a line feed "\r\n", a tail nothing.
    const uint64_t lone = lineFeeds & inBlock;
    __m512i first = _mm512_mask_expand_epi8(v0, starts, codeHighs);
    first = _mm512_mask_mov_epi8(first, lone, bytes('\r'));
    __m512i second = _mm512_maskz_expand_epi8(starts, codeLows);
    second = _mm512_mask_mov_epi8(second, lone, bytes('\n'));
    const uint64_t once = (plain | starts) & inBlock;
    const uint64_t twice = starts | lone;

    // Interleaved as first, second of place 0, then of place 1, ...: two
    // vectors of 32 places each, whose unused bytes are squeezed out.
    const __m512i lowerHalf = _mm512_load_si512(kInterleaving.data());
    const __m512i upperHalf = _mm512_load_si512(kInterleaving.data() + 64);
    const uint64_t keepLower = _pdep_u64(once & 0xFFFFFFFFu, kEvenBits) |
                               _pdep_u64(twice & 0xFFFFFFFFu, kOddBits);
    const uint64_t keepUpper = _pdep_u64(once >> 32, kEvenBits) | _pdep_u64(twice >> 32, kOddBits);
    const __m512i lower =
        _mm512_maskz_compress_epi8(keepLower, _mm512_permutex2var_epi8(first, lowerHalf, second));
    const __m512i upper =
        _mm512_maskz_compress_epi8(keepUpper, _mm512_permutex2var_epi8(first, upperHalf, second));
    _mm512_storeu_si512(out, lower);
    out += __builtin_popcountll(keepLower);
    _mm512_storeu_si512(out, upper);
    out += __builtin_popcountll(keepUpper);
    in = p + length;
    return true;
}

}  // namespace

void convertUtf8Blocks(const unsigned char* begin, const unsigned char*& p,
                       const unsigned char* end, char*& out, const GbkTable& table, bool toCrLf) {
    const GbkCode* codes = table.codesOfBmp();
    while (end - p >= 66 && convertBlock(begin, p, out, codes, toCrLf)) {
    }
}

}  // namespace nalvic

#else

namespace nalvic {

void convertUtf8Blocks(const unsigned char*, const unsigned char*&, const unsigned char*, char*&,
                       const GbkTable&, bool) {}

}  // namespace nalvic

#endif
