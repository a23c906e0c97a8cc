#pragma once

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/board/MapManager.h"
#include "game/board/MergeGame.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game::tests {

// What a test gives the game of the active game scene, as a resumed save would: its board, its piece, its
// prices and its score. Taken from the game as it stands, changed, and loaded back, the scene showing it.
struct GameSetup {
    // Values by [column][row], -1 for an empty cell.
    std::vector<std::vector<int>> cells;
    int shape = 0;
    std::vector<int> piece;
    std::array<int, 2> prices{100, 100};
    int score = 0;

    static GameScene& Scene() { return *engine::Runtime::Current().scene().FindActive<GameScene>(); }

    // The game of the active scene as it stands.
    static GameSetup Now()
    {
        const MergeGame& game = Scene().table->Game();
        GameSetup setup;
        setup.cells.assign(Board::columns, std::vector<int>(Board::rows, -1));
        for (int x = 0; x < Board::columns; ++x)
            for (int y = 0; y < Board::rows; ++y)
                if (int id = game.GetBoard().At({x, y}); id >= 0)
                    setup.cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = game.GetBoard().Value(id);
        setup.shape = game.GetPiece().Shape();
        setup.piece = game.GetPiece().Values();
        setup.prices = game.GetWallet().Prices();
        setup.score = game.Score();
        return setup;
    }

    // The game of the active scene takes this, and the scene shows it.
    void Load() const
    {
        SaveTexts texts;
        for (const auto& column : cells)
            for (int value : column) {
                texts.BlockState += value < 0 ? "0 " : "1 ";
                texts.BlockColor += std::to_string(value) + " ";
            }
        texts.Score = std::to_string(score);
        texts.BlockIndex = std::to_string(shape);
        for (int value : piece)
            texts.CreateBlockListColor += std::to_string(value) + " ";
        texts.ExchangeNum = std::to_string(prices[0]);
        texts.DelNum = std::to_string(prices[1]);
        std::string why;
        ASSERT_TRUE(Scene().table->Setup().Load(texts, why)) << why;
        Scene().mapManager->ShowGame();
        if (Scene().toolManager)
            Scene().toolManager->SetToolCoins();
        if (Scene().uiManager) {
            Scene().uiManager->score = score;
            Scene().uiManager->AddScore(0);
        }
    }

    // The game's tool prices become these (and are shown).
    static void SetPrices(int exchange, int destroy)
    {
        GameSetup setup = Now();
        setup.prices = {exchange, destroy};
        setup.Load();
    }

    // The game's score becomes this (and is shown).
    static void SetScore(int score)
    {
        GameSetup setup = Now();
        setup.score = score;
        setup.Load();
    }
};

} // namespace game::tests
