#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/storage/Settings.h"
#include "game/board/BlockCreator.h"
#include "game/board/GameMode.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/scenes/GameScene.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "game/screens/UIManager.h"
#include "tests/board/GamePicture.h"
#include "tests/game/GameSetup.h"
#include "tests/game/SceneTest.h"

namespace game::tests {

// A headless platform that keeps the screenshots asked for, and what the game showed then.
class RecordingPlatform : public engine::Platform {
public:
    struct Shot {
        std::filesystem::path file;
        // The resume flag when the frame was captured (the game-over sequence sets it to 1).
        int resumeFlag;
    };
    std::vector<Shot> shots;

    bool SaveScreenshot(const std::filesystem::path& file) override
    {
        shots.push_back({file, engine::Settings::GetInt(SavedKeys::keyIsGameover, 1)});
        return true;
    }
};

struct Cell {
    int x;
    int y;
    int value;
    friend bool operator==(const Cell&, const Cell&) = default;
};

inline void PrintTo(const Cell& c, std::ostream* os) { *os << "(" << c.x << "," << c.y << ")=" << c.value; }

// A game scene run headless, with helpers to draw boards, place pieces and drive input.
// Boards are pictures: one string per row, the top row first and row 0 last; '.' is an empty
// cell, '0'-'9' and 'a'-'z' are values 0 to 35.
class BoardTest : public SceneTest {
protected:
    static constexpr int rows = GameDate::height + GameDate::blockWidth;

    BoardTest() : SceneTest(7) {}

    std::unique_ptr<engine::Platform> MakePlatform() override
    {
        auto recording = std::make_unique<RecordingPlatform>();
        platform = recording.get();
        return recording;
    }
    // The tutorial has been shown.
    void PrepareRun() override
    {
        engine::Settings::SetInt(SavedKeys::tutrial, 1);
        runtime->scenes().SetBuildList(BuildList());
    }

    // Starts the scene of a mode on a first run: a fresh data directory, no stored settings
    // but the tutorial's.
    void StartScene(GameMode mode, uint64_t seed = 7)
    {
        FirstRun(seed);
        StartMode(mode);
    }
    // Starts the scene of a mode again on the same data directory and settings, as the next run of the app.
    void RestartScene(GameMode mode)
    {
        NextRun();
        StartMode(mode);
    }

    MapManager& Map() { return *MapManager::instance; }
    MainControl& Control() { return *MainControl::instance; }
    BlockCreator& Creator() { return *BlockCreator::instance; }
    GameScene& Owner() { return *runtime->scene().FindActive<GameScene>(); }
    GameTable& Table() { return *Owner().table; }
    const MergeGame& Game() { return Table().Game(); }
    int Score() { return UIManager::instance ? UIManager::instance->score : 0; }

    // Runs frames until no turn is shown and the piece answers again; the frames it took.
    int Settle(int limit = 6000)
    {
        int frames = 0;
        while (Control().notTouch() && !Control().isGameover() && frames < limit) {
            Frames(1);
            ++frames;
        }
        // Let the last merges' objects go.
        Frames(30);
        return frames;
    }

    using SceneTest::Swipe;
    // Press at the screen centre, release 120 pixels away: as the script's swipe.
    void Swipe(Dir d)
    {
        Swipe(d == Dir::right  ? engine::Vector2{1, 0}
              : d == Dir::left ? engine::Vector2{-1, 0}
              : d == Dir::up   ? engine::Vector2{0, 1}
                               : engine::Vector2{0, -1});
    }

    // The game's board as a picture of its 11 rows, top row first.
    std::vector<std::string> GameRows() { return BoardPicture(Game().GetBoard(), rows); }

    // Gives the game a board drawn as a picture and a piece of a shape with the given values, keeping its
    // score and prices, and shows it.
    void SetGame(const std::vector<std::string>& picture, int shape, const std::vector<int>& values)
    {
        GameSetup setup = GameSetup::Now();
        for (auto& column : setup.cells)
            column.assign(column.size(), -1);
        const int height = static_cast<int>(picture.size());
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < static_cast<int>(picture[static_cast<size_t>(r)].size()) && x < GameDate::width; ++x)
                if (char c = picture[static_cast<size_t>(r)][static_cast<size_t>(x)]; c != '.')
                    setup.cells[static_cast<size_t>(x)][static_cast<size_t>(height - 1 - r)] = PictureValue(c);
        setup.shape = shape;
        setup.piece = values;
        setup.Load();
    }

    // Replaces the piece in play by one of a shape with the given values, in the current window.
    void NewPiece(int shape, const std::vector<int>& values) { SetGame(GameRows(), shape, values); }

    // The board: a picture; the piece stays as it is.
    void SetBoard(const std::vector<std::string>& picture)
    {
        SetGame(picture, Game().GetPiece().Shape(), Game().GetPiece().Values());
    }

    // One block more on the board, in a cell of the picture; the board is shown afresh.
    Block& Place(int x, int y, int value)
    {
        std::vector<std::string> picture = GameRows();
        picture[static_cast<size_t>(rows - 1 - y)][static_cast<size_t>(x)] = PictureChar(value);
        SetBoard(picture);
        return *Map().BlockAt(x, y);
    }

    // The lowest `count` rows of the board as shown, as a picture, top row first.
    std::vector<std::string> Board(int count)
    {
        std::vector<std::string> picture;
        for (int y = count - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < GameDate::width; ++x) {
                Block* block = Map().BlockAt(x, y);
                row += PictureChar(block ? block->colorIndex : -1);
            }
            picture.push_back(row);
        }
        return picture;
    }

    // The piece's blocks, in list order, at the cells of their positions.
    std::vector<Cell> Piece()
    {
        std::vector<Cell> cells;
        for (auto& block : Map().presentBlockList) {
            engine::Vector3 p = block->transform().position();
            cells.push_back({static_cast<int>(std::lround(p.x / GameDate::childWidth)),
                             static_cast<int>(std::lround((p.y - Map().startY) / GameDate::childHeight)),
                             block->colorIndex});
        }
        return cells;
    }

    RecordingPlatform* platform = nullptr;

private:
    void StartMode(GameMode mode)
    {
        runtime->StartScene(mode == GameMode::domino ? 1 : 2);
        if (!UIManager::instance)
            engine::Object::CreateGameObject("UIManager").AddComponent<UIManager>();
        Frames(1);
    }
};

} // namespace game::tests
