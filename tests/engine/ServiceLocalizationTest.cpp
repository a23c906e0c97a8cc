#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/services/AppSettings.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/storage/Resources.h"
#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each term sets up one lookup situation: both languages, one of them absent, a Chinese entry that
// is present but empty, and text whose outer spaces must be kept.
const char* const Table = R"(<localization>
  <term key="both"><en>Home</en><zh>主页</zh></term>
  <term key="englishOnly"><en>Coins</en></term>
  <term key="chineseOnly"><zh>暂停</zh></term>
  <term key="emptyChinese"><en>Score</en><zh></zh></term>
  <term key="spaced"><en> points </en></term>
</localization>)";

struct LookupCase {
    std::string term;
    std::string language;
    std::string text;
};

class ServiceLocalizationTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(ServiceLocalizationTest, TextFallsBackToEnglishThenToTheKey)
{
    Localization table;
    std::string error;
    ASSERT_TRUE(table.LoadText(Table, error)) << error;
    // Fallback goes from the requested language to English and then to the key. So emptyChinese in
    // zh gives Score, because an empty entry counts as absent, while chineseOnly in en gives its
    // own key and not the Chinese text.
    const std::vector<LookupCase> cases = {
        {"both", "zh", "主页"},          {"both", "en", "Home"},         {"both", "fr", "Home"},
        {"englishOnly", "zh", "Coins"}, {"chineseOnly", "zh", "暂停"},  {"chineseOnly", "en", "chineseOnly"},
        {"emptyChinese", "zh", "Score"}, {"missing", "zh", "missing"}, {"missing", "en", "missing"},
        {"spaced", "en", " points "},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(table.Get(c.term, c.language), c.text) << c.term << " in " << c.language;
}

TEST_F(ServiceLocalizationTest, CurrentLanguageFollowsTheLocale)
{
    Localization table;
    std::string error;
    ASSERT_TRUE(table.LoadText(Table, error)) << error;
    // Both separators are covered, zh_CN and zh-TW, and each leads to the zh entry. The table has
    // nothing for de, so de_DE ends at English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zh_CN", "主页"}, {"zh-TW", "主页"}, {"zh", "主页"}, {"en_US", "Home"}, {"de_DE", "Home"}};
    for (const auto& [locale, text] : cases) {
        // The table was loaded once, before the loop, so the language must be worked out at each
        // Get and not at loading.
        Application::SetLocaleOverride(locale);
        EXPECT_EQ(table.Get("both"), text) << locale;
    }
}

TEST_F(ServiceLocalizationTest, DamagedTableLeavesEveryTermAsItsKey)
{
    // In order: a root that is not closed, a wrong root, a term without a key, a key used twice,
    // and a language given twice within one term.
    const std::vector<std::string> damaged = {
        "<localization><term key=\"a\"><en>A</en>",
        "<texts><term key=\"a\"><en>A</en></term></texts>",
        "<localization><term><en>A</en></term></localization>",
        "<localization><term key=\"a\"><en>A</en></term><term key=\"a\"><en>B</en></term></localization>",
        "<localization><term key=\"a\"><en>A</en><en>B</en></term></localization>",
    };
    for (const std::string& text : damaged) {
        Localization table;
        std::string error;
        // A good table is loaded first to show that a failed load also drops the earlier terms:
        // both then gives its key instead of Home.
        ASSERT_TRUE(table.LoadText(Table, error));
        EXPECT_FALSE(table.LoadText(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(table.Get("both", "en"), "both") << text;
    }

    tests::TempDir assets;
    std::ofstream(assets / "broken.xml") << damaged[0];
    const std::filesystem::path shipped = Resources::Directory();
    Resources::SetDirectory(assets.Path());
    Localization table;
    EXPECT_FALSE(table.LoadResource("broken"));
    EXPECT_FALSE(table.LoadResource("absent"));
    // Restored ahead of the ASSERT below, which would leave the test on failure and keep the
    // temporary directory set for later tests.
    Resources::SetDirectory(shipped);
    // One line for each failed LoadResource; the failed LoadText calls in the loop report through
    // their error string and log nothing.
    ASSERT_EQ(Debug::Lines().size(), 2u);
    EXPECT_THAT(Debug::Lines()[0], HasSubstr("localization table broken not loaded"));
    EXPECT_THAT(Debug::Lines()[1], HasSubstr("localization table absent not loaded (the resource is missing)"));
}

TEST_F(ServiceLocalizationTest, ShippedTableSpeaksEnglishAndChineseForEveryCaption)
{
    const Localization& table = Services::Texts();
    EXPECT_THAT(Debug::Lines(), ::testing::IsEmpty()) << "the shipped table loads cleanly";
    const std::vector<std::string> terms = {
        "shareTile", "shreTile2", "gameOver", "bestScore", "score", "coins", "pause", "resume", "saveAndExit",
        "home", "restart", "share", "leaderboard", "store", "help", "notEnoughCoins", "watchVideo", "close",
        "domino", "number", "classic", "rate", "themes", "tutorial", "tutorialMove", "tutorialMoveHint",
        "tutorialRotate", "tutorialRotateHint", "tutorialDrop", "tutorialDropHint", "howToPlay", "helpDomino",
        "helpNumber", "storeSpend", "storeExchange", "storeDestroy", "storeEarn", "storeGameOver", "storeVideo",
        "paused", "save", "watchVideoAsk", "watch", "best", "bestCaption", "coinsWon", "again", "adTitle",
        "adInterstitial", "adRewarded", "adClosesIn", "adRewardIn", "adSeconds", "adRewardEarned", "adFinished",
        "achievements", "noScoresYet", "noScoresHint", "bestOnThisDevice", "player", "noAchievementsYet",
        "notSignedIn", "andMore", "more",
        "shareSheet", "shareWithPicture", "shareNoPicture", "shareCopied", "shareUnavailable"};
    for (const std::string& term : terms) {
        const std::string english = table.Get(term, "en");
        const std::string chinese = table.Get(term, "zh");
        EXPECT_NE(english, term);
        EXPECT_NE(chinese, term);
        EXPECT_NE(chinese, english) << term;
        EXPECT_EQ(english.find('{'), std::string::npos) << term << " is shown as it stands";
    }
    EXPECT_EQ(table.Get("shareTile", "en") + "1234" + table.Get("shreTile2", "en"),
              "I scored 1234 points in Mergefall! Can you beat me?");
    EXPECT_THAT(table.Get("shareTile", "zh") + "1234" + table.Get("shreTile2", "zh"), HasSubstr(" 1234 分"));
}

TEST_F(ServiceLocalizationTest, AppSettingsHoldTheAccountsOfTheApp)
{
    ASSERT_TRUE(AppSettings::Reload());
    const std::string key = AppSettings::Get("adAppKey");
    EXPECT_EQ(key.size(), 8u);
    // Only the shape of the key is checked: eight lowercase hexadecimal digits. The cast is needed
    // because isdigit is undefined for negative char values.
    for (char c : key)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << key;
    const std::string android = AppSettings::Get("leaderboardBestScoreAndroid");
    EXPECT_EQ(android.size(), 18u);
    for (char c : android)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << android;
    EXPECT_EQ(AppSettings::Get("leaderboardBestScoreIOS"), "infinitemode");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(AppSettings::Get("storeLink").rfind("https://", 0), 0u);
    EXPECT_EQ(AppSettings::Get("noSuchSetting"), "");

    tests::TempDir assets;
    // The setting itself is complete, but the root is not closed, so the file as a whole is
    // refused.
    std::ofstream(assets / "app_settings.xml") << "<appSettings><setting key=\"adAppKey\">3c9e71fa</setting>";
    const std::filesystem::path shipped = Resources::Directory();
    Resources::SetDirectory(assets.Path());
    EXPECT_FALSE(AppSettings::Reload());
    EXPECT_EQ(AppSettings::Get("adAppKey"), "");
    Resources::SetDirectory(shipped);
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_THAT(Debug::Lines()[0], HasSubstr("app settings not loaded"));
    // The log may say that loading failed but must not quote the setting's value from the file.
    EXPECT_EQ(Debug::Lines()[0].find("3c9e71fa"), std::string::npos);
    // Loads the shipped settings again, since the failed reload changed state that other tests
    // share.
    EXPECT_TRUE(AppSettings::Reload());
}

} // namespace
} // namespace engine
