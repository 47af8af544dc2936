// Finding a text inside another in time proportional to their lengths,
// whatever the two hold: the Knuth-Morris-Pratt scan, over characters
// rather than bytes.
//
// The text is read a character at a time from a character start, the way
// the replacement's scan steps: a byte below 0x80, or a byte of 0x80 or
// more with the byte after it. A match can then only begin where a
// character does. The scan never reads a character twice: on a mismatch,
// the needle's own repetitions tell how much of what was read still fits
// its beginning. Where the text goes on repeating what fitted (a run of
// "a" against a needle of many "a" and a "b"), whole repetitions are
// passed over at once, compared eight bytes at a time.
//
// With foldCase, a character of one byte 'A'..'Z' is the same as 'a'..'z';
// a two-byte character is only ever itself. A needle that ends in a lone
// lead byte fits, at its end, any character that this byte begins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace nalvic {

class LinearScanner {
public:
    static constexpr std::size_t none = std::string_view::npos;

    // `needle` must not be empty. Takes some ten bytes for each of its
    // characters; throws std::length_error for a needle of 4 GiB or more.
    LinearScanner(std::string_view needle, bool foldCase);

    // The first match at or after `from`, where the scan reads `text` from
    // as a character start, or `none`.
    std::size_t next(std::string_view text, std::size_t from) const;

private:
    // A character as one number: a single byte (folded), or lead * 256 +
    // second byte. A lone lead byte, at the very end, is its byte.
    using Character = uint16_t;
    // Stands for the needle's last character when it is cut to its lead
    // byte: no character read from a text equals it (a single byte is
    // below 0x100, a pair 0x8000 or more).
    static constexpr Character kCut = 0x100;

    bool fitsCut(Character character) const {
        return character >> 8 == cutLead_ || character == cutLead_;
    }
    // After a mismatch with `matched` characters fitted, the number that
    // still fit once `character` is read.
    std::size_t fallBack(std::size_t matched, Character character) const;

    std::array<unsigned char, 256> fold_{};
    std::vector<Character> characters_;  // the needle's
    // For k characters fitted and the next one not: how many still fit, at
    // most, before the mismatched character is tried again (the longest end
    // of the k that also begins the needle and is not followed there by the
    // same character).
    std::vector<uint32_t> fallback_;
    // For k characters fitted: the bytes by which they repeat, their
    // shortest period.
    std::vector<uint32_t> periodBytes_;
    std::size_t lastOffset_ = 0;  // where the needle's last character begins
    Character cutLead_ = kCut;    // the lead byte the needle ends in, if cut
};

}  // namespace nalvic
