// What the scanner asks of a 64-byte block, as bit masks (bit i for byte
// i): which bytes are 0x80 or more, and where the first two bytes of the
// needle stand. Read with the widest vector instructions the processor has:
// AVX-512 reads a block with one load and one compare per question, SSE2
// needs four of each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nalvic {

// The needle's first two bytes as the block reading looks for them: a byte
// fits when, ORed with caseBit (0x20 for a letter that ignores case, else
// 0), it equals wanted.
struct NeedleStart {
    unsigned char wanted[2] = {0, 0};
    unsigned char caseBit[2] = {0, 0};
};

struct BlockBytes {
    uint64_t high = 0;    // bytes of 0x80 or more
    uint64_t first = 0;   // bytes that fit the needle's first byte
    uint64_t second = 0;  // bytes whose next byte fits its second byte
};

// Reads `blocks` blocks one after another from `at` on into `out`; each
// block's next byte is read too. One call reads several, so that the cost
// of the call, which cannot be inlined, is shared.
using BlockReader = void (*)(const char* at, std::size_t blocks, const NeedleStart& needle,
                             BlockBytes* out);

// How blocks are read here, or nullptr where no vector instructions are
// known (then the scanner steps a character at a time).
BlockReader blockReader();
// Turns the wide reading off, or on again where the processor has it (for
// testing the narrow one on any processor).
void allowWideBlocks(bool allowed);

}  // namespace nalvic
