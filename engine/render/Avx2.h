#pragma once

// The wide blending and stretching paths: compiled where the compiler can target AVX2 per function, taken
// only where the processor running the game has it. SSE2 is always there on x86-64; elsewhere plain C++ runs.
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MERGEFALL_AVX2 1
#endif

namespace engine {

#ifdef MERGEFALL_AVX2
// Whether this processor runs AVX2, asked once.
inline bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace engine
