#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"
#include "tests/engine/TempDir.h"
#include "tests/game/ScreenServiceFakes.h"

namespace game::tests {

// A real game scene in a fresh data directory, driven frame by frame like a player would.
class GameSceneTest : public ::testing::Test {
protected:
    static constexpr int domino = 1;
    static constexpr int number = 2;

    void SetUp() override
    {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        std::string error;
        ASSERT_TRUE(engine::DataDirectory::Set(dir.Path(), error)) << error;
        engine::Settings::Reset();
        engine::Random::Seed(11);
        engine::Services::Reset();
        ads = Install(std::make_unique<CountingAds>());
        games = Install(std::make_unique<RecordingGames>());
        sharing = Install(std::make_unique<RecordingShare>());
        runtime.scenes().SetBuildList(BuildList());
    }

    void TearDown() override
    {
        engine::Services::Reset();
        engine::Settings::Reset();
        engine::DataDirectory::Reset();
    }

    // Loads a scene and runs its first frame, so that every object has started.
    void StartScene(int index)
    {
        runtime.StartScene(index);
        runtime.RunFrame();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }

    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60 - 1e-6))); }

    void Tap(engine::Vector2 point)
    {
        runtime.PushEvent({engine::InputEvent::Type::PointerDown, 0, point, engine::Key::Escape});
        runtime.RunFrame();
        runtime.PushEvent({engine::InputEvent::Type::PointerUp, 0, point, engine::Key::Escape});
        runtime.RunFrame();
    }

    engine::Vector2 CellPoint(int x, int y) const
    {
        return engine::Camera::main()->WorldToScreenPoint(MapManager::instance->CellPosition(x, y));
    }

    void TapCell(int x, int y) { Tap(CellPoint(x, y)); }

    // The active, clickable button of that name, or nullptr.
    engine::UIButton* FindButton(const std::string& name)
    {
        for (engine::UIButton* button : runtime.scene().FindAll<engine::UIButton>())
            if (button->gameObject().name == name && button->IsClickable())
                return button;
        return nullptr;
    }

    // Taps the centre of a button, as the automation's click command does.
    void Click(const std::string& name)
    {
        engine::UIButton* button = FindButton(name);
        ASSERT_NE(button, nullptr) << "no clickable button " << name;
        Tap(button->ScreenRect().Center());
    }

    // Puts blocks on the board from a picture: the first line is the highest row, its last line
    // row 0; tokens are values, "." an empty cell.
    void Board(const std::vector<std::string>& picture)
    {
        MapManager& map = *MapManager::instance;
        for (size_t line = 0; line < picture.size(); ++line) {
            int y = static_cast<int>(picture.size() - 1 - line);
            std::istringstream tokens(picture[line]);
            std::string token;
            for (int x = 0; tokens >> token; ++x) {
                if (token == ".")
                    continue;
                auto& go = engine::Object::Instantiate(BlockTemplate(), map.CellPosition(x, y));
                Block& block = *go.GetComponent<Block>();
                block.xPos = x;
                block.yPos = y;
                block.colorIndex = std::stoi(token);
                block.SetSprite();
                map.isEmpty[static_cast<size_t>(x)][static_cast<size_t>(y)] = false;
                map.blocks[static_cast<size_t>(x)][static_cast<size_t>(y)] = &block;
            }
        }
    }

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

    static bool LogHas(const std::string& part)
    {
        for (const std::string& line : engine::Debug::Lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Installs a fake service and keeps a pointer to it for the test to look at.
    template <typename Fake>
    static Fake* Install(std::unique_ptr<Fake> fake)
    {
        Fake* kept = fake.get();
        engine::Services::Install(std::move(fake));
        return kept;
    }

    engine::tests::TempDir dir;
    CountingAds* ads = nullptr;
    RecordingGames* games = nullptr;
    RecordingShare* sharing = nullptr;
    engine::Runtime runtime;
};

} // namespace game::tests
