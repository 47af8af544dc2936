// Finding a text inside another the way a left-to-right scan does that steps
// over two-byte characters: a comparison is tried only where a character
// begins, never at the second byte of a two-byte character.
//
// Where the needle's first byte is rare, memchr jumps to its places, and
// only there the scanner works out whether the place begins a character, by
// looking back: a byte below 0x80 always ends a character (it is either one
// on its own or the second byte of a pair), so the position after it is a
// character start, and a run of bytes of 0x80 or more that follows a
// character start pairs up from its first byte.
//
// Where the places come close together, a call to memchr for each costs
// more than looking at every byte, and the scanner steps through the text
// instead, 64 bytes at a time: bit masks give the bytes that fit the
// needle's first two bytes and the bytes that begin a character, worked out
// going forward, so that the candidates are exactly the places a
// character-by-character scan would compare.
//
// Ignoring case, an ASCII capital is the same as its small letter only where
// it is a character of its own: a single byte where a character begins, in
// the text and in the needle. A two-byte character matches only itself,
// byte for byte, even where its second byte is a letter.
//
// All of this is fast as long as a place that fits the needle's first bytes
// soon turns out not to match. A needle that fits the text far along at
// nearly every place would make the scan compare its whole length again and
// again; the scanner counts the bytes it compares and, once they pass a few
// times the bytes it has passed, hands the rest of the text over to the
// linear scan (text/linear_scan.h), which never goes back.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "text/bits.h"
#include "text/block_bytes.h"
#include "text/linear_scan.h"

namespace nalvic {

class MatchScanner {
public:
    static constexpr std::size_t none = std::string_view::npos;

    // With foldCase, an ASCII capital that is a character of its own
    // compares equal to its small letter.
    MatchScanner(std::string_view text, std::string_view needle, bool foldCase);

    // Calls onMatch(place) for every match, left to right, the scan going
    // on right behind each. Where the scanner steps through the text, a
    // block's matches are given straight from its candidates, without a
    // call to next() for each.
    template <typename OnMatch>
    void forEach(OnMatch&& onMatch) {
        for (std::size_t at = next(0); at != none;) {
            onMatch(at);
            std::size_t from = at + needle_.size();
            if (handOverAt_ == none && from < steppedUntil_ && pairsLikeText_ &&
                readBlocks_ != nullptr)
                from = stepThrough(from, onMatch);
            at = next(from);
        }
    }

private:
    // The first position at or after `from` where a match starts, or `none`.
    // `from` must be a character start: the beginning of the text or the
    // position right after an earlier match. Calls use rising `from`.
    std::size_t next(std::size_t from) {
        if (handOverAt_ == none) {
            const std::size_t at = nextFast(from);
            if (handOverAt_ == none) return at;
            from = handOverAt_;
        }
        if (!linear_) linear_.emplace(needle_, foldCase_);
        return linear_->next(text_, from);
    }
    // The same as long as the comparisons keep within their budget; else
    // the place where they passed it, in handOverAt_.
    std::size_t nextFast(std::size_t from) {
        return from < steppedUntil_ && resumesBlock(from) ? nextInBlocks(from)
                                                          : nextAfterBlock(from);
    }

    static unsigned char lower(unsigned char byte) {
        return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + 0x20) : byte;
    }
    static unsigned char upper(unsigned char byte) {
        return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 0x20) : byte;
    }
    // Where matches come close, one follows another within a few blocks:
    // the stepping goes on from the last block, here, without a call.
    std::size_t nextInBlocks(std::size_t from) {
        block_.candidates &= ~uint64_t{0} << (from - block_.at);
        for (;;) {
            if (const std::size_t place = matchInBlock(); place != none) return knownStart_ = place;
            std::size_t at = block_.at + kBlock;
            bool carry = block_.carry;
            if (!stepToCandidates(at, carry, steppedUntil_))
                return nextAfterBlock(carry ? at + 1 : at);
        }
    }
    // Any other way: by places, or stepping from a new start.
    std::size_t nextAfterBlock(std::size_t from);
    // Gives the matches from `from` (a character start) to the end of the
    // stretch handed to stepping; returns the character start the scan
    // goes on from. A block's characters are worked out once, from its
    // start, and stay right behind a match because the needle ends where
    // a character does (pairsLikeText_).
    template <typename OnMatch>
    std::size_t stepThrough(std::size_t from, OnMatch& onMatch) {
        std::size_t at = from;
        bool carry = false;
        std::size_t resume = from;  // candidates before it lie inside a match
        const std::size_t until = std::min(steppedUntil_, lastStart_);
        while (blockFits(at, until)) {
            readBatch(at);
            const std::size_t blocks = std::min(batchBlocks_, (until - at + kBlock - 1) / kBlock);
            for (std::size_t i = 0; i < blocks; ++i, at += kBlock) {
                const BlockBytes& bytes = batch_[i];
                if ((bytes.first & (needle_.size() >= 2 ? bytes.second : ~uint64_t{0})) == 0) {
                    carry = carryPast(bytes.high, carry);
                    continue;
                }
                const Block block = workOutBlock(at, carry, bytes);
                for (uint64_t left = block.candidates; left != 0; left &= left - 1) {
                    const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(left));
                    if (place < resume || !stopsAt(place)) continue;
                    if (handOverAt_ != none) {
                        block_.at = none;
                        return place;
                    }
                    onMatch(place);
                    resume = place + needle_.size();
                }
                carry = block.carry;
            }
        }
        block_.at = none;
        return std::max(resume, carry ? at + 1 : at);
    }
    bool byteFits(std::size_t at, std::size_t index) const {
        const auto byte = static_cast<unsigned char>(text_[at + index]);
        return byte == small_[index] || byte == capital_[index];
    }
    // Whether the scan stops at `at`, a character start where the needle's
    // first two bytes stand: for a match, or, once the comparisons have
    // cost more than their budget, to hand the rest of the text over to
    // the linear scan from there (handOverAt_).
    bool stopsAt(std::size_t at) {
        if (needle_.size() <= 2) return true;
        if (work_ > kWorkPerByte * at + kFreeWork) {
            handOverAt_ = at;
            return true;
        }
        return restMatchesAt(at);
    }
    // Whether a character begins at `at`, which lies at or after
    // knownStart_; the answer moves knownStart_ up to `at` or the byte
    // before it, so that no later look back goes further.
    bool startsCharacter(std::size_t at);
    // The next place at or after `from` where the needle's first byte
    // stands, in either form, or `none`.
    std::size_t nextFirstByte(std::size_t from);
    std::size_t find(unsigned char byte, std::size_t from) const;
    // The first match at a character start from `from` (itself one) that
    // the stepping meets before it passes `until`; else the character start
    // at which the stepping stopped, at or after `until`.
    std::size_t nextByStepping(std::size_t from, std::size_t until);
    // The same, a block at a time while a whole block and the byte after it
    // lie in the text; `from` moves to where the blocks ended.
    std::size_t nextByBlocks(std::size_t& from, std::size_t until);
    // The needle's first two bytes stand at `at` (one for a one-byte needle).
    bool fitsAt(std::size_t at) const {
        return byteFits(at, 0) && (needle_.size() < 2 || byteFits(at, 1));
    }
    // The bytes of the needle after its first two match at `at`, a
    // character start; the bytes compared count against the budget.
    bool restMatchesAt(std::size_t at);
    // The first match among the places memchr finds from `from`, or `none`;
    // where the places come close, it hands the text on to stepping
    // instead and moves `from` to where the stepping goes from.
    std::size_t nextByPlaces(std::size_t& from);
    // Hands the text on to stepping for a while; returns the character
    // start, `start` itself or the position after it, the stepping goes
    // from.
    std::size_t startStepping(std::size_t start);

    std::string_view text_;
    std::string_view needle_;
    bool foldCase_;
    // Ignoring case, the needle as its bytes are compared: a text byte ORed
    // with caseBits_ must equal wanted_. caseBits_ holds 0x20 where the
    // needle has a letter that is a character of its own, else 0. Both are
    // empty when case matters: the bytes then equal the needle's.
    std::string wanted_;
    std::string caseBits_;
    // Bytes compared after the first two so far, and how many they may
    // reach: kWorkPerByte for each byte scanned, and kFreeWork besides.
    static constexpr std::size_t kWorkPerByte = 4;
    static constexpr std::size_t kFreeWork = std::size_t{1} << 16;
    std::size_t work_ = 0;
    // Where the linear scan took over, or `none`; it goes on from there.
    std::size_t handOverAt_ = none;
    std::optional<LinearScanner> linear_;
    // Read as characters from its first byte, the needle ends with a whole
    // one: a match then ends where the text's characters do.
    bool pairsLikeText_;
    std::size_t lastStart_;  // the last position a match can start at, plus one
    // The first two needle bytes in small and capital form (the same byte
    // twice when case does not matter for it); the second is unused for a
    // one-byte needle.
    unsigned char small_[2] = {0, 0};
    unsigned char capital_[2] = {0, 0};
    // The same for the stepping by blocks: small_ as wanted, with 0x20 as
    // the case bit where the two differ (a byte ORed with it equals small_
    // exactly when it is one of the two forms, so one compare tests both).
    NeedleStart blockNeedle_;
    BlockReader readBlocks_ = blockReader();
    std::size_t knownStart_ = 0;  // the latest position known to begin a character
    // Cached next places of the needle's first byte in either form; each is
    // the first at or after a point not beyond any later `from`.
    std::size_t nextSmall_ = 0;
    std::size_t nextCapital_ = 0;
    std::size_t closePlaces_ = 0;   // places in a row found close behind the last
    std::size_t steppedUntil_ = 0;  // stepping is used below this position

    // The 64-byte block the stepping worked out last. Matches often lie
    // closer together than a block, and the next call goes on with the
    // rest of it instead of working it out again.
    struct Block {
        std::size_t at = none;
        uint64_t candidates = 0;  // places not yet tried
        uint64_t seconds = 0;     // second bytes of two-byte characters
        bool carry = false;       // its last byte leads a character
    };
    Block block_;
    static constexpr std::size_t kBlock = 64;
    // Blocks are read kBatch at a time, ahead of the stepping.
    static constexpr std::size_t kBatch = 16;
    std::array<BlockBytes, kBatch> batch_;
    std::size_t batchAt_ = none;  // where batch_[0]'s block begins
    std::size_t batchBlocks_ = 0;

    // A whole block from `at` on and the byte after it lie in the text, and
    // the block begins before `until` and where a match can.
    bool blockFits(std::size_t at, std::size_t until) const {
        return at < until && at < lastStart_ && at + kBlock < text_.size();
    }
    const BlockBytes& bytesAt(std::size_t at) {
        const std::size_t offset = at - batchAt_;  // wraps around below the batch
        if (batchAt_ == none || offset >= batchBlocks_ * kBlock || offset % kBlock != 0)
            readBatch(at);
        return batch_[(at - batchAt_) / kBlock];
    }
    void readBatch(std::size_t at);
    // Steps from the block at `at` on to the first with a candidate, which
    // becomes block_; `carry` says whether the block at `at` begins with the
    // second byte of a character. False when the stepping has to stop
    // first, with `at` and `carry` where it stopped.
    bool stepToCandidates(std::size_t& at, bool& carry, std::size_t until) {
        for (; blockFits(at, until); at += kBlock) {
            const BlockBytes& bytes = bytesAt(at);
            if ((bytes.first & (needle_.size() >= 2 ? bytes.second : ~uint64_t{0})) == 0) {
                carry = carryPast(bytes.high, carry);
                continue;
            }
            block_ = workOutBlock(at, carry, bytes);
            if (block_.candidates != 0) return true;
            carry = block_.carry;
        }
        return false;
    }
    // Whether the block after one with these bytes of 0x80 or more (`high`)
    // begins with the second byte of a character, when that one did with
    // `carry`: only the last byte counts, whether it leads a character. A
    // byte below 0x80 ends a character, so the run of bytes of 0x80 or more
    // at the end pairs up from its first byte; a block of them all goes on
    // as it began.
    static bool carryPast(uint64_t high, bool carry) {
        return high == ~uint64_t{0} ? carry : (std::countl_one(high) & 1) != 0;
    }
    // The block at `at` (blockFits), read as `bytes`, which begins with the
    // second byte of a character when `carry`.
    Block workOutBlock(std::size_t at, bool carry, const BlockBytes& bytes) const {
        const uint64_t leads = bits::pairLeads(bytes.high, carry);
        const uint64_t seconds = (leads << 1) | uint64_t{carry};
        uint64_t candidates = bytes.first & ~seconds;
        if (needle_.size() >= 2) candidates &= bytes.second;
        if (lastStart_ - at < kBlock) candidates &= (uint64_t{1} << (lastStart_ - at)) - 1;
        return {at, candidates, seconds, (leads >> 63) != 0};
    }
    // Whether `from` lies in block_ where a character begins: the block's
    // characters from there on are then those a scan from `from` meets.
    bool resumesBlock(std::size_t from) const {
        return block_.at != none && from >= block_.at && from - block_.at < kBlock &&
               ((block_.seconds >> (from - block_.at)) & 1) == 0;
    }
    // The first match among block_'s candidates (or the place handed over),
    // which are left without it and those before it; `none` when there is
    // none.
    std::size_t matchInBlock() {
        for (; block_.candidates != 0; block_.candidates &= block_.candidates - 1) {
            const std::size_t place = block_.at +
                                      static_cast<std::size_t>(std::countr_zero(block_.candidates));
            if (stopsAt(place)) {
                block_.candidates &= block_.candidates - 1;
                return place;
            }
        }
        return none;
    }
};

}  // namespace nalvic
