#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/board/Background.h"
#include "game/tools/ToolManager.h"
#include "engine/render/Camera.h"
#include "tests/game/BoardTestSupport.h"

namespace game::tests {
namespace {

using engine::Key;

class BoardSettleTest : public BoardTest {
protected:
    // Lifts a row whose search has a pair to merge first and blocks still to visit after it, destroys the driver
    // while the merge runs, then plays on: exits 0 once the frames have run.
    void LiftARowThenLoseTheDriver()
    {
        StartScene(GameMode::number);
        SetBoard({"0123450"});
        Map().LiftRowBlock();
        Frames(2);
        if (!(Game().GetPhase() == Phase::settling))
            std::exit(2);
        engine::Object::DestroyImmediate(Control().gameObject());
        Frames(60);
        std::exit(MainControl::instance ? 1 : 0);
    }
};

// A drop onto a drawn board and what the board is once it has settled.
struct SettleCase {
    const char* name;
    GameMode mode;
    std::vector<std::string> board;
    int shape;
    std::vector<int> values;
    int moves;  // columns to the right (negative: left) before the drop
    std::vector<std::string> settled;
    int score;
};

TEST_F(BoardSettleTest, DropsMergeAndChainAsTheModeSays)
{
    const SettleCase cases[] = {
        {"number: a pair merges", GameMode::number, {"1......"}, 0, {1}, -1, {"2......"}, 10},
        {"number: a pair of zeros merges for nothing", GameMode::number, {"0......"}, 0, {0}, -1, {"1......"}, 0},
        {"number: three of 3 around the start", GameMode::number, {"3.3...."}, 0, {3}, 0, {".4....."}, 60},
        {"number: a merge that meets its equal merges again", GameMode::number, {"2.3...."}, 0, {2}, 0,
         {".4....."}, 50},
        {"number: diagonal neighbours do not connect", GameMode::number, {"1......", "2......"}, 0, {1}, 0,
         {"1......", "21....."}, 0},
        {"domino: a pair stays", GameMode::domino, {"1......"}, 0, {1}, -1, {"1......", "1......"}, 0},
        {"domino: an L of three merges", GameMode::domino, {"33....."}, 0, {3}, 0, {".4....."}, 60},
        {"domino: the last skin leaves the board", GameMode::domino, {"6.6...."}, 0, {6}, 0, {"......."}, 120},
        {"domino: a triple that meets its equals merges again", GameMode::domino, {"3.3....", "2.2...."}, 0,
         {2}, 0, {".4....."}, 40 + 60},
        {"a dropped pair lands side by side", GameMode::domino, {"......."}, 1, {1, 2}, 0, {".12...."}, 0},
        {"an L keeps its column order", GameMode::number, {"......."}, 2, {1, 2, 3}, 0, {".1.....", ".23...."},
         0},
    };
    for (const SettleCase& c : cases) {
        StartScene(c.mode);
        SetBoard(c.board);
        NewPiece(c.shape, c.values);
        for (int i = 0; i < std::abs(c.moves); ++i)
            Key(c.moves > 0 ? Key::Right : Key::Left);
        Key(Key::Down);
        Settle();
        EXPECT_EQ(Board(static_cast<int>(c.settled.size())), c.settled) << c.name;
        EXPECT_EQ(Board(rows).front(), ".......") << c.name;
        EXPECT_EQ(Score(), c.score) << c.name;
        EXPECT_FALSE(Control().isGameover()) << c.name;
        // Absorbed blocks and the vanished last skin are gone from the scene too.
        size_t onBoard = 0;
        for (const auto& row : Board(rows))
            onBoard += static_cast<size_t>(std::count_if(row.begin(), row.end(), [](char ch) { return ch != '.'; }));
        EXPECT_EQ(runtime->scene().FindAll<Block>().size(), onBoard + Map().presentBlockList.size()) << c.name;
    }
}

TEST_F(BoardSettleTest, RankListIsTheExchangeSortTheMergesDependOn)
{
    struct Case {
        std::vector<int> values;
        std::vector<int> order;  // indexes of the blocks of `values`, sorted
    };
    const Case cases[] = {
        {{2, 2, 1}, {2, 1, 0}},
        {{1, 3, 1, 0}, {3, 2, 0, 1}},
        {{3, 1, 2, 1}, {1, 3, 2, 0}},
        {{5}, {0}},
    };
    StartScene(GameMode::number);
    for (const Case& c : cases) {
        std::string row;
        for (int value : c.values)
            row += PictureChar(value);
        SetBoard({row, ".......", ".......", ".......", ".......", "......."});
        std::vector<engine::Ref<Block>> list;
        for (size_t i = 0; i < c.values.size(); ++i)
            list.push_back(Map().BlockAt(static_cast<int>(i), 5));
        std::vector<engine::Ref<Block>> expected;
        for (int i : c.order)
            expected.push_back(list[static_cast<size_t>(i)]);
        Control().RankList(list);
        EXPECT_TRUE(list == expected);
    }
}

TEST_F(BoardSettleTest, TheSearchStartsFromTheLowestValueAndThatBlockSurvives)
{
    // The piece's 2s: B (the lower, listed second) sorts before A, so B's cell keeps the merge.
    StartScene(GameMode::number);
    SetBoard({"1......"});
    NewPiece(3, {2, 2, 1, 5});
    Key(Key::Left);
    Key(Key::Down);
    // C merges with the board's 1 into a 2 below A; then B, A and that 2 merge into B's cell
    // beside A. Had A been first, the 3 would stand in column 0.
    Settle();
    EXPECT_EQ(Board(2), (std::vector<std::string>{".3.....", ".5....."}));
    EXPECT_EQ(Score(), 10 + 40);
}

TEST_F(BoardSettleTest, ADropThatFormsNoGroupBringsTheNextPieceAfterSixTenthsOfASecond)
{
    StartScene(GameMode::number);
    SetBoard({"5......"});
    NewPiece(2, {1, 2, 3});
    Key(Key::Down);
    // The key went down one frame ago; the drop happened in that frame.
    for (int frame = 2; frame < 36; ++frame) {
        Frames(1);
        ASSERT_TRUE(Control().notTouch()) << "frame " << frame;
        ASSERT_EQ(Map().presentBlockList.empty(), frame >= 18) << "frame " << frame;
    }
    Frames(1);
    EXPECT_FALSE(Control().notTouch());
    EXPECT_FALSE(Map().presentBlockList.empty());
}

TEST_F(BoardSettleTest, AMergeAddsHalfASecondAndAFallAThird)
{
    // 0.3 s fall, 0.5 s merge, 0.3 s for the block above to fall into the freed cell, then the
    // survivor is searched again, and 0.3 s before the next piece: 1.4 s.
    StartScene(GameMode::number);
    SetBoard({"2......"});
    NewPiece(0, {2});
    Key(Key::Left);
    Key(Key::Down);
    int frames = 1;
    while (Control().notTouch() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 18 + 30 + 18 + 18);
    EXPECT_EQ(Board(2), (std::vector<std::string>{".......", "3......"}));
}

TEST_F(BoardSettleTest, MergesRaiseHighNumForTheNextBlocks)
{
    StartScene(GameMode::number);
    EXPECT_EQ(Control().highNum(), 5);
    SetBoard({"5......"});
    NewPiece(0, {5});
    Key(Key::Left);
    Key(Key::Down);
    Settle();
    EXPECT_EQ(Board(1), (std::vector<std::string>{"6......"}));
    EXPECT_EQ(Control().highNum(), 6);
    // Number mode shows value + 1 on sprite value mod 20.
    Block& high = Place(3, 0, 20);
    high.SetSprite();
    EXPECT_EQ(high.textMesh->text, "21");
    EXPECT_EQ(high.spriteRenderer->sprite, Control().numberSkins[0]);
}

TEST_F(BoardSettleTest, AGroupFartherThanTwentyStepsIsCutShortAndStillMerges)
{
    // A snake of 0s: rows 6, 4, 2, 0 joined at alternating ends, the piece landing on row 6.
    StartScene(GameMode::number);
    SetBoard({
        "0000000",
        "1212120",
        "0000000",
        "0121212",
        "0000000",
        "1212120",
        "0000000",
    });
    NewPiece(0, {0});
    Key(Key::Down);
    Frames(18 + 30);
    // Ten blocks lie 21 or more steps from the start: (5,2), (6,2), (6,1) and row 0.
    EXPECT_EQ(CountLog("max break"), 10);
    // All 31 zeros went into the piece's block, now a 1; the 18 blocks between them are left.
    int zeros = 0;
    int ones = 0;
    int all = 0;
    for (const auto& row : Board(8)) {
        zeros += static_cast<int>(std::count(row.begin(), row.end(), '0'));
        ones += static_cast<int>(std::count(row.begin(), row.end(), '1'));
        all += static_cast<int>(std::count_if(row.begin(), row.end(), [](char ch) { return ch != '.'; }));
    }
    EXPECT_EQ(zeros, 0);
    EXPECT_EQ(ones, 9 + 1);
    EXPECT_EQ(all, 18 + 1);
}

TEST_F(BoardSettleTest, ABlockLeftInASpawnRowEndsTheGameWithAScreenshotFirst)
{
    StartScene(GameMode::number);
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 5);
    SetBoard({"a", "b", "a", "b", "a", "b", "a", "b"});
    NewPiece(0, {3});
    Key(Key::Left);
    Key(Key::Down);
    Settle();
    EXPECT_TRUE(Control().isGameover());
    EXPECT_TRUE(Control().notTouch());
    EXPECT_EQ(CountLog("gameover!"), 1);
    ASSERT_EQ(platform->shots.size(), 1u);
    EXPECT_EQ(platform->shots[0].file, engine::DataDirectory::File("screenshot.png"));
    // The board was captured before the game-over sequence ran, at the end of that frame.
    EXPECT_EQ(platform->shots[0].resumeFlag, 5);
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 1), 1);
    EXPECT_EQ(Map().BlockAt(0, 8)->colorIndex, 3);
    EXPECT_TRUE(Map().presentBlockList.empty());
    Frames(60);
    EXPECT_TRUE(Map().presentBlockList.empty());
}

TEST_F(BoardSettleTest, ASpawnRowBlockThatCompletesAGroupFallsBackAndTheGameGoesOn)
{
    StartScene(GameMode::domino);
    SetBoard({"4", "4", "1", "2", "1", "2", "1", "2"});
    NewPiece(0, {4});
    Key(Key::Left);
    Key(Key::Down);
    Settle();
    EXPECT_FALSE(Control().isGameover());
    EXPECT_EQ(Board(rows).at(rows - 7), "5......");
    EXPECT_EQ(Map().BlockAt(0, 8), nullptr);
}

TEST_F(BoardSettleTest, TheGameOverTestLooksAtTheSpawnRowsOnly)
{
    StartScene(GameMode::number);
    SetBoard({"abababa", "bababab", "abababa", "bababab", "abababa", "bababab", "abababa", "bababab"});
    EXPECT_FALSE(Control().CheckGameover());
    EXPECT_FALSE(Control().isGameover());
    // A piece that has no room left but the spawn rows ends it.
    Key(Key::Down);
    Settle();
    EXPECT_TRUE(Control().isGameover());
}

TEST_F(BoardSettleTest, ASearchFromACellItNoLongerHoldsOnlyTakesTheBlockOutOfTheList)
{
    // The last domino skin, searched twice (the exchange tool swapped it with itself), frees its cell at once
    // but lives 0.3 s more.
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<std::string> settled;
    };
    const Case cases[] = {
        {"its cell left empty", {"6.6...."}, {"......."}},
        {"its cell taken by a block that fell", {".3.....", "6.6...."}, {".3....."}},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::domino);
        SetBoard(c.board);
        Place(1, 0, 6);
        ToolManager::instance->PickTools(static_cast<int>(ToolClass::ExchangeBlock));
        Tap(engine::Camera::main()->WorldToScreenPoint(Map().CellPosition(1, 0)));
        Tap(engine::Camera::main()->WorldToScreenPoint(Map().CellPosition(1, 0)));
        Settle();
        EXPECT_EQ(Board(2).back(), c.settled.back()) << c.name;
        EXPECT_EQ(Score(), 120) << c.name;
    }
}

TEST_F(BoardSettleTest, ARisingRowPushesTheBoardUpAndSettlesTheNewRow)
{
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<std::string> pushed;  // rows 1 and up, right after the push
    };
    // The new row draws from 0 to highNum, as a new piece does; the board then settles as the game says.
    const Case cases[] = {
        {"an empty board", {"......."}, {"......."}},
        {"a column of three", {"a......", "b......", "a......"}, {"a......", "b......", "a......"}},
        {"a full column", {"a", "b", "a", "b", "a", "b", "a", "b"}, {".", "a", "b", "a", "b", "a", "b", "a", "b"}},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::number);
        SetBoard(c.board);
        Map().LiftRowBlock();
        std::vector<std::string> now = Board(static_cast<int>(c.pushed.size()) + 1);
        std::string newRow = now.back();
        now.pop_back();
        std::vector<std::string> expected;
        for (const auto& row : c.pushed)
            expected.push_back((row + ".......").substr(0, 7));
        EXPECT_EQ(now, expected) << c.name;
        std::string drawn;
        for (const Step& step : Table().Turn().steps)
            if (step.kind == StepKind::Rise && step.from == step.to)
                drawn += PictureChar(step.value);
        EXPECT_EQ(newRow, drawn) << c.name;
        EXPECT_TRUE((Game().GetPhase() == Phase::settling)) << c.name;
        Settle();
        EXPECT_FALSE((Game().GetPhase() == Phase::settling)) << c.name;
        EXPECT_EQ(Board(rows), GameRows()) << c.name;
        EXPECT_FALSE(Control().isGameover()) << c.name;
    }
}

TEST_F(BoardSettleTest, TheDriverGoingMidwayThroughARisingRowEndsItsSettle)
{
    // In a child process under a timer: the settle used to go round for ever once the driver was gone.
#if GTEST_HAS_DEATH_TEST
    EXPECT_EXIT(
        {
            alarm(30);
            LiftARowThenLoseTheDriver();
        },
        ::testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "runs in a child process, which this platform cannot start";
#endif
}

TEST_F(BoardSettleTest, ABlockPushedIntoASpawnRowEndsTheGameAtTheNextDrop)
{
    StartScene(GameMode::number);
    SetBoard({"a", "b", "a", "b", "a", "b", "a", "b"});
    Map().LiftRowBlock();
    Settle();
    ASSERT_NE(Map().BlockAt(0, 8), nullptr) << "the new row holds no 11 to merge with the 11 above";
    EXPECT_FALSE(Control().isGameover());
    NewPiece(0, {20});
    Key(Key::Right);
    Key(Key::Down);
    Settle();
    EXPECT_TRUE(Control().isGameover());
}

TEST_F(BoardSettleTest, OneSettleAtATime)
{
    StartScene(GameMode::number);
    NewPiece(0, {20});
    Key(Key::Down);
    ASSERT_TRUE((Game().GetPhase() == Phase::settling));
    Map().LiftRowBlock();
    EXPECT_EQ(runtime->scene().FindAll<Block>().size(), 1u);
    Settle();
    NewPiece(0, {21});
    Map().LiftRowBlock();
    ASSERT_TRUE((Game().GetPhase() == Phase::settling));
    Key(Key::Right);
    EXPECT_EQ(Piece(), (std::vector<Cell>{{1, 8, 21}}));
    Settle();
    Key(Key::Right);
    EXPECT_EQ(Piece(), (std::vector<Cell>{{2, 8, 21}}));
    // A picked tool holds the board too.
    size_t blocks = runtime->scene().FindAll<Block>().size();
    ToolManager::instance->PickTools(1);
    ASSERT_TRUE(ToolManager::instance->isPickTool());
    Map().LiftRowBlock();
    EXPECT_FALSE((Game().GetPhase() == Phase::settling));
    EXPECT_EQ(runtime->scene().FindAll<Block>().size(), blocks);
}

TEST_F(BoardSettleTest, SceneStartResetsTheFlagsAndTheMergeTarget)
{
    StartScene(GameMode::domino);
    EXPECT_EQ(Control().tagetBombNum(), 3);
    PlayToGameOver();
    ASSERT_TRUE(Control().isGameover());
    ASSERT_TRUE(Control().isBombed);
    StartScene(GameMode::number);
    EXPECT_EQ(Control().tagetBombNum(), 2);
    EXPECT_FALSE(Control().isGameover());
    EXPECT_FALSE(Control().isBombed);
    // A first run starts a new game: an empty board and one piece in the window at 0.
    EXPECT_EQ(Board(rows), std::vector<std::string>(rows, "......."));
    ASSERT_FALSE(Map().presentBlockList.empty());
    for (const Cell& cell : Piece())
        EXPECT_TRUE(cell.x >= 0 && cell.x <= 2 && cell.y >= 8 && cell.value >= 0 && cell.value <= 5);
    StartScene(GameMode::domino);
    EXPECT_EQ(Control().tagetBombNum(), 3);
}

TEST_F(BoardSettleTest, TheBoardHasATileUnderEachCellAndKnowsItsBounds)
{
    StartScene(GameMode::domino);
    auto tiles = runtime->scene().FindAll<Background>();
    ASSERT_EQ(tiles.size(), 77u);
    EXPECT_EQ(tiles.front()->transform().position(), (engine::Vector3{0, -18, 1}));
    EXPECT_EQ(tiles.back()->xPos, 6);
    EXPECT_EQ(tiles.back()->yPos, 10);
    EXPECT_NEAR(tiles.back()->transform().position().x, 12.6f, 1e-4);
    EXPECT_NEAR(tiles.back()->transform().position().y, 4.5f, 1e-4);
    EXPECT_EQ(tiles.back()->gameObject().tag, "background");
    struct Bound {
        int x, y;
        bool over;
    };
    for (Bound b : {Bound{0, 10, false}, Bound{6, 0, false}, Bound{0, 11, true}, Bound{7, 0, true},
                    Bound{-1, 0, true}, Bound{0, -1, true}})
        EXPECT_EQ(Map().IsOverBound(b.x, b.y), b.over) << b.x << "," << b.y;
    // Each tile's collider covers its own cell and no other.
    for (Background* tile : tiles) {
        engine::Vector3 p = tile->transform().position();
        auto* hit = engine::Physics2D::OverlapPoint({p.x, p.y});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject().GetComponent<Background>(), tile);
    }
}

TEST_F(BoardSettleTest, LeavingSavesTheGameUnlessItIsOver)
{
    struct Case {
        const char* name;
        bool over;
        engine::InputEvent::Type leave;
        int flag;
        int scene;
    };
    const Case cases[] = {
        {"quit during a game", false, engine::InputEvent::Type::Quit, 0, 2},
        {"quit after the game over", true, engine::InputEvent::Type::Quit, 1, 2},
        {"background during a game", false, engine::InputEvent::Type::Background, 0, 2},
        {"background after the game over", true, engine::InputEvent::Type::Background, 1, 2},
        {"back key during a game", false, engine::InputEvent::Type::KeyDown, 0, 0},
        // The game-over panel keeps the piece locked, and the back key waits for the piece.
        {"back key after the game over", true, engine::InputEvent::Type::KeyDown, 1, 2},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::number);
        engine::Settings::SetInt(SavedKeys::keyIsGameover, 1);
        if (c.over) {
            PlayToGameOver();
            engine::Settings::SetInt(SavedKeys::keyIsGameover, 1);
        }
        Send(c.leave, {}, 0, Key::Escape);
        EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 1), c.flag) << c.name;
        EXPECT_EQ(engine::SceneManager::ActiveIndex(), c.scene) << c.name;
    }
}

} // namespace
} // namespace game::tests
