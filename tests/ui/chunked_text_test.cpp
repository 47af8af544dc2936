/*
 * Tests `ChunkedText`, which holds text as a list of byte chunks that can be shared, against a
 * plain `std::string` model. Random typing, pastes, deletions and re-insertions are applied to
 * both. After each step, `expectSound` checks that the contents match and that every chunk keeps
 * its rules. `Naive` scans the model byte by byte to give the expected line starts, line ends,
 * break lengths and boundaries. Edits are made only at positions `boundaryNear` returns, so never
 * inside a UTF-8 character or between the `\r` and `\n` of a pair.
 */
#include "ui/chunked_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace nalvic {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool isBreak(char c) { return c == '\r' || c == '\n'; }

// UTF-16 units, a character at a time.
std::size_t unitsOf(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        if (isContinuation(c)) continue;
        // Lead bytes from 0xF0 up start four-byte characters, which need a surrogate pair. So 😀
        // counts 2 units, while 中 or é counts 1.
        units += static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The rules every chunk keeps, and what the text as a whole must read as.
void expectSound(const ChunkedText& text, const std::string& model) {
    // `ASSERT`, so that a content mismatch stops the check before the per-chunk rules are tested.
    ASSERT_EQ(text.copy(), model);
    ASSERT_EQ(text.size(), model.size());
    EXPECT_EQ(text.units(), unitsOf(model));
    std::string joined;
    for (const ChunkedText::Chunk& chunk : text.chunks()) {
        const std::string& bytes = chunk->bytes;
        // Every chunk must be non-empty and at most twice `kChunkBytes` plus 8 bytes. It must also
        // start on a character's first byte.
        ASSERT_FALSE(bytes.empty());
        EXPECT_LE(bytes.size(), 2 * ChunkedText::kChunkBytes + 8);
        EXPECT_FALSE(isContinuation(bytes.front()));
        if (!joined.empty()) {
            // A `\r` ending one chunk and a `\n` starting the next would split one line break
            // across two chunks.
            EXPECT_FALSE(joined.back() == '\r' && bytes.front() == '\n');
        }
        // The cached unit count and `hasBreak` flag must agree with the chunk's bytes.
        EXPECT_EQ(chunk->units, unitsOf(bytes));
        EXPECT_EQ(chunk->hasBreak, bytes.find_first_of("\r\n") != std::string::npos);
        joined += bytes;
    }
}

// The line structure, byte by byte.
struct Naive {
    // Holds a reference, so the scanned string must outlive the `Naive` value.
    const std::string& text;
    std::size_t lineStart(std::size_t at) const {
        while (at > 0 && !isBreak(text[at - 1])) --at;
        return at;
    }
    std::size_t lineEnd(std::size_t at) const {
        while (at < text.size() && !isBreak(text[at])) ++at;
        return at;
    }
    std::size_t breakLength(std::size_t at) const {
        if (at >= text.size() || !isBreak(text[at])) return 0;
        // A `\r\n` pair is one break of 2 bytes; a lone `\r` or `\n` is 1. In "\r\r\n", the break
        // length is 1 at the first byte and 2 at the second.
        return text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    }
    bool isBoundary(std::size_t at) const {
        if (at == 0 || at == text.size()) return true;
        // Positions inside a UTF-8 character, or between the `\r` and `\n` of a pair, are not
        // boundaries.
        return !isContinuation(text[at]) && !(text[at - 1] == '\r' && text[at] == '\n');
    }
};

// Pieces of text with characters of one to four bytes and every kind of
// line break, so that cuts and edits meet all of them.
std::string randomPiece(std::mt19937& random, std::size_t length) {
    // Pieces such as "\r" followed by "\n", or "\n\r" followed by "\n", form `\r\n` pairs across
    // piece joins.
    static const char* const kPieces[] = {"a",  "bc", " ", "\r\n", "\r",     "\n",  "中",
                                          "文", "é",  "😀", "𠮷",   "\r\r\n", "\n\r"};
    std::string piece;
    while (piece.size() < length) piece += kPieces[random() % std::size(kPieces)];
    return piece;
}

// A boundary near `at`, where edits may be made.
std::size_t boundaryNear(const std::string& text, std::size_t at) {
    const Naive naive{text};
    while (!naive.isBoundary(at)) --at;
    return at;
}

TEST(ChunkedText, EditsKeepTheTextAndTheChunkRules) {
    // A fixed seed makes every run take the same 300 steps.
    std::mt19937 random(7);
    std::string model = randomPiece(random, 3 * ChunkedText::kChunkBytes);
    ChunkedText text(model);
    expectSound(text, model);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const std::size_t from = boundaryNear(model, random() % (model.size() + 1));
        switch (random() % 4) {
        case 0: {  // typing
            const std::string typed = randomPiece(random, 1 + random() % 3);
            text.insert(from, typed);
            model.insert(from, typed);
            break;
        }
        case 1: {  // a paste, large or small
            // A 150,000-byte paste spans many chunks, while a 10-byte paste may land inside one.
            const std::string pasted = randomPiece(random, random() % 2 ? 10 : 150'000);
            text.insert(from, ChunkedText(pasted));
            model.insert(from, pasted);
            break;
        }
        default: {  // a deletion, that may join a "\r" and a "\n"
            const std::size_t to = boundaryNear(
                model, std::min(model.size(), from + random() % (step % 7 == 0 ? 200'000 : 5)));
            if (to < from) break;
            const ChunkedText taken = text.take(from, to);
            EXPECT_EQ(taken.copy(), model.substr(from, to - from));
            model.erase(from, to - from);
            // The taken text is put back as a `ChunkedText`, not as bytes, so reused chunks meet
            // new neighbours.
            if (random() % 5 == 0) {  // put back elsewhere, as an undo would
                const std::size_t at = boundaryNear(model, random() % (model.size() + 1));
                text.insert(at, taken);
                model.insert(at, taken.copy());
            }
        }
        }
        expectSound(text, model);
        // Stopping at the first failing step keeps the trace pointing at it.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(ChunkedText, LinesBoundariesAndUnitsReadAsTheBytes) {
    std::mt19937 random(11);
    // Chunks of a long line without breaks are skipped when lines are looked up.
    const std::string model = randomPiece(random, 100'000) + std::string(200'000, 'x') + "\r\n" +
                              randomPiece(random, 100'000);
    const ChunkedText text(model);
    const Naive naive{model};
    for (int i = 0; i < 2000; ++i) {
        // The first four positions are 0, a third, two thirds and the full size, so both ends are
        // always checked.
        const std::size_t at = i < 4 ? std::size_t(i) * model.size() / 3
                                     : random() % (model.size() + 1);
        SCOPED_TRACE(at);
        EXPECT_EQ(text.isBoundary(at), naive.isBoundary(at));
        EXPECT_EQ(text.breakLength(at), naive.breakLength(at));
        // Line and unit lookups are only asked at boundaries.
        if (!naive.isBoundary(at)) continue;
        EXPECT_EQ(text.lineStart(at), naive.lineStart(at));
        EXPECT_EQ(text.lineEnd(at), naive.lineEnd(at));
        const std::size_t units = unitsOf(std::string_view(model).substr(0, at));
        EXPECT_EQ(text.unitsBefore(at), units);
        // At a boundary, `positionOfUnits` undoes `unitsBefore`.
        EXPECT_EQ(text.positionOfUnits(units), at);
    }
}

TEST(ChunkedText, SlicesShareWholeChunks) {
    const std::string model(5 * ChunkedText::kChunkBytes, 'q');
    const ChunkedText text(model);
    // Cutting 10 bytes from each end of five chunks' worth leaves the inner chunks whole.
    const ChunkedText slice = text.slice(10, model.size() - 10);
    EXPECT_EQ(slice.copy(), model.substr(10, model.size() - 20));
    ASSERT_GE(slice.chunks().size(), 3U);
    // The slice's second chunk is the very object held by the text.
    EXPECT_EQ(slice.chunks()[1].get(), text.chunks()[1].get());
}

}  // namespace
}  // namespace nalvic
