/*
 * Keeps the words in one text and, only when words must be unique, indexes them in a power-of-two
 * table probed linearly. add grows the table before searching and keeps it at most half full, so
 * find always meets an empty slot.
 */
#include "text/word_list.h"

#include <functional>

namespace nalvic {

std::string_view WordList::wordAt(uint64_t slot) const {
    const uint64_t place = slot - 1;
    return std::string_view(text_).substr(place >> 32, place & 0xFFFFFFFFu);
}

std::size_t WordList::find(std::string_view word) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(word)&mask;; i = (i + 1) & mask)
        if (slots_[i] == 0 || wordAt(slots_[i]) == word) return i;
}

void WordList::grow() {
    // The first grow makes 32 slots, then each one doubles. After the swap, slots_ is the new
    // zeroed table and old holds the entries, which are placed again because where a word probes
    // depends on the table's size.
    std::vector<uint64_t> old(slots_.size() < 16 ? 32 : slots_.size() * 2, 0);
    old.swap(slots_);
    for (const uint64_t slot : old)
        if (slot != 0) slots_[find(wordAt(slot))] = slot;
}

bool WordList::add(std::string_view word) {
    std::size_t slot = 0;
    if (unique_) {
        // At most half full, so that probes stay short.
        if (2 * (count_ + 1) > slots_.size()) grow();
        slot = find(word);
        if (slots_[slot] != 0) return false;
        slots_[slot] = slotOf(text_.size(), word.size());
    }
    text_.append(word).append("\r\n");
    ++count_;
    return true;
}

}  // namespace nalvic
