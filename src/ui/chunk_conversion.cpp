/*
 * Converts between the chunked UTF-8 text of a box and whole-text forms: GBK bytes from the
 * engine, QString from the user, and the clipboard's QString and UTF-8. Input is cut into pieces
 * sized so that each converted piece fits one chunk; each piece is converted into a reused scratch
 * buffer, then copied into a new shared chunk, and ChunkedText::fromChunks indexes the result.
 * Output walks the chunks, or forEachPiece, into one buffer sized in advance and truncated to what
 * was written. A stop request ends any of the GBK or user-text loops early, keeping what was
 * converted so far.
 */
#include "ui/chunk_conversion.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "codec/gbk_conversion.h"

namespace nalvic {
namespace {

// GBK bytes converted into one chunk; at most three UTF-8 bytes come of
// each, so a chunk stays within twice the usual size.
constexpr std::size_t kGbkPiece = ChunkedText::kChunkBytes * 2 / 3;
// UTF-16 units encoded into one chunk.
constexpr std::size_t kUnitPiece = ChunkedText::kChunkBytes / 3;

// Appends the UTF-8 form of the units to `out`, which has room for three
// bytes each; returns the end.
char* encodeUserText(std::u16string_view units, char* out) {
    // Writes one byte and advances the caller's `out`, which is what the function returns.
    const auto put = [&out](unsigned value) { *out++ = static_cast<char>(value); };
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t c = units[i];
        // ASCII other than CR and LF is copied as it is; CR and LF go to the line-break case
        // below.
        if (c < 0x80 && c != u'\r' && c != u'\n') {
            put(c);
        } else if (c == u'\r' || c == u'\n' || c == 0x2029) {
            // A "\r\n" pair in the input is consumed as one break, so it yields a single "\r\n"
            // rather than two.
            if (c == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;
            put('\r');
            put('\n');
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            // A high surrogate followed by a low one is one character beyond U+FFFF, four bytes:
            // D83D DE00 gives 0x1F600, written as F0 9F 98 80.
            const char32_t full = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
            put(0xF0 | (full >> 18));
            put(0x80 | ((full >> 12) & 0x3F));
            put(0x80 | ((full >> 6) & 0x3F));
            put(0x80 | (full & 0x3F));
        } else {
            // Every other unit takes three bytes; a surrogate not paired above is replaced by
            // U+FFFD.
            const char32_t shown = c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c;
            put(0xE0 | (shown >> 12));
            put(0x80 | ((shown >> 6) & 0x3F));
            put(0x80 | (shown & 0x3F));
        }
    }
    return out;
}

// Decodes UTF-8 as a chunk holds it into `out`, "\r\n" as "\n"; returns
// the end.
char16_t* decodeForClipboard(std::string_view utf8, char16_t* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned lead = *p;
        if (lead < 0x80) {
            // A "\r" directly followed by "\n" is skipped, so the pair decodes as one "\n"; a lone
            // "\r" is kept.
            if (!(lead == '\r' && p + 1 < end && p[1] == '\n'))
                *out++ = static_cast<char16_t>(lead);
            ++p;
            continue;
        }
        // The sequence length comes from the lead byte alone: 0xF0 and up is 4, 0xE0 and up is 3,
        // else 2.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A character cut short at the end of the input ends decoding, and its bytes are dropped.
        if (end - p < length) break;
        // Keeps the lead byte's payload bits: for length 3, 0x7F >> 3 = 0x0F, the four low bits of
        // 1110xxxx.
        char32_t c = lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (p[k] & 0x3Fu);
        p += length;
        // Beyond U+FFFF a surrogate pair is written; 0xD7C0 + (c >> 10) equals 0xD800 + ((c -
        // 0x10000) >> 10).
        if (c >= 0x10000) {
            *out++ = static_cast<char16_t>(0xD7C0 + (c >> 10));
            *out++ = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        } else {
            *out++ = static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

ChunkedText gbkToChunks(std::string_view gbk, SpareCodes& spare, std::stop_token stop) {
    std::vector<ChunkedText::Chunk> chunks;
    chunks.reserve(gbk.size() / kGbkPiece + 1);
    // 43690 GBK bytes become at most 131070 UTF-8 bytes, which fits this scratch and stays within
    // 2 * kChunkBytes = 131072.
    const auto scratch = std::make_unique_for_overwrite<char[]>(3 * kGbkPiece + 8);
    while (!gbk.empty() && !stop.stop_requested()) {
        const std::size_t end = conversionPieceEnd(gbk, kGbkPiece);
        // Line breaks stay as the engine wrote them; each piece overwrites the scratch, which is
        // copied into the chunk before the next piece.
        const std::size_t written = gbkToUtf8(gbk.substr(0, end), spare, LineBreaks::Keep,
                                              scratch.get());
        chunks.push_back(std::make_shared<const TextChunk>(std::string(scratch.get(), written)));
        gbk.remove_prefix(end);
    }
    return ChunkedText::fromChunks(std::move(chunks));
}

Text chunksToGbk(const ChunkedText& text, SpareCodes& spare, std::stop_token stop) {
    // No character takes more bytes in GBK than in UTF-8, but each call asks
    // for room for twice its bytes.
    std::size_t largest = 0;
    for (const ChunkedText::Chunk& chunk : text.chunks())
        largest = std::max(largest, chunk->bytes.size());
    Text gbk;
    // The whole text plus the largest chunk leaves, at any chunk's start, room for twice that
    // chunk's bytes.
    gbk.resize(text.size() + largest);
    std::size_t written = 0;
    for (const ChunkedText::Chunk& chunk : text.chunks()) {
        if (stop.stop_requested()) break;
        const std::string_view bytes = chunk->bytes;
        written += utf8ToGbk(bytes, 0, bytes.size(), spare, LineBreaksIn::Keep,
                             gbk.data() + written);
    }
    // Shrinks to what was written, which is less after a stop request.
    gbk.resize(written);
    return gbk;
}

ChunkedText userTextToChunks(QStringView text, std::stop_token stop) {
    const std::u16string_view units(text.utf16(), static_cast<std::size_t>(text.size()));
    std::vector<ChunkedText::Chunk> chunks;
    chunks.reserve(units.size() / kUnitPiece + 1);
    const auto scratch = std::make_unique_for_overwrite<char[]>(3 * kUnitPiece + 16);
    for (std::size_t from = 0; from < units.size() && !stop.stop_requested();) {
        // `end` is absolute, so the piece is [from, end); 21845 units encode to at most 65535
        // bytes, within one chunk.
        const std::size_t end = from + utf16PieceEnd(units.substr(from), kUnitPiece);
        const char* written = encodeUserText(units.substr(from, end - from), scratch.get());
        chunks.push_back(std::make_shared<const TextChunk>(
            std::string(scratch.get(), static_cast<std::size_t>(written - scratch.get()))));
        from = end;
    }
    return ChunkedText::fromChunks(std::move(chunks));
}

QString chunksToClipboardText(const ChunkedText& text, std::size_t from, std::size_t to) {
    // Sized by the UTF-16 units of the range; dropping the "\r" of each "\r\n" only shortens it,
    // and truncate trims the rest.
    QString result(static_cast<qsizetype>(text.unitsBefore(to) - text.unitsBefore(from)),
                   Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(result.data());
    char16_t* end = out;
    text.forEachPiece(from, to,
                      [&end](std::string_view piece) { end = decodeForClipboard(piece, end); });
    result.truncate(end - out);
    return result;
}

QByteArray chunksToClipboardUtf8(const ChunkedText& text, std::size_t from, std::size_t to) {
    // The range's byte count is an upper bound for the same reason.
    QByteArray result(static_cast<qsizetype>(to - from), Qt::Uninitialized);
    char* end = result.data();
    // Runs between line breaks are copied as they are; no "\r\n" spans two
    // chunks.
    text.forEachPiece(from, to, [&end](std::string_view piece) {
        for (std::size_t at = piece.find("\r\n"); at != std::string_view::npos;
             at = piece.find("\r\n")) {
            end = std::copy_n(piece.data(), at, end);
            // Only the "\r" is dropped: "a\r\nb" copies "a", leaving "\nb" for the next run.
            piece.remove_prefix(at + 1);
        }
        end = std::copy(piece.begin(), piece.end(), end);
    });
    result.truncate(end - result.constData());
    return result;
}

QString utf8ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace nalvic
