// The processor's vector intrinsics, for the x86-64 files that use them.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12's intrinsics start some results from a deliberately undefined
// vector, which its own warning then flags.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>
