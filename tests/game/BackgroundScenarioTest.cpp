// A trip to the background as a phone makes it: the game is saved in case the app is killed out there,
// and back in front Home still means "leave without saving". Each run is the game binary on a script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

using engine::Json;

constexpr int domino = 1;
class BackgroundScenarioTest : public ScriptRunTest {};

TEST_F(BackgroundScenarioTest, HomeAfterATripToTheBackgroundStillLeavesWithoutSaving)
{
    std::vector<Json> first = Run(domino, {"wait 0.2", "swipe down", "wait 2", "background", "dump", "foreground",
                                           "dump", "click ShowPause", "wait 0.5", "click BackHome", "frames 2", "dump"});
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]["settings"]["keyIsGameover"].AsInt(), 0) << "the background save keeps the game for a kill";
    EXPECT_FALSE(first[1]["settings"].Has("keyIsGameover")) << "back in front, the flag is as it was";
    EXPECT_EQ(first[2]["scene"]["index"].AsInt(), 0);

    std::vector<Json> next = Run(domino, {"wait 0.2", "dump"});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(BoardText(next[0]["game"]), "") << "a new game, not the background snapshot";
}

TEST_F(BackgroundScenarioTest, AResumedGameKeepsItsFlagAcrossATripToTheBackground)
{
    Run(domino, {"wait 0.2", "swipe down", "wait 2", "click ShowPause", "wait 0.5", "click BackSave",
                                           "frames 2"});
    std::vector<Json> resumed = Run(domino, {"wait 0.2", "background", "foreground", "dump"});
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0]["settings"]["keyIsGameover"].AsInt(), 0);
}

TEST_F(BackgroundScenarioTest, AKillInTheBackgroundResumesTheGame)
{
    Json before = RunUntilDumpThenKill({"wait 0.2", "swipe down", "wait 2", "swipe left", "swipe down", "wait 2",
                                        "background", "dump", "wait 3600"})[0];
    ASSERT_FALSE(before.IsNull()) << "the run reached the background";
    const std::string board = BoardText(before["game"]);
    ASSERT_NE(board, "");

    std::vector<Json> next = Run(domino, {"wait 0.2", "dump"});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(BoardText(next[0]["game"]), board) << "the board the background save kept";
}

} // namespace
} // namespace game::tests
