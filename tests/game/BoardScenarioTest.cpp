// Whole games of both modes played by the game binary from a script, as a player would:
// drops across the board, a destroy tool on a tapped cell, a rising row, then a stack in
// the left column until the game is over. The dumps after every settle must show a sound
// board, and the game over what the player is shown.

#include "tests/engine/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/Json.h"

namespace game::tests {
namespace {

constexpr int columns = 7;
constexpr int rows = 11;
constexpr int visibleRows = 8;

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One game: the script is written as it goes, each dump named after the step it follows.
class Scenario {
public:
    explicit Scenario(const std::filesystem::path& dir) : dir(dir) {}

    void Line(const std::string& line) { script += line + "\n"; }
    // Writes a dump and remembers what it follows.
    void Dump(const std::string& step)
    {
        Line("dump " + (dir / ("d" + std::to_string(steps.size()) + ".json")).string());
        steps.push_back(step);
    }
    // Moves the piece `moves` columns (negative: left), drops it and lets the board settle.
    void Drop(int moves, const std::string& step)
    {
        for (int i = 0; i < std::abs(moves); ++i)
            Line(moves < 0 ? "swipe left" : "swipe right");
        Line("swipe down");
        Line("wait 2.5");
        Dump(step);
    }

    // Runs the game; the exit status.
    int Run(int scene, int seed)
    {
        std::ofstream(dir / "script.txt") << script;
        const std::string command = std::string("'") + MERGEFALL_BINARY + "' --headless --seed " +
                                    std::to_string(seed) + " --scene " + std::to_string(scene) +
                                    " --setting tutrial=1 --data-dir '" + (dir / "data").string() +
                                    "' --script '" + (dir / "script.txt").string() + "' >/dev/null 2>'" +
                                    (dir / "err.txt").string() + "'";
        return std::system(command.c_str());
    }
    std::string Errors() const { return ReadFile(dir / "err.txt"); }

    // The dump after step i.
    std::optional<engine::Json> Read(size_t i) const
    {
        return engine::Json::Parse(ReadFile(dir / ("d" + std::to_string(i) + ".json")));
    }

    std::filesystem::path dir;
    std::string script;
    std::vector<std::string> steps;
};

int BlockCount(const engine::Json& board)
{
    int count = 0;
    for (size_t x = 0; x < columns; ++x)
        for (size_t y = 0; y < rows; ++y)
            count += board[x][y].AsInt() >= 0;
    return count;
}

bool SpawnRowsHoldABlock(const engine::Json& board)
{
    for (size_t x = 0; x < columns; ++x)
        for (size_t y = visibleRows; y < rows; ++y)
            if (board[x][y].AsInt() >= 0)
                return true;
    return false;
}

// What must hold of a board that has settled: each column packed from row 0, values in range.
void ExpectSound(const engine::Json& game, const std::string& step)
{
    const engine::Json& board = game["board"];
    ASSERT_EQ(board.Size(), static_cast<size_t>(columns)) << step;
    const bool domino = game["mode"].AsString() == "domino";
    for (size_t x = 0; x < columns; ++x) {
        ASSERT_EQ(board[x].Size(), static_cast<size_t>(rows)) << step;
        bool gap = false;
        for (size_t y = 0; y < rows; ++y) {
            int64_t value = board[x][y].AsInt();
            EXPECT_FALSE(gap && value >= 0) << step << ": a block floats at " << x << "," << y;
            gap = gap || value < 0;
            EXPECT_GE(value, -1) << step;
            if (domino) {
                EXPECT_LT(value, 7) << step;
            }
        }
    }
    EXPECT_EQ(game["score"].AsInt() % 10, 0) << step;
}

bool Settled(const engine::Json& game)
{
    return game["isGameover"].AsBool() || (!game["notTouch"].AsBool() && game["piece"]["blocks"].Size() > 0);
}

void PlayGame(int scene, const char* mode, int seed)
{
    engine::tests::TempDir temp;
    Scenario game(temp.Path());
    game.Line("wait 0.5");
    game.Dump("start");
    const int spread[] = {-2, 3, 0, -1, 2, 1};
    for (int moves : spread)
        game.Drop(moves, "drop " + std::to_string(moves));
    game.Line("click PickTools1");
    game.Line("tapcell 3 0");
    game.Line("wait 3");
    game.Dump("destroy tool on (3, 0)");
    const size_t beforeLift = game.steps.size() - 1;
    game.Line("liftrow");
    game.Dump("rising row");
    game.Line("wait 4");
    game.Dump("rising row settled");
    for (int i = 0; i < 18; ++i)
        game.Drop(-3, "stack " + std::to_string(i));

    const int status = game.Run(scene, seed);
    ASSERT_EQ(status, 0) << game.Errors();

    std::optional<engine::Json> first = game.Read(0);
    ASSERT_TRUE(first);
    const engine::Json& start = (*first)["game"];
    EXPECT_EQ(start["mode"].AsString(), mode);
    for (const char* key : {"tagetBombNum", "highNum", "isGameover", "isBombed", "notTouch", "uiState", "board",
                            "piece", "score"})
        EXPECT_TRUE(start.Has(key)) << key;
    EXPECT_EQ(start["tagetBombNum"].AsInt(), std::string(mode) == "domino" ? 3 : 2);
    EXPECT_EQ(BlockCount(start["board"]), 0);
    EXPECT_EQ(start["piece"]["startXpos"].AsInt(), 0);

    int absorbed = 0;
    int64_t score = 0;
    bool over = false;
    std::optional<engine::Json> previous = first;
    for (size_t i = 1; i < game.steps.size(); ++i) {
        std::optional<engine::Json> dump = game.Read(i);
        ASSERT_TRUE(dump) << game.steps[i];
        const engine::Json& now = (*dump)["game"];
        const engine::Json& before = (*previous)["game"];
        const std::string& step = game.steps[i];
        if (step == "rising row") {
            // Every visible block went up one row, and row 0 is full of new blocks.
            for (size_t x = 0; x < columns; ++x) {
                EXPECT_GE(now["board"][x][0].AsInt(), 0) << "column " << x;
                for (size_t y = 0; y < visibleRows; ++y)
                    EXPECT_EQ(now["board"][x][y + 1].AsInt(), before["board"][x][y].AsInt()) << x << "," << y;
            }
            EXPECT_TRUE(now["notTouch"].AsBool() || !now["isGameover"].AsBool());
        } else if (Settled(now)) {
            ExpectSound(now, step);
            EXPECT_GE(now["score"].AsInt(), score) << step;
            score = now["score"].AsInt();
            // A rising row may push a block into a spawn row; the next drop's game-over test judges it.
            if (!now["isGameover"].AsBool() && step != "rising row settled") {
                EXPECT_FALSE(SpawnRowsHoldABlock(now["board"])) << step;
            }
            if ((step.starts_with("drop") || step.starts_with("stack")) && Settled(before) &&
                !before["isGameover"].AsBool())
                absorbed += BlockCount(before["board"]) + static_cast<int>(before["piece"]["blocks"].Size()) -
                            BlockCount(now["board"]);
        }
        if (i == beforeLift) {
            // The destroy tool took a block and was paid.
            EXPECT_EQ((*dump)["settings"]["CoinsNum"].AsInt(), 400) << step;
            EXPECT_FALSE(now["notTouch"].AsBool()) << step;
        }
        if (now["isGameover"].AsBool() && !over) {
            over = true;
            EXPECT_TRUE(now["notTouch"].AsBool());
            EXPECT_TRUE(SpawnRowsHoldABlock(now["board"])) << step;
            EXPECT_EQ(now["piece"]["blocks"].Size(), 0u) << step;
            EXPECT_EQ((*dump)["settings"]["keyIsGameover"].AsInt(), 1) << step;
            int gameovers = 0;
            const engine::Json& log = (*dump)["log"];
            for (size_t l = 0; l < log.Size(); ++l)
                gameovers += log[l].AsString() == "gameover!";
            EXPECT_EQ(gameovers, 1) << step;
            if (now.Has("panels")) {
                EXPECT_TRUE(now["panels"]["gameoverPanel"].AsBool()) << step;
            }
        }
        if (over) {
            EXPECT_TRUE(now["isGameover"].AsBool()) << step;
        }
        previous = dump;
    }
    EXPECT_GT(absorbed, 0) << "no drop merged";
    // The score is what the merges earned, and nothing else.
    EXPECT_GT((*previous)["game"]["merges"].AsInt(), 0);
    EXPECT_EQ((*previous)["game"]["mergePoints"].AsInt(), score);
    EXPECT_GT(score, 0);
    EXPECT_TRUE(over) << "the stack never ended the game";
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "data" / "screenshot.png"));
}

TEST(BoardScenarioTest, ANumberGameMergesLiftsARowAndEnds) { PlayGame(2, "number", 12); }

TEST(BoardScenarioTest, ADominoGameMergesLiftsARowAndEnds) { PlayGame(1, "domino", 12); }

// The classic game draws its buttons with the immediate-mode GUI, so its player runs in the
// real binary: half a minute of play from the Start button, every lock checked, a clean exit.
TEST(BoardScenarioTest, AutoplayPlaysTheClassicGameThroughItsButtonsAndKeys)
{
    engine::tests::TempDir temp;
    std::ofstream(temp.Path() / "script.txt") << "wait 30\n";
    const std::string command = std::string("'") + MERGEFALL_BINARY +
                                "' --headless --log --autoplay --seed 5 --scene 3 --data-dir '" +
                                (temp.Path() / "data").string() + "' --script '" +
                                (temp.Path() / "script.txt").string() + "' >/dev/null 2>'" +
                                (temp.Path() / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    const std::string errors = ReadFile(temp.Path() / "err.txt");
    ASSERT_EQ(status, 0) << errors;
    EXPECT_EQ(errors.find("invariant failed"), std::string::npos) << errors;
    const size_t summary = errors.find("autoplay: 0 games, 0 drops, 0 merges, ");
    ASSERT_NE(summary, std::string::npos) << errors;
    const std::string line = errors.substr(summary, errors.find('\n', summary) - summary);
    EXPECT_NE(line.find(" classic pieces"), std::string::npos) << line;
    EXPECT_EQ(line.find(" 0 classic pieces"), std::string::npos) << line;
}

} // namespace
} // namespace game::tests
