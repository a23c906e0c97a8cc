#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game and its scripts know.
enum class Key {
    Escape, Space, Return, Left, Right, Up, Down, F11,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Count
};

// The key of a script name ("Escape", "A", ...), if there is one.
std::optional<Key> KeyFromName(std::string_view name);

} // namespace engine
