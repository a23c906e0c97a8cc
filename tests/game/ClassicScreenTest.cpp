// The classic game's screen: every control of the Start and game screens at its rectangle on
// 720 x 1280, the well and the pieces as drawn, the dump, and the back key.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/classic/ClassicBackKey.h"
#include "game/automation/ClassicAutomation.h"
#include "tests/game/ClassicTestSupport.h"

namespace engine {
// Readable failures for layout comparisons.
inline bool operator==(const Gui::Element& a, const Gui::Element& b)
{
    // Coordinates are compared exactly, with no tolerance; the rectangles expected here are whole
    // numbers, which a float holds exactly.
    return a.kind == b.kind && a.text == b.text && a.topLeftRect.x == b.topLeftRect.x &&
           a.topLeftRect.y == b.topLeftRect.y && a.topLeftRect.width == b.topLeftRect.width &&
           a.topLeftRect.height == b.topLeftRect.height;
}
// Like the equality above, this sits in namespace engine so that argument-dependent lookup finds
// it from inside std::vector and GoogleTest.
inline std::ostream& operator<<(std::ostream& out, const Gui::Element& e)
{
    // Indexed by the numeric value of Kind, so the names must stay in the enum's order, and a new
    // kind needs an entry here.
    const char* kinds[] = {"button", "label", "box"};
    return out << kinds[static_cast<int>(e.kind)] << " (" << e.topLeftRect.x << ", " << e.topLeftRect.y << ", "
               << e.topLeftRect.width << ", " << e.topLeftRect.height << ") \"" << e.text << "\"";
}
} // namespace engine

namespace game::tests {
namespace {

using Element = engine::Gui::Element;
using Kind = Element::Kind;

// Tells the player to tap left of the falling shape to move it left and right of it to move it
// right. The layout test compares it character for character.
const std::string Instruction = "点击屏幕操作，点击当前下落的形状的左侧左移，点击右侧右移。";

Element Button(float x, float y, float w, float h, std::string text) { return {Kind::Button, {x, y, w, h}, text}; }
Element Label(float x, float y, float w, float h, std::string text) { return {Kind::Label, {x, y, w, h}, text}; }
Element Box(float x, float y, float w, float h, std::string text = "") { return {Kind::Box, {x, y, w, h}, text}; }
// The well's top-left corner is at (60, 150) and cells are 30 wide and high, with rows counted
// downwards: Cell(15, 9) lies at (330, 600).
Element Cell(int row, int col, std::string text = "") { return Box(60 + 30.0f * col, 150 + 30.0f * row, 30, 30, text); }

class ClassicScreenTest : public ClassicTest {
protected:
    // The screen's fixed part on 720 x 1280, in drawing order.
    static std::vector<Element> Chrome(const std::string& pauseCaption, int score, int lines)
    {
        // The order matters, since layouts are compared as vectors: the same controls drawn in
        // another order fail the test.
        return {
            Button(515, 5, 200, 80, pauseCaption),
            Label(5, 5, 720, 30, "Score:" + std::to_string(score)),
            Label(5, 35, 720, 30, "Line:" + std::to_string(lines)),
            Label(5, 576, 100, 20, "Left"),
            Label(690, 576, 100, 20, "Right"),
            Box(0, 1024, 720, 2),
            Box(359, 1026, 2, 256),
            Label(180, 1152, 100, 20, "Down"),
            Label(540, 1152, 100, 20, "Transform"),
        };
    }
    // The well's boxes: an empty box for every cell, a second one with "1" on a filled cell.
    std::vector<Element> WellBoxes() const
    {
        // Reads the live table, so call it after the last change to the well. A row "1000000001"
        // gives 12 boxes, each "1" directly after the empty box of its cell.
        std::vector<Element> boxes;
        for (int r = 0; r < UTetris::cRow; ++r)
            for (int c = 0; c < UTetris::cCol; ++c) {
                boxes.push_back(Cell(r, c));
                if (game->aTable[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0)
                    boxes.push_back(Cell(r, c, "1"));
            }
        return boxes;
    }
    static void Append(std::vector<Element>& to, const std::vector<Element>& more) { to.insert(to.end(), more.begin(), more.end()); }
};

TEST_F(ClassicScreenTest, StartScreenHasTheStartButtonAndTheInstruction)
{
    // No tap has been sent yet, so these two controls must be the whole layout, without well or
    // score. The button's centre is (360, 640), the point StartGame taps.
    EXPECT_EQ(NextLayout(), (std::vector<Element>{Button(260, 600, 200, 80, "Start"),
                                                  Label(160, 685, 400, 640, Instruction)}));
}

TEST_F(ClassicScreenTest, GameScreenDrawsEveryControlTheWellAndBothPieces)
{
    StartGame();
    Fill(15, "1000000001");
    game->score = 12;
    game->lineCount = 3;
    // The standing bar with its top two blocks above the well: only rows 0 and 1 show.
    Place(13, 3, -2);
    // The ID and the pointer describe the same piece and are set together, as Place does for the
    // current one.
    game->nextCellID = 20;
    game->nextCell = &game->aCells[20]; // L: 0110 / 0010 / 0010
    // With no time gathered, the single frame NextLayout runs does not reach a fall step, so the
    // bar stays where it was placed.
    game->fDeltaTime = 0;

    std::vector<Element> expected = Chrome("Pause", 12, 3);
    Append(expected, WellBoxes());
    // The bar fills column 2 of its 4 x 4 box, so it shows in well column 3 + 2 = 5; box rows 2
    // and 3 land on well rows 0 and 1.
    Append(expected, {Cell(0, 5, "1"), Cell(1, 5, "1")});
    // The preview's box starts at (375, 150). The L's first row, 0110, is box row 1, so its blocks
    // lie at x = 405 and 435, y = 180.
    Append(expected, {Box(405, 180, 30, 30, "1"), Box(435, 180, 30, 30, "1"), Box(435, 210, 30, 30, "1"),
                      Box(435, 240, 30, 30, "1")});
    EXPECT_EQ(NextLayout(), expected);
}

TEST_F(ClassicScreenTest, AtGameOverTheRestartButtonLiesOverTheWellAndThePieces)
{
    StartGame();
    // These two blocks lie right under the square, which covers columns 4 and 5 in rows -1 and 0,
    // so the fall step locks it instead of moving it.
    Fill(1, "0000110000");
    Place(0, 3, -2); // the square stops with its top block above the well: it stays, partly shown
    FallNow();
    ASSERT_TRUE(game->bGameOver);
    // Set by hand to get the "Continue" caption together with the game-over screen.
    game->bPause = true;

    std::vector<Element> expected = Chrome("Continue", 0, 0);
    Append(expected, WellBoxes());
    Append(expected, {Cell(0, 4, "1"), Cell(0, 5, "1")});
    // The next piece is a random draw, so its expected boxes are worked out from its own table
    // rather than written out.
    const UTetris::Cell& next = *game->nextCell;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (next[static_cast<size_t>(i)][static_cast<size_t>(j)] != 0)
                expected.push_back(Box(375 + 30.0f * j, 150 + 30.0f * i, 30, 30, "1"));
    // Last in the list because later controls are drawn over earlier ones.
    expected.push_back(Button(260, 600, 200, 80, "Restart"));
    EXPECT_EQ(NextLayout(), expected);
}

TEST_F(ClassicScreenTest, FilledCellsLookDifferentFromEmptyOnes)
{
    StartGame();
    Fill(15, "1000000000");
    game->fDeltaTime = 0;
    // The row was filled directly in the table, so a frame must be drawn before its pixels can be
    // read.
    driver.Frames(1);
    // Just inside the top-left corner of cells (15, 0) and (15, 1), away from the text.
    const uint32_t filled = Screen().PixelAt(60 + 3, 150 + 30 * 15 + 3);
    const uint32_t empty = Screen().PixelAt(90 + 3, 150 + 30 * 15 + 3);
    EXPECT_NE(empty, 0u) << "an empty cell is drawn as a box";
    EXPECT_NE(filled, empty);
}

TEST_F(ClassicScreenTest, DumpShowsTheWellPiecesScoreAndFlags)
{
    std::optional<engine::Json> before = ClassicDump();
    ASSERT_TRUE(before);
    // Compares the order of the keys as well as their names.
    EXPECT_EQ(before->Keys(), (std::vector<std::string>{"aTable", "curCellID", "nextCellID", "curCellCol", "curCellRow",
                                                         "score", "lineCount", "curSpeed", "fCurSpeed", "bStart",
                                                         "bGameOver", "bPause"}));
    ASSERT_EQ((*before)["aTable"].Size(), 16u) << "an unstarted well shows as 16 empty rows";
    EXPECT_EQ((*before)["aTable"][15].Dump(), "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
    EXPECT_FALSE((*before)["bStart"].AsBool());

    StartGame();
    Fill(15, "0000111111");
    // Piece 12 lies flat in row 1 of its box, so at row 14 it fills columns 0 to 3 of row 15 and
    // completes the line.
    Place(12, 0, 14);
    FallNow();
    std::optional<engine::Json> after = ClassicDump();
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["lineCount"].AsInt(), 1);
    EXPECT_EQ((*after)["score"].AsInt(), 1);
    // The speed is a float widened to double, which differs slightly from the double 0.99, so the
    // expected value takes the same route.
    EXPECT_EQ((*after)["curSpeed"].AsDouble(), static_cast<double>(0.99f));
    // The cleared line is followed by a fresh piece, whose whole 4 x 4 box starts above the well.
    EXPECT_EQ((*after)["curCellRow"].AsInt(), -4);
    EXPECT_EQ((*after)["curCellID"].AsInt(), game->curCellID);
    EXPECT_TRUE((*after)["bStart"].AsBool());
}

TEST_F(ClassicScreenTest, EscapeGoesBackToTheTitleScene)
{
    // Title builds nothing; it is there as index 0 for the back key to go to.
    runtime.scenes().SetBuildList({{"Title", [] {}},
                                   {"Classic", [] {
                                        engine::Object::CreateGameObject("UTetris").AddComponent<UTetris>();
                                        engine::Object::CreateGameObject("BackKey").AddComponent<ClassicBackKey>();
                                    }}});
    // From here on the fixture's game pointer must not be used: it was set to the component made
    // in the constructor, not to the one this scene builds.
    runtime.StartScene(1);
    driver.Frames(1);
    // A key other than Escape comes first, to show that not just any key leaves the scene.
    driver.KeyDown(Key::A);
    EXPECT_EQ(engine::SceneManager::ActiveIndex(), 1);
    driver.KeyDown(Key::Escape);
    EXPECT_EQ(engine::SceneManager::ActiveIndex(), 0);
    EXPECT_FALSE(ClassicDump()) << "no classic section outside the classic scene";
}

} // namespace
} // namespace game::tests
