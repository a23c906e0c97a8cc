#pragma once

#include <cstdint>

namespace game {

// A game's own random numbers, which decide its pieces and nothing else: splitmix64, small, fast and the
// same on every platform, so that a game is its seed and the player's moves.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : state(seed) {}

    // The next raw 64-bit number.
    uint64_t Next();
    // An integer from minInclusive up to maxExclusive - 1, each equally likely (min when the range is empty).
    int Range(int minInclusive, int maxExclusive);
    // Where the stream stands: the seed that goes on from here.
    uint64_t State() const { return state; }

private:
    uint64_t state;
};

} // namespace game
