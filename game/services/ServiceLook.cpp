#include "game/services/ServiceLook.h"

#include <map>
#include <string>
#include <utility>

#include "engine/render/SpritePainter.h"
#include "engine/storage/Settings.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/art/ButtonIcon.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {

// The ink of the game's panel texts.
constexpr engine::Color Ink = engine::Color::Hex(0x2A3342);
// An ad or a service screen covers the game: the panels' dim, made deeper.
constexpr engine::Color Backdrop{0.05f, 0.06f, 0.09f, 0.85f};

// The game's raised base, stretched to a caption's width: soft shadow, grey lower lip, white face.
void PaintCaptionButton(engine::Sprite& sprite)
{
    engine::SpritePainter painter(sprite);
    const float width = static_cast<float>(sprite.Width());
    const float height = static_cast<float>(sprite.Height());
    const float margin = 4;
    const float lip = height * 0.09f;
    const float faceWidth = width - 2 * margin;
    const float baseHeight = height - 2 * margin - lip * 0.5f;
    const float radius = baseHeight * 0.3f;
    painter.FillRoundedRect(margin, margin + lip * 0.7f, faceWidth, baseHeight, radius,
                            engine::Paint::Solid(Palette::Grey(0, 0.30f)), lip * 1.1f);
    painter.FillRoundedRect(margin, margin, faceWidth, baseHeight, radius, engine::Paint::Solid(Palette::Grey(0.70f)));
    const float face = baseHeight - lip;
    painter.FillRoundedRect(margin, margin, faceWidth, face, radius,
                            engine::Paint::Vertical(Palette::Grey(1), margin, Palette::Grey(0.92f), margin + face));
}

// A rounded white band, for a theme's highlight to tint.
engine::SpritePtr RowBand(int width, int height)
{
    static std::map<std::pair<int, int>, engine::SpritePtr> made;
    engine::SpritePtr& sprite = made[{width, height}];
    if (!sprite) {
        sprite = std::make_shared<engine::Sprite>("row_band_" + std::to_string(width) + "x" + std::to_string(height),
                                                  width, height);
        engine::SpritePainter(*sprite).FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height),
                                                       static_cast<float>(height) * 0.3f,
                                                       engine::Paint::Solid(Palette::Grey(1)));
    }
    return sprite;
}

} // namespace

void ServiceLook::Install()
{
    engine::ServiceOverlay::SetStyle([] { return Of(Palette::Theme(engine::Settings::GetInt(SavedKeys::themeIndex, 0))); });
}

engine::ServiceOverlay::Style ServiceLook::Of(const ThemeColors& theme)
{
    engine::ServiceOverlay::Style style;
    style.backdrop = Backdrop;
    style.cardPicture = [](int width, int height) { return Art::Panel(width, height); };
    style.card = theme.light;
    style.toast = theme.light;
    style.text = Ink;
    style.mutedText = Palette::WithAlpha(Ink, 0.6f);
    // The player's own row glows the coins' gold.
    style.rowPicture = RowBand;
    style.highlight = engine::Color::Hex(0xFFC83D, 0.35f);
    style.emptyBoard = Art::Icon(ButtonIcon::Leaderboard);
    style.buttonPicture = CaptionButton;
    style.button = theme.light;
    style.buttonText = Ink;
    // The panel card's lip and shadow lie under its face.
    style.faceLift = 8;
    return style;
}

engine::SpritePtr ServiceLook::CaptionButton(int width, int height)
{
    static std::map<std::pair<int, int>, engine::SpritePtr> made;
    engine::SpritePtr& sprite = made[{width, height}];
    if (!sprite) {
        sprite = std::make_shared<engine::Sprite>("caption_button_" + std::to_string(width) + "x" + std::to_string(height),
                                                  width, height);
        PaintCaptionButton(*sprite);
    }
    return sprite;
}

} // namespace game
