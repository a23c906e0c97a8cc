// A game whose process is killed (a phone ending an app, a crash, a power cut) loses no turn it took and never
// splits what belongs together: each turn goes to the recovery file as it is taken, and what a turn, a game over
// or a save stores reaches the disk whole. Each run is the game binary on a script.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

namespace fs = std::filesystem;
using engine::Json;

constexpr int domino = 1;

// Ten turns spread over the board, the destroy tool used on the first one's block after the fifth.
std::vector<std::string> TenTurns()
{
    const int moves[] = {-3, -2, -1, 0, 1, 2, 3, -3, 0, 3};
    std::vector<std::string> script{"wait 0.2"};
    for (int turn = 0; turn < 10; ++turn) {
        for (int move = 0; move < std::abs(moves[turn]); ++move)
            script.push_back(moves[turn] < 0 ? "swipe left" : "swipe right");
        script.insert(script.end(), {"swipe down", "wait 2.5"});
        if (turn == 4)
            script.insert(script.end(), {"click PickTools1", "tapcell 0 0", "wait 3"});
    }
    return script;
}

class KillScenarioTest : public ScriptRunTest {
protected:
    // What a player finds of a game and its stored values: the board, score, prices, piece's values (the
    // piece comes back where pieces begin), coins and best score.
    static Json Found(const Json& dump)
    {
        const Json& game = dump["game"];
        Json found = Json::Object();
        found.Set("board", BoardText(game));
        found.Set("score", game["score"]);
        found.Set("toolPrice", game["toolPrice"]);
        Json piece = Json::Array();
        for (size_t block = 0; block < game["piece"]["blocks"].Size(); ++block)
            piece.Push(game["piece"]["blocks"][block]["value"]);
        found.Set("piece", piece);
        found.Set("coins", dump["settings"].Has("CoinsNum") ? dump["settings"]["CoinsNum"] : Json(500));
        found.Set("best", dump["settings"].Has("keyBestscore") ? dump["settings"]["keyBestscore"] : Json(0));
        return found;
    }

    // What the next start of the domino scene finds.
    Json NextStart() { return Found(Run(domino, {"wait 0.2", "dump"})[0]); }

    fs::path Recovery() const { return Data() / "recovery.txt"; }

    // Runs SCRIPT in the domino scene under strace, killed at its K-th call of CALL (none when K is 0), before
    // that call takes effect: how many such calls it made. Its pictures are kept in a cache of its own, so that a
    // second run makes the same calls.
    int RunTraced(const std::vector<std::string>& script, const std::string& call, int k)
    {
        const fs::path trace = dir / "calls.txt";
        launcher = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" MERGEFALL_CACHE_DIR='" +
                   (dir / "cache").string() + "' strace -f -qq -o '" + trace.string() + "' -e trace=" + call +
                   (k > 0 ? " -e inject=" + call + ":signal=SIGKILL:when=" + std::to_string(k) : "") + " ";
        RunScript(domino, script, "--setting tutrial=1");
        launcher.clear();
        int made = 0;
        std::istringstream lines(ReadFile(trace));
        for (std::string line; std::getline(lines, line);)
            made += line.find(call + "(") != std::string::npos;
        return made;
    }
};

TEST_F(KillScenarioTest, AGameKilledInPlayComesBackWithEveryTurnItTook)
{
    for (const bool resumed : {false, true}) {
        SCOPED_TRACE(resumed ? "a resumed game" : "a new game");
        fs::remove_all(Data());
        std::string began;
        if (resumed) {
            Run(domino, {"wait 0.2", "swipe down", "wait 2.5", "click ShowPause", "wait 0.5", "click BackSave",
                         "frames 2"});
            began = NextStart()["board"].AsString();
        }
        std::vector<std::string> script = TenTurns();
        script.insert(script.end(), {"dump", "wait 3600"});
        const Json killed = RunUntilDumpThenKill(script)[0];
        ASSERT_FALSE(killed.IsNull()) << "the run took its turns";
        ASSERT_FALSE(killed["game"]["isGameover"].AsBool());
        ASSERT_NE(Found(killed)["board"], Json(began));
        EXPECT_EQ(NextStart().Dump(), Found(killed).Dump());
    }
}

// Home, restart, leaving with save and a game over each leave the game as the design says, with no recovery file
// behind them that a kill right after could bring back.
TEST_F(KillScenarioTest, EveryWayOfLeavingAGameLeavesNothingForAKillToBringBack)
{
    const std::vector<std::string> pause{"click ShowPause", "wait 0.5"};
    struct Case {
        const char* what;
        std::vector<std::string> leave;
        bool resumes;
    };
    const Case cases[] = {
        {"home", {"click BackHome", "frames 2"}, false},
        {"restart", {"click RestartGame", "frames 2"}, false},
        {"leave with save", {"click BackSave", "frames 2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        std::vector<std::string> script{"wait 0.2", "swipe down", "wait 2.5", "swipe left", "swipe down", "wait 2.5",
                                        "dump"};
        script.insert(script.end(), pause.begin(), pause.end());
        script.insert(script.end(), c.leave.begin(), c.leave.end());
        script.insert(script.end(), {"dump", "wait 3600"});
        const std::vector<Json> dumps = RunUntilDumpThenKill(script);
        ASSERT_FALSE(dumps[1].IsNull()) << "the run left the game";
        EXPECT_FALSE(fs::exists(Recovery()));
        EXPECT_EQ(NextStart()["board"].AsString(), c.resumes ? Found(dumps[0])["board"].AsString() : "");
    }

    SCOPED_TRACE("game over");
    fs::remove_all(Data());
    std::vector<std::string> script = PlayToGameOver();
    script.insert(script.end(), {"wait 3", "dump", "wait 3600"});
    const Json over = RunUntilDumpThenKill(script)[0];
    ASSERT_TRUE(over["game"]["isGameover"].AsBool());
    EXPECT_FALSE(fs::exists(Recovery()));
    const Json next = NextStart();
    EXPECT_EQ(next["board"].AsString(), "");
    EXPECT_EQ(next["coins"], Found(over)["coins"]) << "the reward stays earned";
    EXPECT_EQ(next["best"], Found(over)["best"]);
}

// What belongs together (a turn, its score, its coins, the resume flag, a new best, a reward) is on disk all or none:
// a kill at each rename or removal of a file a change makes leaves what the next start finds as it was before the
// change or after one of its turns.
TEST_F(KillScenarioTest, AKillAtAnyRenameLeavesTheOldWholeOrTheNewWhole)
{
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed (tools/packages.txt)";
    const std::vector<std::string> pause{"click ShowPause", "wait 0.5"};
    auto then = [](std::vector<std::string> script, const std::vector<std::string>& more) {
        script.insert(script.end(), more.begin(), more.end());
        return script;
    };
    const std::vector<std::string> leaveWithSave = then(pause, {"click BackSave", "frames 2"});
    // Two drops short of the end, so that the turn before the game over is kept first.
    std::vector<std::string> nearlyOver = PlayToGameOver();
    nearlyOver.resize(nearlyOver.size() - 8);
    // A change is one or more turns played on a seeded data folder; the whole states it goes through are the one
    // before it and the one after each of its turns.
    struct Change {
        const char* what;
        std::vector<std::vector<std::string>> seed;
        std::vector<std::vector<std::string>> turns;
    };
    const Change changes[] = {
        {"a tool used on a resumed game",
         {then({"wait 0.2", "swipe left", "swipe left", "swipe left", "swipe down", "wait 2.5", "swipe down", "wait 2.5"},
               leaveWithSave)},
         {{"wait 0.2", "click PickTools1", "tapcell 0 0", "wait 3"}}},
        {"a game over with a new best and its reward",
         {then(nearlyOver, leaveWithSave)},
         {{"wait 0.2", "swipe down", "wait 3"}, {"swipe down", "wait 3"}, {"swipe down", "wait 3"}}},
        {"a new game left with save over a game saved before",
         {then({"wait 0.2", "swipe down", "wait 2.5"}, leaveWithSave),
          then(then(pause, {"click RestartGame", "frames 2"}), then(pause, {"click BackHome", "frames 2"}))},
         {then({"wait 0.2", "swipe right", "swipe down", "wait 2.5"}, leaveWithSave)}},
    };
    const fs::path seed = dir / "seed";
    auto fromSeed = [&] {
        fs::remove_all(Data());
        fs::copy(seed, Data(), fs::copy_options::recursive);
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        fs::remove_all(Data());
        for (const std::vector<std::string>& script : change.seed)
            Run(domino, script);
        fs::remove_all(seed);
        fs::copy(Data(), seed, fs::copy_options::recursive);
        fromSeed();
        std::vector<Json> whole{NextStart()};
        std::vector<std::string> script;
        for (const std::vector<std::string>& turn : change.turns) {
            script = then(script, turn);
            fromSeed();
            Run(domino, script);
            whole.push_back(NextStart());
        }
        ASSERT_NE(whole.front(), whole.back()) << "the change changes what the next start finds";
        fromSeed();
        RunTraced(script, "rename", 0);
        // A file's replace, and the removal of the recovery file once a game is left.
        for (const std::string call : {"rename", "unlink"}) {
            fromSeed();
            const int calls = RunTraced(script, call, 0);
            for (int k = 1; k <= calls; ++k) {
                fromSeed();
                RunTraced(script, call, k);
                const Json found = NextStart();
                EXPECT_NE(std::find(whole.begin(), whole.end(), found), whole.end())
                    << "a kill at " << call << " " << k << " of " << calls << " leaves " << found.Dump()
                    << "\nbefore: " << whole.front().Dump() << "\nafter: " << whole.back().Dump();
            }
        }
    }
}

// A recovery file the game cannot take whole is moved aside with the reason logged, and the saves stand as they are:
// the game left with save resumes, and nothing is written outside the data folder.
TEST_F(KillScenarioTest, ADamagedRecoveryFileIsMovedAsideAndTheSavedGameResumes)
{
    std::string texts;
    for (const char* field : {"BlockState", "BlockColor", "Score", "BlockIndex", "CreateBlockListColor", "ExchangeNum",
                              "DelNum"})
        texts += std::string(field) + "=0 \n";
    const std::string whole = "running=Domino\nCoinsNum=9999\nkeyBestscore=9999\nkeyIsGameover=0\n" + texts;
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"cut short", whole.substr(0, whole.size() - 1)},
        {"a field missing", whole.substr(whole.find('\n') + 1)},
        {"a field twice", whole + "CoinsNum=1\n"},
        {"a number that is none", "running=Domino\nCoinsNum=99x\n" + whole.substr(whole.find("keyBest"))},
        {"a scene's name that leads out of the folder", "running=../Domino\n" + whole.substr(whole.find("CoinsNum"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Data());
        Run(domino, {"wait 0.2", "swipe down", "wait 2.5", "click ShowPause", "wait 0.5", "click BackSave", "frames 2"});
        const Json saved = NextStart();
        std::ofstream(Recovery()) << c.text;
        const Json next = Run(domino, {"wait 0.2", "dump"})[0];
        EXPECT_EQ(Found(next).Dump(), saved.Dump());
        EXPECT_NE(next["log"].Dump().find("recovery.txt is damaged"), std::string::npos) << next["log"].Dump();
        EXPECT_FALSE(fs::exists(Recovery()));
        EXPECT_TRUE(fs::exists(Data() / "recovery.txt.bad-1"));
        EXPECT_FALSE(fs::exists(Data().parent_path() / "Domino.xml"));
    }
}

TEST_F(KillScenarioTest, ACleanQuitLeavesNoRecoveryFile)
{
    Run(domino, TenTurns());
    EXPECT_FALSE(fs::exists(Recovery()));
}

} // namespace
} // namespace game::tests
