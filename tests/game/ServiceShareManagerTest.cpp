/*
 * Drives ShareManager inside a running scene and checks what reaches the desktop share sheet.
 * ServiceSceneTest installs that sheet with a callback that appends each copied text to the
 * clipboard vector. A test starts a scene, asks for a share, then runs a frame before reading
 * Sheet().LastShare(), because the request is only carried out at the end of the frame.
 */
#include "tests/game/ServiceTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/AppSettings.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UIManager.h"
#include "game/services/ShareManager.h"

namespace game::tests {
namespace {

using ::testing::ElementsAre;
using Payload = engine::ShareSheet::Payload;

class ServiceShareManagerTest : public ServiceSceneTest {
protected:
    // Built from the test's own directory, not from engine::DataDirectory, so it still names the
    // first place after a test has moved the data directory.
    std::string ScreenshotPath() const { return dir.Path().string() + "/screenshot.png"; }
    static std::string Link() { return engine::AppSettings::Get("storeLink"); }
};

TEST_F(ServiceShareManagerTest, PayloadCarriesTheCallersTextThenTheLink)
{
    StartScene(plain);
    ASSERT_FALSE(Link().empty());
    EXPECT_EQ(ShareManager::instance->link, Link());
    EXPECT_EQ(ShareManager::instance->screenShotPath, ScreenshotPath());
    const std::string texts[] = {"", "I scored 0 points!", "我在 Mergefall 中拿到了 1234 分！"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The sheet's callback only appends, so without this the second text would find two
        // entries and ElementsAre would fail.
        clipboard.clear();
        ShareManager::instance->ShareScreenshotWithText(text);
        // From the second text on, LastShare still holds the share of the round before, so the
        // check is that it does not begin with this text, not that it is missing.
        EXPECT_FALSE(Sheet().LastShare() && Sheet().LastShare()->text.starts_with(text + "\n "))
            << "the sheet opens at the end of the frame, never inside the call";
        Frames(1);
        const Payload expected{text + "\n " + Link(), ScreenshotPath(), "game", "image/png"};
        ASSERT_TRUE(Sheet().LastShare());
        EXPECT_EQ(*Sheet().LastShare(), expected);
        EXPECT_THAT(clipboard, ElementsAre(expected.text));
    }
    EXPECT_EQ(Sheet().ToastText(), "Your score is on the clipboard, ready to paste.") << "a missing file still shares the text";
}

TEST_F(ServiceShareManagerTest, GameScreenSharesTheBestScoreBetweenTheTwoTermsInThePlayersLanguage)
{
    StartScene(domino);
    struct Case {
        const char* locale;
        int best;
        std::string text;
    };
    // French has no wording of its own here and gets the English terms. A best score of 0 is still
    // written out as a number.
    const Case cases[] = {
        {"en_GB", 0, "I scored 0 points in Mergefall! Can you beat me?"},
        {"zh_CN", 4096, "我在 Mergefall 中拿到了 4096 分！你能超过我吗？"},
        {"fr_FR", 7, "I scored 7 points in Mergefall! Can you beat me?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        engine::Application::SetLocaleOverride(c.locale);
        engine::Settings::SetInt(SavedKeys::keyBestscore, c.best);
        // The scene was started once, before the loop, so Share has to read the locale and the
        // best score at the moment of the call.
        UIManager::instance->Share();
        Frames(1);
        ASSERT_TRUE(Sheet().LastShare());
        EXPECT_EQ(Sheet().LastShare()->text, c.text + "\n " + Link());
    }
}

TEST_F(ServiceShareManagerTest, ShareAfterGameOverAttachesTheCaptureOfTheSettleCycle)
{
    StartScene(plain);
    // Where the settle cycle captures the final board at game over.
    std::ofstream(engine::DataDirectory::File(ShareManager::ScreenshotName)) << "png";
    ShareManager::instance->ShareScreenshotWithText("after the game");
    Frames(1);
    ASSERT_TRUE(Sheet().LastShare());
    EXPECT_EQ(Sheet().LastShare()->file, ScreenshotPath());
    EXPECT_TRUE(std::filesystem::exists(Sheet().LastShare()->file));
    EXPECT_EQ(Sheet().ToastText().find(ScreenshotPath()), std::string::npos) << "the toast names no path";
}

TEST_F(ServiceShareManagerTest, LaterCopyKeepsTheFirstAndItsPath)
{
    StartScene(plain);
    ShareManager* first = ShareManager::instance.Get();
    engine::tests::TempDir elsewhere;
    std::string error;
    // With the data directory moved, a path worked out again during the next scene load would
    // point into the new directory and fail the last check.
    ASSERT_TRUE(engine::DataDirectory::Set(elsewhere.Path(), error)) << error;
    LoadScene(domino);
    EXPECT_EQ(ShareManager::instance.Get(), first);
    EXPECT_EQ(Count("ShareManager"), 1);
    EXPECT_EQ(first->screenShotPath, ScreenshotPath()) << "scene-start work runs once per run";
}

} // namespace
} // namespace game::tests
