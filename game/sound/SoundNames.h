#pragma once

#include <algorithm>
#include <string>

// The names of the game's sounds, as the audio dump lists them.
namespace game::sound {

inline constexpr const char* move = "move";
inline constexpr const char* turn = "turn";
inline constexpr const char* drop = "drop";
inline constexpr const char* land = "land";
inline constexpr const char* lastSkin = "lastSkin";
inline constexpr const char* destroy = "destroy";
inline constexpr const char* exchange = "exchange";
inline constexpr const char* coins = "coins";
inline constexpr const char* spend = "spend";
inline constexpr const char* button = "button";
inline constexpr const char* panel = "panel";
inline constexpr const char* gameOver = "gameOver";
inline constexpr const char* bestScore = "bestScore";
inline constexpr const char* classicMove = "classicMove";
inline constexpr const char* classicTurn = "classicTurn";
inline constexpr const char* classicLock = "classicLock";
inline constexpr const char* classicRows = "classicRows";
inline constexpr const char* classicOver = "classicOver";
inline constexpr const char* music = "music";

// Merges rise in pitch through a chain, up to this many steps.
inline constexpr int mergeSteps = 8;

// The merge sound of the CHAIN-th merge of a turn (1 for the first): "merge1", "merge2", ...
inline std::string Merge(int chain) { return "merge" + std::to_string(std::clamp(chain, 1, mergeSteps)); }

} // namespace game::sound
