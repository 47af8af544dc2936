/*
 * Gives each character outside GBK its own two-byte code for one operation, keeping codeOf_ and
 * charOf_ as mirror maps so either side finds the other. codeFor and charFor look in the maps
 * first, then take the table's natural private-use pairing when both sides are free, and codeFor
 * otherwise hands out the next untaken spareCodes() entry. Every map change goes through bind,
 * under the lock.
 */
#include "codec/spare_codes.h"

#include <string>

namespace nalvic {

SpareCodesExhausted::SpareCodesExhausted(std::size_t capacity)
    : std::runtime_error("more than " + std::to_string(capacity) +
                         " distinct characters outside GBK in one operation"),
      capacity_(capacity) {}

std::size_t SpareCodes::capacity() { return GbkTable::get().spareCodes().size(); }

GbkCode SpareCodes::codeFor(char32_t c) {
    const std::lock_guard lock(mutex_);
    if (auto it = codeOf_.find(c); it != codeOf_.end()) return it->second;
    const GbkTable& table = GbkTable::get();
    if (const GbkCode natural = table.naturalCodeOf(c);
        natural && table.isSpare(natural) && !charOf_.contains(natural)) {
        bind(c, natural);
        return natural;
    }
    const auto spare = table.spareCodes();
    while (next_ < spare.size() && charOf_.contains(spare[next_])) ++next_;
    if (next_ == spare.size()) throw SpareCodesExhausted(spare.size());
    bind(c, spare[next_]);
    return spare[next_++];
}

std::optional<char32_t> SpareCodes::charFor(GbkCode code) {
    const std::lock_guard lock(mutex_);
    if (auto it = charOf_.find(code); it != charOf_.end()) return it->second;
    const GbkTable& table = GbkTable::get();
    const char16_t natural = table.naturalCharOf(code);
    if (natural && table.isSpare(code) && !codeOf_.contains(natural)) {
        bind(natural, code);
        return natural;
    }
    return std::nullopt;
}

std::size_t SpareCodes::size() const {
    const std::lock_guard lock(mutex_);
    return codeOf_.size();
}

void SpareCodes::bind(char32_t c, GbkCode code) {
    codeOf_.emplace(c, code);
    charOf_.emplace(code, c);
}

}  // namespace nalvic
