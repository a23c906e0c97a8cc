#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Gui.h"
#include "game/classic/UTetris.h"
#include "tests/engine/GuiTestPlatform.h"

namespace game::tests {

using engine::InputEvent;
using engine::Key;
using engine::Vector2;

// The classic game alone on a 720 x 1280 screen with a working GUI, frames of 1/60 s (a test may
// make one frame longer), and helpers to set up the well and the piece and to send input.
class ClassicTest : public ::testing::Test {
protected:
    // Start and Restart sit at GUI (260, 600, 200, 80); Pause at (515, 5, 200, 80).
    static constexpr Vector2 CentreButton{360, 640};
    static constexpr Vector2 PauseButton{615, 1235};

    ClassicTest()
    {
        engine::Random::Seed(7);
        runtime.SetFrameTime(1.0 / 60);
        game = &engine::Object::CreateGameObject("UTetris").AddComponent<UTetris>();
        driver.Frames(1);
    }

    // Taps Start (or Restart); the game then holds a fresh piece above the well, with no time gathered.
    void StartGame()
    {
        driver.Tap(CentreButton);
        ASSERT_TRUE(game->bStart);
    }
    // Makes entry `id` of the piece table the current piece, its box's top-left cell at (col, row).
    void Place(int id, int col, int row)
    {
        game->curCellID = id;
        game->curCell = &game->aCells[static_cast<size_t>(id)];
        game->curCellCol = col;
        game->curCellRow = row;
    }
    // Fills row r of the well from a pattern of '0' and '1', left to right.
    void Fill(int r, std::string_view cells)
    {
        for (size_t c = 0; c < cells.size(); ++c)
            game->aTable[static_cast<size_t>(r)][c] = cells[c] == '1' ? 1 : 0;
    }
    // Row r of the well as a pattern of '0' and '1'.
    std::string Row(int r) const
    {
        std::string cells;
        for (int32_t value : game->aTable[static_cast<size_t>(r)])
            cells += value == 0 ? '0' : '1';
        return cells;
    }
    // Number of filled cells in the whole well.
    int FilledCells() const
    {
        int filled = 0;
        for (const auto& row : game->aTable)
            for (int32_t value : row)
                filled += value != 0;
        return filled;
    }
    // Gathers a whole interval, so that the next frame's fall step moves the piece or locks it.
    void FallNow()
    {
        game->fDeltaTime = game->fCurSpeed;
        driver.Frames(1);
    }
    // All these events in one frame.
    void InOneFrame(std::initializer_list<InputEvent> events)
    {
        for (const InputEvent& e : events)
            runtime.PushEvent(e);
        driver.Frames(1);
    }
    static InputEvent KeyEvent(InputEvent::Type type, Key key)
    {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    static InputEvent PointerEvent(InputEvent::Type type, Vector2 at)
    {
        InputEvent e;
        e.type = type;
        e.position = at;
        return e;
    }
    // The controls of one GUI pass, drawn in the next frame.
    std::vector<engine::Gui::Element> NextLayout()
    {
        std::vector<engine::Gui::Element> layout;
        engine::Gui::RecordInto(&layout);
        driver.Frames(1);
        engine::Gui::RecordInto(nullptr);
        return layout;
    }
    engine::tests::GuiTestPlatform& Screen() { return engine::tests::GuiTestPlatform::Of(runtime); }

    // Non-fixed frames, so that a test can run one long frame.
    engine::Runtime runtime{std::make_unique<engine::tests::GuiTestPlatform>(), false};
    engine::ScriptDriver driver{runtime};
    UTetris* game = nullptr;
};

} // namespace game::tests
