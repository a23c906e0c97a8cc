#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/board/GameMode.h"
#include "game/board/GameTable.h"
#include "game/save/RecoveryFile.h"
#include "game/services/RankedGame.h"

namespace game {

class BlockCreator;
class GameDateSaveLoad;
class MainControl;
class MapManager;
class ToolManager;
class UIManager;

// The owner of a game scene's one game. The scene's build makes the game and hands it to every controller
// that shows it; when the scene starts, the owner begins a new game or resumes the saved one, as the scene's
// resume flag says; it keeps the game in the recovery file as each turn is taken, with what the turn stores
// reaching the disk together; it saves the game when the player leaves with save, the app goes to the
// background or quits; and when the scene ends it hands the run its random sequence back, where the game left it.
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

    // Writes the game to the save file, then marks it to resume, as the turn being shown will leave it (its tool
    // paid); a turn that ends the game stores what the finished game stores instead, with nothing to resume.
    // Nothing once the game is over. True when it saved.
    bool LeaveWithSave();
    // Runs CHANGE (an intent, or events told) so that what it stores reaches the disk together and whole: the
    // game as the turn will leave it goes into the recovery file first, then every setting it changed in one
    // replace; once it has stored a game over, the recovery file goes.
    void StoreTogether(const std::function<void()>& change);

private:
    // A new game, from the games service's seed when it has one in hand.
    void BeginNew(MergeGame& game);
    // A resumed game's score and prices are shown.
    void ShowResumed();
    void KeepRecovery();
    // The resume flags (the scene's and keyIsGameover) as they are stored now; none where one is not.
    std::pair<std::optional<int32_t>, std::optional<int32_t>> StoredFlags() const;

    std::string levelName;
    RecoveryFile recovery;
    // The intents the recovery file has seen; how deep StoreTogether runs; a game over was stored meanwhile.
    size_t keptIntents = 0;
    int storing = 0;
    bool overStored = false;
    // The last save the player (or the quit) asked for could not be written: the recovery file still holds the game.
    bool saveFailed = false;
    // The trip to the background saved the game; the resume flags as they stood before.
    bool savedForBackground = false;
    std::pair<std::optional<int32_t>, std::optional<int32_t>> flagsBeforeBackground;
};

// Builds a game scene of a mode: camera, the game and its owner, board, piece generator, game driver, share
// manager, and (through BuildGameScreen) the screen around them.
void BuildGameScene(GameMode mode);

// The template of one block (sprite, value, number label as its first child) of the scene of a driver and a
// board.
engine::Template BlockTemplate(engine::Ref<MainControl> control, engine::Ref<MapManager> map);

} // namespace game
