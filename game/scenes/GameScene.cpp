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
#include "game/board/Background.h"
#include "game/board/Block.h"
#include "game/board/BlockCreator.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/scenes/GameScreenLayout.h"
#include "game/services/ShareManager.h"

namespace game {

namespace {

// Sprites are drawn at ten pixels per world unit: a block is 2 x 2.1 units, a tile fills its cell.
constexpr float spritePixelsPerUnit = 10;

engine::SpritePtr SolidSprite(const std::string& name, int width, int height, uint32_t rgb)
{
    auto sprite = std::make_shared<engine::Sprite>(name, width, height, spritePixelsPerUnit);
    std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0xFF000000u | rgb);
    return sprite;
}

struct Palette {
    std::vector<engine::SpritePtr> skins;
    std::vector<engine::Color> skinColors;
    std::vector<engine::SpritePtr> numberSkins;
    engine::SpritePtr blockSprite;
    engine::SpritePtr tileSprite;
};

// One set of sprites for the whole run; the scenes only refer to them.
const Palette& Sprites()
{
    static const Palette palette = [] {
        Palette p;
        const uint32_t domino[] = {0xE74C3C, 0xF39C12, 0xF1C40F, 0x2ECC71, 0x1ABC9C, 0x3498DB, 0x9B59B6};
        for (size_t i = 0; i < std::size(domino); ++i) {
            p.skins.push_back(SolidSprite("domino" + std::to_string(i), 20, 21, domino[i]));
            p.skinColors.push_back(engine::Color::Hex(domino[i]));
        }
        const uint32_t numbers[] = {0xEEE4DA, 0xEDE0C8, 0xF2B179, 0xF59563, 0xF67C5F, 0xF65E3B, 0xEDCF72,
                                    0xEDCC61, 0xEDC850, 0xEDC53F, 0xEDC22E, 0xB5E655, 0x7ED957, 0x4CC9A6,
                                    0x3FA9F5, 0x5D7CF0, 0x8E6CEF, 0xC06CE0, 0xE05CA8, 0x3C3A32};
        for (size_t i = 0; i < std::size(numbers); ++i)
            p.numberSkins.push_back(SolidSprite("number" + std::to_string(i), 20, 21, numbers[i]));
        p.blockSprite = SolidSprite("block", 20, 21, 0xCCCCCC);
        p.tileSprite = SolidSprite("tile", 21, 22, 0x3A3F4B);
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
        text.color = engine::Color::Hex(0x2B2B2B);
        text.characterSize = 1.0f;
        text.sortingOrder = 1;
        block.textMesh = &text;
    });
}

void BuildGameScene(GameMode mode)
{
    // The screen first: its tool manager starts (prices at 100) before the board resumes a
    // saved game and restores the saved prices.
    BuildGameScreen(static_cast<int>(mode));
    CreateCamera();

    engine::Object::CreateGameObject("ShareManager").AddComponent<ShareManager>();

    const Palette& sprites = Sprites();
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
}

} // namespace game
