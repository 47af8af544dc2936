// What the block conversions' own files need: the processor's intrinsics,
// and what the functions that use them ask of the processor (see
// vector_blocks.h).
#pragma once

#include "text/intrinsics.h"

#define NALVIC_BLOCK_TARGET \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi2,popcnt")))
