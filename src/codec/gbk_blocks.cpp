#include "codec/vector_blocks.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <cstdint>

#include "codec/vector_target.h"
#include "text/bits.h"

namespace nalvic {
namespace {

// One block; false (and nothing done) when a code in it has no character.
NALVIC_BLOCK_TARGET bool convertBlock(const unsigned char*& in, char*& out, const Utf8Bytes* utf8,
                                      bool crLfToLf) {
    const unsigned char* p = in;
    const __m512i v0 = _mm512_loadu_si512(p);
    const uint64_t high = _mm512_movepi8_mask(v0);
    uint64_t leads = bits::pairLeads(high);
    uint64_t drop = 0;
    unsigned length = 64;
    if (crLfToLf) {
        const __m512i v1 = _mm512_loadu_si512(p + 1);
        const uint64_t returns = _mm512_cmpeq_epi8_mask(v0, _mm512_set1_epi8('\r')) & ~(leads << 1);
        drop = returns & _mm512_cmpeq_epi8_mask(v1, _mm512_set1_epi8('\n'));
    }
    // A character whose second byte is past the block is left for the next.
    if (leads >> 63) length = 63;
    const uint64_t inBlock = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
    leads &= inBlock;
    const uint64_t seconds = leads << 1;
    const uint64_t asciiKept = ~leads & ~seconds & ~drop & inBlock;

    // Four output bytes for each place: a character's UTF-8 bytes (the
    // table's entry, whose fourth byte is its length), an ASCII byte, or
    // nothing. The entries of each half block's characters (16 at most) are
    // gathered at once, then spread to the places of its two quarters.
    __m512i entries[2];
    unsigned inFirstQuarter[2];
    __mmask16 missing = 0;
    for (unsigned half = 0; half < 2; ++half) {
        const unsigned char* const q = p + std::size_t{32} * half;
        const __m512i codes = _mm512_or_si512(
            _mm512_slli_epi16(
                _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(q))), 8),
            _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i_u*>(q + 1))));
        const auto halfLeads = static_cast<__mmask32>(leads >> (32 * half));
        const __m512i index = _mm512_sub_epi32(_mm512_cvtepu16_epi32(_mm512_castsi512_si256(
                                                   _mm512_maskz_compress_epi16(halfLeads, codes))),
                                               _mm512_set1_epi32(0x8000));
        const unsigned count = static_cast<unsigned>(__builtin_popcount(halfLeads));
        const auto used = static_cast<__mmask16>((uint32_t{1} << count) - 1);
        entries[half] = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), used, index, utf8, 4);
        missing |= _mm512_mask_cmplt_epu32_mask(used, entries[half], _mm512_set1_epi32(1 << 24));
        inFirstQuarter[half] = static_cast<unsigned>(__builtin_popcount(halfLeads & 0xFFFFu));
    }
    if (missing != 0) return false;
    const __m512i slotOfByte = _mm512_set1_epi32(0x03020100);
    // Within each 128-bit lane, the first byte of each 32-bit lane, four times.
    const __m512i firstByte = _mm512_set4_epi32(0x0C0C0C0C, 0x08080808, 0x04040404, 0);
    const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (unsigned quarter = 0; quarter < 4; ++quarter) {
        const unsigned shift = 16 * quarter;
        const auto quarterLeads = static_cast<__mmask16>(leads >> shift);
        const auto quarterAscii = static_cast<__mmask16>(asciiKept >> shift);
        const __m512i ascii = _mm512_maskz_mov_epi32(
            quarterAscii,
            _mm512_cvtepu8_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i_u*>(p + shift))));
        const unsigned skipped = quarter % 2 == 0 ? 0 : inFirstQuarter[quarter / 2];
        const __m512i own = _mm512_permutexvar_epi32(
            _mm512_add_epi32(lanes, _mm512_set1_epi32(static_cast<int>(skipped))),
            entries[quarter / 2]);
        const __m512i quarterEntries = _mm512_mask_expand_epi32(ascii, quarterLeads, own);
        // Bytes kept: below the length for a character, the first for ASCII.
        const __m512i counts = _mm512_mask_mov_epi32(_mm512_maskz_set1_epi32(quarterAscii, 1),
                                                     quarterLeads,
                                                     _mm512_srli_epi32(quarterEntries, 24));
        const uint64_t keep = _mm512_cmplt_epu8_mask(slotOfByte,
                                                     _mm512_shuffle_epi8(counts, firstByte));
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(keep, quarterEntries));
        out += __builtin_popcountll(keep);
    }
    in = p + length;
    return true;
}

}  // namespace

void convertGbkBlocks(const unsigned char*& p, const unsigned char* end, char*& out,
                      const GbkTable& table, bool crLfToLf) {
    const Utf8Bytes* utf8 = table.utf8OfCodes();
    while (end - p >= 65 && convertBlock(p, out, utf8, crLfToLf)) {
    }
}

}  // namespace nalvic

#else

namespace nalvic {

void convertGbkBlocks(const unsigned char*&, const unsigned char*, char*&, const GbkTable&, bool) {}

}  // namespace nalvic

#endif
