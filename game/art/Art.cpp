/*
 * Hands out the game's pictures as shared sprites and settles when their pixels are made. An
 * accessor builds a name from whatever changes the picture and passes it, with a size and a
 * painting lambda, through Cell or Ui to Cached. Cached returns the sprite at once; the lambda
 * runs later, when pixels are needed and the cache folder has none for them. By then the accessor
 * has returned, so the lambdas capture by value.
 */
#include "game/art/Art.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/ArtCache.h"
#include "engine/render/SpriteScaler.h"
#include "game/art/ChromePainter.h"
#include "game/art/Palette.h"
#include "game/art/TilePainter.h"
#include "game/art/TitlePainter.h"

namespace game {

using engine::Sprite;
using engine::SpritePtr;

namespace {

// Built at the first call, which comes from a sprite that needs its pixels; asking for sprites
// alone does not open the cache.
engine::ArtCache& Kept()
{
    static engine::ArtCache cache(engine::ArtCache::DefaultFolder(), Art::Version);
    return cache;
}

// Makes the sprite the first time its name is asked for, and hands out the same one afterwards. Its pixels are
// read from the cache folder, or drawn and kept there, only when something first needs them; they may be let go
// after that, and are read or drawn again when needed once more.
template <typename Draw>
SpritePtr Cached(const std::string& name, int width, int height, float pixelsPerUnit, Draw draw)
{
    // Each painting lambda has its own type, so each accessor gets its own map here. They share
    // the folder behind Kept, though, so names must also differ between accessors, as button_4 and
    // icon_4 do.
    static std::map<std::string, SpritePtr> cache;
    auto found = cache.find(name);
    if (found != cache.end())
        return found->second;
    // The look-up above goes by name alone, while the folder's key adds the size, as in
    // coin-96x96, so a changed CoinSize does not pick up the old picture. An accessor whose size
    // varies must put the size in the name too, or the first size asked for would be returned for
    // the others.
    const std::string key = name + "-" + std::to_string(width) + "x" + std::to_string(height);
    auto sprite = std::make_shared<Sprite>(
        name, width, height, pixelsPerUnit,
        [key, draw](Sprite& pixels) {
            if (Kept().Load(key, pixels))
                return;
            draw(pixels);
            Kept().Store(key, pixels);
        },
        // A kept picture goes straight where it is drawn from, not through the sprite's own pixels first.
        [key, width, height](uint32_t* pixels, size_t pitch) { return Kept().LoadInto(key, width, height, pixels, pitch); });
    cache.emplace(name, sprite);
    return sprite;
}

SpritePtr Cell(const std::string& name, auto draw)
{
    return Cached(name, Art::CellWidth, Art::CellHeight, Art::CellPixelsPerUnit, draw);
}

// UI sprites: a pixel of the sprite is a pixel of the 720-wide canvas.
SpritePtr Ui(const std::string& name, int width, int height, auto draw)
{
    return Cached(name, width, height, 100, draw);
}

void CheckRange(const char* what, int value, int count)
{
    // A value equal to count is already outside: domino value 7 throws with "is not 0 to 6".
    // Accessors call this before they build a name, so a bad value never enters the cache.
    if (value < 0 || value >= count)
        throw std::out_of_range(std::string(what) + " " + std::to_string(value) + " is not 0 to " +
                                std::to_string(count - 1));
}

} // namespace

SpritePtr Art::BackgroundTile(bool dangerZone)
{
    return Cell(dangerZone ? "background_danger" : "background",
                [dangerZone](Sprite& sprite) { TilePainter::Background(sprite, dangerZone); });
}

SpritePtr Art::DominoSkin(int value)
{
    CheckRange("domino value", value, DominoSkinCount);
    return Cell("domino_" + std::to_string(value), [value](Sprite& sprite) {
        TilePainter::Tile(sprite, Palette::DominoColor(value));
        TilePainter::Pips(sprite, value, Palette::DominoColor(value));
    });
}

std::vector<SpritePtr> Art::DominoSkins()
{
    std::vector<SpritePtr> skins;
    for (int value = 0; value < DominoSkinCount; ++value)
        skins.push_back(DominoSkin(value));
    return skins;
}

SpritePtr Art::NumberTile(int value)
{
    CheckRange("number tile", value, NumberTileCount);
    return Cell("number_" + std::to_string(value),
                [value](Sprite& sprite) { TilePainter::Tile(sprite, Palette::NumberColor(value)); });
}

std::vector<SpritePtr> Art::NumberTiles()
{
    std::vector<SpritePtr> tiles;
    for (int value = 0; value < NumberTileCount; ++value)
        tiles.push_back(NumberTile(value));
    return tiles;
}

SpritePtr Art::Carrier()
{
    return Cell("carrier", [](Sprite& sprite) { TilePainter::Carrier(sprite); });
}

SpritePtr Art::ToolButton(int tool, bool picked)
{
    CheckRange("tool", tool, 2);
    std::string name = std::string(tool == 0 ? "tool_exchange" : "tool_destroy") + (picked ? "_picked" : "");
    return Ui(name, ToolButtonSize, ToolButtonSize,
              [tool, picked](Sprite& sprite) { ChromePainter::ToolButton(sprite, tool, picked); });
}

SpritePtr Art::Coin()
{
    return Ui("coin", CoinSize, CoinSize, [](Sprite& sprite) { ChromePainter::Coin(sprite); });
}

SpritePtr Art::Clock()
{
    return Ui("clock", ClockSize, ClockSize, [](Sprite& sprite) { ChromePainter::Clock(sprite); });
}

SpritePtr Art::Panel()
{
    return Ui("panel", PanelWidth, PanelHeight, [](Sprite& sprite) { ChromePainter::Panel(sprite); });
}

SpritePtr Art::Panel(int width, int height)
{
    // Panel(560, 640) is named panel_560x640, so it is a different sprite from the one of Panel(),
    // though both are painted alike.
    return Ui("panel_" + std::to_string(width) + "x" + std::to_string(height), width, height,
              [](Sprite& sprite) { ChromePainter::Panel(sprite); });
}

SpritePtr Art::PanelThumbnail(int width, int height)
{
    return Ui("panel_thumbnail_" + std::to_string(width) + "x" + std::to_string(height), width, height,
              [](Sprite& sprite) {
                  // Asked for while the thumbnail is being drawn, so a thumbnail read from the
                  // folder does not need the card's pixels.
                  const SpritePtr card = Panel();
                  engine::SpriteScaler::Scale(*card, sprite);
                  // The card itself is drawn nowhere else: its pixels are not kept for the next thumbnail.
                  card->ReleasePixels();
              });
}

SpritePtr Art::Bar(int width, int height, bool top)
{
    return Ui(std::string(top ? "bar_top_" : "bar_bottom_") + std::to_string(width) + "x" + std::to_string(height),
              width, height, [top](Sprite& sprite) { ChromePainter::Bar(sprite, top); });
}

SpritePtr Art::Button(ButtonIcon icon)
{
    int index = static_cast<int>(icon);
    CheckRange("button icon", index, ButtonIconCount);
    // The name carries the icon's number: Pause is button_4. Reordering ButtonIcon would give kept
    // pictures another meaning, so Art::Version has to go up then too, even if no painter changed.
    return Ui("button_" + std::to_string(index), ButtonSize, ButtonSize,
              [icon](Sprite& sprite) { ChromePainter::Button(sprite, icon); });
}

SpritePtr Art::Icon(ButtonIcon icon)
{
    int index = static_cast<int>(icon);
    CheckRange("button icon", index, ButtonIconCount);
    return Ui("icon_" + std::to_string(index), IconSize, IconSize,
              [icon](Sprite& sprite) { ChromePainter::Icon(sprite, icon); });
}

SpritePtr Art::TitleTrail()
{
    const engine::Rect trail = TitlePainter::Trail(TitleWidth, TitleHeight);
    // Rounded to the nearest pixel, where a plain cast would turn 119.6 into 119.
    return Ui("title_trail", static_cast<int>(std::lround(trail.width)), static_cast<int>(std::lround(trail.height)),
              [](Sprite& sprite) { TitlePainter::Trail(sprite); });
}

SpritePtr Art::Title(bool chinese)
{
    // The skins are gathered when the title is painted. The key says nothing of their look, so a
    // kept title follows a change to them only through Art::Version.
    return Ui(chinese ? "title_chinese" : "title", TitleWidth, TitleHeight,
              [chinese](Sprite& sprite) { TitlePainter::Title(sprite, chinese, DominoSkins()); });
}

SpritePtr Art::Hand()
{
    return Ui("hand", HandSize, HandSize, [](Sprite& sprite) { ChromePainter::Hand(sprite); });
}

SpritePtr Art::Arrow()
{
    return Ui("arrow", ArrowWidth, ArrowHeight, [](Sprite& sprite) { ChromePainter::Arrow(sprite); });
}

} // namespace game
