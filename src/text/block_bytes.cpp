/*
 * Chooses at run time a function that turns 64-byte blocks into three bit masks: bytes of 0x80 or
 * more, bytes fitting the needle's first byte, and bytes whose next byte fits its second. On
 * x86-64 under a GNU-compatible compiler, the AVX-512 reader is returned when the processor has
 * avx512f and avx512bw and wideAllowed permits it. Otherwise the SSE2 reader builds each mask from
 * four 16-byte quarters, and without SSE2 no reader is returned.
 */
#include "text/block_bytes.h"

#include <atomic>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include "text/intrinsics.h"
#define NALVIC_WIDE_BLOCKS 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nalvic {
namespace {

std::atomic<bool> wideAllowed{true};

#if defined(__SSE2__)

using Lanes = unsigned char __attribute__((vector_size(16)));

Lanes loadLanes(const char* at) {
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

// Bit i is lane i's top bit, in the low 16 bits only, so shifting by 16 * part puts each quarter's
// bits in place in the 64-bit mask.
uint64_t topBits(Lanes lanes) {
    return static_cast<uint16_t>(_mm_movemask_epi8(std::bit_cast<__m128i>(lanes)));
}

BlockBytes readNarrow(const char* at, const NeedleStart& needle) {
    BlockBytes block;
    for (std::size_t part = 0; part < 4; ++part) {
        const Lanes bytes = loadLanes(at + 16 * part);
        // Lane j holds byte j + 1, so a hit marks byte j; in the last quarter this reads the byte
        // after the block.
        const Lanes next = loadLanes(at + 16 * part + 1);
        const std::size_t shift = 16 * part;
        block.high |= topBits(bytes) << shift;
        block.first |=
            topBits(std::bit_cast<Lanes>((bytes | needle.caseBit[0]) == needle.wanted[0])) << shift;
        block.second |=
            topBits(std::bit_cast<Lanes>((next | needle.caseBit[1]) == needle.wanted[1])) << shift;
    }
    return block;
}

void readNarrowBlocks(const char* at, std::size_t blocks, const NeedleStart& needle,
                      BlockBytes* out) {
    for (std::size_t i = 0; i < blocks; ++i) out[i] = readNarrow(at + 64 * i, needle);
}

#endif

#if defined(NALVIC_WIDE_BLOCKS)

#define NALVIC_WIDE_TARGET __attribute__((target("avx512f,avx512bw")))

NALVIC_WIDE_TARGET uint64_t fitsWide(__m512i lanes, unsigned char wanted, unsigned char caseBit) {
    return _mm512_cmpeq_epi8_mask(_mm512_or_si512(lanes,
                                                  _mm512_set1_epi8(static_cast<char>(caseBit))),
                                  _mm512_set1_epi8(static_cast<char>(wanted)));
}

NALVIC_WIDE_TARGET void readWideBlocks(const char* at, std::size_t blocks,
                                       const NeedleStart& needle, BlockBytes* out) {
    for (std::size_t i = 0; i < blocks; ++i, at += 64) {
        const __m512i bytes = _mm512_loadu_si512(at);
        const __m512i next = _mm512_loadu_si512(at + 1);
        out[i] = {_mm512_movepi8_mask(bytes), fitsWide(bytes, needle.wanted[0], needle.caseBit[0]),
                  fitsWide(next, needle.wanted[1], needle.caseBit[1])};
    }
}

bool processorReadsWide() {
    // A function-local static, so the processor is asked once, on the first call.
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}

#endif

}  // namespace

BlockReader blockReader() {
#if defined(NALVIC_WIDE_BLOCKS)
    // Relaxed is enough: the flag publishes no other data.
    if (wideAllowed.load(std::memory_order_relaxed) && processorReadsWide()) return readWideBlocks;
#endif
#if defined(__SSE2__)
    return readNarrowBlocks;
#else
    return nullptr;
#endif
}

void allowWideBlocks(bool allowed) { wideAllowed = allowed; }

}  // namespace nalvic
