/*
 * Runs the title scene and judges it by its effects: the scene that becomes active, stored
 * settings, logged lines, calls on fake services and the poses of the title block. What the scene
 * reads as it starts, such as the theme, the locale or an installed service, has to be set before
 * StartScene. Buttons are then clicked by object name, and slower effects get frames to finish
 * before they are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/services/AppSettings.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/board/MainControl.h"
#include "game/save/SavedKeys.h"
#include "game/title/ThemeManager.h"
#include "game/title/TitleMotion.h"
#include "game/title/WelcomeUIManager.h"
#include "game/screens/UIManager.h"
#include "tests/game/ScreenServiceFakes.h"
#include "tests/game/TitleTestScene.h"

namespace game::tests {
namespace {

using engine::Settings;

// Compares whole lines, so a text that is only part of a longer logged line does not count.
bool Logged(const std::string& line)
{
    const auto& lines = engine::Debug::Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A games service that notes each request in order.
class CallLogGames : public engine::GamesService {
public:
    // One list for all requests, so a test can check their order across different methods as well
    // as their number.
    std::vector<std::string> calls;

    void Activate() override { calls.push_back("activate"); }
    // The completion is dropped and IsSignedIn stays false, so the game is always dealing with a
    // player who is not signed in.
    void SignIn(SignInCompletion) override { calls.push_back("sign in"); }
    bool IsSignedIn() const override { return false; }
    std::string LocalPlayerName() const override { return ""; }
    std::string LocalPlayerId() const override { return ""; }
    bool LocalPlayerUnderage() const override { return false; }
    void ReportScore(int64_t, const std::string&, Completion) override { calls.push_back("score"); }
    void ReportProgress(const std::string&, double, Completion) override { calls.push_back("progress"); }
    void ShowLeaderboardUI() override { calls.push_back("leaderboards"); }
    void ShowAchievementsUI() override { calls.push_back("achievements"); }
};

class TitleTest : public TitleSceneTest {
protected:
    // Ownership passes to engine::Services, so the returned reference is good only while this
    // service stays installed. Call it before StartScene if the calls made during the start are to
    // be seen.
    template <class Service>
    Service& Install()
    {
        auto service = std::make_unique<Service>();
        Service& installed = *service;
        engine::Services::Install(std::move(service));
        return installed;
    }

    // Set hoverRest first, since every pose is measured from it. Only frames in which the block
    // moved add an entry, so the result lists steps, not frames.
    std::vector<float> HoverSteps(double seconds);

    // Where the title's block stands at rest.
    float hoverRest = 0;
};

TEST_F(TitleTest, ShowsEveryTitleButton)
{
    StartScene(title);
    std::vector<std::string> names = {"LoadScene1", "LoadScene2", "LoadScene3", "Share", "Rate",
                                      "ShowLeadership", "ShowStore", "Help"};
    // The names follow the number of themes, so a theme added to the palette without its own
    // swatch button fails here.
    for (size_t n = 0; n < Palette::Themes().size(); ++n)
        names.push_back("SetTheme" + std::to_string(n));
    for (const std::string& name : names)
        EXPECT_NE(FindButton(name), nullptr) << name;
    EXPECT_GE(Palette::Themes().size(), 4u);
}

TEST_F(TitleTest, ButtonsOpenTheirScenes)
{
    struct Case {
        const char* button;
        int scene;
    };
    // Each case starts the title afresh, because the click before it has left for another scene.
    // Help and LoadScene1 both lead to the domino game.
    for (const Case& c : {Case{"LoadScene1", domino}, Case{"LoadScene2", number}, Case{"LoadScene3", classic},
                          Case{"Help", domino}}) {
        SCOPED_TRACE(c.button);
        StartScene(title);
        Click(c.button);
        SettleLoad();
        EXPECT_EQ(ActiveScene(), c.scene);
    }
}

TEST_F(TitleTest, ButtonsThatStayOnTheTitle)
{
    for (const char* name : {"Share", "Rate", "ShowLeadership", "ShowStore"}) {
        SCOPED_TRACE(name);
        StartScene(title);
        // Taken after the start, so any settings written by the start itself are not blamed on the
        // click. Only ShowStore is held to leaving them all unchanged.
        auto before = Settings::All();
        Click(name);
        SettleLoad();
        EXPECT_EQ(ActiveScene(), title);
        if (std::string(name) == "ShowStore") {
            EXPECT_EQ(Settings::All(), before);
        }
    }
}

TEST_F(TitleTest, HelpClearsTheTutorialFlag)
{
    Settings::SetInt(SavedKeys::tutrial, 1);
    StartScene(title);
    Click("Help");
    // The flag was 1 before the click, and the default of -1 tells a stored 0 from a key that was
    // deleted.
    EXPECT_EQ(Settings::GetInt(SavedKeys::tutrial, -1), 0);
}

TEST_F(TitleTest, EscapeQuitsAtOnce)
{
    StartScene(title);
    Key(engine::Key::Escape);
    EXPECT_TRUE(runtime->HasQuit());
}

TEST_F(TitleTest, EscapeInAGameSceneDoesNotQuit)
{
    // Marks the tutorial as seen, so the key reaches a plain game and not one with the tutorial
    // showing.
    Settings::SetInt(SavedKeys::tutrial, 1);
    StartScene(domino);
    Key(engine::Key::Escape);
    EXPECT_FALSE(runtime->HasQuit());
}

TEST_F(TitleTest, MiddleButtonReloadsTheTitleButNotAGame)
{
    StartScene(title);
    // A Ref turns false once its object is destroyed. That is how the old manager is told from the
    // new one that takes its place in instance.
    engine::Ref<WelcomeUIManager> first = WelcomeUIManager::instance;
    Tap({360, 640}, 2);
    SettleLoad();
    EXPECT_EQ(ActiveScene(), title);
    EXPECT_TRUE(WelcomeUIManager::instance);
    EXPECT_FALSE(first) << "the title was not loaded again";

    Settings::SetInt(SavedKeys::tutrial, 1);
    StartScene(domino);
    engine::Ref<MainControl> game = MainControl::instance;
    Tap({360, 640}, 2);
    SettleLoad();
    EXPECT_TRUE(game) << "a middle click threw the game away";
}

TEST_F(TitleTest, SettingsResetIsBoundToNothing)
{
    Settings::SetInt(SavedKeys::keyBestscore, 900);
    StartScene(title);
    Key(engine::Key::D);
    EXPECT_EQ(Settings::GetInt(SavedKeys::keyBestscore, 0), 900);
    // DelKey writes the coins even when D is up, so a missing coins key shows that it was not
    // called at all.
    EXPECT_FALSE(Settings::HasKey(SavedKeys::CoinsNum));
}

TEST_F(TitleTest, SettingsResetDeletesOnlyOnTheDKey)
{
    StartScene(title);
    Settings::SetInt(SavedKeys::keyBestscore, 900);
    Settings::SetInt(SavedKeys::CoinsNum, 3);
    // Without D held, the call still puts the coins back from 3 to initCoinsNum, but leaves the
    // best score alone.
    WelcomeUIManager::instance->DelKey();
    EXPECT_EQ(Settings::GetInt(SavedKeys::keyBestscore, 0), 900);
    EXPECT_EQ(Settings::GetInt(SavedKeys::CoinsNum, 0), SavedKeys::initCoinsNum);

    // The first call already reset the coins, so they are changed again; otherwise the last check
    // would pass even if the second call did not touch them.
    Settings::SetInt(SavedKeys::CoinsNum, 3);
    // The frame in which D went down is still the current one for the input.
    Send(engine::InputEvent::Type::KeyDown, {}, 0, engine::Key::D);
    WelcomeUIManager::instance->DelKey();
    EXPECT_FALSE(Settings::HasKey(SavedKeys::keyBestscore));
    EXPECT_EQ(Settings::GetInt(SavedKeys::CoinsNum, 0), SavedKeys::initCoinsNum);
}

TEST_F(TitleTest, TitleImageFollowsTheSystemLanguage)
{
    struct Case {
        const char* locale;
        bool chinese;
    };
    // Covers the language alone, with an underscore and region, and with hyphens and a script: all
    // three forms of zh must give the Chinese picture.
    for (const Case& c : {Case{"en_US", false}, Case{"zh", true}, Case{"zh_CN", true}, Case{"zh-Hant-TW", true},
                          Case{"fr_FR", false}, Case{"", false}}) {
        SCOPED_TRACE(c.locale);
        // A case whose locale has no first character runs under "C" and expects the picture that
        // is not Chinese.
        engine::Application::SetLocaleOverride(c.locale[0] ? c.locale : "C");
        StartScene(title);
        ASSERT_TRUE(WelcomeUIManager::instance);
        EXPECT_EQ(WelcomeUIManager::instance->titleImage->sprite, Art::Title(c.chinese));
    }
}

TEST_F(TitleTest, ShareLogsTheBestScoreText)
{
    Settings::SetInt(SavedKeys::keyBestscore, 4321);
    StartScene(title);
    Click("Share");
    std::string text = WelcomeUIManager::ShareText(4321);
    EXPECT_NE(text.find("4321"), std::string::npos) << text;
    // Logged matches whole lines, so the text has to be logged as a line of its own, exactly as
    // ShareText builds it.
    EXPECT_TRUE(Logged(text)) << text;
}

TEST_F(TitleTest, TitleAndGameScreenShareTheSameText)
{
    auto& sharing = Install<RecordingShare>();
    Settings::SetInt(SavedKeys::keyBestscore, 4321);
    Settings::SetInt(SavedKeys::tutrial, 1);
    StartScene(title);
    Click("Share");
    Frames(2);
    ASSERT_EQ(sharing.shares.size(), 1u);
    // rfind with position 0 can only match at the start, so this is a prefix test; the shared text
    // goes on after the score text.
    EXPECT_EQ(sharing.shares[0].text.rfind(WelcomeUIManager::ShareText(4321), 0), 0u) << sharing.shares[0].text;

    StartScene(domino);
    UIManager::instance->Share();
    Frames(2);
    ASSERT_EQ(sharing.shares.size(), 2u);
    // Compares the whole records, so the two screens must agree on everything recorded for a
    // share, not just on the wording.
    EXPECT_EQ(sharing.shares[1], sharing.shares[0]);
}

TEST_F(TitleTest, SignsInAtEveryStartAndBeforeTheLeaderboard)
{
    auto& games = Install<CallLogGames>();
    // The title's own start comes first: it activates the service, then signs in (the run-wide games
    // service manager may sign in too).
    auto startsWithSignIn = [&] {
        // The size is checked first so that the indexing stays in range. Calls after the first two
        // are ignored.
        return games.calls.size() >= 2 && games.calls[0] == "activate" && games.calls[1] == "sign in";
    };
    StartScene(title);
    EXPECT_TRUE(startsWithSignIn()) << ::testing::PrintToString(games.calls);
    // Emptied so that the exact comparison below sees only what the click asked for.
    games.calls.clear();
    Click("ShowLeadership");
    EXPECT_EQ(games.calls, (std::vector<std::string>{"sign in", "leaderboards"}));
    games.calls.clear();
    StartScene(title);
    EXPECT_TRUE(startsWithSignIn()) << ::testing::PrintToString(games.calls);
}

TEST_F(TitleTest, RateOpensTheStorePage)
{
    StartScene(title);
    Click("Rate");
    std::string link = engine::AppSettings::Get("storeLink");
    // An empty link would let the next check pass on a log line that names no page.
    EXPECT_FALSE(link.empty());
    EXPECT_TRUE(Logged("open url " + link));
}

TEST_F(TitleTest, ThemeIsStoredAndWornFromTheNextLoad)
{
    StartScene(title);
    ASSERT_TRUE(ThemeManager::instance);
    EXPECT_EQ(ThemeManager::instance->themeIndex, 0);
    engine::Color backdrop = Find("Backdrop")->GetComponent<engine::UIImage>()->color;
    EXPECT_EQ(backdrop, Palette::Theme(0).dark);

    Click("SetTheme2");
    Frames(2);
    EXPECT_EQ(Settings::GetInt(SavedKeys::themeIndex, -1), 2);
    EXPECT_EQ(ThemeManager::instance->themeIndex, 0) << "the running title changed its theme";
    EXPECT_EQ(Find("Backdrop")->GetComponent<engine::UIImage>()->color, backdrop);

    // A second choice on the same title replaces the first: 2 is stored, then 3, and the next
    // start wears 3.
    Click("SetTheme3");
    EXPECT_EQ(Settings::GetInt(SavedKeys::themeIndex, -1), 3);
    StartScene(title);
    EXPECT_EQ(ThemeManager::instance->themeIndex, 3);
    EXPECT_EQ(Find("Backdrop")->GetComponent<engine::UIImage>()->color, Palette::Theme(3).dark);
}

TEST_F(TitleTest, ThemeSwatchesKeepTheirOwnColours)
{
    // With theme 1 worn, swatches tinted by the current theme would all show its light colour and
    // fail for the other themes.
    Settings::SetInt(SavedKeys::themeIndex, 1);
    StartScene(title);
    for (size_t n = 0; n < Palette::Themes().size(); ++n) {
        auto* image = FindButton("SetTheme" + std::to_string(n))->gameObject().GetComponent<engine::UIImage>();
        EXPECT_EQ(image->color, Palette::Themes()[n].light) << n;
    }
}

// How far below its rest the title's block stood at each of its steps over SECONDS of frames; each step woke
// for itself alone and asked for no frame before the next, if any.
std::vector<float> TitleTest::HoverSteps(double seconds)
{
    auto* block = Find("TitleBlock")->GetComponent<engine::RectTransform>();
    std::vector<float> poses;
    // Counts frames at 60 a second, so 2.5 seconds makes 150 rounds.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        const float before = block->anchoredPosition.y;
        Frames(1);
        // The position is the same float unless a step changed it, so an exact comparison is
        // enough to find the steps.
        if (block->anchoredPosition.y == before)
            continue;
        // y grows upwards, so a block below its rest gives a positive number and one back at rest
        // gives 0.
        poses.push_back(hoverRest - block->anchoredPosition.y);
        EXPECT_TRUE(runtime->AmbientFrame()) << "a step of the hover woke for more than itself";
        // Asked straight after the step's own frame. A negative answer means that no further frame
        // is due, which is right after the last step; otherwise the next one must be more than
        // half a step away.
        const double next = runtime->SecondsUntilNeeded();
        EXPECT_TRUE(next < 0 || next > TitleMotion::Step / 2) << "a frame asked for " << next << " s on";
    }
    return poses;
}

// The block above the logo hovers by itself in two poses a second apart, a few pixels down and back, for a
// spell after the title shows; between its steps the title asks for no frame, and once the spell is over it
// stands at rest and asks for none at all, until a touch starts another spell.
TEST_F(TitleTest, TheFallingBlockHoversForASpellThenRestsUntilATouch)
{
    StartScene(title);
    // Read before the first step. Taken later, it might catch the lowered pose and shift every
    // measured distance.
    hoverRest = Find("TitleBlock")->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    // What the title's start sets going (the sign-in, the music) has had its frames.
    Seconds(0.5);
    std::vector<float> spell;
    // Even steps go down by Reach and odd ones return to 0, so the list runs Reach, 0, Reach, 0
    // and so on.
    for (int step = 0; step < TitleMotion::Steps; ++step)
        spell.push_back(step % 2 == 0 ? TitleMotion::Reach : 0);
    // Watches three seconds longer than the spell, so a step too many would show up as an extra
    // entry.
    EXPECT_EQ(HoverSteps(TitleMotion::Steps * TitleMotion::Step + 3), spell)
        << "how far below its rest it stood at each step, one a second";
    EXPECT_LT(runtime->SecondsUntilNeeded(), 0) << "a settled title asks for frames";

    // A touch on the backdrop, clear of every button.
    Tap({100, 1200});
    // Two and a half seconds hold just the first two steps of the new spell: down by Reach, then
    // back to rest.
    EXPECT_EQ(HoverSteps(2.5), (std::vector<float>{TitleMotion::Reach, 0})) << "after a touch";
}

} // namespace
} // namespace game::tests
