// What the block conversions' own files need: the processor's intrinsics,
// and what the functions that use them ask of the processor (see
// vector_blocks.h).
#pragma once

// GCC 12's intrinsics start some results from a deliberately undefined
// vector, which its own warning then flags.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#define NALVIC_BLOCK_TARGET \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi2,popcnt")))
