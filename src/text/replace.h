// textReplace: replace every occurrence of a text, left to right.
//
// Rules:
//  - An empty source or an empty find text gives the source.
//  - The scan starts at the first byte; after a match it resumes right behind
//    it, so matches never overlap and the replacement is never rescanned.
//  - Where no match starts at a byte of 0x80 or more, the scan steps over it
//    and the byte after it as one character: a match never starts at the
//    second byte of a two-byte character.
//  - With caseSensitive == 0, an ASCII capital 'A'..'Z' compares equal to
//    its small letter where it is a character of its own, in the source and
//    in the find text; a two-byte character matches only itself, even where
//    its second byte is a letter ("\x81\x41" never matches "\x81\x61"). No
//    other letters fold: "Hello HELLO hello" with "hello" gives "X X X".
//  - However the find text and the source repeat themselves, the scan takes
//    time in proportion to their lengths.
//  - When nothing matches, the result equals the source byte for byte, an
//    incomplete two-byte character at the very end included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/char_scan.h"
#include "text/text.h"

namespace nalvic {

Text textReplace(std::string_view source, std::string_view find, std::string_view replacement,
                 int32_t caseSensitive);

// The length of textReplace's result with a replacement of this length,
// found without making it.
std::size_t replacedLength(std::string_view source, std::string_view find,
                           std::size_t replacementLength, int32_t caseSensitive);

// The matches of `find` in `source` as textReplace finds them, in order:
// `stretch(piece)` for the source before, between and after them (empty
// stretches included) and `match()` for each match. Returns source.size().
//
// With `more`, `source` is only the start of a longer text: the matches
// that lie wholly within it are given, with the stretches before them, and
// the position right behind the last of them is returned; from there on,
// nothing is decided yet (a match may reach past the end).
template <typename Stretch, typename Match>
std::size_t forEachMatch(std::string_view source, std::string_view find, int32_t caseSensitive,
                         Stretch&& stretch, Match&& match, bool more = false) {
    std::size_t copied = 0;
    if (!find.empty()) {
        MatchScanner(source, find, caseSensitive == 0).forEach([&](std::size_t at) {
            stretch(source.substr(copied, at - copied));
            match();
            copied = at + find.size();
        });
    }
    if (more) return copied;
    // Everything after the last match is kept as it stands, an incomplete
    // two-byte character at the very end included.
    stretch(source.substr(copied));
    return source.size();
}

}  // namespace nalvic
