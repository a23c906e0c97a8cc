#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"
#include "tests/game/GameSetup.h"
#include "tests/game/SceneTest.h"
#include "tests/game/ScreenServiceFakes.h"

namespace game::tests {

// A real game scene in a fresh data directory, with fake services that record what the game asks of them.
class GameSceneTest : public SceneTest {
protected:
    static constexpr int domino = 1;
    static constexpr int number = 2;

    GameSceneTest() : SceneTest(11) {}

    void PrepareRun() override
    {
        ads = Install(std::make_unique<CountingAds>());
        games = Install(std::make_unique<RecordingGames>());
        sharing = Install(std::make_unique<RecordingShare>());
        runtime->scenes().SetBuildList(BuildList());
    }

    engine::Vector2 CellPoint(int x, int y) const
    {
        return engine::Camera::main()->WorldToScreenPoint(MapManager::instance->CellPosition(x, y));
    }

    void TapCell(int x, int y) { Tap(CellPoint(x, y)); }

    // Puts blocks on the board from a picture: the first line is the highest row, its last line
    // row 0; tokens are values, "." an empty cell. The piece, prices and score stay as they are.
    void Board(const std::vector<std::string>& picture)
    {
        GameSetup setup = GameSetup::Now();
        for (size_t line = 0; line < picture.size(); ++line) {
            int y = static_cast<int>(picture.size() - 1 - line);
            std::istringstream tokens(picture[line]);
            std::string token;
            for (int x = 0; tokens >> token; ++x)
                if (token != ".")
                    setup.cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = std::stoi(token);
        }
        setup.Load();
    }

    static void SetPrices(int exchange, int destroy) { GameSetup::SetPrices(exchange, destroy); }

    // The lowest rows of the board as a picture like Board's, over the first columns.
    std::vector<std::string> Picture(int rows, int columns = GameDate::width) const
    {
        std::vector<std::string> picture;
        for (int y = rows - 1; y >= 0; --y) {
            std::string line;
            for (int x = 0; x < columns; ++x) {
                Block* b = MapManager::instance->BlockAt(x, y);
                line += (x ? " " : "") + (b ? std::to_string(b->colorIndex) : std::string("."));
            }
            picture.push_back(line);
        }
        return picture;
    }

    static int Coins() { return engine::Settings::GetInt(SavedKeys::CoinsNum, SavedKeys::initCoinsNum); }
    static UIManager& Screen() { return *UIManager::instance; }
    static ToolManager& Tools() { return *ToolManager::instance; }
    static MainControl& Control() { return *MainControl::instance; }

    CountingAds* ads = nullptr;
    RecordingGames* games = nullptr;
    RecordingShare* sharing = nullptr;
};

} // namespace game::tests
