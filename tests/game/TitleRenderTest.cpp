// The title scene and a game scene's tutorial drawn on a software target, sampled where the layout puts
// things: the backdrop in the theme's dark colour, buttons in its light colour, the title picture, the
// tutorial's caption plate.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "game/art/Palette.h"
#include "game/save/SavedKeys.h"
#include "tests/game/TitleTestScene.h"

namespace game::tests {
namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

Rgb Of(engine::Color c)
{
    auto channel = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")"; }

class TitleRenderTest : public TitleSceneTest {
protected:
    TitleRenderTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
          target(SDL_CreateSoftwareRenderer(surface)), renderer(std::make_unique<engine::SceneRenderer>(target))
    {
    }
    ~TitleRenderTest() override
    {
        renderer.reset();
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }

    void Draw()
    {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        renderer->Draw(runtime->scene());
        SDL_RenderFlush(target);
    }

    // The drawn pixel at a screen point, y up from the bottom.
    Rgb At(engine::Vector2 p) const
    {
        int row = surface->h - 1 - static_cast<int>(p.y);
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        uint32_t pixel = pixels[row * (surface->pitch / 4) + static_cast<int>(p.x)];
        return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                static_cast<int>(pixel & 0xFF)};
    }

    // How many pixels of a rectangle differ clearly from a colour.
    int Differing(engine::Rect rect, Rgb from) const
    {
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); y += 2)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); x += 2)
                if (Distance(At({static_cast<float>(x), static_cast<float>(y)}), from) > 30)
                    ++count;
        return count;
    }

    engine::Rect RectOf(const std::string& name)
    {
        engine::UIButton* button = FindButton(name);
        EXPECT_NE(button, nullptr) << name;
        return button ? button->ScreenRect() : engine::Rect{};
    }

    SDL_Surface* surface;
    SDL_Renderer* target;
    std::unique_ptr<engine::SceneRenderer> renderer;
};

TEST_F(TitleRenderTest, TitleWearsEachTheme)
{
    for (int n = 0; n < static_cast<int>(Palette::Themes().size()); ++n) {
        SCOPED_TRACE("theme " + std::to_string(n));
        engine::Settings::SetInt(SavedKeys::themeIndex, n);
        StartScene(title);
        Draw();
        const ThemeColors& theme = Palette::Theme(n);
        Rgb dark = Of(theme.dark);
        for (engine::Vector2 corner : {engine::Vector2{4, 4}, {715, 4}, {4, 1275}, {715, 1275}})
            EXPECT_LE(Distance(At(corner), dark), 6) << At(corner) << " at " << corner.x << "," << corner.y;

        // A play button's face, beside its icon, is the light colour over white chrome.
        for (const char* name : {"LoadScene1", "LoadScene2", "LoadScene3", "Help"}) {
            engine::Rect rect = RectOf(name);
            Rgb face = At({rect.x + rect.width * 0.2f, rect.y + rect.height * 0.75f});
            EXPECT_LT(Distance(face, Of(theme.light)), Distance(face, dark)) << name << " " << face;
            EXPECT_GT(Distance(face, dark), 200) << name << " hardly stands out";
        }
        // The title picture fills the top with colour; the strip under the theme swatches is clear backdrop.
        EXPECT_GT(Differing({60, 860, 600, 300}, dark), 5000);
        EXPECT_EQ(Differing({0, 10, 720, 60}, dark), 0);
    }
}

TEST_F(TitleRenderTest, CaptionsAndSwatchesSitApart)
{
    StartScene(title);
    // Buttons of a row neither overlap each other nor leave the screen.
    const char* rows[][5] = {{"LoadScene1", "LoadScene2", "LoadScene3", nullptr, nullptr},
                             {"Share", "Rate", "ShowLeadership", "ShowStore", "Help"},
                             {"SetTheme0", "SetTheme1", "SetTheme2", "SetTheme3", nullptr}};
    for (const auto& row : rows) {
        float lastRight = 0;
        for (const char* name : row) {
            if (!name)
                break;
            engine::Rect rect = RectOf(name);
            EXPECT_GT(rect.x, lastRight) << name;
            EXPECT_LT(rect.x + rect.width, 720) << name;
            lastRight = rect.x + rect.width;
        }
    }
}

TEST_F(TitleRenderTest, TutorialCaptionShowsOnItsPlate)
{
    engine::Settings::SetInt(SavedKeys::themeIndex, 1);
    StartScene(domino);
    Frames(70);
    Draw();
    Rgb dark = Of(Palette::Theme(1).dark);
    // The plate's ends, left and right of the text, are the dark colour; the text on it differs.
    EXPECT_LE(Distance(At({170, 730}), dark), 6);
    EXPECT_LE(Distance(At({550, 730}), dark), 6);
    EXPECT_GT(Differing({250, 700, 220, 60}, dark), 50);
}

} // namespace
} // namespace game::tests
