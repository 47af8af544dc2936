#include "codec/gbk_line_breaks.h"

#include <cstdint>
#include <cstring>

namespace nalvic {
namespace {

// Whether the 64 bytes from `at` hold a "\n" with no "\r" before it; the
// byte before `at` is read too. Sixteen bytes at a time, in the vectors
// every x86-64 processor has.
bool hasLfWithoutCr(const char* at) {
    using Lanes = unsigned char __attribute__((vector_size(16)));
    Lanes found{};
    for (std::size_t part = 0; part < 4; ++part) {
        Lanes bytes;
        Lanes before;
        std::memcpy(&bytes, at + 16 * part, sizeof bytes);
        std::memcpy(&before, at + 16 * part - 1, sizeof before);
        found |= reinterpret_cast<Lanes>((bytes == '\n') & (before != '\r'));
    }
    uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Copies [from, to) of `gbk` into `out`, a stretch between breaks of the
// kind at a time: a lone "\n" gets a "\r" before it, the "\r" of a "\r\n"
// is left out. Returns how many bytes were written.
template <GbkBreak kind>
std::size_t copyEditingBreaks(std::string_view gbk, std::size_t from, std::size_t to, char* out) {
    static_assert(kind == GbkBreak::LoneLf || kind == GbkBreak::CrLf);
    char* const start = out;
    std::size_t copied = from;
    forEachGbkBreak<kind>(gbk, from, to, [&](std::size_t p) {
        std::memcpy(out, gbk.data() + copied, p - copied);
        out += p - copied;
        if constexpr (kind == GbkBreak::LoneLf) {
            *out++ = '\r';
            copied = p;
        } else {
            copied = p + 1;
        }
    });
    std::memcpy(out, gbk.data() + copied, to - copied);
    return static_cast<std::size_t>(out - start) + (to - copied);
}

}  // namespace

std::size_t gbkLfToCrLf(std::string_view gbk, std::size_t from, std::size_t to, char* out) {
    return copyEditingBreaks<GbkBreak::LoneLf>(gbk, from, to, out);
}

Text gbkLfToCrLf(std::string_view gbk) {
    std::size_t lone = 0;
    forEachGbkBreak<GbkBreak::LoneLf>(gbk, 0, gbk.size(), [&](std::size_t) { ++lone; });
    Text text(gbk.size() + lone, '\0');
    gbkLfToCrLf(gbk, 0, gbk.size(), text.data());
    return text;
}

std::size_t firstLfWithoutCr(std::string_view gbk, std::size_t from, std::size_t to) {
    const auto lone = [gbk](std::size_t p) {
        return gbk[p] == '\n' && (p == 0 || gbk[p - 1] != '\r');
    };
    std::size_t at = from;
    if (at == 0 && to > 0) {
        if (lone(0)) return 0;
        at = 1;  // the byte before is read from here on
    }
    while (to - at >= 64 && !hasLfWithoutCr(gbk.data() + at)) at += 64;
    for (; at < to; ++at)
        if (lone(at)) return at;
    return to;
}

std::size_t gbkCrLfToLf(std::string_view gbk, char* out) {
    return copyEditingBreaks<GbkBreak::CrLf>(gbk, 0, gbk.size(), out);
}

}  // namespace nalvic
