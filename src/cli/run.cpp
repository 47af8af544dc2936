#include <algorithm>
#include <cstring>
#include <memory>

#include "cli/commands.h"
#include "codec/gbk_conversion.h"

namespace nalvic::cli {
namespace {

// The input converted at a time.
constexpr std::size_t kInputPiece = std::size_t{1} << 20;
// What a stream is read ahead: several pieces, so that the bytes kept from
// one reading to the next are few beside those read.
constexpr std::size_t kStreamAhead = 8 * kInputPiece;
// A piece's end may lie a few bytes past its limit (a character's last
// bytes): a stream is read on before fewer than this are left.
constexpr std::size_t kLeastAhead = kInputPiece + 8;

// The converted pieces, each after what the step before left undecided. It
// is never cleared: only the part that conversions write to is ever touched.
class ConversionWindow {
public:
    // Puts `undecided` at the start and returns where `room` more bytes may
    // be written after it.
    char* after(std::string_view undecided, std::size_t room) {
        const std::size_t kept = undecided.size();
        if (size_ < kept + room) {
            size_ = std::max(kept + room, 2 * size_);
            auto larger = std::make_unique_for_overwrite<char[]>(size_);
            if (kept > 0) std::memcpy(larger.get(), undecided.data(), kept);
            bytes_ = std::move(larger);
        } else if (kept > 0) {
            std::memmove(bytes_.get(), undecided.data(), kept);
        }
        return bytes_.get() + kept;
    }
    const char* start() const { return bytes_.get(); }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace

Text Run::inputText() {
    Text text = boundary.toEngine(input.view(), input.name());
    input.release();
    return text;
}

void Run::streamInput(const std::function<std::size_t(std::string_view, bool)>& step) {
    ConversionWindow window;
    // What the last step left undecided: in `window`, or in the input itself
    // while the input needs no conversion.
    std::string_view undecided;
    input.readMore(0, kStreamAhead);
    for (std::size_t from = 0;;) {
        const std::string_view all = input.available();
        const bool undecidedInPlace = undecided.empty() ||
                                      undecided.data() + undecided.size() == all.data() + from;
        if (!input.atEnd() && all.size() - from < kLeastAhead) {
            // A stream: the bytes taken are dropped, those still undecided
            // kept, and more are read.
            const std::size_t kept = undecidedInPlace ? undecided.size() : 0;
            input.readMore(from - kept, kept + kStreamAhead);
            if (kept > 0) undecided = input.available().substr(0, kept);
            from = kept;
            continue;
        }
        const std::size_t to = boundary.pieceEnd(all, from, kInputPiece);
        const bool more = !input.atEnd() || to < all.size();
        std::string_view text;
        if (undecidedInPlace && boundary.unchangedEnd(all, from, to) == to) {
            text = all.substr(from - undecided.size(), undecided.size() + (to - from));
        } else {
            char* const out = window.after(undecided, 2 * (to - from));
            text = std::string_view(
                window.start(), undecided.size() + boundary.toEngine(all, from, to, out,
                                                                     input.offset(), input.name()));
        }
        undecided = text.substr(step(text, more));
        // Checked once the step has brought the piece into the cache: a
        // pass of its own over the file would wait on memory. A piece that
        // is not GBK fails the run before the result is whole (an -o file
        // stays as it was).
        boundary.checkGbk(all, from, to, input.offset(), input.name());
        from = to;
        if (!more) break;
    }
    input.release();
}

}  // namespace nalvic::cli
