// Line breaks of GBK files in and out of the engine, whose line break is
// "\r\n". The characters' bytes stay as they are; only a "\n" or "\r" that
// is a character of its own counts, never the second byte of a two-byte
// character.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/bits.h"
#include "text/block_bytes.h"
#include "text/character_start.h"
#include "text/text.h"

namespace nalvic {

// The part [from, to) of a GBK text into `out`, which has room for
// 2 * (to - from) bytes, a "\n" not after a "\r" byte becoming "\r\n"; returns how
// many bytes were written. Both ends must be places conversionPieceEnd gives
// (or the text's ends): the pieces then give what the whole text gives.
std::size_t gbkLfToCrLf(std::string_view gbk, std::size_t from, std::size_t to, char* out);
Text gbkLfToCrLf(std::string_view gbk);
// The first "\n" in [from, to) with no "\r" byte before it, or `to`: up to
// there gbkLfToCrLf changes nothing (it may change nothing there either,
// when the "\n" is the second byte of a character).
std::size_t firstLfWithoutCr(std::string_view gbk, std::size_t from, std::size_t to);

// The engine's "\r\n" as "\n", into `out`, which has room for gbk.size()
// bytes; returns how many were written. `gbk` must not end between "\r"
// and "\n" unless it is the end of the text.
std::size_t gbkCrLfToLf(std::string_view gbk, char* out);

enum class GbkBreak {
    CrLf,     // a "\r" character with "\n" after it
    LoneLf,   // a "\n" character with no "\r" byte before it
    LineEnd,  // a "\n" character, unless after a "\r" that is a character's second byte
};

namespace gbk_detail {

inline bool isHigh(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// What a pass carries from byte to byte and from block to block: whether
// the next byte is a character's second byte, is "\n", comes after "\r",
// or comes after a "\r" that is a character's second byte.
struct BreakCarry {
    bool secondByte = false;
    bool lf = false;
    bool afterCr = false;
    bool afterSecondCr = false;
};

// The breaks of the kind in a 64-byte block (bit i for byte i). The masks
// of the bytes "\r" (first), of those before a "\n" (second) and of those
// of 0x80 or more tell them, the characters' starts with pairLeads.
template <GbkBreak kind>
uint64_t breaksIn(const BlockBytes& block, BreakCarry& carry) {
    const uint64_t leads = bits::pairLeads(block.high, carry.secondByte);
    const uint64_t starts = ~((leads << 1) | uint64_t{carry.secondByte});
    const uint64_t lfs = (block.second << 1) | uint64_t{carry.lf};
    const uint64_t secondCrs = block.first & ~starts;
    uint64_t breaks = 0;
    if constexpr (kind == GbkBreak::CrLf)
        breaks = block.first & block.second & starts;
    else if constexpr (kind == GbkBreak::LoneLf)
        breaks = lfs & ~((block.first << 1) | uint64_t{carry.afterCr}) & starts;
    else
        breaks = lfs & ~((secondCrs << 1) | uint64_t{carry.afterSecondCr}) & starts;
    carry = {(leads >> 63) != 0, (block.second >> 63) != 0, (block.first >> 63) != 0,
             (secondCrs >> 63) != 0};
    return breaks;
}

// Whether the character that begins at `at` is a break of the kind.
template <GbkBreak kind>
bool isBreakAt(std::string_view gbk, std::size_t at, const BreakCarry& carry) {
    if constexpr (kind == GbkBreak::CrLf)
        return gbk[at] == '\r' && at + 1 < gbk.size() && gbk[at + 1] == '\n';
    else if constexpr (kind == GbkBreak::LoneLf)
        return gbk[at] == '\n' && (at == 0 || gbk[at - 1] != '\r');
    else
        return gbk[at] == '\n' && !carry.afterSecondCr;
}

}  // namespace gbk_detail

// Calls found(p) for every break of the kind in [from, to) of `gbk`, in
// order, until it returns false; a character begins at `from`. A file's
// 0x0D is always its carriage return, so a "\n" after it is no lone one
// even where the engine pairs the "\r" with a byte before it (as the
// window's and UTF-8's "€\r\n" give). Where a file's line feeds become
// "\r\n", its line ends are where the engine's lines end. The text is read
// 64 bytes at a time where the processor reads blocks, and a character at
// a time at its end.
template <GbkBreak kind, typename Found>
void forEachGbkBreak(std::string_view gbk, std::size_t from, std::size_t to, Found&& found) {
    static constexpr NeedleStart kCrLf{{'\r', '\n'}, {0, 0}};
    static constexpr std::size_t kBatch = 8;
    const bool afterCr = from > 0 && gbk[from - 1] == '\r';
    gbk_detail::BreakCarry carry{false, from < gbk.size() && gbk[from] == '\n', afterCr,
                                 kind == GbkBreak::LineEnd && afterCr &&
                                     !beginsCharacter(gbk, from - 1, 0)};
    std::size_t at = from;
    if (const BlockReader read = blockReader(); read != nullptr) {
        BlockBytes blocks[kBatch];
        for (; to - at > 64 * kBatch; at += 64 * kBatch) {
            read(gbk.data() + at, kBatch, kCrLf, blocks);
            for (std::size_t i = 0; i < kBatch; ++i)
                for (uint64_t breaks = gbk_detail::breaksIn<kind>(blocks[i], carry); breaks != 0;
                     breaks &= breaks - 1)
                    if (!found(at + 64 * i + static_cast<std::size_t>(std::countr_zero(breaks))))
                        return;
        }
    }
    for (; at < to; ++at) {
        if (carry.secondByte) {
            carry.secondByte = false;
            carry.afterSecondCr = gbk[at] == '\r';
            continue;
        }
        if (gbk_detail::isBreakAt<kind>(gbk, at, carry) && !found(at)) return;
        carry.secondByte = gbk_detail::isHigh(gbk[at]);
        carry.afterSecondCr = false;
    }
}

// Calls onLine(line) for every line of a GBK file, as the engine cuts the
// file at "\r\n" once its line feeds are "\r\n": a line ends at each line
// end, without the "\r" of a "\r\n"; a final line end adds no empty line.
template <typename OnLine>
void forEachGbkLine(std::string_view file, OnLine&& onLine) {
    std::size_t lineStart = 0;
    forEachGbkBreak<GbkBreak::LineEnd>(file, 0, file.size(), [&](std::size_t at) {
        // A "\r" right before the line end is the line break's.
        const std::size_t lineEnd = at > lineStart && file[at - 1] == '\r' ? at - 1 : at;
        onLine(file.substr(lineStart, lineEnd - lineStart));
        lineStart = at + 1;
        return true;
    });
    if (lineStart < file.size()) onLine(file.substr(lineStart));
}

}  // namespace nalvic
