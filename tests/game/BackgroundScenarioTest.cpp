// A trip to the background as a phone makes it: the game is saved in case the app is killed out there,
// and back in front Home still means "leave without saving". Each run is the game binary on a script.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

using engine::Json;

constexpr int domino = 1;
constexpr size_t columns = 7;
constexpr size_t rows = 11;

// The board as a list of occupied cells and their values.
std::string BoardOf(const Json& game)
{
    std::string text;
    for (size_t x = 0; x < columns; ++x)
        for (size_t y = 0; y < rows; ++y)
            if (const int64_t value = game["board"][x][y].AsInt(); value >= 0)
                text += "(" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(value) + " ";
    return text;
}

class BackgroundScenarioTest : public ScriptRunTest {
protected:
    // Starts the binary on SCRIPT in the domino scene and kills it with SIGKILL once the dump file the script
    // writes holds a whole dump: the dump, or a null value when none came.
    Json RunUntilDumpThenKill(const std::vector<std::string>& script)
    {
        const std::filesystem::path dumpFile = dir / "before-kill.json";
        const std::filesystem::path scriptFile = dir / "killed.txt";
        std::ofstream out(scriptFile);
        for (const std::string& line : script)
            out << (line == "dump" ? "dump " + dumpFile.string() : line) << "\n";
        out.close();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(MERGEFALL_BINARY, MERGEFALL_BINARY, "--headless", "--seed", "3", "--scene", "1", "--setting",
                  "tutrial=1", "--data-dir", Data().c_str(), "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        Json dump;
        for (int tries = 0; tries < 600 && dump.IsNull(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            dump = engine::Json::Parse(ReadFile(dumpFile)).value_or(Json());
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game was killed, not ended";
        return dump;
    }
};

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
    EXPECT_EQ(BoardOf(next[0]["game"]), "") << "a new game, not the background snapshot";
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
                                        "background", "dump", "wait 3600"});
    ASSERT_FALSE(before.IsNull()) << "the run reached the background";
    const std::string board = BoardOf(before["game"]);
    ASSERT_NE(board, "");

    std::vector<Json> next = Run(domino, {"wait 0.2", "dump"});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(BoardOf(next[0]["game"]), board) << "the board the background save kept";
}

} // namespace
} // namespace game::tests
