/*
 * Keeps a large text as a vector of shared, immutable UTF-8 chunks with two prefix-sum indexes,
 * starts_ in bytes and unitStarts_ in UTF-16 units, each one entry longer than the chunk list so
 * that the last entry is the total. Reads find a chunk by binary search through chunkAt and work
 * inside it; lineStart and lineEnd skip chunks whose hasBreak is false. Each edit builds
 * replacement chunks and hands them to splice, which drops empty ones, moves a "\n" back beside
 * its "\r", joins small neighbours and reindexes from the first changed chunk.
 */
#include "ui/chunked_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace nalvic {
namespace {

// Whether a cut between two bytes splits neither a character nor a "\r\n".
bool cutsBetween(unsigned char before, unsigned char byte) {
    // A continuation byte lies inside a character, and "\n" after "\r" is the second half of one
    // line break; any other pair may be split.
    return !isUtf8Continuation(byte) && !(byte == '\n' && before == '\r');
}

// Whether text may be cut before the byte at `at` (0 < at < size).
bool mayCutAt(std::string_view text, std::size_t at) {
    return cutsBetween(static_cast<unsigned char>(text[at - 1]),
                       static_cast<unsigned char>(text[at]));
}

bool holdsBreak(std::string_view text) {
    return std::memchr(text.data(), '\n', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
}

ChunkedText::Chunk makeChunk(std::string text) {
    return std::make_shared<const TextChunk>(std::move(text));
}

bool isBreakByte(char c) { return c == '\n' || c == '\r'; }

}  // namespace

// units and hasBreak are computed once from the bytes; the chunk is then held only as const, so
// they stay true.
TextChunk::TextChunk(std::string text)
    : bytes(std::move(text)), units(utf16Units(bytes)), hasBreak(holdsBreak(bytes)) {}

std::size_t utf16Units(std::string_view utf8) {
    // A character gives one unit for its first byte, and a character of
    // four bytes (beyond U+FFFF) a second one. Eight bytes at a time: the
    // top bit of each byte of a mask marks the bytes of a kind.
    constexpr uint64_t kTops = 0x8080808080808080;
    std::size_t units = 0;
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, utf8.data() + i, 8);
        // Shifting left by one brings each byte's bit 6 under its own bit 7, so a top bit survives
        // only for 10xxxxxx: 0xA9 counts, 0xC3 does not.
        const uint64_t continuations = word & ~(word << 1) & kTops;  // 10xxxxxx
        // All four top bits set marks a lead of 0xF0 or more, which needs two units: F0 9F 98 80
        // gives 8-style counting of 1 lead, 3 continuations and 1 extra, 2 units.
        const uint64_t fourByteLeads = word & (word << 1) & (word << 2) & (word << 3) & kTops;
        units += 8 - static_cast<std::size_t>(std::popcount(continuations)) +
                 static_cast<std::size_t>(std::popcount(fourByteLeads));
    }
    // The tail of fewer than eight bytes is counted one byte at a time by the same rule.
    for (const char c : utf8.substr(i)) {
        const auto byte = static_cast<unsigned char>(c);
        units += static_cast<std::size_t>(!isUtf8Continuation(byte)) +
                 static_cast<std::size_t>(byte >= 0xF0);
    }
    return units;
}

std::vector<ChunkedText::Chunk> cutIntoChunks(std::string_view utf8, std::size_t size) {
    std::vector<ChunkedText::Chunk> chunks;
    chunks.reserve(utf8.size() / size + 1);
    while (!utf8.empty()) {
        std::size_t end = std::min(utf8.size(), size);
        if (end < utf8.size()) {
            while (end > 0 && !mayCutAt(utf8, end)) --end;
            if (end == 0) {  // no place within `size`: the first one after it
                end = size;
                while (end < utf8.size() && !mayCutAt(utf8, end)) ++end;
            }
        }
        // Empty input gives no chunks; each chunk holds its own copy of its bytes.
        chunks.push_back(makeChunk(std::string(utf8.substr(0, end))));
        utf8.remove_prefix(end);
    }
    return chunks;
}

ChunkedText::ChunkedText(std::string_view utf8) : chunks_(cutIntoChunks(utf8)) { reindex(0); }

ChunkedText ChunkedText::fromChunks(std::vector<Chunk> chunks) {
    ChunkedText text;
    text.chunks_ = std::move(chunks);
    // Dropped so that every chunk holds at least one byte, as splice also keeps.
    std::erase_if(text.chunks_, [](const Chunk& chunk) { return chunk->bytes.empty(); });
    text.reindex(0);
    return text;
}

std::size_t ChunkedText::chunkAt(std::size_t at) const {
    // The last chunk whose start is at or before `at`.
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, at);
    return std::min(static_cast<std::size_t>(after - starts_.begin()) - 1, chunks_.size() - 1);
}

unsigned char ChunkedText::byteAt(std::size_t at) const {
    const std::size_t i = chunkAt(at);
    return static_cast<unsigned char>(chunks_[i]->bytes[at - starts_[i]]);
}

std::string ChunkedText::copy(std::size_t from, std::size_t to) const {
    std::string text;
    text.reserve(to > from ? to - from : 0);
    forEachPiece(from, to, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

ChunkedText ChunkedText::slice(std::size_t from, std::size_t to) const {
    std::vector<Chunk> pieces;
    if (from < to) {
        for (std::size_t i = chunkAt(from); i < chunks_.size() && starts_[i] < to; ++i) {
            // A chunk wholly inside the range is shared; one cut at either end is copied, and
            // since from and to are boundaries the copy keeps the cutting rules.
            const bool whole = starts_[i] >= from && starts_[i + 1] <= to;
            if (whole) {
                pieces.push_back(chunks_[i]);
                continue;
            }
            const std::size_t begin = from > starts_[i] ? from - starts_[i] : 0;
            const std::size_t end = std::min(chunks_[i]->bytes.size(), to - starts_[i]);
            pieces.push_back(makeChunk(chunks_[i]->bytes.substr(begin, end - begin)));
        }
    }
    return fromChunks(std::move(pieces));
}

void ChunkedText::insert(std::size_t at, std::string_view utf8) {
    if (utf8.empty()) return;
    if (chunks_.empty()) {
        splice(0, 0, cutIntoChunks(utf8));
        return;
    }
    // Into the chunk before `at`, so that text typed at the end of a chunk
    // stays with what comes before it.
    const std::size_t i = at > 0 ? chunkAt(at - 1) : 0;
    const std::string& bytes = chunks_[i]->bytes;
    // The offset can equal the chunk's size when `at` is that chunk's end.
    const std::size_t offset = at - starts_[i];
    std::string joined;
    joined.reserve(bytes.size() + utf8.size());
    joined.append(bytes, 0, offset).append(utf8).append(bytes, offset);
    // Up to 2 * kChunkBytes (131072) bytes stay one chunk, costing one copy; beyond that the
    // joined text is recut into chunks of about 64 KiB.
    if (joined.size() <= 2 * kChunkBytes) {
        splice(i, i + 1, {makeChunk(std::move(joined))});
    } else {
        splice(i, i + 1, cutIntoChunks(joined));
    }
}

void ChunkedText::insert(std::size_t at, const ChunkedText& text) {
    // A text of at most one chunk is copied into the host chunk as bytes; into an empty text the
    // chunks are shared as they are.
    if (text.size() <= kChunkBytes || chunks_.empty()) {
        if (chunks_.empty()) {
            splice(0, 0, text.chunks_);
        } else {
            insert(at, text.copy());
        }
        return;
    }
    const std::size_t i = at > 0 ? chunkAt(at - 1) : 0;
    const Chunk& chunk = chunks_[i];
    const std::size_t offset = at - starts_[i];
    std::vector<Chunk> replacement;
    replacement.reserve(text.chunks_.size() + 2);
    // The host chunk is split at the offset but kept whole and shared when the insert falls at its
    // end or start: offset 0 puts the text's chunks before the intact host.
    if (offset == chunk->bytes.size()) {
        replacement.push_back(chunk);
    } else if (offset > 0) {
        replacement.push_back(makeChunk(chunk->bytes.substr(0, offset)));
    }
    replacement.insert(replacement.end(), text.chunks_.begin(), text.chunks_.end());
    if (offset == 0) {
        replacement.push_back(chunk);
    } else if (offset < chunk->bytes.size()) {
        replacement.push_back(makeChunk(chunk->bytes.substr(offset)));
    }
    splice(i, i + 1, std::move(replacement));
}

ChunkedText ChunkedText::take(std::size_t from, std::size_t to) {
    // An empty or reversed range takes nothing and leaves the text unchanged.
    if (from >= to) return {};
    // Sliced before chunks_ changes, so the chunks wholly inside are shared with the result.
    ChunkedText taken = slice(from, to);
    const std::size_t first = chunkAt(from);
    const std::size_t last = chunkAt(to - 1);
    // The head of the first touched chunk and the tail of the last, possibly the same chunk, join
    // into one chunk; when both are empty the range just vanishes.
    std::string kept = chunks_[first]->bytes.substr(0, from - starts_[first]);
    kept.append(chunks_[last]->bytes, to - starts_[last]);
    std::vector<Chunk> replacement;
    if (!kept.empty()) replacement.push_back(makeChunk(std::move(kept)));
    splice(first, last + 1, std::move(replacement));
    return taken;
}

void ChunkedText::splice(std::size_t first, std::size_t last, std::vector<Chunk> replacement) {
    // The chunks on either side take part in mending the cuts.
    const std::size_t from = first > 0 ? first - 1 : first;
    const std::size_t to = std::min(last + 1, chunks_.size());
    std::vector<Chunk> window;
    window.reserve(replacement.size() + 2);
    // Both neighbours are taken out and put back with the replacement so that mendCut and
    // mergeSmall can work across both cuts.
    if (from < first) window.push_back(chunks_[from]);
    for (Chunk& chunk : replacement)
        if (!chunk->bytes.empty()) window.push_back(std::move(chunk));
    if (last < to) window.push_back(chunks_[last]);

    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(from),
                  chunks_.begin() + static_cast<std::ptrdiff_t>(to));
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(from),
                   std::make_move_iterator(window.begin()), std::make_move_iterator(window.end()));
    const std::size_t end = from + window.size();
    // Mended from right to left: mendCut may erase chunk i, which shifts only indices above those
    // still to visit; it also returns early if `end` has gone past the end.
    for (std::size_t i = end > 0 ? end - 1 : 0; i > from; --i) mendCut(i);
    // Also right to left: each merge erases index + 1, and a merged chunk may then merge again
    // with the one on its left.
    for (std::size_t i = std::min(end, chunks_.size()); i-- > from;) mergeSmall(i);
    // Chunks before `from` are unchanged, so their offsets stand.
    reindex(from);
}

void ChunkedText::mendCut(std::size_t index) {
    if (index == 0 || index >= chunks_.size()) return;
    const std::string& before = chunks_[index - 1]->bytes;
    const std::string& after = chunks_[index]->bytes;
    if (before.empty() || after.empty() || before.back() != '\r' || after.front() != '\n') return;
    // The "\n" of a "\r\n" joins its "\r".
    chunks_[index - 1] = makeChunk(before + '\n');
    if (after.size() == 1) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        chunks_[index] = makeChunk(after.substr(1));
    }
}

// Joins a chunk and the next while together they stay within a chunk's size,
// so that many small edits and appends do not leave many small chunks.
void ChunkedText::mergeSmall(std::size_t index) {
    if (index + 1 >= chunks_.size()) return;
    const std::string& first = chunks_[index]->bytes;
    const std::string& second = chunks_[index + 1]->bytes;
    // Chunks of 30000 and 20000 bytes merge; 40000 and 30000 (70000 > 65536) do not.
    if (first.size() + second.size() > kChunkBytes) return;
    chunks_[index] = makeChunk(first + second);
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

void ChunkedText::reindex(std::size_t from) {
    from = std::min(from, chunks_.size());
    // Resizing keeps the entries before `from`, which the loop builds on.
    starts_.resize(chunks_.size() + 1);
    unitStarts_.resize(chunks_.size() + 1);
    if (from == 0) {
        starts_[0] = 0;
        unitStarts_[0] = 0;
    }
    for (std::size_t i = from; i < chunks_.size(); ++i) {
        starts_[i + 1] = starts_[i] + chunks_[i]->bytes.size();
        unitStarts_[i + 1] = unitStarts_[i] + chunks_[i]->units;
    }
    // An empty text keeps empty indexes, which size() and units() read as 0.
    if (chunks_.empty()) {
        starts_.clear();
        unitStarts_.clear();
    }
}

std::size_t ChunkedText::lineStart(std::size_t at) const {
    if (at == 0 || chunks_.empty()) return 0;
    // Starts at the chunk holding at - 1, the byte just before `at`, and walks back, skipping
    // whole chunks that hold no break.
    for (std::size_t i = chunkAt(at - 1) + 1; i-- > 0;) {
        if (!chunks_[i]->hasBreak) continue;
        const std::string_view bytes = chunks_[i]->bytes;
        // In the first chunk the scan starts just before `at`, in earlier ones at the chunk's end;
        // the result is the position after the last break byte before `at`, after the "\n" of a
        // "\r\n".
        for (std::size_t j = std::min(bytes.size(), at - starts_[i]); j-- > 0;)
            if (isBreakByte(bytes[j])) return starts_[i] + j + 1;
    }
    return 0;
}

std::size_t ChunkedText::lineEnd(std::size_t at) const {
    if (at >= size()) return size();
    for (std::size_t i = chunkAt(at); i < chunks_.size(); ++i) {
        if (!chunks_[i]->hasBreak) continue;
        const std::string_view bytes = chunks_[i]->bytes;
        // In the first chunk the scan starts at `at`'s offset, in later ones at 0; for "\r\n" the
        // "\r" is returned.
        for (std::size_t j = at > starts_[i] ? at - starts_[i] : 0; j < bytes.size(); ++j)
            if (isBreakByte(bytes[j])) return starts_[i] + j;
    }
    return size();
}

std::size_t ChunkedText::breakLength(std::size_t at) const {
    if (at >= size()) return 0;
    const unsigned char byte = byteAt(at);
    if (byte == '\n') return 1;
    if (byte != '\r') return 0;
    return at + 1 < size() && byteAt(at + 1) == '\n' ? 2 : 1;
}

bool ChunkedText::isBoundary(std::size_t at) const {
    // 0 and size() are always boundaries; a position past the end never is.
    if (at == 0 || at >= size()) return at <= size();
    return cutsBetween(byteAt(at - 1), byteAt(at));
}

std::size_t ChunkedText::unitsBefore(std::size_t at) const {
    if (at >= size()) return units();
    const std::size_t i = chunkAt(at);
    return unitStarts_[i] +
           utf16Units(std::string_view(chunks_[i]->bytes).substr(0, at - starts_[i]));
}

std::size_t ChunkedText::positionOfUnits(std::size_t units) const {
    if (units >= this->units()) return size();
    // The last chunk whose unit start is at or before `units`.
    const auto after = std::upper_bound(unitStarts_.begin(), unitStarts_.end() - 1, units);
    const auto i = static_cast<std::size_t>(after - unitStarts_.begin()) - 1;
    const std::string_view bytes = chunks_[i]->bytes;
    std::size_t counted = unitStarts_[i];
    for (std::size_t j = 0; j < bytes.size(); ++j) {
        const auto byte = static_cast<unsigned char>(bytes[j]);
        if (isUtf8Continuation(byte)) continue;
        const std::size_t width = byte >= 0xF0 ? 2 : 1;
        // Walks character by character; a target between the two units of a pair returns that
        // character's start: with a 4-byte character first and units one past the chunk's start, 0
        // + 2 > 1 returns starts_[i].
        if (counted + width > units) return starts_[i] + j;
        counted += width;
    }
    return starts_[i + 1];
}

}  // namespace nalvic
