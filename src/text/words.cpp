#include "text/words.h"

#include <algorithm>
#include <array>

#include "text/large_buffer.h"
#include "text/random.h"
#include "text/random_raw.h"

namespace nalvic {
namespace {

// A pool of more than 32768 characters: each draw combines two raw
// outputs, which are made a batch at a time.
void appendTwoOutputDraws(Text& word, const TextArray& pool, uint32_t size, int32_t length) {
    constexpr std::size_t kBatch = 64;
    std::array<uint32_t, 2 * kBatch> raw;  // written by each batch before it is read
    const uint64_t reciprocal = reciprocalOf(size);
    for (auto left = static_cast<std::size_t>(length); left > 0;) {
        const std::size_t batch = std::min(kBatch, left);
        nextRawRandoms(raw.data(), 2 * batch);
        for (std::size_t i = 0; i < batch; ++i)
            raw[i] = twoOutputsBelow(raw[2 * i], raw[2 * i + 1], size, reciprocal);
        pool.appendElementsTo(word, raw.data(), batch);
        left -= batch;
    }
}

}  // namespace

Text composeWord(const TextArray& pool, int32_t length, int32_t poolSize) {
    Text word;
    if (length <= 0) return word;
    if (poolSize < 2 || poolSize > pool.count()) {
        // The draws may fall outside the pool: let arrayAt judge each one.
        for (int32_t i = 0; i < length; ++i) word.append(arrayAt(pool, randomInRange(1, poolSize)));
        return word;
    }
    const auto size = static_cast<uint32_t>(poolSize);
    if (size > kOneOutputRange) {
        appendTwoOutputDraws(word, pool, size, length);
        return word;
    }
    const uint64_t reciprocal = reciprocalOf(size);
    for (int32_t i = 0; i < length; ++i)
        word.append(pool[oneTo(nextRawRandom(), size, reciprocal) - 1]);
    return word;
}

void appendAffixedLine(Text& out, std::string_view prefix, std::string_view line,
                       std::string_view suffix) {
    makeRoom(out, prefix.size() + line.size() + suffix.size() + 2);
    out.append(prefix).append(line).append(suffix).append("\r\n");
}

}  // namespace nalvic
