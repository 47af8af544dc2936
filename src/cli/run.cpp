#include <algorithm>
#include <cstring>
#include <memory>

#include "cli/commands.h"
#include "codec/gbk_conversion.h"

namespace nalvic::cli {
namespace {

// The UTF-8 input converted at a time.
constexpr std::size_t kInputPiece = std::size_t{1} << 20;

}  // namespace

Text Run::inputText() {
    if (boundary.keepsBytes()) return input.take();
    Text text = boundary.toEngine(input.view(), input.name());
    input.release();
    return text;
}

void Run::streamInput(const std::function<std::size_t(std::string_view, bool)>& step) {
    const std::string_view all = input.view();
    if (boundary.keepsBytes()) {
        step(all, false);
        input.release();
        return;
    }
    // Its first `used` bytes: undecided, then the new piece. It is never
    // cleared: only the part that conversions write to is ever touched.
    std::unique_ptr<char[]> window;
    std::size_t size = 0;
    std::size_t used = 0;
    for (std::size_t from = 0;;) {
        const std::size_t to = utf8PieceEnd(all, from + kInputPiece);
        if (const std::size_t room = used + 2 * (to - from); size < room) {
            size = std::max(room, 2 * size);
            auto larger = std::make_unique_for_overwrite<char[]>(size);
            if (used > 0) std::memcpy(larger.get(), window.get(), used);
            window = std::move(larger);
        }
        used += boundary.toEngine(all, from, to, window.get() + used, input.name());
        const bool more = to < all.size();
        const std::size_t decided = step(std::string_view(window.get(), used), more);
        std::memmove(window.get(), window.get() + decided, used - decided);
        used -= decided;
        from = to;
        if (!more) break;
    }
    input.release();
}

}  // namespace nalvic::cli
