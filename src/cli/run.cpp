#include <algorithm>
#include <cstring>
#include <memory>

#include "cli/commands.h"
#include "codec/gbk_conversion.h"

namespace nalvic::cli {
namespace {

// The input converted at a time.
constexpr std::size_t kInputPiece = std::size_t{1} << 20;

}  // namespace

Text Run::inputText() {
    Text text = boundary.toEngine(input.view(), input.name());
    input.release();
    return text;
}

void Run::streamInput(const std::function<std::size_t(std::string_view, bool)>& step) {
    const std::string_view all = input.view();
    // The converted pieces, after what is undecided. It is never cleared:
    // only the part that conversions write to is ever touched.
    std::unique_ptr<char[]> window;
    std::size_t size = 0;
    // What the last step left undecided: in `window`, or in the input itself
    // while the input needs no conversion.
    std::string_view undecided;
    for (std::size_t from = 0;;) {
        const std::size_t to = boundary.pieceEnd(all, from, kInputPiece);
        const bool more = to < all.size();
        std::string_view text;
        const bool undecidedInPlace = undecided.empty() ||
                                      undecided.data() + undecided.size() == all.data() + from;
        if (undecidedInPlace && boundary.unchangedEnd(all, from, to) == to) {
            text = all.substr(from - undecided.size(), undecided.size() + (to - from));
        } else {
            const std::size_t kept = undecided.size();
            if (const std::size_t room = kept + 2 * (to - from); size < room) {
                size = std::max(room, 2 * size);
                auto larger = std::make_unique_for_overwrite<char[]>(size);
                if (kept > 0) std::memcpy(larger.get(), undecided.data(), kept);
                window = std::move(larger);
            } else if (kept > 0) {
                std::memmove(window.get(), undecided.data(), kept);
            }
            text = std::string_view(window.get(),
                                    kept + boundary.toEngine(all, from, to, window.get() + kept,
                                                             input.name()));
        }
        undecided = text.substr(step(text, more));
        from = to;
        if (!more) break;
    }
    input.release();
}

}  // namespace nalvic::cli
