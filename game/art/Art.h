#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "game/art/ButtonIcon.h"

namespace game {

// Every picture of the game, drawn in code the first time it is asked for and shared from then on.
//
// Colour approach. Blocks (domino skins, number tiles), the coin, the title, the hand and the arrow are drawn in
// full colour and are meant to be shown untinted (colour white). The chrome (buttons, tool buttons, panel,
// clock) is drawn in white and greys, so that a theme colours it by the renderer's colour multiply: white takes
// the theme colour, the dark grey icons take a deep shade of it. Tint chrome with a theme's light colour (see
// Palette and ThemeColors); a dark tint would sink the icons. The board's background tiles and the piece
// carrier are translucent white, so they take the hue of whatever backdrop lies behind them and need no tint;
// the danger zone's tiles carry a faint warm warning tint of their own.
//
// Sizes. Board sprites are one cell, CellWidth x CellHeight pixels at CellPixelsPerUnit, so that at scale 1 they
// cover a cell of 2.1 x 2.25 world units exactly. UI sprites are sized in pixels of the 720-wide canvas.
class Art {
public:
    // The version of the pictures: one more whenever a painter draws anything differently, so that no picture
    // kept in the cache folder by an earlier version is shown.
    static constexpr int Version = 5;
    static constexpr int CellWidth = 126;
    static constexpr int CellHeight = 135;
    static constexpr float CellPixelsPerUnit = 60;
    static constexpr int DominoSkinCount = 7;
    static constexpr int NumberTileCount = 20;
    static constexpr int ButtonSize = 120;
    static constexpr int IconSize = 64;
    static constexpr int ToolButtonSize = 140;
    static constexpr int CoinSize = 96;
    static constexpr int ClockSize = 120;
    static constexpr int PanelWidth = 560;
    static constexpr int PanelHeight = 640;
    static constexpr int TitleWidth = 640;
    static constexpr int TitleHeight = 400;
    static constexpr int HandSize = 128;
    static constexpr int ArrowWidth = 128;
    static constexpr int ArrowHeight = 96;

    // A board cell's background tile; the danger-zone look for the three spawn rows.
    static engine::SpritePtr BackgroundTile(bool dangerZone);

    // The domino skin of a value from 0 to 6: a tile of the value's colour with that many pips.
    static engine::SpritePtr DominoSkin(int value);

    // All domino skins in value order, as a block's skins list.
    static std::vector<engine::SpritePtr> DominoSkins();

    // The number tile of a value from 0 to 19 (the number itself is a separate label).
    static engine::SpritePtr NumberTile(int value);

    // All number tiles in value order, as a block's number skins list.
    static std::vector<engine::SpritePtr> NumberTiles();

    // The faint cell-sized picture of the object that carries the falling piece.
    static engine::SpritePtr Carrier();

    // A tool button: tool 0 exchange (two arrows swapping), tool 1 destroy (a bomb); picked is the active look.
    static engine::SpritePtr ToolButton(int tool, bool picked);

    // The coin shown beside the coin total and the tool prices.
    static engine::SpritePtr Coin();

    // A round clock face; a radial fill of it shows the clock's position.
    static engine::SpritePtr Clock();

    // The rounded card behind every panel.
    static engine::SpritePtr Panel();

    // The panel card drawn at a panel's own size, so its corners stay round however it is shaped.
    static engine::SpritePtr Panel(int width, int height);

    // The rounded card behind every panel scaled down smoothly to width x height, for the swatches and badges that
    // show it only small: the pixels a software target makes of the card drawn at that size.
    static engine::SpritePtr PanelThumbnail(int width, int height);

    // The band behind the top bar (edge towards the board at the bottom) or the tool bar (edge at the top):
    // light grey, so that a theme's dark colour makes it a shade darker than the backdrop.
    static engine::SpritePtr Bar(int width, int height, bool top);

    // A rounded screen button carrying an icon.
    static engine::SpritePtr Button(ButtonIcon icon);

    // The icon of a button alone, on no base, for a row or a wide button that carries it beside its words.
    static engine::SpritePtr Icon(ButtonIcon icon);

    // The trail of the title's falling block, white streaks to lay over the title where TitlePainter::Trail says.
    static engine::SpritePtr TitleTrail();

    // The title image: the logo with "Mergefall", or with the Chinese title when chinese; the falling block and
    // its trail are laid over it (TitlePainter says where).
    static engine::SpritePtr Title(bool chinese);

    // The tutorial's pointing hand, fingertip at the top centre.
    static engine::SpritePtr Hand();

    // The tutorial's swipe arrow, pointing right.
    static engine::SpritePtr Arrow();
};

} // namespace game
