// textReplace: replace every occurrence of a text, left to right.
//
// Rules:
//  - An empty source or an empty find text gives the source.
//  - The scan starts at the first byte; after a match it resumes right behind
//    it, so matches never overlap and the replacement is never rescanned.
//  - Where no match starts at a byte of 0x80 or more, the scan steps over it
//    and the byte after it as one character: a match never starts at the
//    second byte of a two-byte character.
//  - With caseSensitive == 0, bytes 'A'..'Z' compare equal to 'a'..'z'
//    wherever they stand, second bytes of two-byte characters included; no
//    other letters fold.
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

// textReplace's result in pieces, handed to `out` in order: the stretches
// of the source between matches and the replacement for each match. For a
// caller that passes the result on instead of keeping it whole.
template <typename Out>
void replaceInPieces(std::string_view source, std::string_view find, std::string_view replacement,
                     int32_t caseSensitive, Out&& out) {
    if (source.empty() || find.empty()) {
        out(source);
        return;
    }
    MatchScanner scanner(source, find, caseSensitive == 0);
    std::size_t copied = 0;
    for (std::size_t at = scanner.next(0); at != MatchScanner::none; at = scanner.next(copied)) {
        out(source.substr(copied, at - copied));
        out(replacement);
        copied = at + find.size();
    }
    // Everything after the last match is kept as it stands, an incomplete
    // two-byte character at the very end included.
    out(source.substr(copied));
}

// The length of textReplace's result with a replacement of this length,
// found without making it.
std::size_t replacedLength(std::string_view source, std::string_view find,
                           std::size_t replacementLength, int32_t caseSensitive);

}  // namespace nalvic
