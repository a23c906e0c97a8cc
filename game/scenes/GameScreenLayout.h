#pragma once

namespace game {

// The height of the top bar and of the tool bar, in screen pixels; the board lies between them.
inline constexpr float GameBarHeight = 144;

class GameDateSaveLoad;
class StorePrices;
class ToolManager;
class UIManager;

// The controllers of a game scene's screen half.
struct GameScreen {
    ToolManager& tools;
    UIManager& screen;
    GameDateSaveLoad& saves;
    StorePrices& storePrices;
};

// Builds the screen half of a game scene for a game mode (0 domino, 1 number): the screen, tool and
// save-file controllers, the top bar (score, best score, coins, clock), the tool bar and the panels,
// with every button bound. Call it before the board's objects are made: the tools must start (prices
// at 100) before the board resumes a saved game with its saved prices.
GameScreen BuildGameScreen(int mode);

} // namespace game
