#include "text/linear_scan.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace nalvic {
namespace {

// Reads the character at `at` (which must lie before the end) and moves
// `at` past it.
uint16_t readCharacter(const unsigned char* bytes, std::size_t size, std::size_t& at,
                       const std::array<unsigned char, 256>& fold) {
    const unsigned char lead = bytes[at];
    if (lead < 0x80) {
        ++at;
        return fold[lead];
    }
    if (at + 1 == size) {
        ++at;
        return lead;
    }
    at += 2;
    return static_cast<uint16_t>(lead << 8 | bytes[at - 1]);
}

// How many bytes from `at` on (up to `size`) repeat the byte `period`
// before them.
std::size_t repeatingRun(const unsigned char* bytes, std::size_t at, std::size_t period,
                         std::size_t size) {
    std::size_t i = at;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= size; i += 8) {
            uint64_t here = 0;
            uint64_t before = 0;
            std::memcpy(&here, bytes + i, 8);
            std::memcpy(&before, bytes + i - period, 8);
            if (const uint64_t differ = here ^ before; differ != 0)
                return i - at + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        }
    }
    while (i < size && bytes[i] == bytes[i - period]) ++i;
    return i - at;
}

// Bytes compared in looking for repetitions that the scan may spend
// without passing over any, besides one for each byte scanned.
constexpr std::size_t kFreeRepeatWork = 4096;

}  // namespace

LinearScanner::LinearScanner(std::string_view needle, bool foldCase) {
    if (needle.size() > UINT32_MAX) throw std::length_error("find text too long");
    for (std::size_t byte = 0; byte < fold_.size(); ++byte)
        fold_[byte] = static_cast<unsigned char>(
            foldCase && byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
    const auto* bytes = reinterpret_cast<const unsigned char*>(needle.data());
    std::vector<uint32_t> offsets;  // where each character begins, and the end
    for (std::size_t at = 0; at < needle.size();) {
        offsets.push_back(static_cast<uint32_t>(at));
        characters_.push_back(readCharacter(bytes, needle.size(), at, fold_));
    }
    offsets.push_back(static_cast<uint32_t>(needle.size()));
    lastOffset_ = offsets[characters_.size() - 1];
    if (bytes[lastOffset_] >= 0x80 && lastOffset_ + 1 == needle.size()) {
        cutLead_ = characters_.back();
        characters_.back() = kCut;
    }

    // border[k]: the longest end of the first k characters that also begins
    // the needle. The cut last character is never compared here.
    const std::size_t count = characters_.size();
    std::vector<uint32_t> border(count, 0);
    for (std::size_t k = 1, length = 0; k + 1 < count; ++k) {
        while (length > 0 && characters_[k] != characters_[length]) length = border[length];
        if (characters_[k] == characters_[length]) ++length;
        border[k + 1] = static_cast<uint32_t>(length);
    }
    fallback_.assign(count, 0);
    periodBytes_.assign(count, 0);
    for (std::size_t k = 1; k < count; ++k) {
        const uint32_t b = border[k];
        // A border followed by the character that just failed fails too.
        fallback_[k] = b > 0 && characters_[b] == characters_[k] ? fallback_[b] : b;
        periodBytes_[k] = offsets[k] - offsets[b];
    }
}

std::size_t LinearScanner::fallBack(std::size_t matched, Character character) const {
    do {
        matched = fallback_[matched];
    } while (matched > 0 && character != characters_[matched]);
    return character == characters_[matched] ? matched + 1 : 0;
}

std::size_t LinearScanner::next(std::string_view text, std::size_t from) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const std::size_t count = characters_.size();
    std::size_t matched = 0;  // characters of the needle that the last ones read fit
    std::size_t repeatWork = 0;
    for (std::size_t at = from; at < size;) {
        const std::size_t start = at;
        const Character character = readCharacter(bytes, size, at, fold_);
        if (character == characters_[matched]) {
            if (++matched == count) return start - lastOffset_;
            continue;
        }
        if (characters_[matched] == kCut && fitsCut(character)) return start - lastOffset_;
        if (matched == 0) continue;
        // The characters fitted repeat every `period` bytes, and the needle
        // stops repeating them here. Where the text goes on repeating them,
        // no match can lie, and after each whole repetition just as many
        // characters fit again: pass over them, as long as looking for
        // them has paid its way.
        if (repeatWork <= start - from + kFreeRepeatWork) {
            const std::size_t period = periodBytes_[matched];
            const std::size_t run = repeatingRun(bytes, start, period, size);
            repeatWork += run + 1;
            if (run >= period) {
                at = start + run / period * period;
                continue;
            }
        }
        matched = fallBack(matched, character);
    }
    return none;
}

}  // namespace nalvic
