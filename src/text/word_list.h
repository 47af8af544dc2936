// The words a generation has made, each followed by a line break, in one
// text; when the words must be unique, a word already there is refused.
//
// The set of words seen is an open-addressing table of places in that text,
// some 16 bytes a word, rather than a set of strings (some 80 bytes a word
// and one allocation each), since a generation may make tens of millions.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace nalvic {

// With unique words, a generation that draws only words it already has this
// many times in a row gives up: fewer distinct words exist than were asked for.
inline constexpr int kMaxFruitlessDraws = 10000;

class WordList {
public:
    explicit WordList(bool unique) : unique_(unique) {}

    // Adds the word and a line break; false (and nothing added) when the
    // words are unique and it is there already.
    bool add(std::string_view word);
    const Text& text() const { return text_; }
    std::size_t count() const { return count_; }

private:
    // A slot holds a word's start in text_ (high half) and its length (low
    // half), plus one so that 0 marks an empty slot.
    static uint64_t slotOf(std::size_t start, std::size_t length) {
        return ((uint64_t{start} << 32) | length) + 1;
    }
    std::string_view wordAt(uint64_t slot) const;
    std::size_t find(std::string_view word) const;  // its slot, or the empty one it would take
    void grow();

    bool unique_;
    Text text_;
    std::size_t count_ = 0;
    std::vector<uint64_t> slots_;
};

}  // namespace nalvic
