// A file of the game that cannot be written is told to the player once, in words, in a notice that goes by
// itself; the game goes on with what it holds.

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Notice.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

int NoticeLines()
{
    const auto& lines = Debug::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("notice: ");
    }));
}

TEST(StorageWriteFailure, TheFirstFailedWriteIsToldOnceInANoticeThatGoesByItself)
{
    tests::TempDir temp;
    Runtime runtime;
    std::string error;
    ASSERT_TRUE(DataDirectory::Set(temp.Path(), error)) << error;
    DataDirectory::OnWriteFailure([](int why) { Notice::Show(Notice::WriteFailureText(why)); });
    Settings::SetInt("CoinsNum", 500);
    runtime.RunFrame();
    EXPECT_EQ(NoticeLines(), 0) << "nothing failed";

    // A settings file that can no longer be replaced, in a folder that is still there.
    fs::remove(temp / "settings.txt");
    fs::create_directory(temp / "settings.txt");
    Settings::SetInt("CoinsNum", 400);
    Settings::SetInt("CoinsNum", 300);
    EXPECT_EQ(Settings::GetInt("CoinsNum"), 300) << "the game goes on with what it holds";
    runtime.RunFrame();
    GameObject* notice = runtime.scene().Find(Notice::ObjectName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponentInChildren<UIText>()->text, "Your game could not be saved: its folder cannot be written.");
    Settings::SetInt("CoinsNum", 200);
    runtime.RunFrame();
    EXPECT_EQ(NoticeLines(), 1) << "told once a run";

    // A screen made after it (a scene loaded meanwhile) would cover it: the notice comes up over it again.
    GameObject& screen = runtime.scene().CreateGameObject("LaterScreen");
    screen.AddComponent<RectTransform>();
    runtime.RunFrame();
    runtime.RunFrame();
    notice = runtime.scene().Find(Notice::ObjectName);
    ASSERT_NE(notice, nullptr);
    EXPECT_GT(notice->CreationIndex(), screen.CreationIndex());

    for (int frame = 0; frame < Notice::Seconds * 60 + 1; ++frame)
        runtime.RunFrame();
    EXPECT_EQ(runtime.scene().Find(Notice::ObjectName), nullptr);
}

} // namespace
} // namespace engine
