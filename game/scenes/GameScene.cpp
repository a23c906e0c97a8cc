#include "game/scenes/GameScene.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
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
#include "game/scenes/GameScreenLayout.h"
#include "game/scenes/RunWideManagers.h"
#include "game/sound/SceneMusic.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"
#include "game/title/SceneTheme.h"
#include "game/tutorial/TutorialLayout.h"

namespace game {

namespace {

// The board's pictures come from the game's art, one cell each (2.1 x 2.25 units).
struct SceneSprites {
    std::vector<engine::SpritePtr> skins;
    std::vector<engine::Color> skinColors;
    std::vector<engine::SpritePtr> numberSkins;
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

// The board's view: the 7 x 11 cells span x -1.05 to 13.65 and y -19.125 to 5.625; at 40 pixels
// a unit they take 588 x 990 of the 720 x 1280 screen, centred, leaving the top bar and the
// tool bar 145 pixels each.
void CreateCamera()
{
    engine::GameObject& go = engine::Object::CreateGameObject("Main Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    camera.orthographicSize = 16;
    camera.backgroundColor = engine::Color::Hex(0x22252D);
    float left = -GameDate::childWidth / 2;
    float right = (GameDate::width - 0.5f) * GameDate::childWidth;
    float bottom = -GameDate::childHeight * GameDate::height - GameDate::childHeight / 2;
    float top = (GameDate::blockWidth - 0.5f) * GameDate::childHeight;
    go.transform().SetPosition({(left + right) / 2, (bottom + top) / 2, -10});
}

// The controllers of one game scene.
struct Controllers {
    MainControl& control;
    MapManager& map;
    BlockCreator& creator;
    ToolManager& tools;
    UIManager& screen;
    GameDateSaveLoad& saves;
};

// Hands a controller each of the others it works with, and the screen its presses go through.
template <typename Controller>
void HandOthers(Controller& to, const Controllers& all)
{
    if constexpr (requires { to.router; })
        to.router.screen = all.screen;
    if constexpr (requires { to.mainControl; })
        to.mainControl = all.control;
    if constexpr (requires { to.mapManager; })
        to.mapManager = all.map;
    if constexpr (requires { to.blockCreator; })
        to.blockCreator = all.creator;
    if constexpr (requires { to.toolManager; })
        to.toolManager = all.tools;
    if constexpr (requires { to.uiManager; })
        to.uiManager = all.screen;
    if constexpr (requires { to.gameDateSaveLoad; })
        to.gameDateSaveLoad = all.saves;
}

void Connect(const GameScreen& half, MainControl& control, MapManager& map, BlockCreator& creator)
{
    const Controllers all{control, map, creator, half.tools, half.screen, half.saves};
    HandOthers(control, all);
    HandOthers(map, all);
    HandOthers(creator, all);
    HandOthers(half.tools, all);
    HandOthers(half.screen, all);
    HandOthers(half.saves, all);
}

} // namespace

engine::Template BlockTemplate()
{
    return engine::Template("Block", [](engine::GameObject& go) {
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
        // A block is made while its scene runs: it works with that scene's driver and board.
        block.mainControl = MainControl::instance;
        block.mapManager = MapManager::instance;
    });
}

void BuildGameScene(GameMode mode)
{
    // The screen first: its tool manager starts (prices at 100) before the board resumes a
    // saved game and restores the saved prices.
    const GameScreen half = BuildGameScreen(static_cast<int>(mode));
    CreateCamera();

    AddRunWideManagers();

    const SceneSprites& sprites = Sprites();
    auto& control = engine::Object::CreateGameObject("MainControl").AddComponent<MainControl>();
    control.gameMode = mode;
    control.skins = sprites.skins;
    control.skinColors = sprites.skinColors;
    control.numberSkins = sprites.numberSkins;

    auto& map = engine::Object::CreateGameObject("MapManager").AddComponent<MapManager>();
    map.backgroundTile = BackgroundTileTemplate();

    auto& creator = engine::Object::CreateGameObject("BlockCreator").AddComponent<BlockCreator>();
    creator.parentBlock = CarrierTemplate();
    creator.childBlock = BlockTemplate();
    Connect(half, control, map, creator);

    AddTutorial();
    AddGameSceneTheme();
    AddBoardFeel();
    AddScreenFeel();
    AddSceneMusic();
}

} // namespace game
