// The habits a desktop player brings to the merge game, played through the binary as a session would: a held
// move key repeats as in falling-block games while a held turn or drop acts once, and a window left for
// another takes none of the pointer's presses meanwhile and waits behind its pause panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

using engine::Json;

constexpr int number = 2;

// The piece's leftmost column, or -1 without a piece.
int Column(const Json& dump)
{
    const Json& blocks = dump["game"]["piece"]["blocks"];
    int column = -1;
    for (size_t n = 0; n < blocks.Size(); ++n)
        if (column < 0 || blocks[n]["x"].AsInt() < column)
            column = blocks[n]["x"].AsInt();
    return column;
}

std::string Cells(const Json& dump)
{
    const Json& blocks = dump["game"]["piece"]["blocks"];
    std::string cells;
    for (size_t n = 0; n < blocks.Size(); ++n)
        cells += "(" + std::to_string(blocks[n]["x"].AsInt()) + "," + std::to_string(blocks[n]["y"].AsInt()) + ")";
    return cells;
}

class ControlHabitsScenarioTest : public ScriptRunTest {};

// Held from the frame it goes down: a move at once, the next 11 frames (about 170 ms) later, then one every 3
// frames (50 ms).
TEST_F(ControlHabitsScenarioTest, AHeldMoveKeyRepeatsAfterItsDelayThenEvery50Ms)
{
    for (const char* key : {"Right", "D"}) {
        SCOPED_TRACE(key);
        std::vector<std::string> script = {"wait 0.5", "dump", std::string("keydown ") + key, "dump"};
        // The frames after the one the key went down in, one dump after each.
        for (int frame = 1; frame <= 16; ++frame) {
            script.push_back("frames 1");
            script.push_back("dump");
        }
        script.push_back(std::string("keyup ") + key);
        std::vector<Json> run = Run(number, script);
        ASSERT_EQ(run.size(), 18u);
        const int start = Column(run[0]);
        ASSERT_LE(start, 3) << "room for three moves to the right";
        std::vector<int> moves;
        for (size_t n = 1; n < run.size(); ++n)
            if (Column(run[n]) != Column(run[n - 1]))
                moves.push_back(static_cast<int>(n) - 1);
        EXPECT_EQ(moves, (std::vector<int>{0, 11, 14})) << "frames after the key went down at which the piece moved";
    }
}

TEST_F(ControlHabitsScenarioTest, AHeldTurnOrDropActsOnce)
{
    std::vector<Json> turned = Run(number, {"wait 0.5", "dump", "keydown Up", "dump", "frames 40", "dump", "keyup Up"});
    ASSERT_EQ(turned.size(), 3u);
    EXPECT_EQ(Cells(turned[1]), Cells(turned[2])) << "one turn for one press";

    std::vector<Json> dropped = Run(number, {"wait 0.5", "keydown Down", "wait 3", "dump", "keyup Down"});
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_GE(Column(dropped[0]), 0) << "the next piece waits for its own press";
    int onBoard = 0;
    for (size_t x = 0; x < 7; ++x)
        for (size_t y = 0; y < 8; ++y)
            onBoard += dropped[0]["game"]["board"][x][y].AsInt() >= 0;
    EXPECT_GE(onBoard, 1) << "the first piece dropped";
    EXPECT_LE(onBoard, 4) << "only the first piece dropped";
}

// A swipe, a tap and a click made while the window is behind another reach nothing; the game waits behind its
// pause panel, and plays on once the player is back and closes it.
TEST_F(ControlHabitsScenarioTest, AwayFromTheWindowThePointerReachesNothingAndThePausePanelWaits)
{
    std::vector<Json> run = Run(number, {"wait 0.5", "dump", "unfocus", "swipe left", "swipe down", "tapcell 3 3",
                                         "wait 1", "dump", "focus", "wait 0.5", "dump", "click Close:pausePanel",
                                         "swipe left", "dump"});
    ASSERT_EQ(run.size(), 4u);
    EXPECT_FALSE(run[0]["game"]["panels"]["pausePanel"].AsBool());
    EXPECT_EQ(Cells(run[1]), Cells(run[0])) << "the piece answered a pointer from another window";
    EXPECT_TRUE(run[1]["game"]["panels"]["pausePanel"].AsBool());
    EXPECT_TRUE(run[1]["game"]["uiState"].AsBool());
    EXPECT_TRUE(run[2]["game"]["panels"]["pausePanel"].AsBool()) << "coming back leaves the pause to the player";
    EXPECT_EQ(Cells(run[2]), Cells(run[0]));
    EXPECT_FALSE(run[3]["game"]["panels"]["pausePanel"].AsBool());
    EXPECT_EQ(Column(run[3]), Column(run[0]) - 1) << "back in the window, a swipe moves the piece";
}

} // namespace
} // namespace game::tests
