#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/automation/ScriptDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {

// A headless run with its own data directory, driven frame by frame and tap by tap.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DataDirectory::Set(temp.Path(), error)) << error;
    }

    void Frames(int n) { driver.Frames(n); }
    // Runs the frames that SECONDS of game time take.
    void RunFor(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60 - 1e-9))); }
    // The live object named NAME, or nullptr.
    GameObject* Find(const std::string& name) { return runtime.scene().Find(name); }
    // Taps the centre of the button object NAME as a player would (two frames).
    void Tap(const std::string& name)
    {
        GameObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<UIButton>();
        ASSERT_NE(button, nullptr) << name;
        driver.Tap(button->ScreenRect().Center());
    }
    // The text of the UI text object NAME, or "<none>".
    std::string TextOf(const std::string& name)
    {
        GameObject* object = Find(name);
        auto* text = object ? object->GetComponent<UIText>() : nullptr;
        return text ? text->text : "<none>";
    }

    TempDir temp;
    Runtime runtime;
    ScriptDriver driver{runtime};
};

} // namespace engine::tests
