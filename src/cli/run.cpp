#include <algorithm>
#include <cstring>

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
    std::string window;  // its first `used` bytes: undecided, then the new piece
    std::size_t used = 0;
    for (std::size_t from = 0;;) {
        const std::size_t to = utf8PieceEnd(all, from + kInputPiece);
        const std::size_t room = used + 2 * (to - from);
        if (window.size() < room) window.resize(std::max(room, 2 * window.size()));
        used += boundary.toEngine(all, from, to, window.data() + used, input.name());
        const bool more = to < all.size();
        const std::size_t decided = step(std::string_view(window.data(), used), more);
        std::memmove(window.data(), window.data() + decided, used - decided);
        used -= decided;
        from = to;
        if (!more) break;
    }
    input.release();
}

}  // namespace nalvic::cli
