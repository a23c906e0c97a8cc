#pragma once

namespace bench {

// The CPU the server spends verifying posted games (reading the body, replaying it with MergeGame) on one
// core: games of 100, 500 and 2,000 turns, and whole games of the greedy auto player, against the CPU of
// one request to the bare endpoint, client and server together, in the same run.
class ReplayBench {
public:
    // Prints the table's rows.
    static void Run();
};

} // namespace bench
