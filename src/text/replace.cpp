/*
 * Both functions run forEachMatch with different callbacks. textReplace copies each stretch and
 * the replacement into an output sized to the source up front, while replacedLength only counts
 * the matches.
 */
#include "text/replace.h"

#include "text/large_buffer.h"

namespace nalvic {

Text textReplace(std::string_view source, std::string_view find, std::string_view replacement,
                 int32_t caseSensitive) {
    if (source.empty() || find.empty()) return Text(source);
    Text out;
    reserveMore(out, source.size());
    const auto append = [&out](std::string_view piece) {
        makeRoom(out, piece.size());
        out.append(piece);
    };
    forEachMatch(source, find, caseSensitive, append, [&] { append(replacement); });
    return out;
}

std::size_t replacedLength(std::string_view source, std::string_view find,
                           std::size_t replacementLength, int32_t caseSensitive) {
    std::size_t matches = 0;
    forEachMatch(
        source, find, caseSensitive, [](std::string_view) {}, [&matches] { ++matches; });
    // Matches never overlap, so each one swaps find.size() bytes for replacementLength. For
    // example, 10 bytes with 3 matches of 2 and a replacement of 5 give 10 - 6 + 15 = 19.
    return source.size() - matches * find.size() + matches * replacementLength;
}

}  // namespace nalvic
