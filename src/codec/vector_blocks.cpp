#include "codec/vector_blocks.h"

namespace nalvic {

bool vectorBlocksAvailable() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                                  __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2");
    return available;
#else
    return false;
#endif
}

}  // namespace nalvic
