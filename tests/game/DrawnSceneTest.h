#pragma once

// The game's real scenes run headless as `mergefall --headless` runs them, drawn into the offscreen picture,
// with the drawn frame read back to sample where things landed.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "tests/game/Picture.h"
#include "tests/game/SceneTest.h"

namespace game::tests {

// The game's build list drawn offscreen, English, the tutorial seen.
class DrawnSceneTest : public SceneTest {
protected:
    DrawnSceneTest() : SceneTest(5) {}

    std::unique_ptr<engine::Platform> MakePlatform() override
    {
        std::string error;
        auto platform = engine::HeadlessPlatform::Create(error);
        EXPECT_NE(platform, nullptr) << error;
        return platform;
    }
    void PrepareRun() override
    {
        engine::Settings::SetInt(SavedKeys::tutrial, 1);
        engine::Application::SetLocaleOverride("en_US");
        runtime->scenes().SetBuildList(BuildList());
    }

    // Starts scene SCENE and lets its first FRAMES frames play.
    void Start(int scene, int frames = 40) { StartScene(scene, frames); }

    // The frame drawn last, read back from the PNG the screenshot command would write.
    std::unique_ptr<Picture> Shot(const std::string& name)
    {
        const std::filesystem::path file = dir.Path() / (name + ".png");
        EXPECT_TRUE(runtime->SaveLastFrame(file)) << name;
        auto picture = std::make_unique<Picture>(file);
        EXPECT_TRUE(picture->Loaded()) << name;
        return picture;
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
};

} // namespace game::tests
