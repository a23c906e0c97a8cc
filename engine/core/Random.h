#pragma once

#include <cstdint>

namespace engine {

// The one seedable source of random numbers, so that a seeded run repeats exactly.
class Random {
public:
    // Restarts the sequence from a seed.
    static void Seed(uint64_t seed);
    // An integer from minInclusive up to maxExclusive - 1, each equally likely (min when the range is empty).
    static int Range(int minInclusive, int maxExclusive);
    // The next raw 64-bit number.
    static uint64_t Next();
};

} // namespace engine
