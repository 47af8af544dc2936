/*
 * Decides at run time whether the 64-byte block conversions run: only while the global switch
 * allows them and the processor reports every AVX-512 extension and BMI2 they use.
 */
#include "codec/vector_blocks.h"

#include <atomic>

namespace nalvic {
namespace {

std::atomic<bool> allowed{true};

bool processorHasThem() {
#if defined(__x86_64__) && defined(__GNUC__)
    // Asked once; the static keeps the answer.
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") &&
                            __builtin_cpu_supports("avx512vbmi") &&
                            __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2");
    return has;
#else
    return false;
#endif
}

}  // namespace

bool vectorBlocksAvailable() {
    return allowed.load(std::memory_order_relaxed) && processorHasThem();
}

void allowVectorBlocks(bool allow) { allowed = allow; }

}  // namespace nalvic
