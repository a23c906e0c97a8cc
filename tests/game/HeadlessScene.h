#pragma once

// The game's real scenes run headless as `mergefall --headless` runs them, drawn into the offscreen picture,
// with the drawn frame read back to sample where things landed.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "engine/render/HeadlessPlatform.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "tests/engine/TempDir.h"

namespace game::tests {

struct Rgb {
    int r = 0, g = 0, b = 0;

    static Rgb Of(engine::Color c)
    {
        auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {channel(c.r), channel(c.g), channel(c.b)};
    }
    int Brightness() const { return (r + g + b) / 3; }
    int DistanceTo(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    friend std::ostream& operator<<(std::ostream& out, Rgb c)
    {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// A screenshot read back, addressed in screen pixels with the origin at the bottom-left (as the game's
// pointer and RectTransform::ScreenRect) or, with AtTopLeft, as GUI rectangles are (origin top-left).
class Picture {
public:
    explicit Picture(const std::filesystem::path& file)
    {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture()
    {
        if (surface)
            SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }

    Rgb At(float x, float y) const { return AtTopLeft(x, static_cast<float>(surface->h - 1) - y); }
    Rgb AtTopLeft(float x, float y) const
    {
        const int column = std::clamp(static_cast<int>(x), 0, surface->w - 1);
        const int row = std::clamp(static_cast<int>(y), 0, surface->h - 1);
        const uint32_t p = static_cast<const uint32_t*>(surface->pixels)[row * (surface->pitch / 4) + column];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // Distinct colours, sampled on a 4-pixel grid: a plain fill has one, a drawn scene hundreds.
    size_t Colours() const
    {
        std::set<int> seen;
        for (int y = 0; y < surface->h; y += 4)
            for (int x = 0; x < surface->w; x += 4) {
                const Rgb c = AtTopLeft(static_cast<float>(x), static_cast<float>(y));
                seen.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return seen.size();
    }

    // Pixels of the rectangle (origin bottom-left) that differ from `ground` by more than `threshold`.
    int InkIn(engine::Rect rect, Rgb ground, int threshold = 150) const
    {
        int ink = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
                ink += At(static_cast<float>(x), static_cast<float>(y)).DistanceTo(ground) > threshold;
        return ink;
    }

private:
    SDL_Surface* surface = nullptr;
};

// A headless runtime on the game's build list, in a fresh data directory, English, the tutorial seen.
class HeadlessSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        auto platform = engine::HeadlessPlatform::Create(error);
        ASSERT_NE(platform, nullptr) << error;
        runtime = std::make_unique<engine::Runtime>(std::move(platform), true);
        engine::Debug::SetEcho(false);
        ASSERT_TRUE(engine::DataDirectory::Set(dir.Path(), error)) << error;
        engine::Settings::SetInt(SavedKeys::tutrial, 1);
        engine::Random::Seed(5);
        engine::Application::SetLocaleOverride("en_US");
        runtime->scenes().SetBuildList(BuildList());
    }

    void Start(int scene, int frames = 40)
    {
        runtime->StartScene(scene);
        Frames(frames);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n && !runtime->HasQuit(); ++i)
            runtime->RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60 - 1e-6))); }

    // The frame drawn last, read back from the PNG the screenshot command would write.
    std::unique_ptr<Picture> Shot(const std::string& name)
    {
        const std::filesystem::path file = dir.Path() / (name + ".png");
        EXPECT_TRUE(runtime->SaveLastFrame(file)) << name;
        auto picture = std::make_unique<Picture>(file);
        EXPECT_TRUE(picture->Loaded()) << name;
        return picture;
    }

    void Press(engine::Vector2 at) { Send(engine::InputEvent::Type::PointerDown, at); }
    void Release(engine::Vector2 at) { Send(engine::InputEvent::Type::PointerUp, at); }
    void Tap(engine::Vector2 at)
    {
        Press(at);
        Release(at);
    }
    // The swipe of the script command: from the screen's centre, 120 pixels in that direction.
    void Swipe(engine::Vector2 direction)
    {
        const engine::Vector2 centre{360, 640};
        Press(centre);
        Release({centre.x + direction.x * 120, centre.y + direction.y * 120});
    }
    // Taps the centre of the active, clickable button of that name, as the script's click command does.
    void Click(const std::string& name)
    {
        for (engine::UIButton* button : runtime->scene().FindAll<engine::UIButton>())
            if (button->gameObject().name == name && button->IsClickable()) {
                Tap(button->ScreenRect().Center());
                return;
            }
        ADD_FAILURE() << "no clickable button " << name;
    }

    // The screen rectangle (origin bottom-left) the layout gives the named object.
    engine::Rect RectOf(const std::string& name, engine::GameObject* within = nullptr)
    {
        engine::GameObject* object = within ? FindIn(*within, name) : runtime->scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << name;
        return rect ? rect->ScreenRect() : engine::Rect{};
    }
    static engine::Rect RectOf(const engine::GameObject& object)
    {
        auto* rect = object.GetComponent<engine::RectTransform>();
        EXPECT_NE(rect, nullptr) << object.name;
        return rect ? rect->ScreenRect() : engine::Rect{};
    }
    static engine::GameObject* FindIn(engine::GameObject& parent, const std::string& name)
    {
        for (engine::Transform* child : parent.transform().children()) {
            if (child->gameObject().name == name)
                return &child->gameObject();
            if (engine::GameObject* found = FindIn(child->gameObject(), name))
                return found;
        }
        return nullptr;
    }

    engine::tests::TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;

private:
    void Send(engine::InputEvent::Type type, engine::Vector2 at)
    {
        runtime->PushEvent({type, 0, at, engine::Key::Escape});
        runtime->RunFrame();
    }
};

} // namespace game::tests
