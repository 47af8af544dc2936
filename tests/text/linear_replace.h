// Replacement through the linear scan alone, to check it against the
// byte-by-byte scan.
#pragma once

#include <string>
#include <string_view>

#include "text/linear_scan.h"

namespace nalvic {

// Replaces every match the linear scan finds by `replacement`, the scan
// going on behind each. `find` must not be empty.
inline std::string replaceByLinearScan(std::string_view source, std::string_view find,
                                       std::string_view replacement, bool foldCase) {
    const LinearScanner scanner(find, foldCase);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = scanner.next(source, 0); at != LinearScanner::none;
         at = scanner.next(source, copied)) {
        out.append(source.substr(copied, at - copied)).append(replacement);
        copied = at + find.size();
    }
    return out.append(source.substr(copied));
}

}  // namespace nalvic
