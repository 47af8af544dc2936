// Matches in a streamed input, whose text comes a piece at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/gbk_conversion.h"
#include "text/replace.h"

namespace nalvic::cli {

// forEachMatch over the text so far. With `more`, what lies behind the last
// match and no later match can start in (one would have to reach past the
// end) is decided as well: it goes to `stretch`, cut where a conversion may
// cut. Returns how much of `text` is decided.
template <typename Stretch, typename Match>
std::size_t forEachStreamedMatch(std::string_view text, std::string_view find,
                                 int32_t caseSensitive, Stretch&& stretch, Match&& match,
                                 bool more) {
    const std::size_t decided = forEachMatch(text, find, caseSensitive, stretch, match, more);
    if (!more || text.size() + 1 <= find.size()) return decided;
    const std::size_t limit = text.size() + 1 - find.size();
    const std::size_t kept = conversionPieceEnd(text, limit);
    if (kept <= decided || kept > limit) return decided;
    stretch(text.substr(decided, kept - decided));
    return kept;
}

}  // namespace nalvic::cli
