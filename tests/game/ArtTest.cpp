/*
 * Checks the game's painted sprites and its colour palette by reading their pixels and colours
 * back as numbers. Most tests ask Art for a sprite, sample it through PixelAt or scan all its
 * pixels, and compare the result with a size, a count or a threshold. Colour difference is
 * measured in two ways: Distance works on plain RGB for colours picked from sprites, while AsSeen
 * and Apart work in OKLab for palette colours as different eyes see them. The tests keep no state
 * of their own and can run in any order. The last one judges no picture: on request it lays the
 * art out on one sheet for a person to look at.
 */
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "tests/game/ArtSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Color;
using engine::Sprite;
using engine::SpritePtr;

// Pixels are stored row by row, so the index is y * width + x. Nothing is checked here: x and y
// must lie inside the sprite.
Color PixelAt(const Sprite& sprite, int x, int y)
{
    // Alpha sits in the top byte, then red, green and blue: 0xFF804000 gives alpha 1, red 128/255,
    // green 64/255 and blue 0.
    uint32_t p = sprite.Pixels()[static_cast<size_t>(y * sprite.Width() + x)];
    return {static_cast<float>((p >> 16) & 0xFF) / 255, static_cast<float>((p >> 8) & 0xFF) / 255,
            static_cast<float>(p & 0xFF) / 255, static_cast<float>(p >> 24) / 255};
}

// Straight-line distance in RGB on the 0 to 255 scale, alpha left out. Black to white is about
// 442, the largest value for channels between 0 and 1, which puts thresholds such as 40 or 60 in
// proportion.
float Distance(Color a, Color b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)) * 255;
}

// A colour in OKLab, the perceptual space where distances read as the eye sees them: L lightness (0 to 1),
// a and b the hue plane.
struct Lab {
    float L, a, b;
    // The angle is in degrees from -180 to 180, so a plain difference of two hues can come out
    // near 360 for colours that are almost alike; callers must wrap it.
    float Hue() const { return std::atan2(b, a) * 180 / 3.14159265f; }
};

// Undoes the sRGB curve for one channel from 0 to 1: a straight line near black, a power above it.
// The middle value 0.5 becomes about 0.21 of full light.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Expects linear light, so channels go through Linear first. The three weighted sums are cone
// responses, and the cube root makes equal steps look equal. Each sum's weights add up to 1, so
// white gives l = m = s = 1, hence L = 1 with a and b near 0.
Lab OkLab(float r, float g, float b)
{
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// How the colour looks with normal sight, and to players without red, green or blue cones (Machado, Oliveira
// and Fernandes 2009, full severity, on linear RGB).
std::vector<Lab> AsSeen(Color color)
{
    using Matrix = std::array<std::array<float, 3>, 3>;
    // The order matters to the callers: index 0 is the identity, normal sight, followed by sight
    // without red, green and blue cones. Every row adds up to 1, so greys stay the same grey under
    // each matrix.
    static const Matrix sights[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}},
        {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}},
        {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}},
    };
    // The matrices apply to linear light, so the curve is undone once here, before any of them is
    // used.
    const float rgb[] = {Linear(color.r), Linear(color.g), Linear(color.b)};
    std::vector<Lab> seen;
    for (const Matrix& m : sights) {
        float out[3];
        // Some weights are negative or above 1, so a strong colour can leave the range: pure blue
        // gives red -0.20 under the second matrix, which is clamped to 0 before the conversion to
        // OKLab.
        for (int i = 0; i < 3; ++i)
            out[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0f, 1.0f);
        seen.push_back(OkLab(out[0], out[1], out[2]));
    }
    return seen;
}

// Straight-line distance in OKLab, where black to white is about 1; a limit of 0.1 is thus a tenth
// of the whole lightness range.
float Apart(const Lab& x, const Lab& y) { return std::hypot(x.L - y.L, x.a - y.a, x.b - y.b); }

// Number of 4-connected blobs of opaque pure white pixels: the pips of a domino skin.
int WhiteBlobs(const Sprite& sprite)
{
    int w = sprite.Width();
    int h = sprite.Height();
    std::vector<char> seen(static_cast<size_t>(w * h), 0);
    // Only the exact value counts, so a blended pixel on the rim of a pip is not white and cannot
    // join two pips.
    auto white = [&](int x, int y) { return sprite.Pixels()[static_cast<size_t>(y * w + x)] == 0xFFFFFFFF; };
    int blobs = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The scan meets each blob first at its topmost row; the fill below marks the rest of
            // it, so later pixels of the same blob are skipped and it is counted once.
            if (seen[static_cast<size_t>(y * w + x)] || !white(x, y))
                continue;
            ++blobs;
            // An explicit stack in place of recursion, so a large blob cannot exhaust the call
            // stack.
            std::vector<std::pair<int, int>> stack = {{x, y}};
            seen[static_cast<size_t>(y * w + x)] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int dx[] = {1, -1, 0, 0};
                const int dy[] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int nx = cx + dx[k];
                    int ny = cy + dy[k];
                    // The bounds come first, because the tests after them index the arrays with nx
                    // and ny. Diagonal neighbours are not visited, so blobs touching only at a
                    // corner count as two.
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[static_cast<size_t>(ny * w + nx)] ||
                        !white(nx, ny))
                        continue;
                    // Marked when pushed, not when popped; otherwise several neighbours could push
                    // the same pixel.
                    seen[static_cast<size_t>(ny * w + nx)] = 1;
                    stack.push_back({nx, ny});
                }
            }
        }
    return blobs;
}

// One pixel that is not fully transparent is enough, whatever its colour.
bool HasPaint(const Sprite& sprite)
{
    for (uint32_t p : sprite.Pixels())
        if ((p >> 24) != 0)
            return true;
    return false;
}

// The colour of a tile's body, away from its pips and its highlight.
Color BodyColor(const Sprite& tile) { return PixelAt(tile, tile.Width() / 2 + 10, tile.Height() * 3 / 4); }

struct SizeCase {
    std::string what;
    // A function rather than a finished sprite, so that the test can ask for the same picture
    // twice.
    std::function<SpritePtr()> make;
    int width;
    int height;
};

TEST(Art, EverySpriteHasItsSizeAndIsPainted)
{
    std::vector<SizeCase> cases = {
        {"background", [] { return Art::BackgroundTile(false); }, 126, 135},
        {"danger background", [] { return Art::BackgroundTile(true); }, 126, 135},
        {"carrier", [] { return Art::Carrier(); }, 126, 135},
        {"coin", [] { return Art::Coin(); }, Art::CoinSize, Art::CoinSize},
        {"clock", [] { return Art::Clock(); }, Art::ClockSize, Art::ClockSize},
        {"panel", [] { return Art::Panel(); }, 560, 640},
        {"title", [] { return Art::Title(false); }, Art::TitleWidth, Art::TitleHeight},
        {"chinese title", [] { return Art::Title(true); }, Art::TitleWidth, Art::TitleHeight},
        {"hand", [] { return Art::Hand(); }, Art::HandSize, Art::HandSize},
        {"arrow", [] { return Art::Arrow(); }, Art::ArrowWidth, Art::ArrowHeight},
    };
    // The value is captured by copy because the function runs only after this loop has ended.
    for (int value = 0; value < Art::DominoSkinCount; ++value)
        cases.push_back({"domino " + std::to_string(value), [value] { return Art::DominoSkin(value); }, 126, 135});
    for (int value = 0; value < Art::NumberTileCount; ++value)
        cases.push_back({"number " + std::to_string(value), [value] { return Art::NumberTile(value); }, 126, 135});
    for (int tool = 0; tool < 2; ++tool)
        for (bool picked : {false, true})
            cases.push_back({"tool " + std::to_string(tool), [tool, picked] { return Art::ToolButton(tool, picked); },
                             Art::ToolButtonSize, Art::ToolButtonSize});
    for (int icon = 0; icon < ButtonIconCount; ++icon)
        cases.push_back({"button " + std::to_string(icon),
                         [icon] { return Art::Button(static_cast<ButtonIcon>(icon)); }, 120, 120});
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpritePtr sprite = c.make();
        // Stops the test here on null, since the checks below dereference the sprite.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width(), c.width);
        EXPECT_EQ(sprite->Height(), c.height);
        EXPECT_TRUE(HasPaint(*sprite));
        // Compares the pointers, not the pixels: a second request must return the very same
        // sprite.
        EXPECT_EQ(sprite, c.make()) << "drawn again instead of shared";
    }
}

TEST(Art, BoardSpritesCoverExactlyOneCell)
{
    for (const SpritePtr& sprite : {Art::BackgroundTile(false), Art::DominoSkin(3), Art::NumberTile(7), Art::Carrier()}) {
        SCOPED_TRACE(sprite->Name());
        // Width in pixels over pixels per unit gives the size in the world: a tile 126 by 135 must
        // have 60 pixels per unit to measure 2.1 by 2.25.
        EXPECT_FLOAT_EQ(static_cast<float>(sprite->Width()) / sprite->PixelsPerUnit(), 2.1f);
        EXPECT_FLOAT_EQ(static_cast<float>(sprite->Height()) / sprite->PixelsPerUnit(), 2.25f);
    }
}

TEST(Art, DominoSkinsShowTheirValueInPipsAndDifferInColour)
{
    std::vector<SpritePtr> skins = Art::DominoSkins();
    // Must hold before the loop indexes seven entries.
    ASSERT_EQ(skins.size(), 7u);
    for (int value = 0; value < 7; ++value) {
        SCOPED_TRACE(value);
        // The value 0 must show no white blob at all, and 6 must show six separate ones.
        EXPECT_EQ(WhiteBlobs(*skins[static_cast<size_t>(value)]), value);
        // Looking only at lower values compares each pair once, 21 pairs in all. On a tile of 126
        // by 135 the body is sampled at (73, 101).
        for (int other = 0; other < value; ++other)
            EXPECT_GT(Distance(BodyColor(*skins[static_cast<size_t>(value)]), BodyColor(*skins[static_cast<size_t>(other)])),
                      60)
                << "against " << other;
    }
}

TEST(Art, NumberTilesAreDistinctAndKeepAWhiteNumberLegible)
{
    std::vector<SpritePtr> tiles = Art::NumberTiles();
    ASSERT_EQ(tiles.size(), 20u);
    for (size_t value = 0; value < tiles.size(); ++value) {
        SCOPED_TRACE(value);
        Color body = BodyColor(*tiles[value]);
        // The tile itself may hold no opaque pure white pixel.
        EXPECT_EQ(WhiteBlobs(*tiles[value]), 0);
        EXPECT_GE(Palette::Contrast(body, Color::White()), 3.0f);
        for (size_t other = 0; other < value; ++other)
            EXPECT_GT(Distance(body, BodyColor(*tiles[other])), 40) << "against " << other;
    }
}

// A merge makes a block's neighbour value, so the two must never be mistaken: neighbouring values differ both in
// hue and in lightness, and stay apart for players with any of the three kinds of colour blindness.
TEST(Art, NeighbouringNumberValuesDifferInHueAndLightnessForEveryEye)
{
    // Stops one short of the last value, as each step also reads the next one. The trace counts
    // from 1, so value 0 is reported as values 1 and 2.
    for (int value = 0; value + 1 < Art::NumberTileCount; ++value) {
        SCOPED_TRACE("values " + std::to_string(value + 1) + " and " + std::to_string(value + 2));
        const std::vector<Lab> one = AsSeen(Palette::NumberColor(value));
        const std::vector<Lab> next = AsSeen(Palette::NumberColor(value + 1));
        // The remainder wraps the difference into -180 to 180: hues of 170 and -170 differ by 340,
        // which becomes -20 and then 20. Only normal sight, index 0, is held to the hue and
        // lightness limits.
        const float hue = std::abs(std::remainder(one[0].Hue() - next[0].Hue(), 360.0f));
        EXPECT_GE(hue, 60) << "hues too close";
        EXPECT_GE(std::abs(one[0].L - next[0].L), 0.1f) << "lightness too close";
        // Includes normal sight again; here hue and lightness count together, so for the other
        // sights a large difference in either one is enough.
        for (size_t sight = 0; sight < one.size(); ++sight)
            EXPECT_GE(Apart(one[sight], next[sight]), 0.1f) << "too close to sight " << sight;
    }
}

TEST(Art, ToolButtonsLookDifferentWhenPicked)
{
    for (int tool = 0; tool < 2; ++tool) {
        // The references outlive the pointers returned here, so they rely on Art keeping the
        // sprites it has made.
        const Sprite& idle = *Art::ToolButton(tool, false);
        const Sprite& picked = *Art::ToolButton(tool, true);
        Color idleFace = PixelAt(idle, idle.Width() / 2, idle.Height() / 5);
        Color pickedFace = PixelAt(picked, picked.Width() / 2, picked.Height() / 5);
        EXPECT_GT(Distance(idleFace, pickedFace), 100) << "tool " << tool;
    }
    // Compares whole pictures, so this proves only that the two tools are not identical, not that
    // they are easy to tell apart.
    EXPECT_NE(Art::ToolButton(0, false)->Pixels(), Art::ToolButton(1, false)->Pixels());
}

TEST(Art, ButtonIconsAreAllDifferent)
{
    // Equal pictures collapse into one entry, so the set is as large as the number of icons only
    // when no two share all their pixels.
    std::set<std::vector<uint32_t>> looks;
    for (int icon = 0; icon < ButtonIconCount; ++icon)
        looks.insert(Art::Button(static_cast<ButtonIcon>(icon))->Pixels());
    EXPECT_EQ(looks.size(), static_cast<size_t>(ButtonIconCount));
}

TEST(Art, ValuesOutsideTheirRangeAreRefused)
{
    // The values just outside the range: seven skins run from 0 to 6, so 7 and -1 must both throw.
    EXPECT_THROW(Art::DominoSkin(7), std::out_of_range);
    EXPECT_THROW(Art::DominoSkin(-1), std::out_of_range);
    EXPECT_THROW(Art::NumberTile(20), std::out_of_range);
    EXPECT_THROW(Art::ToolButton(2, false), std::out_of_range);
}

TEST(Palette, EveryThemeReadsWell)
{
    ASSERT_GE(Palette::Themes().size(), 4u);
    for (const ThemeColors& theme : Palette::Themes()) {
        SCOPED_TRACE(theme.name);
        EXPECT_GE(Palette::Contrast(theme.text, theme.dark), 7.0f) << "HUD text on the backdrop";
        // Tinting multiplies each channel, so a grey of 0.27 on a button tinted with the light
        // colour turns into 0.27 of that colour; a light red of 0.9 gives 0.243.
        Color icon{0.27f * theme.light.r, 0.27f * theme.light.g, 0.27f * theme.light.b, 1};
        EXPECT_GE(Palette::Contrast(icon, theme.light), 4.5f) << "tinted icon on its tinted button";
        EXPECT_GE(Palette::Contrast(theme.light, theme.dark), 4.5f) << "buttons stand out from the backdrop";
    }
    // Unlike the sprites, an index past the end does not throw but falls back to the first theme.
    EXPECT_EQ(Palette::Theme(99).name, Palette::Theme(0).name);
}

// Set MERGEFALL_ART_SHEET=/path/sheet.png to write a contact sheet of all the art for a look.
TEST(Art, WritesAContactSheetWhenAsked)
{
    const char* path = std::getenv("MERGEFALL_ART_SHEET");
    // Skipped unless a path is given, so an ordinary run writes no file.
    if (path == nullptr)
        GTEST_SKIP() << "MERGEFALL_ART_SHEET not set";
    const int cellW = Art::CellWidth;
    const int cellH = Art::CellHeight;
    // The height has to hold all the bands: 820 rows, 300 for each theme and 420 for the titles.
    // Four themes end at 2440; a fifth would end at 2740 and need a taller sheet.
    tests::ArtSheet sheet(1640, 2520, Color::Hex(0x101418));
    const ThemeColors& classic = Palette::Theme(0);
    sheet.Band(0, 620, classic.dark);
    // A corner of the board: a spawn row over three board rows, with blocks and a falling piece.
    auto board = [&](float x0, float y0, float scale, bool numbers) {
        // The backgrounds go down first so that the blocks cover them; row 0, the spawn row, takes
        // the danger look.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 7; ++col)
                sheet.Place(*Art::BackgroundTile(row == 0), x0 + col * cellW * scale, y0 + row * cellH * scale,
                            Color::White(), scale);
        // The first line is the bottom row of the board, since blocks are placed at 3 - row; -1
        // leaves a cell empty.
        const int values[2][7] = {{0, 1, 2, 3, 4, 5, 6}, {2, 2, -1, 5, 6, -1, 1}};
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 7; ++col) {
                int v = values[row][col];
                if (v < 0)
                    continue;
                // Steps of three spread the seven values over the number colours: 6 becomes 18.
                SpritePtr tile = numbers ? Art::NumberTile(v * 3 % 20) : Art::DominoSkin(v);
                sheet.Place(*tile, x0 + col * cellW * scale, y0 + (3 - row) * cellH * scale, Color::White(), scale);
            }
        // Placed before the falling piece, which then lies on top of it in the same cell.
        sheet.Place(*Art::Carrier(), x0 + 3 * cellW * scale, y0, Color::White(), scale);
        sheet.Place(*(numbers ? Art::NumberTile(11) : Art::DominoSkin(4)), x0 + 3 * cellW * scale, y0,
                    Color::White(), scale);
        sheet.Place(*(numbers ? Art::NumberTile(12) : Art::DominoSkin(3)), x0 + 4 * cellW * scale, y0,
                    Color::White(), scale);
    };
    board(20, 40, 1, false);
    board(930, 40, 0.36f, false);
    board(930, 280, 0.36f, true);
    sheet.Place(*Art::Hand(), 1290, 60);
    sheet.Place(*Art::Arrow(), 1440, 80);
    sheet.Place(*Art::Coin(), 1300, 300);
    sheet.Place(*Art::Clock(), 1420, 290);
    sheet.Place(*Art::Hand(), 1300, 450, Color::White(), 0.5f);
    sheet.Place(*Art::Arrow(), 1380, 460, Color::White(), 0.5f);
    sheet.Place(*Art::Coin(), 1460, 460, Color::White(), 0.4f);
    sheet.Band(620, 200, Color::Hex(0x2A2F38));
    // Ten tiles to a row: value 13 lands in column 3 of the second row, at (272, 722).
    for (int v = 0; v < 20; ++v)
        sheet.Place(*Art::NumberTile(v), 20.0f + static_cast<float>(v % 10) * 84, 632.0f + static_cast<float>(v / 10) * 90,
                    Color::White(), 0.6f);
    for (int v = 0; v < 7; ++v)
        sheet.Place(*Art::DominoSkin(v), 880.0f + static_cast<float>(v) * 84, 632, Color::White(), 0.6f);
    for (int v = 0; v < 7; ++v)
        sheet.Place(*Art::DominoSkin(v), 880.0f + static_cast<float>(v) * 50, 730, Color::White(), 0.34f);
    int top = 820;
    for (const ThemeColors& theme : Palette::Themes()) {
        sheet.Band(top, 300, theme.dark);
        for (int icon = 0; icon < ButtonIconCount; ++icon)
            sheet.Place(*Art::Button(static_cast<ButtonIcon>(icon)), 20.0f + static_cast<float>(icon) * 96,
                        static_cast<float>(top + 14), theme.light, 0.75f);
        // Each of the four tool buttons moves x on by 124, so it stands at 516 after the loop, and
        // the rest of the band is placed from there.
        float x = 20;
        for (int tool = 0; tool < 2; ++tool)
            for (bool picked : {false, true}) {
                sheet.Place(*Art::ToolButton(tool, picked), x, static_cast<float>(top + 120), theme.light, 0.8f);
                x += 124;
            }
        sheet.Place(*Art::Clock(), x, static_cast<float>(top + 130), theme.light, 0.8f);
        sheet.Place(*Art::Coin(), x + 110, static_cast<float>(top + 140), Color::White(), 0.7f);
        sheet.Place(*Art::Panel(), x + 200, static_cast<float>(top + 110), theme.light, 0.28f);
        // The same icons again at a small size, seven to a row; icon / 7 is whole-number division,
        // so icon 9 goes to column 2 of the second row.
        for (int icon = 0; icon < ButtonIconCount; ++icon)
            sheet.Place(*Art::Button(static_cast<ButtonIcon>(icon)), x + 380 + static_cast<float>(icon % 7) * 52,
                        static_cast<float>(top + 130 + icon / 7 * 56), theme.light, 0.4f);
        sheet.Place(*Art::BackgroundTile(false), x + 760, static_cast<float>(top + 130), Color::White(), 0.6f);
        sheet.Place(*Art::BackgroundTile(true), x + 840, static_cast<float>(top + 130), Color::White(), 0.6f);
        top += 300;
    }
    // By now top is the first row below the last theme's band.
    sheet.Band(top, 420, classic.dark);
    sheet.Place(*Art::Title(false), 20, static_cast<float>(top + 10));
    sheet.Place(*Art::Title(true), 680, static_cast<float>(top + 10));
    sheet.Place(*Art::Title(false), 1340, static_cast<float>(top + 10), Color::White(), 0.45f);
    sheet.Place(*Art::Title(true), 1340, static_cast<float>(top + 200), Color::White(), 0.45f);
    // Comparing the text with an empty one, rather than testing a flag, puts the reason for a
    // failed save into the test's output.
    std::string error = sheet.Save(path);
    EXPECT_EQ(error, "");
}

} // namespace
} // namespace game
