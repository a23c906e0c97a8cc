// The whole classic game of tests/game/ClassicGame.script played by the game binary headless:
// start, moves and turns by keys and pointer, fast drop, a cleared row, a pause, a stack up to
// game over, and a restart. Its dumps must show what the player saw happen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/engine/TempDir.h"

namespace game::tests {
namespace {

// Runs the game as a separate process on a fixed script and seed, then checks the state it dumped
// at numbered points of play. Play must come first, since it fills the temporary directory with
// the JSON dumps and screenshots that the checks read. Classic takes the game's section out of one
// dump, and FilledRows reduces its well to the rows that hold something. The checks follow the
// course of play, so later wells build on the pieces locked before.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ClassicScenarioTest : public ::testing::Test {
protected:
    int Play()
    {
        // The cd makes the command's relative paths, err.txt among them, land in the temporary
        // directory. The && keeps the game from starting if cd fails, and the status is then not
        // 0.
        const std::string command = "cd '" + dir.Path().string() + "' && '" + MERGEFALL_BINARY +
                                    "' --headless --scene 3 --seed 7 --data-dir data --script '" +
                                    MERGEFALL_TESTS_DIR + "/game/ClassicGame.script' >/dev/null 2>err.txt";
        return std::system(command.c_str());
    }
    // The `classic` section of a dump the script wrote.
    engine::Json Classic(const std::string& name)
    {
        std::optional<engine::Json> dump = engine::Json::Parse(ReadFile(dir / (name + ".json")));
        // A dump that does not parse is reported here by name, and the test goes on with an empty
        // value. A fatal ASSERT cannot stand here, because it needs a function returning void.
        EXPECT_TRUE(dump && (*dump)["classic"].Kind() == engine::Json::Type::Object) << name;
        return dump ? (*dump)["classic"] : engine::Json();
    }
    // The well's rows that hold something, as "row:cells".
    static std::vector<std::string> FilledRows(const engine::Json& classic)
    {
        std::vector<std::string> rows;
        for (size_t r = 0; r < classic["aTable"].Size(); ++r) {
            std::string cells;
            for (size_t c = 0; c < classic["aTable"][r].Size(); ++c)
                cells += classic["aTable"][r][c].AsInt() != 0 ? '1' : '0';
            if (cells.find('1') != std::string::npos)
                rows.push_back(std::to_string(r) + ":" + cells);
        }
        return rows;
    }

    engine::tests::TempDir dir;
};

TEST_F(ClassicScenarioTest, ScriptedGameClearsARowPausesEndsAndRestarts)
{
    ASSERT_EQ(Play(), 0) << ReadFile(dir / "err.txt");

    const engine::Json unstarted = Classic("00-start-screen");
    EXPECT_FALSE(unstarted["bStart"].AsBool());
    EXPECT_EQ(unstarted["aTable"].Size(), 16u);

    const engine::Json started = Classic("01-started");
    EXPECT_TRUE(started["bStart"].AsBool());
    ASSERT_EQ(started["curCellID"].AsInt(), 23) << "seed 7 no longer deals L, J, bar: the script needs new moves";
    ASSERT_EQ(started["nextCellID"].AsInt(), 24);
    EXPECT_EQ(started["curCellCol"].AsInt(), 3);
    EXPECT_EQ(started["curCellRow"].AsInt(), -4);

    const engine::Json placed = Classic("02-L-placed");
    // Entry 23 is the last of its shape's four, 20 to 23, so the two turns go from 23 to 20 and
    // then to 21.
    EXPECT_EQ(placed["curCellID"].AsInt(), 21) << "two turns";
    EXPECT_EQ(placed["curCellCol"].AsInt(), 0) << "three columns left";
    const engine::Json fast = Classic("03-fast-drop");
    EXPECT_EQ(fast["fCurSpeed"].AsDouble(), 0.125);
    EXPECT_EQ(fast["curCellRow"].AsInt(), -3) << "fast drop falls a row in the very next frame";

    const engine::Json lLocked = Classic("04-L-locked");
    EXPECT_EQ(FilledRows(lLocked), (std::vector<std::string>{"14:0010000000", "15:1110000000"}));
    EXPECT_EQ(lLocked["curCellID"].AsInt(), 24) << "the shown next piece came";
    EXPECT_EQ(lLocked["fCurSpeed"].AsDouble(), 1.0);
    EXPECT_EQ(Classic("05-J-turned")["curCellID"].AsInt(), 27) << "three turns by the bottom-right band";
    // The J adds column 3 of row 14 and columns 3 to 5 of row 15. The bar then lies flat from
    // column 6 to 9 and completes row 15, so after the clear only the old row 14 is left, one row
    // lower.
    EXPECT_EQ(FilledRows(Classic("06-J-locked")), (std::vector<std::string>{"14:0011000000", "15:1111110000"}));
    EXPECT_EQ(Classic("07-bar-placed")["curCellCol"].AsInt(), 6) << "three presses right of the piece";

    const engine::Json cleared = Classic("08-row-cleared");
    EXPECT_EQ(FilledRows(cleared), (std::vector<std::string>{"15:0011000000"}));
    EXPECT_EQ(cleared["score"].AsInt(), 1);
    EXPECT_EQ(cleared["lineCount"].AsInt(), 1);
    // 0.99f widened to double differs from the double 0.99, so the expected value needs the cast.
    EXPECT_EQ(cleared["curSpeed"].AsDouble(), static_cast<double>(0.99f));

    const engine::Json paused = Classic("09-paused");
    EXPECT_TRUE(paused["bPause"].AsBool());
    // The whole section is compared, so a change in any dumped field would show.
    EXPECT_EQ(Classic("10-still-paused"), paused) << "three seconds of pause changed nothing";
    EXPECT_FALSE(Classic("11-continued")["bPause"].AsBool());

    const engine::Json over = Classic("12-game-over");
    EXPECT_TRUE(over["bGameOver"].AsBool());
    EXPECT_LT(over["curCellRow"].AsInt(), 0) << "the game ended on a piece reaching above the well";
    EXPECT_EQ(over["score"].AsInt(), 1);

    const engine::Json restarted = Classic("13-restarted");
    EXPECT_FALSE(restarted["bGameOver"].AsBool());
    // Compared with the game-over dump rather than a fixed entry, so this check does not depend on
    // which piece the seed deals there.
    EXPECT_EQ(restarted["curCellID"].AsInt(), over["nextCellID"].AsInt()) << "the shown next piece starts the new game";
    EXPECT_TRUE(FilledRows(restarted).empty());
    EXPECT_EQ(restarted["score"].AsInt(), 0);
    EXPECT_EQ(restarted["lineCount"].AsInt(), 0);
    EXPECT_EQ(restarted["curSpeed"].AsDouble(), 1.0);
    EXPECT_EQ(restarted["fCurSpeed"].AsDouble(), over["fCurSpeed"].AsDouble()) << "the interval in effect carries over";

    // A PNG file starts with these 8 bytes. ReadFile opens in binary mode, so the line-end bytes
    // among them arrive unchanged.
    for (const char* shot : {"00-start-screen.png", "08-row-cleared.png", "10-paused.png", "12-game-over.png",
                             "13-restarted.png"})
        EXPECT_EQ(ReadFile(dir / shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << shot;
}

} // namespace
} // namespace game::tests
