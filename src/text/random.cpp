/*
 * Every draw steps the calling thread's own linear congruential state, whether one at a time or in
 * bulk. Seeding without an argument mixes the tick count with a process-wide atomic counter, so
 * threads seeding in the same millisecond still part ways. The tick source sits behind a mutex, so
 * a replacement installed by setTickSource is seen by every later seeding.
 */
#include "text/random.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>

#include "text/random_raw.h"

namespace nalvic {

namespace {

// Thread-local, so draws on one thread never shift another thread's sequence.
thread_local uint32_t state = 1;
std::atomic<int32_t> seedCounter{0};

std::mutex tickSourceMutex;
std::function<uint32_t()> tickSource;

uint32_t realTickCount() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto millis = static_cast<uint64_t>(now.tv_sec) * 1000u +
                        static_cast<uint64_t>(now.tv_nsec) / 1'000'000u;
    return static_cast<uint32_t>(millis);
}

}  // namespace

uint32_t nextRawRandom() noexcept {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFFu;
}

void nextRawRandoms(uint32_t* out, std::size_t n) noexcept {
    uint32_t s = state;
    // Steps a local copy and stores it once at the end; the outputs are those of n calls to
    // nextRawRandom.
    for (std::size_t i = 0; i < n; ++i) {
        s = s * 214013u + 2531011u;
        out[i] = (s >> 16) & 0x7FFFu;
    }
    state = s;
}

void seedRandom(uint32_t seed) { state = seed; }

void seedRandom() {
    const uint32_t ticks = tickCount();
    int32_t counter = seedCounter.load();
    uint32_t seed = 0;
    // One read-modify-write, so that two threads seeding at once still get
    // different states.
    do {
        // When another thread moves the counter first, compare_exchange_weak reloads `counter` and
        // the seed is recomputed from the new value.
        seed = ticks + static_cast<uint32_t>(counter);
    } while (!seedCounter.compare_exchange_weak(
        counter, static_cast<int32_t>(static_cast<uint32_t>(counter) + (seed & 0xFFu) + 100u)));
    state = seed;
}

int32_t randomInRange(std::optional<int32_t> low, std::optional<int32_t> high) {
    const int32_t lowBound = std::max(low.value_or(0), 0);
    const int32_t highBound = std::max(high.value_or(INT32_MAX), 0);
    // Swapped bounds are put back in order. For example, low 5 and high 2 give a = 2 and b = 5, so
    // rawBelow(4) yields 2 to 5.
    const int32_t a = std::min(lowBound, highBound);
    const int32_t b = std::max(lowBound, highBound);
    if (a == b) return a;
    const uint32_t span = std::min<uint32_t>(static_cast<uint32_t>(b - a), 2147483646u);
    return a + static_cast<int32_t>(rawBelow(span + 1u));
}

uint32_t rawBelow(uint32_t n) noexcept {
    uint32_t combined = nextRawRandom();
    // For n above 32768, two outputs make r1 * 32768 + r2, which is below 2^30.
    if (n > kOneOutputRange) combined = combined * kOneOutputRange + nextRawRandom();
    return combined % n;
}

uint32_t tickCount() {
    std::lock_guard lock(tickSourceMutex);
    return tickSource ? tickSource() : realTickCount();
}

void setTickSource(std::function<uint32_t()> source) {
    std::lock_guard lock(tickSourceMutex);
    tickSource = std::move(source);
}

}  // namespace nalvic
