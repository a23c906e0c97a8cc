#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/board/GameMode.h"
#include "game/board/GameTable.h"
#include "game/services/RankedGame.h"

namespace game {

class BlockCreator;
class GameDateSaveLoad;
class MainControl;
class MapManager;
class ToolManager;
class UIManager;

// The owner of a game scene's one game. The scene's build makes the game and hands it to every controller
// that shows it; when the scene starts, the owner begins a new game or resumes the saved one, as the stored
// resume flag says; it saves the game when the player leaves with save, the app goes to the background or
// quits; and when the scene ends it hands the run its random sequence back, where the game left it.
class GameScene : public engine::Component {
public:
    std::shared_ptr<GameTable> table;
    std::shared_ptr<RankedGame> ranked;
    engine::Ref<MainControl> mainControl;
    engine::Ref<MapManager> mapManager;
    engine::Ref<BlockCreator> blockCreator;
    engine::Ref<ToolManager> toolManager;
    engine::Ref<UIManager> uiManager;
    engine::Ref<GameDateSaveLoad> gameDateSaveLoad;

    // Begins or resumes the game; a resumed game's score and prices are shown.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Writes the game to the save file and marks it to resume, as the turn being shown will leave it (its tool
    // paid); a turn that ends the game stores what the finished game stores instead, with nothing to resume.
    // Nothing once the game is over. True when it saved.
    bool LeaveWithSave();

private:
    // A new game, from the games service's seed when it has one in hand.
    void BeginNew(MergeGame& game);

    // The trip to the background saved the game; the resume flag as it stood before (none: it was never stored).
    bool savedForBackground = false;
    std::optional<int32_t> flagBeforeBackground;
};

// Builds a game scene of a mode: camera, the game and its owner, board, piece generator, game driver, share
// manager, and (through BuildGameScreen) the screen around them.
void BuildGameScene(GameMode mode);

// The template of one block (sprite, value, number label as its first child) of the scene of a driver and a
// board.
engine::Template BlockTemplate(engine::Ref<MainControl> control, engine::Ref<MapManager> map);

} // namespace game
