#include "text/char_scan.h"

#include <algorithm>
#include <bit>

#include "text/bits.h"
#include "text/character_start.h"

namespace nalvic {
namespace {

bool endsWhole(std::string_view needle) {
    std::size_t at = 0;
    while (at < needle.size()) at += static_cast<unsigned char>(needle[at]) >= 0x80 ? 2u : 1u;
    return at == needle.size();
}

bool isCapital(unsigned char byte) { return byte >= 'A' && byte <= 'Z'; }
bool isSmall(unsigned char byte) { return byte >= 'a' && byte <= 'z'; }

// The first place from `from` on where (text[i] | caseBits[i]) differs
// from wanted[i], or `size`; eight bytes at a time. Without case bits, where
// text[i] differs from wanted[i].
template <bool withCaseBits>
std::size_t firstDifference(const char* text, const char* wanted, const char* caseBits,
                            std::size_t from, std::size_t size) {
    std::size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= size; i += 8) {
            uint64_t bytes = 0;
            uint64_t want = 0;
            uint64_t bits = 0;
            std::memcpy(&bytes, text + i, 8);
            std::memcpy(&want, wanted + i, 8);
            if constexpr (withCaseBits) std::memcpy(&bits, caseBits + i, 8);
            if (const uint64_t differ = (bytes | bits) ^ want; differ != 0)
                return i + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        }
    }
    for (; i < size; ++i) {
        const char bits = withCaseBits ? caseBits[i] : '\0';
        if (static_cast<char>(text[i] | bits) != wanted[i]) return i;
    }
    return size;
}

}  // namespace

MatchScanner::MatchScanner(std::string_view text, std::string_view needle, bool foldCase)
    : text_(text),
      needle_(needle),
      foldCase_(foldCase),
      wanted_(foldCase ? needle : std::string_view()),
      caseBits_(foldCase ? needle.size() : 0, '\0'),
      pairsLikeText_(endsWhole(needle)),
      lastStart_(needle.empty() || needle.size() > text.size() ? 0
                                                               : text.size() - needle.size() + 1) {
    // A letter folds where the needle's characters, read from its start,
    // have it as a character of its own; a match at a character start of
    // the text lines the text's characters up with those.
    for (std::size_t i = 0; foldCase && i < needle.size(); ++i) {
        const auto byte = static_cast<unsigned char>(needle[i]);
        if (byte >= 0x80) {
            ++i;
        } else if (isCapital(byte) || isSmall(byte)) {
            wanted_[i] = static_cast<char>(lower(byte));
            caseBits_[i] = 0x20;
        }
    }
    for (std::size_t i = 0; i < 2 && i < needle.size(); ++i) {
        const bool folds = foldCase && caseBits_[i] != 0;
        small_[i] = static_cast<unsigned char>(folds ? wanted_[i] : needle[i]);
        capital_[i] = folds ? upper(small_[i]) : small_[i];
        blockNeedle_.wanted[i] = small_[i];
        blockNeedle_.caseBit[i] = folds ? 0x20 : 0;
    }
    nextSmall_ = find(small_[0], 0);
    nextCapital_ = capital_[0] == small_[0] ? nextSmall_ : find(capital_[0], 0);
}

std::size_t MatchScanner::find(unsigned char byte, std::size_t from) const {
    if (from >= lastStart_) return none;
    const void* hit = std::memchr(text_.data() + from, byte, lastStart_ - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : none;
}

std::size_t MatchScanner::nextFirstByte(std::size_t from) {
    if (nextSmall_ < from) nextSmall_ = find(small_[0], from);
    if (nextCapital_ < from)
        nextCapital_ = capital_[0] == small_[0] ? nextSmall_ : find(capital_[0], from);
    return nextSmall_ < nextCapital_ ? nextSmall_ : nextCapital_;
}

bool MatchScanner::restMatchesAt(std::size_t at) {
    const char* here = text_.data() + at;
    const std::size_t differs =
        foldCase_ ? firstDifference<true>(here, wanted_.data(), caseBits_.data(), 2, needle_.size())
                  : firstDifference<false>(here, needle_.data(), nullptr, 2, needle_.size());
    work_ += std::min(differs + 1, needle_.size()) - 2;
    return differs == needle_.size();
}

bool MatchScanner::startsCharacter(std::size_t at) {
    const bool starts = beginsCharacter(text_, at, knownStart_);
    knownStart_ = starts ? at : at - 1;
    return starts;
}

void MatchScanner::readBatch(std::size_t at) {
    // Block i needs its next byte: at + 64 * (i + 1) < size.
    batchBlocks_ = std::min(kBatch, (text_.size() - 1 - at) / kBlock);
    batchAt_ = at;
    readBlocks_(text_.data() + at, batchBlocks_, blockNeedle_, batch_.data());
}

std::size_t MatchScanner::nextByBlocks(std::size_t& from, std::size_t until) {
    if (readBlocks_ == nullptr) return none;
    std::size_t at = from;  // where the next block begins
    bool carry = false;     // whether it begins with the second byte of a character
    if (resumesBlock(from)) {
        block_.candidates &= ~uint64_t{0} << (from - block_.at);
        if (const std::size_t place = matchInBlock(); place != none) return place;
        at = block_.at + kBlock;
        carry = block_.carry;
    }
    while (stepToCandidates(at, carry, until)) {
        if (const std::size_t place = matchInBlock(); place != none) return place;
        at = block_.at + kBlock;
        carry = block_.carry;
    }
    from = carry ? at + 1 : at;
    return none;
}

std::size_t MatchScanner::nextByStepping(std::size_t from, std::size_t until) {
    std::size_t at = from;
    if (const std::size_t match = nextByBlocks(at, until); match != none) return match;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    for (; at < until && at < lastStart_;
         at += bytes[at] >= 0x80 && at + 1 < text_.size() ? 2u : 1u)
        if (fitsAt(at) && stopsAt(at)) return at;
    return at;
}

namespace {

constexpr std::size_t closeBy = 512;           // places this near the one before...
constexpr std::size_t closeInARow = 16;        // ...this many times in a row...
constexpr std::size_t steppedStretch = 65536;  // ...hand this many bytes to stepping

}  // namespace

std::size_t MatchScanner::startStepping(std::size_t start) {
    closePlaces_ = 0;
    knownStart_ = start;
    steppedUntil_ = start + steppedStretch;
    return start;
}

std::size_t MatchScanner::nextByPlaces(std::size_t& from) {
    std::size_t previous = from;
    std::size_t at = nextFirstByte(from);
    for (; at != none; previous = at, at = nextFirstByte(at + 1)) {
        closePlaces_ = at - previous < closeBy ? closePlaces_ + 1 : 0;
        if (fitsAt(at) && startsCharacter(at) && stopsAt(at)) {
            // The next call starts right behind the match, at a character
            // start, where stepping can take over.
            if (closePlaces_ >= closeInARow) startStepping(at);
            knownStart_ = at;
            return at;
        }
        if (closePlaces_ >= closeInARow) {
            // Stepping needs a character start to go from.
            from = startStepping(beginsCharacter(text_, at, knownStart_) ? at : at + 1);
            return none;
        }
    }
    return none;
}

std::size_t MatchScanner::nextAfterBlock(std::size_t from) {
    if (knownStart_ < from) knownStart_ = from;
    while (true) {
        if (from < steppedUntil_) {
            const std::size_t at = nextByStepping(from, steppedUntil_);
            if (at >= lastStart_) return none;
            knownStart_ = at;
            if (at < steppedUntil_) return at;
            // A character start where the stretch ended (a match found just
            // past it is found again from there).
            from = at;
        }
        const std::size_t at = nextByPlaces(from);
        if (at != none || from >= steppedUntil_) return at;
    }
}

}  // namespace nalvic
