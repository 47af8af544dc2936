// Whether bytes are GBK text: every byte of 0x80 or more begins a two-byte
// character whose first byte is 0x81 to 0xFE and whose second is 0x40 to
// 0xFE but not 0x7F. Which codes GBK assigns a character is not asked; the
// shape is what keeps the engine's characters (a byte of 0x80 or more and
// the byte after it) the file's.
//
// Code page 936's one-byte 0x80 (the euro sign) is no GBK: it would take
// the next byte into a character of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nalvic {

// The offset of the first character that is not GBK's: a first byte 0x80
// or 0xFF, or a first byte whose next byte is no second byte (a line break,
// say) or that ends the text. The text must begin with a character.
// Looks at 64 bytes at a time, with AVX-512 where the processor has it.
std::optional<std::size_t> firstInvalidGbk(std::string_view gbk);

// The same a byte at a time, for checking the above.
std::optional<std::size_t> firstInvalidGbkByByte(std::string_view gbk);

// For a walk that reads 64-byte blocks and works out where their
// characters begin anyway (as the line-end walk does): of each block, the
// bytes that cannot begin a character (0x80, 0xFF) and those that cannot
// end one (below 0x40, 0x7F, 0xFF), bit i for byte i.
struct GbkShapeFaults {
    uint64_t badFirst = 0;
    uint64_t badSecond = 0;
};
void readGbkShapeFaults(const char* at, std::size_t blocks, GbkShapeFaults* out);
// Whether a block whose characters begin at `firsts` (the bytes that begin
// a two-byte character), the block before ending in such a byte when
// `carry`, breaks the shape.
inline bool breaksGbkShape(const GbkShapeFaults& faults, uint64_t firsts, bool carry) {
    const uint64_t seconds = (firsts << 1) | uint64_t{carry};
    return ((firsts & faults.badFirst) | (seconds & faults.badSecond)) != 0;
}

// Implementation details, for the tests: each width of blocks on its own.
namespace gbk_detail {
bool wideBlocksAvailable();
std::optional<std::size_t> firstInvalidGbkWide(std::string_view gbk);  // AVX-512 only
std::optional<std::size_t> firstInvalidGbkNarrow(std::string_view gbk);
}  // namespace gbk_detail

}  // namespace nalvic
