// The save file through a whole scene start: the bytes become <data dir>/Domino.xml and
// <data dir>/Number.xml, the game scene starts with the resume flag at 0 and runs a few frames.
// A damaged file is moved aside whole and the game starts afresh; a file that loads gives a board
// whose grids agree, and saving that board and starting again gives the same board back. Then the
// resumed piece is dropped onto the resumed board and the board settles, merges and all: once it
// is still, the board's invariants hold.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/ScriptDriver.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/Require.h"
#include "game/autoplay/BoardInvariants.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"

namespace {

constexpr int framesAfterStart = 5;
// Long enough for a drop and a chain of merges down a full board to settle.
constexpr int settleFrames = 3600;

int Rows() { return game::GameDate::height + game::GameDate::blockWidth; }

// The value of the live block shown in every cell, -1 where there is none, in save order; checks on the way
// that each block knows its own cell.
std::vector<int> CheckedBoard()
{
    const game::MapManager& map = *game::MapManager::instance;
    std::vector<int> cells;
    for (int x = 0; x < game::GameDate::width; ++x)
        for (int y = 0; y < Rows(); ++y) {
            const game::Block* block = map.BlockAt(x, y);
            if (block)
                fuzz::Require(block->xPos == x && block->yPos == y);
            cells.push_back(block ? block->colorIndex : -1);
        }
    return cells;
}

struct Resumed {
    std::vector<int> board;
    int score = 0;
    // The file was refused at the start and moved aside: what was set aside.
    std::optional<std::string> refused;
};

// Starts the scene as the next run of the app would, with the resume flag at 0, then leaves it
// with save. The writer may set aside a file the reader could use but it cannot fill in (one
// whose MapSize lacks a child); it then writes the game into a new file, losing nothing.
Resumed StartAndSave(int scene, const std::filesystem::path& aside)
{
    engine::Runtime runtime;
    fuzz::FuzzScratch::UseAsDataDirectory();
    engine::Settings::SetInt(game::SavedKeys::keyIsGameover, 0);
    runtime.scenes().SetBuildList(game::BuildList());
    runtime.StartScene(scene);
    for (int i = 0; i < framesAfterStart; ++i)
        runtime.RunFrame();
    Resumed resumed{CheckedBoard(), game::UIManager::instance ? game::UIManager::instance->score : 0,
                    engine::Files::ReadText(aside)};
    if (game::GameDateSaveLoad::instance)
        game::GameDateSaveLoad::instance->SaveDate();
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    return resumed;
}

// Starts the scene on the file, drops the resumed piece and lets the board settle.
void DropAndSettle(int scene)
{
    engine::Runtime runtime;
    fuzz::FuzzScratch::UseAsDataDirectory();
    engine::Settings::SetInt(game::SavedKeys::keyIsGameover, 0);
    runtime.scenes().SetBuildList(game::BuildList());
    runtime.StartScene(scene);
    engine::ScriptDriver driver(runtime);
    driver.Frames(framesAfterStart);
    const engine::Vector2 centre{360, 640};
    driver.Press(centre);
    driver.Release({centre.x, centre.y - 120});
    const game::GameScene& owner = *runtime.scene().FindActive<game::GameScene>();
    // At rest: the turn has been shown and the next piece is in play, or the game is over.
    auto atRest = [&] {
        const game::Phase phase = owner.table->Game().GetPhase();
        return phase == game::Phase::ready || phase == game::Phase::over;
    };
    for (int frame = 0; frame < settleFrames && !atRest(); ++frame)
        runtime.RunFrame();
    if (!atRest())
        return;
    // The last merge's fading block is gone after a few more frames.
    driver.Frames(30);
    const std::string failure = game::BoardInvariants::Check(owner);
    if (!failure.empty())
        std::fprintf(stderr, "fuzz: invariant failed after the drop: %s\n", failure.c_str());
    fuzz::Require(failure.empty());
}

void Resume(int scene, const std::string& name, const std::string& text)
{
    const std::filesystem::path file = fuzz::FuzzScratch::Dir() / (name + ".xml");
    const std::filesystem::path aside = fuzz::FuzzScratch::Dir() / (name + ".xml.bad-1");
    fuzz::Require(engine::Files::WriteAtomic(file, text));
    const Resumed first = StartAndSave(scene, aside);
    if (first.refused) {
        // Damaged: kept aside byte for byte, and the game went on with a fresh board.
        fuzz::Require(*first.refused == text);
        for (int cell : first.board)
            fuzz::Require(cell == -1);
        return;
    }
    const Resumed second = StartAndSave(scene, aside);
    fuzz::Require(!second.refused);
    fuzz::Require(second.board == first.board);
    fuzz::Require(second.score == first.score);
    DropAndSettle(scene);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::FuzzScratch::Clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Resume(1, "Domino", text);
    Resume(2, "Number", text);
    return 0;
}
