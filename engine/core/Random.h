#pragma once

#include <cstdint>

namespace engine {

// The one seedable source of random numbers, so that a seeded run repeats exactly. Each runtime has its own
// sequence, starting from the same default seed.
class Random {
public:
    // Restarts the sequence from a seed.
    static void Seed(uint64_t seed);
    // An integer from minInclusive up to maxExclusive - 1, each equally likely (min when the range is empty).
    static int Range(int minInclusive, int maxExclusive);
    // The next raw 64-bit number.
    static uint64_t Next();
    // Where the sequence stands: the seed that goes on from here.
    static uint64_t Position();

private:
    // The current runtime's sequence.
    static uint64_t& State();

    uint64_t state = 0x9E3779B97F4A7C15ull;
};

} // namespace engine
