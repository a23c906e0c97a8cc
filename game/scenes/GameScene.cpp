#include "game/scenes/GameScene.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Settings.h"
#include "game/art/Art.h"
#include "game/art/BackgroundLook.h"
#include "game/art/Palette.h"
#include "game/board/Background.h"
#include "game/board/Block.h"
#include "game/board/BlockCreator.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/feel/BoardFeel.h"
#include "game/feel/ScreenFeel.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/ResumeFlag.h"
#include "game/save/SavedKeys.h"
#include "game/save/StoredCoins.h"
#include "game/scenes/GameScreenLayout.h"
#include "game/scenes/RunWideManagers.h"
#include "game/screens/AwakeWhilePlaying.h"
#include "game/screens/BoardFit.h"
#include "game/screens/StorePrices.h"
#include "game/screens/UIManager.h"
#include "game/services/ShareManager.h"
#include "game/sound/SceneMusic.h"
#include "game/title/SceneTheme.h"
#include "game/tools/ToolManager.h"
#include "game/tutorial/TutorialLayout.h"

namespace game {

namespace {

// The board's pictures come from the game's art, one cell each (2.1 x 2.25 units).
struct SceneSprites {
    std::vector<engine::SpritePtr> skins;
    std::vector<engine::Color> skinColors;
    std::vector<engine::SpritePtr> numberSkins;
    std::vector<engine::Color> numberColors;
    engine::SpritePtr blockSprite;
    engine::SpritePtr tileSprite;
    engine::SpritePtr dangerTileSprite;
};

// One set of sprites for the whole run; the scenes only refer to them.
const SceneSprites& Sprites()
{
    static const SceneSprites palette = [] {
        SceneSprites p;
        p.skins = Art::DominoSkins();
        for (int value = 0; value < Art::DominoSkinCount; ++value)
            p.skinColors.push_back(Palette::DominoColor(value));
        p.numberSkins = Art::NumberTiles();
        for (int value = 0; value < Art::NumberTileCount; ++value)
            p.numberColors.push_back(Palette::NumberColor(value));
        p.blockSprite = Art::DominoSkin(0);
        p.tileSprite = Art::BackgroundTile(false);
        p.dangerTileSprite = Art::BackgroundTile(true);
        return p;
    }();
    return palette;
}

engine::Template CarrierTemplate()
{
    return engine::Template("BlockParent", [](engine::GameObject&) {});
}

engine::Template BackgroundTileTemplate()
{
    return engine::Template("BackgroundTile", [](engine::GameObject& go) {
        go.tag = "background";
        auto& renderer = go.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = Sprites().tileSprite;
        renderer.sortingOrder = -1;
        // The three spawn rows above the board show the danger-zone tile.
        auto& look = go.AddComponent<BackgroundLook>();
        look.plain = Sprites().tileSprite;
        look.danger = Sprites().dangerTileSprite;
        look.dangerFromY = -GameDate::childHeight / 2;
        auto& collider = go.AddComponent<engine::BoxCollider2D>();
        collider.size = {GameDate::childWidth, GameDate::childHeight};
        go.AddComponent<Background>();
    });
}

// The board's view: at 40 pixels a unit the board takes 588 x 990 of the 720 x 1280 screen, centred,
// leaving the top bar and the tool bar 145 pixels each; BoardFit keeps it between them.
void CreateCamera()
{
    engine::GameObject& go = engine::Object::CreateGameObject("Main Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographicSize = 16;
    camera.backgroundColor = engine::Color::Hex(0x22252D);
    go.transform().SetPosition({0, 0, -10});
    go.AddComponent<BoardFit>().barHeight = GameBarHeight;
}

// Whether one of the screen's panels is up: the screen's one open-panel flag.
std::function<bool()> PanelOpen(const GameScreen& half)
{
    engine::Ref<UIManager> screen = half.screen;
    return [screen] { return screen && screen->uiState; };
}

// Hands each controller of the scene the game and the views it works with, and the screen its presses go
// through.
void Connect(const GameScreen& half, GameScene& owner, MainControl& control, MapManager& map, BlockCreator& creator,
             const std::shared_ptr<GameTable>& table)
{
    auto panelOpen = PanelOpen(half);
    owner.table = table;
    owner.ranked = std::make_shared<RankedGame>(table->Game().Mode(), RankedGame::AllTime);
    owner.mainControl = control;
    owner.mapManager = map;
    owner.blockCreator = creator;
    owner.toolManager = half.tools;
    owner.uiManager = half.screen;
    owner.gameDateSaveLoad = half.saves;
    control.table = table;
    control.router.panelOpen = panelOpen;
    control.mapManager = map;
    control.blockCreator = creator;
    control.screenshotName = ShareManager::ScreenshotName;
    map.table = table;
    map.mainControl = control;
    map.blockCreator = creator;
    map.moveTime = SavedKeys::moveTime;
    creator.table = table;
    creator.mainControl = control;
    creator.mapManager = map;
    half.tools.table = table;
    half.tools.router.panelOpen = panelOpen;
    half.tools.mainControl = control;
    half.tools.mapManager = map;
    half.tools.totalCoinsNumText = half.screen.totalCoinsNumText;
    half.screen.table = table;
    half.screen.ranked = owner.ranked;
    half.saves.table = table;
    half.storePrices.table = table;
}

// The game of a new scene: its pieces go on from where the run's random sequence stands, its wallet is the
// stored coin total, and before each intent it reads the stored coins and best score again.
std::shared_ptr<GameTable> NewGame(GameMode mode, int skins)
{
    auto table = std::make_shared<GameTable>(MergeGame(mode, engine::Random::Position(), StoredCoins::Coins(), skins));
    table->readStored = [](MergeGame& game) {
        game.Refresh(StoredCoins::Coins(), engine::Settings::GetInt(SavedKeys::keyBestscore, 0));
    };
    return table;
}

} // namespace

engine::Template BlockTemplate(engine::Ref<MainControl> control, engine::Ref<MapManager> map)
{
    return engine::Template("Block", [control, map](engine::GameObject& go) {
        go.tag = "block";
        auto& renderer = go.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = Sprites().blockSprite;
        auto& block = go.AddComponent<Block>();
        engine::GameObject& label = engine::Object::CreateGameObject("Number", &go.transform());
        auto& text = label.AddComponent<engine::TextMesh>();
        // White on every number tile (the art keeps them dark enough for it).
        text.color = engine::Color::White();
        text.characterSize = 1.0f;
        text.sortingOrder = 1;
        block.textMesh = &text;
        // A block works with its scene's driver and board.
        block.mainControl = control;
        block.mapManager = map;
    });
}

void BuildGameScene(GameMode mode)
{
    // The screen first: its tool manager starts (prices shown) before the owner resumes a saved game and
    // shows the saved prices.
    const GameScreen half = BuildGameScreen(static_cast<int>(mode));
    CreateCamera();

    AddRunWideManagers();

    const SceneSprites& sprites = Sprites();
    auto& control = engine::Object::CreateGameObject("MainControl").AddComponent<MainControl>();
    control.gameMode = mode;
    control.skins = sprites.skins;
    control.skinColors = sprites.skinColors;
    control.numberSkins = sprites.numberSkins;
    const std::shared_ptr<GameTable> table = NewGame(mode, static_cast<int>(sprites.skins.size()));

    auto& owner = engine::Object::CreateGameObject("GameScene").AddComponent<GameScene>();
    auto& map = engine::Object::CreateGameObject("MapManager").AddComponent<MapManager>();
    map.backgroundTile = BackgroundTileTemplate();

    auto& creator = engine::Object::CreateGameObject("BlockCreator").AddComponent<BlockCreator>();
    creator.parentBlock = CarrierTemplate();
    creator.childBlock = BlockTemplate(control, map);
    Connect(half, owner, control, map, creator, table);

    AddTutorial(PanelOpen(half));
    // In play: not over, and not held by the pause panel.
    engine::Ref<UIManager> screen = half.screen;
    engine::Ref<MainControl> driver = control;
    engine::Object::CreateGameObject("AwakeWhilePlaying").AddComponent<AwakeWhilePlaying>().playing = [screen, driver] {
        return screen && driver && !driver->isGameover() && !(screen->pausePanel && screen->pausePanel->activeSelf());
    };
    AddGameSceneTheme();
    BoardFeel& boardFeel = AddBoardFeel();
    boardFeel.table = table;
    boardFeel.mapManager = map;
    boardFeel.blockColors = mode == GameMode::domino ? sprites.skinColors : sprites.numberColors;
    ScreenFeel& screenFeel = AddScreenFeel();
    screenFeel.table = table;
    screenFeel.scoreLabel = half.screen.scoreLabel;
    screenFeel.totalCoinsNumText = half.screen.totalCoinsNumText;
    screenFeel.bestScoreLabel = half.screen.bestScoreLabel;
    screenFeel.gameoverPanel = half.screen.gameoverPanel;
    screenFeel.exchangeImage = half.tools.exchangeImage;
    screenFeel.delImage = half.tools.delImage;
    AddSceneMusic();
}

void GameScene::Start()
{
    levelName = engine::SceneManager::ActiveName();
    engine::Ref<GameScene> self = this;
    table->leaveWithSave = [self] { return self && self->LeaveWithSave(); };
    table->storeTogether = [self](const std::function<void()>& change) {
        if (self)
            self->StoreTogether(change);
        else
            change();
    };
    table->Listen([self](const Event& event) {
        if (!self)
            return;
        if (event.kind == EventKind::GameOver)
            self->overStored = true;
        // A tool the coins do not cover opens the not-enough-coins panel.
        if (event.kind == EventKind::CoinsShort && self->uiManager && self->toolManager &&
            self->toolManager->CoinsNotEnoughPanel)
            self->uiManager->ShowPanelScaleBack(*self->toolManager->CoinsNotEnoughPanel);
    });
    MergeGame& game = table->Setup();
    const bool resumes = ResumeFlag::Resumes(levelName);
    // A damaged save file has been put aside: a new game, as when there is nothing to resume.
    if (!resumes || !gameDateSaveLoad || !gameDateSaveLoad->LoadDate())
        BeginNew(game);
    else
        ShowResumed();
    recovery.Begin({levelName, game.Save(), StoredCoins::Coins(), engine::Settings::GetInt(SavedKeys::keyBestscore, 0)});
}

void GameScene::ShowResumed()
{
    if (mainControl)
        mainControl->isLoadDate = true;
    if (uiManager) {
        uiManager->score = table->Game().Score();
        uiManager->AddScore(0);
    }
    if (toolManager)
        toolManager->SetToolCoins();
}

void GameScene::BeginNew(MergeGame& game)
{
    if (ranked)
        ranked->Begin(game, StoredCoins::Coins());
    game.Begin();
}

void GameScene::StoreTogether(const std::function<void()>& change)
{
    ++storing;
    engine::Settings::Together([&] {
        change();
        // Nested, the outermost change keeps the game once all of it is done.
        if (storing == 1)
            KeepRecovery();
    });
    // The game over is in the settings now: nothing is left to take up again.
    if (--storing == 0 && std::exchange(overStored, false))
        recovery.Discard();
}

void GameScene::KeepRecovery()
{
    const MergeGame& game = table->Game();
    // Only an intent changes the game. A turn that ends it is kept once its game over is stored, as a game over:
    // a kill before then takes up the turn before it, one after finds its reward and best score.
    if (game.Ended() ? !overStored : game.Intents().size() == keptIntents)
        return;
    keptIntents = game.Intents().size();
    // The coins as the turn will leave them: the stored total and what the turn has yet to pay or earn.
    int64_t coins = StoredCoins::Coins();
    for (const Event& event : table->Pending())
        if (event.kind == EventKind::CoinsChanged)
            coins += event.value;
    recovery.Keep({levelName, game.Save(), static_cast<int>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX)),
                   engine::Settings::GetInt(SavedKeys::keyBestscore, 0), game.Ended()});
}

bool GameScene::LeaveWithSave()
{
    saveFailed = false;
    const MergeGame& game = table->Game();
    if (game.GetPhase() == Phase::over)
        return false;
    bool saved = false;
    StoreTogether([&] {
        // A turn still playing is saved as it will have ended: its tool paid, and a game it ends is recorded
        // as over, with nothing to resume.
        if (toolManager)
            toolManager->PayDue();
        if (game.Ended()) {
            if (uiManager)
                uiManager->StoreGameover();
            overStored = true;
            return;
        }
        // The save file before the flag: a flag stored first would resume the game the file held before.
        saved = gameDateSaveLoad && gameDateSaveLoad->SaveDate();
        if (saved)
            ResumeFlag::Set(levelName, true);
    });
    saveFailed = !saved && !game.Ended();
    return saved;
}

std::pair<std::optional<int32_t>, std::optional<int32_t>> GameScene::StoredFlags() const
{
    auto stored = [](const std::string& key) -> std::optional<int32_t> {
        if (!engine::Settings::HasKey(key))
            return std::nullopt;
        return engine::Settings::GetInt(key);
    };
    return {stored(SavedKeys::KeyIsGameoverOf(levelName)), stored(SavedKeys::keyIsGameover)};
}

void GameScene::OnApplicationPause(bool paused)
{
    if (paused) {
        if (savedForBackground)
            return;
        // The game is saved in case the app is killed out there; the flags as they stood are kept for the way back.
        flagsBeforeBackground = StoredFlags();
        savedForBackground = LeaveWithSave();
        return;
    }
    // Back in front, the recovery file holds the game again as it goes on.
    saveFailed = false;
    // Home means "leave without saving" again, unless the game has ended meanwhile.
    if (!std::exchange(savedForBackground, false) || !ResumeFlag::Resumes(levelName))
        return;
    engine::Settings::Together([&] {
        const std::pair<std::string, std::optional<int32_t>> flags[] = {
            {SavedKeys::KeyIsGameoverOf(levelName), flagsBeforeBackground.first},
            {SavedKeys::keyIsGameover, flagsBeforeBackground.second}};
        for (const auto& [key, value] : flags) {
            if (value)
                engine::Settings::SetInt(key, *value);
            else
                engine::Settings::DeleteKey(key);
        }
    });
}

void GameScene::OnApplicationQuit()
{
    LeaveWithSave();
    if (!saveFailed)
        recovery.Discard();
}

void GameScene::OnDestroy()
{
    engine::Random::Seed(table->Game().RandomState());
    // The game has been left, saved or not; only a save that could not be written leaves it to the next start.
    if (!saveFailed)
        recovery.Discard();
}

} // namespace game
