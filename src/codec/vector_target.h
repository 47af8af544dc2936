// What the block conversions need of the processor (see vector_blocks.h),
// for the functions that use it.
#pragma once

#define NALVIC_BLOCK_TARGET \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi2,popcnt")))
