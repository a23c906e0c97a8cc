#include "engine/services/LocalGamesService.h"
#include "engine/storage/Files.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/engine/ServiceFixture.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Score = LocalGamesService::Score;

class ServiceGamesTest : public tests::ServiceFixture {
protected:
    void SetUp() override
    {
        // The base points the data directory at the temporary folder, so the service has to be
        // built after it.
        ServiceFixture::SetUp();
        games = std::make_unique<LocalGamesService>();
    }
    void TearDown() override
    {
        games.reset();
        ServiceFixture::TearDown();
    }
    // Signs in and waits for the outcome.
    void SignIn()
    {
        games->SignIn(nullptr);
        Frames(1);
        ASSERT_TRUE(games->IsSignedIn());
    }
    // Reports SCORE and returns the completion's outcome, delivered at the next frame.
    std::optional<bool> Report(int64_t score, const std::string& id)
    {
        // Empty means the completion has not run, so a test that compares the result with false
        // also proves that it ran. The lambda writes to this local by reference, so the completion
        // must arrive within the single frame stepped below.
        std::optional<bool> outcome;
        games->ReportScore(score, id, [&](bool success) { outcome = success; });
        EXPECT_FALSE(outcome.has_value()) << "completions never run inside the call";
        Frames(1);
        return outcome;
    }
    // What a new run of the app finds.
    void NextRun() { games = std::make_unique<LocalGamesService>(); }
    fs::path File() const { return temp / LocalGamesService::FileName; }
    // Binary mode keeps the bytes as given, because the damaged-file test compares them later. The
    // temporary stream closes at the end of the statement, so the text is on disk before a service
    // reads it.
    void WriteFile(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

    std::unique_ptr<LocalGamesService> games;
};

struct SignInCase {
    const char* name;
    std::optional<int> failSetting;
    bool success;
    std::string message;
};

class ServiceGamesSignInTest : public ServiceGamesTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(ServiceGamesSignInTest, SignInSucceedsUnlessSetToFail)
{
    // An empty failSetting leaves the setting unwritten, which is a different start from a stored
    // 0.
    if (GetParam().failSetting)
        Settings::SetInt("gamesSignInFails", *GetParam().failSetting);
    std::vector<std::string> outcomes;
    games->SignIn([&](bool success, const std::string& message) {
        outcomes.push_back((success ? "ok: " : "failed: ") + message);
    });
    EXPECT_THAT(outcomes, IsEmpty());
    EXPECT_FALSE(games->IsSignedIn());
    // One frame is enough for the outcome. The extra two would expose a second call of the
    // completion, since ElementsAre accepts exactly one entry.
    Frames(3);
    EXPECT_THAT(outcomes, ElementsAre((GetParam().success ? "ok: " : "failed: ") + GetParam().message));
    EXPECT_EQ(games->IsSignedIn(), GetParam().success);
    // The player's name and id are expected in the failing case too.
    EXPECT_EQ(games->LocalPlayerName(), "Local Player");
    EXPECT_EQ(games->LocalPlayerId(), "local-1");
}

INSTANTIATE_TEST_SUITE_P(
    Setting, ServiceGamesSignInTest,
    ::testing::Values(SignInCase{"Absent", std::nullopt, true, "signed in as Local Player"},
                      SignInCase{"Zero", 0, true, "signed in as Local Player"},
                      SignInCase{"One", 1, false, "sign-in failed (gamesSignInFails = 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceGamesTest, ReportsWhileSignedOutFailAndKeepNothing)
{
    EXPECT_EQ(Report(500, "best"), false);
    std::optional<bool> progress;
    games->ReportProgress("first", 100, [&](bool success) { progress = success; });
    Frames(1);
    EXPECT_EQ(progress, false);
    EXPECT_THAT(games->Leaderboard(), IsEmpty());
    EXPECT_THAT(games->Achievements(), IsEmpty());
    EXPECT_FALSE(Files::Exists(File()));
}

TEST_F(ServiceGamesTest, BestScoresAndProgressSurviveTheNextRun)
{
    SignIn();
    EXPECT_EQ(Report(120, "CgkIp4mR2xQfEAIQAg"), true);
    EXPECT_EQ(Report(90, "CgkIp4mR2xQfEAIQAg"), true) << "a lower score is taken, and changes nothing";
    // This does not fit in 32 bits, so the score must stay 64-bit in memory and in the file.
    EXPECT_EQ(Report(4'000'000'000, "infinitemode"), true);
    EXPECT_EQ(Report(300, "CgkIp4mR2xQfEAIQAg"), true);
    // A first score counts even below zero; a best that started from 0 would lose it.
    EXPECT_EQ(Report(-5, "negative"), true);
    EXPECT_EQ(Report(1, ""), false);
    // Progress keeps its highest value, so 20 after 37.5 changes nothing, and 100.5 is refused for
    // being above 100. A null completion is allowed.
    games->ReportProgress("firstMerge", 37.5, nullptr);
    games->ReportProgress("firstMerge", 20, nullptr);
    games->ReportProgress("tooMuch", 100.5, nullptr);
    Frames(1);

    // Highest score first: neither the order of reporting nor the order of ids would put
    // infinitemode ahead of the others.
    const std::vector<Score> expected = {{"infinitemode", 4'000'000'000}, {"CgkIp4mR2xQfEAIQAg", 300}, {"negative", -5}};
    EXPECT_EQ(games->Leaderboard(), expected);
    NextRun();
    EXPECT_FALSE(games->IsSignedIn()) << "every run signs in anew";
    EXPECT_EQ(games->Leaderboard(), expected);
    EXPECT_EQ(games->BestScore("CgkIp4mR2xQfEAIQAg"), 300);
    // An unknown id gives no value rather than 0, which could be a real score.
    EXPECT_EQ(games->BestScore("unknown"), std::nullopt);
    EXPECT_THAT(games->Achievements(), ElementsAre(LocalGamesService::Achievement{"firstMerge", 37.5}));
}

TEST_F(ServiceGamesTest, FileIsReplacedWholeNeverWrittenInPlace)
{
    SignIn();
    ASSERT_EQ(Report(100, "best"), true);
    const std::optional<std::string> before = Files::ReadText(File());
    ASSERT_TRUE(before);
    // A second name for the old file: an in-place write would change what it shows too.
    fs::create_hard_link(File(), temp / "old-copy");
    // 200 beats the stored 100, so the file has to be saved again.
    ASSERT_EQ(Report(200, "best"), true);

    EXPECT_EQ(Files::ReadText(temp / "old-copy"), before);
    EXPECT_THAT(*Files::ReadText(File()), HasSubstr("best=\"200\""));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.Path()))
        names.push_back(entry.path().filename().string());
    // The directory iterator gives no fixed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAre("games_service.xml", "old-copy")) << "no temporary is left behind";
}

struct DamagedCase {
    const char* name;
    std::string text;
};

class ServiceGamesDamagedTest : public ServiceGamesTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(ServiceGamesDamagedTest, DamagedFileIsMovedAsideAndTheServiceStartsEmpty)
{
    WriteFile(GetParam().text);
    // The service from SetUp was built before the file existed; a new one has to load it.
    NextRun();
    EXPECT_THAT(games->Leaderboard(), IsEmpty());
    ASSERT_EQ(Debug::Lines().size(), 1u);
    EXPECT_THAT(Debug::Lines()[0], HasSubstr("games_service.xml is damaged"));
    EXPECT_FALSE(Files::Exists(File()));
    EXPECT_EQ(Files::ReadText(temp / "games_service.xml.bad-1"), GetParam().text);

    // A fresh save must work after the damage and must leave the copy that was set aside
    // untouched.
    SignIn();
    EXPECT_EQ(Report(10, "best"), true);
    NextRun();
    EXPECT_EQ(games->BestScore("best"), 10);
    EXPECT_EQ(Files::ReadText(temp / "games_service.xml.bad-1"), GetParam().text);
}

// Several cases are well-formed XML that breaks a rule of the content: a wrong root, a best of
// 12x, an id listed twice or absent, 150 percent, or an id one character over the limit.
// LargerThan1MB has 1,048,576 spaces plus 29 characters of tags, so it passes 1 MB by its tags
// alone.
INSTANTIATE_TEST_SUITE_P(
    Files, ServiceGamesDamagedTest,
    ::testing::Values(
        DamagedCase{"Truncated", "<gamesService><leaderboard id=\"best\" be"},
        DamagedCase{"WrongRoot", "<settings><leaderboard id=\"best\" best=\"5\"/></settings>"},
        DamagedCase{"NotANumber", "<gamesService><leaderboard id=\"best\" best=\"12x\"/></gamesService>"},
        DamagedCase{"Twice", "<gamesService><leaderboard id=\"a\" best=\"1\"/><leaderboard id=\"a\" best=\"2\"/></gamesService>"},
        DamagedCase{"NoId", "<gamesService><achievement percent=\"50\"/></gamesService>"},
        DamagedCase{"PercentOutOfRange", "<gamesService><achievement id=\"a\" percent=\"150\"/></gamesService>"},
        DamagedCase{"IdTooLong", "<gamesService><leaderboard id=\"" + std::string(LocalGamesService::MaxIdLength + 1, 'i') +
                                     "\" best=\"5\"/></gamesService>"},
        DamagedCase{"LargerThan1MB", "<gamesService>" + std::string(1024 * 1024, ' ') + "</gamesService>"},
        DamagedCase{"NestedTooDeep", "<gamesService>" + std::string(20, '<') + "</gamesService>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceGamesTest, IdsLongerThanTheLimitAreRefusedAndNeverStored)
{
    SignIn();
    // Exactly MaxIdLength characters are accepted and one more is refused.
    const std::string longest(LocalGamesService::MaxIdLength, 'a');
    EXPECT_EQ(Report(10, longest), true);
    EXPECT_EQ(Report(10, longest + "a"), false);
    NextRun();
    EXPECT_EQ(games->BestScore(longest), 10);
    EXPECT_EQ(games->Leaderboard().size(), 1u);
    // Had the longer id been written, this run would have found a damaged file and logged it, as
    // in the IdTooLong case.
    EXPECT_TRUE(Debug::Lines().empty());
}

// The leaderboard reads as a table: a place, the player's name and the score in each row, the player's own row
// marked, the card no taller than it needs and its close button inside it; with no score it says so.
TEST_F(ServiceGamesTest, TheLeaderboardListsPlaceNameAndScoreInRowsInsideItsCard)
{
    auto row = [this](int n) {
        GameObject* band = Find("ServiceRow" + std::to_string(n));
        if (!band)
            return std::string("<none>");
        std::string line;
        for (Transform* cell : band->transform().children())
            line += "[" + cell->gameObject().GetComponent<UIText>()->text + "]";
        return line + (band->GetComponent<UIImage>()->color.a > 0 ? " marked" : "");
    };
    auto inside = [this](const std::string& name) {
        const Rect card = Find("ServiceCard")->GetComponent<RectTransform>()->ScreenRect();
        const Rect r = Find(name)->GetComponent<RectTransform>()->ScreenRect();
        return r.x >= card.x + 30 && r.x + r.width <= card.x + card.width - 30 && r.y >= card.y + 50 &&
               r.y + r.height <= card.y + card.height - 30;
    };

    games->ShowLeaderboardUI();
    EXPECT_EQ(TextOf("ServiceTitle"), "Leaderboard");
    EXPECT_EQ(TextOf("ServiceSubtitle"), "Not signed in");
    EXPECT_EQ(TextOf("ServiceEmpty"), "No scores yet");
    EXPECT_EQ(TextOf("ServiceEmptyHint"), "Finish a game to set the first one.");
    EXPECT_EQ(row(0), "<none>");
    EXPECT_TRUE(inside("CloseService"));
    Tap("CloseService");

    SignIn();
    Report(300, "high");
    Report(20, "low");
    games->ShowLeaderboardUI();
    EXPECT_EQ(games->Showing(), LocalGamesService::View::Leaderboards);
    EXPECT_EQ(TextOf("ServiceSubtitle"), "Best scores on this device");
    EXPECT_EQ(row(0), "[1][Local Player][300] marked");
    EXPECT_EQ(row(1), "[1][Local Player][20] marked");
    EXPECT_EQ(row(2), "<none>");
    EXPECT_EQ(Find("ServiceEmpty"), nullptr);
    for (const char* element : {"ServiceTitle", "ServiceRow0", "ServiceRow1", "CloseService"})
        EXPECT_TRUE(inside(element)) << element << " stands on or outside the card's frame";
    EXPECT_LT(Find("ServiceCard")->GetComponent<RectTransform>()->size.y, 640) << "two rows need no full-screen card";
    Tap("CloseService");
    EXPECT_EQ(games->Showing(), LocalGamesService::View::None);
    EXPECT_EQ(Find("GamesServiceOverlay"), nullptr);

    games->ShowAchievementsUI();
    EXPECT_EQ(TextOf("ServiceTitle"), "Achievements");
    EXPECT_EQ(TextOf("ServiceEmpty"), "No achievements yet");
    Tap("CloseService");
    EXPECT_EQ(games->Showing(), LocalGamesService::View::None);
}

} // namespace
} // namespace engine
