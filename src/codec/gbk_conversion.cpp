#include "codec/gbk_conversion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "codec/vector_blocks.h"
#include "text/bits.h"
#include "text/large_buffer.h"

namespace nalvic {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kEuro = 0x20AC;
constexpr char16_t kParagraphSeparator = 0x2029;

constexpr bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The ASCII fast path: how many of the next bytes are below 0x80 and none
// of `stop` (a byte value, or -1 for none). Tests eight bytes at a time.
std::size_t plainRun(const unsigned char* p, const unsigned char* end, int stop) {
    const uint64_t pattern = bits::ones8 * static_cast<unsigned char>(stop);
    const unsigned char* start = p;
    while (end - p >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, p, 8);
        uint64_t found = word & bits::highs8;
        if (stop >= 0) found |= bits::zeroBytes(word ^ pattern);
        if (found != 0) break;
        p += 8;
    }
    while (p < end && *p < 0x80 && *p != stop) ++p;
    return static_cast<std::size_t>(p - start);
}

// The same run, copied to `out` as it is found: each word of eight bytes is
// written whole, the one that ends the run too, so `out` needs eight bytes
// of room past the run wherever eight bytes of input are left.
template <bool stopAtZero>
std::size_t copyPlain(const unsigned char* in, const unsigned char* end, char* out, int stop) {
    // bits::zeroBytes is exact for the lowest byte it marks, the one that counts.
    const uint64_t pattern = bits::ones8 * static_cast<unsigned char>(stop);
    const unsigned char* p = in;
    for (; end - p >= 8; p += 8) {
        uint64_t word = 0;
        std::memcpy(&word, p, 8);
        uint64_t found = word & bits::highs8;
        if (stop >= 0) found |= bits::zeroBytes(word ^ pattern);
        if (stopAtZero) found |= bits::zeroBytes(word);
        std::memcpy(out + (p - in), &word, 8);
        if (found == 0) continue;
        if constexpr (std::endian::native == std::endian::little)
            return static_cast<std::size_t>(p - in) +
                   static_cast<std::size_t>(std::countr_zero(found)) / 8;
        break;
    }
    for (; p < end && *p < 0x80 && *p != stop && !(stopAtZero && *p == 0); ++p)
        out[p - in] = static_cast<char>(*p);
    return static_cast<std::size_t>(p - in);
}

char* putGbk(char* out, GbkCode code) {
    *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
    return out;
}

// Converts the run of three-byte UTF-8 characters at p that GBK has codes
// for (U+2029 aside) to `out`, advancing it; returns where the run ends.
const unsigned char* threeByteRun(const unsigned char* p, const unsigned char* end, char*& out,
                                  const GbkTable& table) {
    char* o = out;
    while (end - p >= 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 &&
           (p[2] & 0xC0) == 0x80) {
        const char32_t c = ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        const GbkCode code = table.codeOf(c);
        if (c < 0x800 || c == kParagraphSeparator || code == 0) break;
        o = putGbk(o, code);
        p += 3;
    }
    out = o;
    return p;
}

std::size_t countByte(std::string_view text, char byte) {
    std::size_t count = 0;
    for (std::size_t at = text.find(byte); at != std::string_view::npos;
         at = text.find(byte, at + 1))
        ++count;
    return count;
}

void putGbk(Text& out, GbkCode code) {
    out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

constexpr Utf8Bytes kNoUtf8{{0, 0, 0}, 0};

// The code of a character in this operation, fixed or spare.
GbkCode codeOf(char32_t c, SpareCodes& spare) {
    if (const GbkCode code = GbkTable::get().codeOf(c)) return code;
    return spare.codeFor(c);
}

// Reads characters from GBK bytes the way the engine pairs them; what is no
// character of this operation reads as U+FFFD (two bytes of 0x80 or more
// together, otherwise one byte).
class GbkReader {
public:
    GbkReader(std::string_view gbk, SpareCodes& spare)
        : p_(reinterpret_cast<const unsigned char*>(gbk.data())),
          end_(p_ + gbk.size()),
          spare_(spare) {}

    bool done() const { return p_ == end_; }
    const unsigned char* position() const { return p_; }
    const unsigned char* end() const { return end_; }
    void skip(std::size_t n) { p_ += n; }

    // The next character, at a byte of 0x80 or more.
    char32_t nextWide() {
        const unsigned lead = *p_;
        if (p_ + 1 == end_) {
            ++p_;
            return lead == 0x80 ? kEuro : kReplacement;
        }
        const unsigned trail = p_[1];
        const GbkCode code = gbkCode(lead, trail);
        if (const char16_t c = table_.charOf(code)) {
            p_ += 2;
            return c;
        }
        if (const auto c = spare_.charFor(code)) {
            p_ += 2;
            return *c;
        }
        p_ += trail >= 0x80 ? 2 : 1;
        return lead == 0x80 && trail < 0x80 ? kEuro : kReplacement;
    }

    // At "\r" (where `breaks` rewrites it): "\r" or "\n".
    char16_t nextCarriageReturn(LineBreaks breaks) {
        ++p_;
        const bool pair = p_ < end_ && *p_ == '\n';
        if (pair) ++p_;
        return pair || breaks == LineBreaks::AllToLf ? u'\n' : u'\r';
    }

private:
    const unsigned char* p_;
    const unsigned char* end_;
    SpareCodes& spare_;
    const GbkTable& table_ = GbkTable::get();
};

char16_t* putUtf16(char16_t* out, char32_t c) {
    if (c < 0x10000) {
        *out++ = static_cast<char16_t>(c);
    } else {
        *out++ = static_cast<char16_t>(0xD7C0 + (c >> 10));
        *out++ = static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
    return out;
}

char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Decodes one UTF-8 character at p (below end, first byte 0x80 or more);
// advances p. Throws InvalidUtf8 at malformed input.
char32_t nextUtf8(const unsigned char*& p, const unsigned char* end, const unsigned char* begin) {
    const unsigned char first = *p;
    const auto fail = [&] { throw InvalidUtf8(static_cast<std::size_t>(p - begin)); };
    int length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2, c = first & 0x1Fu, least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3, c = first & 0x0Fu, least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4, c = first & 0x07u, least = 0x10000;
    } else {
        fail();
    }
    if (end - p < length) fail();
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) fail();
        c = (c << 6) | (p[i] & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) fail();
    p += length;
    return c;
}

// Converts from the reader's position on, one character (or ASCII run) at a
// time, until it reaches `stop` or the end; returns the end of what it wrote.
char* convertGbk(GbkReader& reader, const unsigned char* stop, char* out, const GbkTable& table,
                 LineBreaks breaks) {
    const int watched = breaks == LineBreaks::Keep ? -1 : '\r';
    while (!reader.done() && reader.position() < stop) {
        const unsigned char* p = reader.position();
        if (*p < 0x80 && *p != watched) {
            const std::size_t run = copyPlain<false>(p, reader.end(), out, watched);
            out += run;
            reader.skip(run);
        } else if (*p < 0x80) {
            *out++ = static_cast<char>(reader.nextCarriageReturn(breaks));
        } else if (const Utf8Bytes& c = p + 1 < reader.end() ? table.utf8Of(gbkCode(p[0], p[1]))
                                                             : kNoUtf8;
                   c.length != 0) {
            // Four bytes copied, those beyond the character overwritten next.
            std::memcpy(out, &c, sizeof c);
            out += c.length;
            reader.skip(2);
        } else {
            out = putUtf8(out, reader.nextWide());
        }
    }
    return out;
}

// Converts [p, end) one character (or ASCII run) at a time; returns the
// end of what it wrote. p and end must begin characters.
char* convertUtf8(const unsigned char* begin, const unsigned char* p, const unsigned char* end,
                  char* o, SpareCodes& spare, const GbkTable& table, LineBreaksIn breaks) {
    const int watched = breaks != LineBreaksIn::Keep ? '\n' : -1;
    const bool paragraphs = breaks == LineBreaksIn::ToCrLf;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80 && lead != 0 && lead != watched) {
            // A zero byte is a character like any other, but no byte of a text.
            const std::size_t run = copyPlain<true>(p, end, o, watched);
            p += run;
            o += run;
            continue;
        }
        if (lead == '\n') {
            if (p == begin || p[-1] != '\r') *o++ = '\r';
            *o++ = '\n';
            ++p;
            continue;
        }
        // Most characters outside ASCII take three bytes and are GBK's; they
        // come in runs.
        const unsigned char* const runStart = p;
        p = threeByteRun(p, end, o, table);
        if (p != runStart) continue;
        const char32_t c = lead == 0 ? (++p, U'\0') : nextUtf8(p, end, begin);
        if (paragraphs && c == kParagraphSeparator) {
            *o++ = '\r';
            *o++ = '\n';
            continue;
        }
        o = putGbk(o, codeOf(c, spare));
    }
    return o;
}

}  // namespace

InvalidUtf8::InvalidUtf8(std::size_t offset)
    : std::runtime_error("invalid UTF-8 at byte " + std::to_string(offset)), offset_(offset) {}

Text utf16ToGbk(std::u16string_view text, SpareCodes& spare, LineBreaksIn breaks) {
    const bool lineFeeds = breaks != LineBreaksIn::Keep;
    const bool paragraphs = breaks == LineBreaksIn::ToCrLf;
    Text out;
    out.reserve(text.size() * 2);
    const char16_t* p = text.data();
    const char16_t* end = p + text.size();
    for (; p < end; ++p) {
        const char16_t u = *p;
        if (u != 0 && u < 0x80) {
            if (lineFeeds && u == u'\n' && (p == text.data() || p[-1] != u'\r')) out += '\r';
            out += static_cast<char>(u);
            continue;
        }
        if (paragraphs && u == kParagraphSeparator) {
            out += "\r\n";
            continue;
        }
        char32_t c = u;
        if (isHighSurrogate(u) && p + 1 < end && isLowSurrogate(p[1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (*++p - 0xDC00u);
        putGbk(out, codeOf(c, spare));
    }
    return out;
}

std::size_t gbkToUtf16(std::string_view gbk, SpareCodes& spare, LineBreaks breaks, char16_t* out) {
    char16_t* const start = out;
    GbkReader reader(gbk, spare);
    const int watched = breaks == LineBreaks::Keep ? -1 : '\r';
    while (!reader.done()) {
        const std::size_t run = plainRun(reader.position(), reader.end(), watched);
        for (std::size_t i = 0; i < run; ++i) *out++ = reader.position()[i];
        reader.skip(run);
        if (reader.done()) break;
        if (*reader.position() < 0x80) {
            *out++ = reader.nextCarriageReturn(breaks);
        } else {
            out = putUtf16(out, reader.nextWide());
        }
    }
    return static_cast<std::size_t>(out - start);
}

std::u16string gbkToUtf16(std::string_view gbk, SpareCodes& spare, LineBreaks breaks) {
    std::u16string out(gbk.size(), u'\0');
    out.resize(gbkToUtf16(gbk, spare, breaks, out.data()));
    return out;
}

std::size_t utf8ToGbk(std::string_view utf8, std::size_t from, std::size_t to, SpareCodes& spare,
                      LineBreaksIn breaks, char* out) {
    // The blocks leave U+2029 to the conversion a character at a time.
    const bool lineFeeds = breaks != LineBreaksIn::Keep;
    const GbkTable& table = GbkTable::get();
    const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = begin + to;
    const unsigned char* p = begin + from;
    char* o = out;
    if (!vectorBlocksAvailable())
        return static_cast<std::size_t>(convertUtf8(begin, p, end, o, spare, table, breaks) - out);
    while (p < end) {
        convertUtf8Blocks(begin, p, end, o, table, lineFeeds);
        // A block the vector code leaves, or the end, character by character.
        const unsigned char* stop = p + std::min<std::ptrdiff_t>(64, end - p);
        while (stop < end && (*stop & 0xC0) == 0x80) ++stop;
        o = convertUtf8(begin, p, stop, o, spare, table, breaks);
        p = stop;
    }
    return static_cast<std::size_t>(o - out);
}

Text utf8ToGbk(std::string_view utf8, SpareCodes& spare, LineBreaksIn breaks) {
    // Every byte gives at most one, but a line feed may gain a "\r" and a
    // zero byte becomes a two-byte code.
    const std::size_t room = utf8.size() + countByte(utf8, '\0') +
                             (breaks != LineBreaksIn::Keep ? countByte(utf8, '\n') : 0);
    // The vector code may write up to 128 bytes past its block.
    Text out;
    growTo(out, room + 128);
    out.resize(room + 128);
    out.resize(utf8ToGbk(utf8, 0, utf8.size(), spare, breaks, out.data()));
    return out;
}

std::size_t utf8PieceEnd(std::string_view utf8, std::size_t limit) {
    std::size_t end = std::min(limit, utf8.size());
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    return end;
}

std::size_t utf16PieceEnd(std::u16string_view utf16, std::size_t limit) {
    const auto cuttable = [utf16](std::size_t n) {
        return n >= utf16.size() ||
               (!isLowSurrogate(utf16[n]) && !(utf16[n - 1] == u'\r' && utf16[n] == u'\n'));
    };
    std::size_t end = std::min(limit, utf16.size());
    while (end > 0 && !cuttable(end)) --end;
    return end > 0 ? end : std::min(utf16.size(), std::size_t{2});
}

std::size_t gbkToUtf8(std::string_view gbk, SpareCodes& spare, LineBreaks breaks, char* out) {
    char* const start = out;
    const GbkTable& table = GbkTable::get();
    GbkReader reader(gbk, spare);
    if (!vectorBlocksAvailable() || breaks == LineBreaks::AllToLf)
        return static_cast<std::size_t>(convertGbk(reader, reader.end(), out, table, breaks) -
                                        start);
    while (!reader.done()) {
        const unsigned char* p = reader.position();
        convertGbkBlocks(p, reader.end(), out, table, breaks == LineBreaks::CrLfToLf);
        reader.skip(static_cast<std::size_t>(p - reader.position()));
        // A block the vector code leaves, or the end, character by character.
        const unsigned char* const stop = p + std::min<std::ptrdiff_t>(64, reader.end() - p);
        out = convertGbk(reader, stop, out, table, breaks);
    }
    return static_cast<std::size_t>(out - start);
}

std::string gbkToUtf8(std::string_view gbk, SpareCodes& spare, LineBreaks breaks) {
    std::string out(gbk.size() * 3, '\0');
    out.resize(gbkToUtf8(gbk, spare, breaks, out.data()));
    return out;
}

std::size_t conversionPieceEnd(std::string_view gbk, std::size_t limit) {
    if (limit >= gbk.size()) return gbk.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.data());
    for (std::size_t p = limit; p > 0; --p) {
        if (bytes[p - 1] >= 0x80) {
            // In a run of bytes of 0x80 or more, characters pair up from the
            // run's first byte.
            std::size_t runStart = p - 1;
            while (runStart > 0 && bytes[runStart - 1] >= 0x80) --runStart;
            const std::size_t end = runStart + ((p - runStart) & ~std::size_t{1});
            if (end > 0) return end;
            break;
        }
        // Right after a byte below 0x80 a character always ends, whichever
        // way the bytes before it pair; only "\r" may await its "\n".
        if (!(bytes[p - 1] == '\r' && bytes[p] == '\n')) return p;
    }
    // Nowhere to cut before the limit: cut at the first place after it.
    return conversionPieceEnd(gbk, limit + 2);
}

}  // namespace nalvic
