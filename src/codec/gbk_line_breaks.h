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
#include "text/text.h"

namespace nalvic {

// Whether a character of `gbk` begins at `p`, given that one begins at
// `known` (at or before p).
bool beginsCharacter(std::string_view gbk, std::size_t known, std::size_t p);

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
}  // namespace gbk_detail

// Calls found(p) for every break of the kind in [from, to) of `gbk`, in
// order, until it returns false; a character begins at `from`. A file's
// 0x0D is always its carriage return, so a "\n" after it is no lone one
// even where the engine pairs the "\r" with a byte before it (as the
// window's and UTF-8's "€\r\n" give). Where a file's line feeds become
// "\r\n", its line ends are where the engine's lines end.
//
// 64 bytes at a time where the processor reads blocks: the masks of the
// bytes "\r" (first), of those before a "\n" (second) and of those of 0x80
// or more tell the breaks, the last with the help of pairLeads; what is
// carried from block to block is whether the next byte is "\n", comes
// after "\r" or after a "\r" that is a second byte, or is a character's
// second byte.
template <GbkBreak kind, typename Found>
void forEachGbkBreak(std::string_view gbk, std::size_t from, std::size_t to, Found&& found) {
    static constexpr NeedleStart kCrLf{{'\r', '\n'}, {0, 0}};
    static constexpr std::size_t kBatch = 8;
    std::size_t at = from;
    bool secondByte = false;
    bool afterSecondCr = from > 0 && gbk[from - 1] == '\r' && !beginsCharacter(gbk, 0, from - 1);
    if (const BlockReader read = blockReader(); read != nullptr && to - from > 64 * kBatch) {
        bool lf = gbk[from] == '\n';
        bool afterCr = from > 0 && gbk[from - 1] == '\r';
        BlockBytes blocks[kBatch];
        for (; to - at > 64 * kBatch; at += 64 * kBatch) {
            read(gbk.data() + at, kBatch, kCrLf, blocks);
            for (std::size_t i = 0; i < kBatch; ++i) {
                const BlockBytes& block = blocks[i];
                const uint64_t leads = bits::pairLeads(block.high, secondByte);
                const uint64_t starts = ~((leads << 1) | uint64_t{secondByte});
                const uint64_t lfs = (block.second << 1) | uint64_t{lf};
                const uint64_t secondCrs = block.first & ~starts;
                uint64_t wanted = 0;
                if constexpr (kind == GbkBreak::CrLf)
                    wanted = block.first & block.second & starts;
                else if constexpr (kind == GbkBreak::LoneLf)
                    wanted = lfs & ~((block.first << 1) | uint64_t{afterCr}) & starts;
                else
                    wanted = lfs & ~((secondCrs << 1) | uint64_t{afterSecondCr}) & starts;
                for (; wanted != 0; wanted &= wanted - 1)
                    if (!found(at + 64 * i + static_cast<std::size_t>(std::countr_zero(wanted))))
                        return;
                secondByte = (leads >> 63) != 0;
                lf = (block.second >> 63) != 0;
                afterCr = (block.first >> 63) != 0;
                afterSecondCr = (secondCrs >> 63) != 0;
            }
        }
    }
    // The rest, a character at a time.
    for (; at < to; ++at) {
        if (secondByte) {
            secondByte = false;
            afterSecondCr = gbk[at] == '\r';
            continue;
        }
        const bool lf = gbk[at] == '\n';
        bool wanted = false;
        if constexpr (kind == GbkBreak::CrLf)
            wanted = gbk[at] == '\r' && at + 1 < gbk.size() && gbk[at + 1] == '\n';
        else if constexpr (kind == GbkBreak::LoneLf)
            wanted = lf && (at == 0 || gbk[at - 1] != '\r');
        else
            wanted = lf && !afterSecondCr;
        if (wanted && !found(at)) return;
        secondByte = gbk_detail::isHigh(gbk[at]);
        afterSecondCr = false;
    }
}

}  // namespace nalvic
