#include "text/characters.h"

#include <algorithm>
#include <array>

#include "text/large_buffer.h"

namespace nalvic {

namespace {

// For each second byte, the single byte that the pair with lead 0xA3 or 0xA1
// folds to, or 0 when the pair stays as it is.
constexpr std::array<unsigned char, 256> foldTableFor(unsigned char lead) {
    std::array<unsigned char, 256> table{};
    if (lead == 0xA3) {
        // The full-width forms of printable ASCII.
        for (int trail = 0xA1; trail <= 0xFE; ++trail)
            table[static_cast<std::size_t>(trail)] = static_cast<unsigned char>(trail & 0x7F);
    } else {
        table[0xA1] = ' ';  // ideographic space
        table[0xAB] = '~';  // full-width tilde
        table[0xEE] = '*';  // white star
        table[0xEF] = '*';  // black star
    }
    return table;
}

constexpr auto foldA1 = foldTableFor(0xA1);
constexpr auto foldA3 = foldTableFor(0xA3);

// Folds the characters that start in [from, until) (the last may reach one
// byte further) to `out`; returns where the next character starts.
std::size_t foldStretch(std::string_view text, std::size_t from, std::size_t until, char*& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = from;
    while (i < until) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            ++i;
            continue;
        }
        if (i + 1 == size) return size;  // a lone lead byte at the very end is dropped
        const unsigned char trail = bytes[i + 1];
        const unsigned char folded = lead == 0xA3   ? foldA3[trail]
                                     : lead == 0xA1 ? foldA1[trail]
                                                    : 0;
        if (folded != 0) {
            *out++ = static_cast<char>(folded);
        } else {
            *out++ = static_cast<char>(lead);
            *out++ = static_cast<char>(trail);
        }
        i += 2;
    }
    return i;
}

// Removes every "\r" and "\n" that is a character of its own from a folded
// text, in which every byte of 0x80 or more has a second byte.
void removeLineBreaks(Text& text) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t width = byte >= 0x80 ? 2 : 1;
        if (byte != '\r' && byte != '\n') {
            text[kept++] = static_cast<char>(byte);
            if (width == 2) text[kept++] = text[i + 1];
        }
        i += width;
    }
    text.resize(kept);
}

}  // namespace

Text foldToHalfWidth(std::string_view text, std::stop_token stop) {
    // Between looks for a stop. The output grows a stretch at a time too, so
    // that not even preparing it keeps a stop waiting.
    constexpr std::size_t stretch = std::size_t{1} << 20;
    Text out;
    reserveMore(out, text.size());
    std::size_t written = 0;
    for (std::size_t i = 0; i < text.size() && !stop.stop_requested();) {
        const std::size_t until = std::min(text.size(), i + stretch);
        out.resize(written + (until - i) + 1);  // the last character may reach one byte further
        char* write = out.data() + written;
        i = foldStretch(text, i, until, write);
        written = static_cast<std::size_t>(write - out.data());
    }
    out.resize(written);
    return out;
}

void segmentCharacters(Text& text, TextArray& characters, std::stop_token stop) {
    characters.reset();
    text = foldToHalfWidth(text, stop);
    if (stop.stop_requested()) return;
    // After folding, every byte of 0x80 or more has a second byte.
    characters.appendCharacters(text, stop);
}

void segmentWordPool(Text& text, TextArray& pool, std::stop_token stop) {
    pool.reset();
    text = foldToHalfWidth(text, stop);
    if (stop.stop_requested()) return;
    removeLineBreaks(text);
    pool.appendCharacters(text, stop);
}

}  // namespace nalvic
