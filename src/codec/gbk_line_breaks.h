// Line breaks of GBK files in and out of the engine, whose line break is
// "\r\n". The characters' bytes stay as they are; only a "\n" or "\r" that
// is a character of its own counts, never the second byte of a two-byte
// character.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codec/gbk_validity.h"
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

// The breaks of each kind in a 64-byte block (bit i for byte i).
struct BlockBreaks {
    uint64_t crLf = 0;
    uint64_t loneLf = 0;
    uint64_t lineEnd = 0;
};

// The masks of the bytes "\r" (first), of those before a "\n" (second) and
// of those of 0x80 or more tell the breaks, the characters' starts with
// pairLeads. Inlined, only the kinds asked for are worked out.
inline BlockBreaks breaksOf(const BlockBytes& block, BreakCarry& carry) {
    const uint64_t leads = bits::pairLeads(block.high, carry.secondByte);
    const uint64_t starts = ~((leads << 1) | uint64_t{carry.secondByte});
    const uint64_t lfs = (block.second << 1) | uint64_t{carry.lf};
    const uint64_t secondCrs = block.first & ~starts;
    const BlockBreaks breaks{block.first & block.second & starts,
                             lfs & ~((block.first << 1) | uint64_t{carry.afterCr}) & starts,
                             lfs & ~((secondCrs << 1) | uint64_t{carry.afterSecondCr}) & starts};
    carry = {(leads >> 63) != 0, (block.second >> 63) != 0, (block.first >> 63) != 0,
             (secondCrs >> 63) != 0};
    return breaks;
}

// The breaks of the kind among a block's breaks.
template <GbkBreak kind>
uint64_t ofKind(const BlockBreaks& breaks) {
    if constexpr (kind == GbkBreak::CrLf)
        return breaks.crLf;
    else if constexpr (kind == GbkBreak::LoneLf)
        return breaks.loneLf;
    else
        return breaks.lineEnd;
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

// The breaks of [from, to) (at most 64 bytes; bit i for byte from + i),
// found a character at a time, going on from `carry` as breaksOf does.
inline BlockBreaks breaksByCharacter(std::string_view gbk, std::size_t from, std::size_t to,
                                     BreakCarry& carry) {
    BlockBreaks breaks;
    for (std::size_t p = from; p < to; ++p) {
        if (carry.secondByte) {
            carry.secondByte = false;
            carry.afterSecondCr = gbk[p] == '\r';
            continue;
        }
        const uint64_t bit = uint64_t{1} << (p - from);
        if (isBreakAt<GbkBreak::CrLf>(gbk, p, carry)) breaks.crLf |= bit;
        if (isBreakAt<GbkBreak::LoneLf>(gbk, p, carry)) breaks.loneLf |= bit;
        if (isBreakAt<GbkBreak::LineEnd>(gbk, p, carry)) breaks.lineEnd |= bit;
        carry.secondByte = isHigh(gbk[p]);
        carry.afterSecondCr = false;
    }
    return breaks;
}

// Calls onBlock(at, breaks) for each 64-byte block of [from, to) of `gbk`
// in turn (at = from, from + 64, ...; the last one may be shorter), with
// the breaks of every kind in it; a character begins at `from`. With
// `checkShape`, returns whether [from, to) has GBK's shape (see
// gbk_validity.h), worked out from the blocks while they are in the cache;
// otherwise true. A file's
// 0x0D is always its carriage return, so a "\n" after it is no lone one
// even where the engine pairs the "\r" with a byte before it (as the
// window's and UTF-8's "€\r\n" give). The blocks are read kBatch at a time
// where the processor reads blocks, and a character at a time at the end;
// all of a batch's breaks are worked out before the calls, so that what
// the calls branch on does not hold up the work carried from block to
// block.
template <typename OnBlock>
bool forEachBreakBlock(std::string_view gbk, std::size_t from, std::size_t to, OnBlock&& onBlock,
                       bool checkShape = false) {
    static constexpr NeedleStart kCrLf{{'\r', '\n'}, {0, 0}};
    static constexpr std::size_t kBatch = 8;
    const bool afterCr = from > 0 && gbk[from - 1] == '\r';
    BreakCarry carry{false, from < gbk.size() && gbk[from] == '\n', afterCr,
                     afterCr && !beginsCharacter(gbk, from - 1, 0)};
    std::size_t at = from;
    bool shapeBroken = false;
    if (const BlockReader read = blockReader(); read != nullptr) {
        BlockBytes blocks[kBatch];
        BlockBreaks breaks[kBatch];
        GbkShapeFaults faults[kBatch];
        for (; to - at > 64 * kBatch; at += 64 * kBatch) {
            read(gbk.data() + at, kBatch, kCrLf, blocks);
            if (checkShape) readGbkShapeFaults(gbk.data() + at, kBatch, faults);
            for (std::size_t i = 0; i < kBatch; ++i) {
                if (checkShape)
                    shapeBroken |= breaksGbkShape(faults[i],
                                                  bits::pairLeads(blocks[i].high, carry.secondByte),
                                                  carry.secondByte);
                breaks[i] = breaksOf(blocks[i], carry);
            }
            for (std::size_t i = 0; i < kBatch; ++i) onBlock(at + 64 * i, breaks[i]);
        }
    }
    // The rest a character at a time; a character that began in the last
    // block is checked whole.
    if (checkShape && !shapeBroken) {
        const std::size_t start = carry.secondByte ? at - 1 : at;
        shapeBroken = firstInvalidGbk(gbk.substr(start, to - start)).has_value();
    }
    for (; at < to; at += 64) onBlock(at, breaksByCharacter(gbk, at, std::min(at + 64, to), carry));
    return !shapeBroken;
}

// Copies one block of a GBK text with its line ends replaced, a stretch
// between them at a time. A line end stops a stretch at its "\n", less the
// "\r" before it; only a "\r" at the end of the block, whose "\n" is in the
// next, stops one of its own. Where `wide`, 64 bytes on from each stretch
// are in the text and `out` has room for 64 bytes past the block's copy and
// 16 past each `between`: every stretch is then copied as 64 bytes and a
// short `between` as 16, into room the next copy writes over, so that no
// copy depends on a length the processor has to guess. Returns where the
// copy ends.
template <bool wide>
char* copyWithLineEnds(const char* from, std::size_t length, const BlockBreaks& breaks,
                       std::string_view between, const char (&shortBetween)[16], char* out) {
    constexpr uint64_t kLast = uint64_t{1} << 63;
    const uint64_t crsBefore = (breaks.crLf & ~kLast) << 1;  // bit i: a "\r" before byte i
    std::size_t copied = 0;
    for (uint64_t stops = breaks.lineEnd | (breaks.crLf & kLast); stops != 0; stops &= stops - 1) {
        const auto stop = static_cast<std::size_t>(std::countr_zero(stops));
        const bool lineEnd = ((breaks.lineEnd >> stop) & 1) != 0;
        const std::size_t stretch = stop - ((crsBefore >> stop) & 1) - copied;
        if constexpr (wide) {
            std::memcpy(out, from + copied, 64);
            out += stretch;
            if (between.size() <= 16) {
                std::memcpy(out, shortBetween, 16);
                out += lineEnd ? between.size() : 0;
            } else if (lineEnd) {
                out = std::copy(between.begin(), between.end(), out);
            }
        } else {
            out = std::copy(from + copied, from + copied + stretch, out);
            if (lineEnd) out = std::copy(between.begin(), between.end(), out);
        }
        copied = stop + 1;
    }
    if constexpr (wide) {
        std::memcpy(out, from + copied, 64);
        return out + (length - copied);
    }
    return std::copy(from + copied, from + length, out);
}

}  // namespace gbk_detail

// Calls found(p) for every break of the kind in [from, to) of `gbk`, in
// order; a character begins at `from`. Where a file's line feeds become
// "\r\n", its line ends are where the engine's lines end.
template <GbkBreak kind, typename Found>
void forEachGbkBreak(std::string_view gbk, std::size_t from, std::size_t to, Found&& found) {
    gbk_detail::forEachBreakBlock(
        gbk, from, to, [&found](std::size_t at, const gbk_detail::BlockBreaks& breaks) {
            for (uint64_t of = gbk_detail::ofKind<kind>(breaks); of != 0; of &= of - 1)
                found(at + static_cast<std::size_t>(std::countr_zero(of)));
        });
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
    });
    if (lineStart < file.size()) onLine(file.substr(lineStart));
}

// Copies a GBK file into `out` with each of its line ends (a line end of
// forEachGbkLine and the "\r" of its "\r\n") replaced by `between`, or by
// `last` where the file ends with one; returns whether it does. `out`
// gives room as it is asked: out.room(size) returns where `size` bytes may
// be written, and out.keep(end) keeps what was written up to `end`. With
// `shapeHolds`, tells there whether the file has GBK's shape (see
// gbk_validity.h), worked out on the way.
template <typename Out>
bool replaceGbkLineEnds(std::string_view file, std::string_view between, std::string_view last,
                        Out& out, bool* shapeHolds = nullptr) {
    char shortBetween[16] = {};
    std::copy_n(between.begin(), std::min<std::size_t>(between.size(), 16), shortBetween);
    // A wide block writes at most 128 bytes and `widest` for each line end
    // (a short `between` is stored as 16 bytes). Room for a line end at
    // every byte is asked, unless `between` is long: then for those found.
    const std::size_t widest = std::max<std::size_t>(between.size(), 16);
    bool endsWithLineEnd = false;
    const bool holds = gbk_detail::forEachBreakBlock(
        file, 0, file.size(),
        [&](std::size_t at, const gbk_detail::BlockBreaks& block) {
            std::size_t length = std::min<std::size_t>(64, file.size() - at);
            if (file.size() - at >= 128) {
                const std::size_t lineEnds = widest <= 1024 ? 64 : bits::count(block.lineEnd);
                char* room = out.room(128 + lineEnds * widest);
                out.keep(gbk_detail::copyWithLineEnds<true>(file.data() + at, length, block,
                                                            between, shortBetween, room));
                return;
            }
            // The end of the file, where 64 bytes on would be past it.
            gbk_detail::BlockBreaks breaks = block;
            endsWithLineEnd = at + length == file.size() &&
                              ((breaks.lineEnd >> (length - 1)) & 1) != 0;
            if (endsWithLineEnd) {
                breaks.lineEnd &= ~(uint64_t{1} << --length);
                if (length > 0 && ((breaks.crLf >> (length - 1)) & 1) != 0) --length;  // its "\r"
            }
            char* room = out.room(length + 64 * between.size() + last.size());
            char* end = gbk_detail::copyWithLineEnds<false>(file.data() + at, length, breaks,
                                                            between, shortBetween, room);
            if (endsWithLineEnd) end = std::copy(last.begin(), last.end(), end);
            out.keep(end);
        },
        shapeHolds != nullptr);
    if (shapeHolds) *shapeHolds = holds;
    return endsWithLineEnd;
}

}  // namespace nalvic
