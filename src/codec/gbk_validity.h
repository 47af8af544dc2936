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

// Implementation details, for the tests: each width of blocks on its own.
namespace gbk_detail {
bool wideBlocksAvailable();
std::optional<std::size_t> firstInvalidGbkWide(std::string_view gbk);  // AVX-512 only
std::optional<std::size_t> firstInvalidGbkNarrow(std::string_view gbk);
}  // namespace gbk_detail

}  // namespace nalvic
