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
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "game/screens/UIManager.h"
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
    int Score() { return UIManager::instance ? UIManager::instance->score : 0; }

    // Runs frames until nothing settles and the piece answers again; the frames it took.
    int Settle(int limit = 6000)
    {
        int frames = 0;
        while ((Control().IsSettling() || Control().notTouch) && !GameDate::isGameover && frames < limit) {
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

    // Replaces the piece in play by one of a shape with the given values, in the current window.
    void NewPiece(int shape, const std::vector<int>& values)
    {
        for (auto& block : Map().presentBlockList)
            if (block)
                engine::Object::DestroyImmediate(block->gameObject());
        Map().presentBlockList.clear();
        if (Creator().parentTransform)
            engine::Object::DestroyImmediate(Creator().parentTransform->gameObject());
        Creator().CreateBlockList(shape);
        std::vector<std::string> texts;
        for (int v : values)
            texts.push_back(std::to_string(v));
        Creator().SetCreateBlockListColor(texts);
    }

    Block& Place(int x, int y, int value)
    {
        engine::GameObject& object = engine::Object::Instantiate(Creator().childBlock, Map().CellPosition(x, y));
        Block& block = *object.GetComponent<Block>();
        block.SetPos(x, y);
        block.previousYpos = y;
        block.colorIndex = value;
        block.SetSprite();
        Map().isEmpty[x][y] = false;
        Map().blocks[x][y] = &block;
        return block;
    }

    void SetBoard(const std::vector<std::string>& picture)
    {
        int height = static_cast<int>(picture.size());
        for (int r = 0; r < height; ++r) {
            int y = height - 1 - r;
            for (int x = 0; x < static_cast<int>(picture[r].size()) && x < GameDate::width; ++x) {
                char c = picture[r][x];
                if (c == '.')
                    continue;
                Place(x, y, c >= 'a' ? c - 'a' + 10 : c - '0');
            }
        }
    }

    // The lowest `count` rows of the board as a picture, top row first.
    std::vector<std::string> Board(int count)
    {
        std::vector<std::string> picture;
        for (int y = count - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < GameDate::width; ++x) {
                Block* block = Map().BlockAt(x, y);
                EXPECT_EQ(Map().isEmpty[x][y], block == nullptr) << "grids disagree at " << x << "," << y;
                int v = block ? block->colorIndex : -1;
                row += v < 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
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
