// Feeds arbitrary characters to the GBK ⇄ Unicode boundary and checks that
// it is lossless: every character becomes one engine character, no two
// characters share a code, and the text comes back unchanged through UTF-16
// and UTF-8 alike, also when converted in pieces. Arbitrary bytes given as
// GBK or as UTF-8 must convert or be refused, never crash; as a GBK file,
// their line breaks must give the engine's lines.
//
// Input layout: one byte of options, then three bytes per character (its
// value modulo 0x110000, so surrogates and the zero character come up too).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "codec/gbk_conversion.h"
#include "codec/gbk_line_breaks.h"
#include "fuzz_target.h"
#include "text/text_array.h"

namespace {

using namespace nalvic;

void check(bool condition) {
    if (!condition) std::abort();
}

std::u16string utf16Of(const std::u32string& text) {
    std::u16string out;
    for (const char32_t c : text) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            out += static_cast<char16_t>(0xD7C0 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        }
    }
    return out;
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Lone surrogates have no UTF-8 form; a high one right before a low one
// would join it.
bool hasUtf8Form(const std::u32string& text) {
    for (const char32_t c : text)
        if (isSurrogate(c)) return false;
    return true;
}

std::string utf8Of(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Each character alone: one engine character of its own code, the same
// every time, and no code given to two characters.
void checkCharacters(const std::u32string& text, SpareCodes& spare) {
    std::map<Text, char32_t> owner;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A high surrogate right before a low one is one character with it.
        if (i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF &&
            text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            return;
        const char32_t c = text[i];
        const Text code = utf16ToGbk(utf16Of(std::u32string(1, c)), spare, LineBreaksIn::Keep);
        check(code.size() == (static_cast<unsigned char>(code[0]) < 0x80 ? 1u : 2u));
        const auto [at, fresh] = owner.emplace(code, c);
        check(fresh || at->second == c);
    }
}

void checkRoundTrips(const std::u32string& text, bool inPieces) {
    SpareCodes spare;
    const std::u16string utf16 = utf16Of(text);
    Text gbk;
    try {
        gbk = utf16ToGbk(utf16, spare, LineBreaksIn::Keep);
    } catch (const SpareCodesExhausted&) {
        return;  // more distinct characters than one operation holds
    }
    check(gbk.find('\0') == Text::npos);
    check(gbkToUtf16(gbk, spare, LineBreaks::Keep) == utf16);
    checkCharacters(text, spare);
    if (!hasUtf8Form(text)) return;
    const std::string utf8 = utf8Of(text);
    check(utf8ToGbk(utf8, spare, LineBreaksIn::Keep) == gbk);
    check(gbkToUtf8(gbk, spare, LineBreaks::Keep) == utf8);
    if (!inPieces) return;
    std::string pieced;
    for (std::string_view rest = gbk; !rest.empty();) {
        const std::size_t end = conversionPieceEnd(rest, 1 + rest.size() % 7);
        check(end > 0 && end <= rest.size());
        pieced += gbkToUtf8(rest.substr(0, end), spare, LineBreaks::CrLfToLf);
        rest.remove_prefix(end);
    }
    check(pieced == gbkToUtf8(gbk, spare, LineBreaks::CrLfToLf));
}

// Bytes from outside: any bytes convert from GBK; as UTF-8 they convert or
// are refused at an offset inside them.
void checkAnyBytes(std::string_view bytes) {
    SpareCodes spare;
    const std::u16string shown = gbkToUtf16(bytes, spare, LineBreaks::AllToLf);
    check(shown.size() <= bytes.size());
    check(gbkToUtf8(bytes, spare, LineBreaks::CrLfToLf).size() <= 3 * bytes.size());
    try {
        const Text gbk = utf8ToGbk(bytes, spare, LineBreaksIn::LfToCrLf);
        check(gbk.find('\0') == Text::npos);
    } catch (const InvalidUtf8& e) {
        check(e.offset() < bytes.size());
    } catch (const SpareCodesExhausted&) {
    }
}

// Any bytes as a GBK file: its line feeds become "\r\n" alike whole and in
// pieces, nothing changes before the first "\n" without "\r", and the lines
// found at its line ends, or between its line ends replaced, are the
// engine's lines of the converted text.
void checkGbkLineBreaks(std::string_view file) {
    const Text whole = gbkLfToCrLf(file);
    Text pieced;
    for (std::size_t from = 0; from < file.size();) {
        std::size_t to = from;
        for (std::size_t step = 1 + (file.size() + from) % 700; to <= from; step += 2)
            to = conversionPieceEnd(file, from + step);
        Text out(2 * (to - from), '\0');
        out.resize(gbkLfToCrLf(file, from, to, out.data()));
        pieced += out;
        from = to;
    }
    check(pieced == whole);
    const std::size_t unchanged = firstLfWithoutCr(file, 0, file.size());
    check(file.substr(0, unchanged) == std::string_view(whole).substr(0, unchanged));

    const TextArray engineLines = textSplit(std::string_view(whole), "\r\n");
    int32_t line = 0;
    forEachGbkLine(file, [&](std::string_view text) {
        check(line < engineLines.count() && engineLines[static_cast<std::size_t>(line)] == text);
        ++line;
    });
    check(line == engineLines.count());

    // With its line ends replaced, the file is its lines joined.
    struct Room {
        Text bytes;
        std::size_t kept = 0;
        char* room(std::size_t size) {
            bytes.resize(kept + size);
            return bytes.data() + kept;
        }
        void keep(const char* end) { kept = static_cast<std::size_t>(end - bytes.data()); }
    } out;
    Text joined;
    for (int32_t i = 0; i < engineLines.count(); ++i)
        joined.append(i > 0 ? "|" : "").append(engineLines[static_cast<std::size_t>(i)]);
    if (replaceGbkLineEnds(file, "|", "$", out)) joined += '$';
    check(std::string_view(out.bytes).substr(0, out.kept) == joined);

    Text output(whole.size(), '\0');
    check(gbkCrLfToLf(whole, output.data()) <= whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint8_t options = data[0];
    std::u32string text;
    for (std::size_t i = 1; i + 2 < size; i += 3) {
        const uint32_t value = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) |
                               data[i + 2];
        // Mostly a narrow range, where characters repeat and meet GBK's.
        text += static_cast<char32_t>((options & 1) ? value % 0x110000 : 0x4E00 + value % 0x3000);
    }
    checkRoundTrips(text, (options & 2) != 0);
    checkAnyBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    checkGbkLineBreaks(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
