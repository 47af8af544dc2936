// The text of a large edit box: UTF-8 in shared, immutable chunks of some
// tens of kilobytes, with the byte and UTF-16 offset of every chunk.
//
// Copying a ChunkedText copies pointers, not bytes: a copy taken on the
// user-interface thread can be read on another thread while the box goes on
// being edited, and an undo step keeps the chunks an edit took out. An edit
// copies only the chunks it touches.
//
// Positions are byte offsets. Every chunk begins and ends on a whole
// character and never between the "\r" and "\n" of a line break, so the
// chunks can be converted one by one, and a line break never spans two.
// Line breaks are "\r\n", a lone "\r" and a lone "\n", as the engine's text
// has them. Edits must be made at such boundaries with whole characters.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nalvic {

struct TextChunk {
    explicit TextChunk(std::string text);

    std::string bytes;
    std::size_t units = 0;  // UTF-16 code units of its characters
    bool hasBreak = false;  // holds a "\r" or a "\n"
};

// The UTF-16 code units that the UTF-8 bytes stand for.
std::size_t utf16Units(std::string_view utf8);

// A UTF-8 byte that continues a character (10xxxxxx).
inline bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

class ChunkedText {
public:
    using Chunk = std::shared_ptr<const TextChunk>;
    // The size text is cut to; an edit lets a chunk grow to twice as much.
    static constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

    ChunkedText() = default;
    explicit ChunkedText(std::string_view utf8);
    // Chunks that already keep to the cutting rules, in order.
    static ChunkedText fromChunks(std::vector<Chunk> chunks);

    std::size_t size() const { return starts_.empty() ? 0 : starts_.back(); }
    std::size_t units() const { return unitStarts_.empty() ? 0 : unitStarts_.back(); }
    bool empty() const { return size() == 0; }
    const std::vector<Chunk>& chunks() const { return chunks_; }

    unsigned char byteAt(std::size_t at) const;
    std::string copy(std::size_t from, std::size_t to) const;
    std::string copy() const { return copy(0, size()); }
    // The text in [from, to), sharing the chunks that lie wholly inside.
    ChunkedText slice(std::size_t from, std::size_t to) const;
    // Calls f(std::string_view) for the pieces of [from, to) in order.
    template <typename F>
    void forEachPiece(std::size_t from, std::size_t to, F&& f) const;

    void insert(std::size_t at, std::string_view utf8);
    void insert(std::size_t at, const ChunkedText& text);
    void append(const ChunkedText& text) { insert(size(), text); }
    // Takes [from, to) out of the text and returns it.
    ChunkedText take(std::size_t from, std::size_t to);

    // The start of the line that holds `at`: 0 or the position after a
    // line break.
    std::size_t lineStart(std::size_t at) const;
    // Where the line that holds `at` ends: the first line break at or after
    // `at`, or size().
    std::size_t lineEnd(std::size_t at) const;
    // The length of the line break that begins at `at`: 2 for "\r\n", 1 for
    // a lone "\r" or "\n", 0 when none begins there.
    std::size_t breakLength(std::size_t at) const;
    // Whether an edit or the cursor may stand at `at`: not inside a
    // character, nor between the "\r" and "\n" of a line break.
    bool isBoundary(std::size_t at) const;

    // The UTF-16 offset of a byte position, and the byte position of the
    // character that holds a UTF-16 offset (its start).
    std::size_t unitsBefore(std::size_t at) const;
    std::size_t positionOfUnits(std::size_t units) const;

private:
    // The chunk that holds the byte at `at`; for at == size() the last.
    std::size_t chunkAt(std::size_t at) const;
    // Puts `replacement` in place of the chunks [first, last), then mends
    // the cuts around it and the offsets from `first` on.
    void splice(std::size_t first, std::size_t last, std::vector<Chunk> replacement);
    void mendCut(std::size_t index);  // between chunks index - 1 and index
    void mergeSmall(std::size_t index);
    void reindex(std::size_t from);

    std::vector<Chunk> chunks_;
    std::vector<std::size_t> starts_;      // chunks_.size() + 1 byte offsets
    std::vector<std::size_t> unitStarts_;  // the same in UTF-16 code units
};

// Cuts UTF-8 text into chunks of about `size` bytes at places that keep to
// the cutting rules.
std::vector<ChunkedText::Chunk> cutIntoChunks(std::string_view utf8,
                                              std::size_t size = ChunkedText::kChunkBytes);

template <typename F>
void ChunkedText::forEachPiece(std::size_t from, std::size_t to, F&& f) const {
    if (from >= to) return;
    for (std::size_t i = chunkAt(from); i < chunks_.size() && starts_[i] < to; ++i) {
        const std::string_view bytes = chunks_[i]->bytes;
        const std::size_t begin = from > starts_[i] ? from - starts_[i] : 0;
        const std::size_t end = std::min(bytes.size(), to - starts_[i]);
        f(bytes.substr(begin, end - begin));
    }
}

}  // namespace nalvic
