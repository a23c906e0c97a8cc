/*
 * Drives the destroy and exchange tools in the domino scene the way a player does, with button
 * clicks and cell taps, and checks the board, coins, prices, labels and piece lock. A test lays
 * out blocks with Board, picks a tool with Click, chooses cells with TapCell, then lets time run,
 * because coins leave and prices rise only once the board has settled. Index 0 of the prices,
 * images and buttons stands for exchange and index 1 for destroy. ExchangeTest reuses the fixture
 * for a table of swaps.
 */
#include "tests/game/ScreenTestScene.h"

namespace game::tests {
namespace {

class ToolTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        StartScene(domino);
    }

    static std::string Label(const engine::Ref<engine::UIText>& text) { return text->text; }

    // A picked tool shows in three places that must agree: the tool class, the pick flag and the
    // lock on the falling piece. Checking them together catches a tool that is half put away.
    static bool Picked(ToolClass kind)
    {
        ToolManager& tools = Tools();
        return tools.toolClass() == kind && tools.isPickTool() && Control().notTouch();
    }
};

TEST_F(ToolTest, FirstRunShowsFiveHundredCoinsAndBothPricesAtHundred)
{
    EXPECT_EQ(Label(Screen().totalCoinsNumText), "500");
    EXPECT_EQ(Label(Tools().textExchangeNum), "100");
    EXPECT_EQ(Label(Tools().textDelNum), "100");
    Click("PickTools1");
    EXPECT_TRUE(Picked(ToolClass::DestroyBlock));
    // In both image pairs, entry 1 is the picked look and entry 0 the idle one.
    EXPECT_EQ(Tools().delImage->sprite, Tools().delImages[1]);
    EXPECT_EQ(Tools().exchangeImage->sprite, Tools().exchangeImages[0]);
}

TEST_F(ToolTest, PressingAPickedToolAgainPutsItAwayForFree)
{
    Click("PickTools1");
    Click("PickTools1");
    EXPECT_EQ(Tools().toolClass(), ToolClass::none);
    EXPECT_FALSE(Tools().isPickTool());
    EXPECT_FALSE(Control().notTouch());
    EXPECT_EQ(Tools().delImage->sprite, Tools().delImages[0]);
    EXPECT_EQ(Coins(), 500);
}

TEST_F(ToolTest, PressingTheOtherToolSwitchesAndKeepsThePieceLocked)
{
    Click("PickTools1");
    Click("PickTools0");
    // Picked also asks for the lock, so a switch that let the piece go would fail here.
    EXPECT_TRUE(Picked(ToolClass::ExchangeBlock));
    EXPECT_EQ(Tools().delImage->sprite, Tools().delImages[0]);
    EXPECT_EQ(Tools().exchangeImage->sprite, Tools().exchangeImages[1]);
}

TEST_F(ToolTest, DestroyingTheLowestBlockOfAColumnLetsTheRestFallAndPays)
{
    // Rows are written from the top down while cells count from the bottom, so TapCell(0, 0) hits
    // the last "1". The three blocks above it each drop one row.
    Board({"0", "1", "0", "1"});
    Click("PickTools1");
    TapCell(0, 0);
    EXPECT_EQ(MapManager::instance->BlockAt(0, 0), nullptr) << "the cell is freed at once";
    EXPECT_EQ(Coins(), 500) << "nothing is paid before the board has settled";
    Seconds(2.5);
    EXPECT_EQ(Picture(4, 1), (std::vector<std::string>{".", "0", "1", "0"}));
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(Label(Screen().totalCoinsNumText), "400");
    // A use costs the current price and then doubles it: 500 - 100 leaves 400, and the next
    // destroy costs 200.
    EXPECT_EQ(Tools().toolPrice[1], 200);
    EXPECT_EQ(Label(Tools().textDelNum), "200");
    EXPECT_EQ(Tools().toolClass(), ToolClass::none);
    EXPECT_FALSE(Control().notTouch());
}

TEST_F(ToolTest, ATapOnAnEmptyCellOrOffTheBoardIsIgnored)
{
    Board({"2"});
    Click("PickTools1");
    TapCell(3, 0);
    Tap({360, 20});
    Seconds(2);
    // A tap that hits no block neither uses up the tool nor puts it away.
    EXPECT_TRUE(Picked(ToolClass::DestroyBlock));
    EXPECT_EQ(Picture(1, 1), std::vector<std::string>{"2"});
    EXPECT_EQ(Coins(), 500);
}

TEST_F(ToolTest, WithOneHundredFiftyCoinsTheSecondDestroyOpensTheNotEnoughCoinsPanel)
{
    // Written after the scene has started, so the purchase must work from the stored total, not
    // from the 500 the scene began with.
    engine::Settings::SetInt(SavedKeys::CoinsNum, 150);
    Board({"2 . 3"});
    Click("PickTools1");
    TapCell(0, 0);
    Seconds(1.5);
    EXPECT_EQ(Coins(), 50);
    // The first destroy left 50 coins and raised the price to 200, so this click opens the panel
    // instead of picking the tool.
    Click("PickTools1");
    EXPECT_TRUE(Tools().CoinsNotEnoughPanel->activeSelf());
    EXPECT_TRUE(Screen().uiState);
    EXPECT_EQ(Tools().toolClass(), ToolClass::none);
    EXPECT_EQ(Picture(1, 3), std::vector<std::string>{". . 3"});
}

TEST_F(ToolTest, APickedToolStaysPickedWhenTheOtherIsTooDearAndThePanelTakesTheTapsOnIt)
{
    engine::Settings::SetInt(SavedKeys::CoinsNum, 100);
    // With 100 coins, destroy stays affordable at 100 while exchange at 200 does not.
    SetPrices(200, Tools().toolPrice[1]);
    std::vector<std::string> board{". . . 2", ". . . 3", ". . . 2", ". . . 3", "2 . . 2", "3 . . 3"};
    Board(board);
    Click("PickTools1");
    Click("PickTools0");
    ASSERT_TRUE(Tools().CoinsNotEnoughPanel->activeSelf());
    EXPECT_TRUE(Picked(ToolClass::DestroyBlock));
    Seconds(0.5);
    TapCell(1, 5); // on the panel's card, beside its watch button
    // Cell (0, 1) holds a "2", so a tap that got through the panel would destroy it and change
    // both the picture and the coins.
    TapCell(0, 1);
    Seconds(2);
    EXPECT_EQ(Coins(), 100) << "a tap on the panel, or anywhere while it is up, picks no cell";
    EXPECT_EQ(Picture(6, 4), board);
}

TEST_F(ToolTest, ARewardedVideoMakesTheExchangeAffordableAtOnce)
{
    engine::Settings::SetInt(SavedKeys::CoinsNum, 50);
    Board({"1 2"});
    // 50 stored plus 50 rewarded is exactly the price of 100: an equal amount is enough, and the
    // swap leaves 0.
    Screen().RewardCoinsWhenAd(50);
    Click("PickTools0");
    TapCell(0, 0);
    TapCell(1, 0);
    Seconds(1.5);
    EXPECT_EQ(Picture(1, 2), std::vector<std::string>{"2 1"});
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Label(Screen().totalCoinsNumText), "0");
    EXPECT_EQ(Tools().toolPrice[0], 200);
    EXPECT_EQ(Label(Tools().textExchangeNum), "200");
}

TEST_F(ToolTest, APriceAtTheTopOf32BitsStaysThereAfterUse)
{
    engine::Settings::SetInt(SavedKeys::CoinsNum, INT32_MAX);
    // Doubling 2000000000 would give 4000000000, beyond a 32-bit int, so the new price has to stop
    // at 2147483647.
    SetPrices(Tools().toolPrice[0], 2000000000);
    Board({"2"});
    Click("PickTools1");
    TapCell(0, 0);
    Seconds(1.5);
    EXPECT_EQ(Coins(), INT32_MAX - 2000000000);
    EXPECT_EQ(Tools().toolPrice[1], INT32_MAX);
    EXPECT_EQ(Label(Tools().textDelNum), std::to_string(INT32_MAX));
}

// One swap: `taps` are x, y cells in the order they are tapped, and `after` is the settled board,
// rows from the top down. Boards are three columns wide, as the test reads back three.
struct ExchangeCase {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::pair<int, int>> taps;
    std::vector<std::string> after;
};

class ExchangeTest : public ToolTest, public ::testing::WithParamInterface<ExchangeCase> {};

TEST_P(ExchangeTest, SwapsTheTwoChosenBlocksSettlesAndPays)
{
    const ExchangeCase& c = GetParam();
    Board(c.board);
    Click("PickTools0");
    for (auto [x, y] : c.taps)
        TapCell(x, y);
    Seconds(3);
    EXPECT_EQ(Picture(static_cast<int>(c.after.size()), 3), c.after);
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(Tools().toolPrice[0], 200);
    EXPECT_EQ(Tools().toolClass(), ToolClass::none);
    // A swap has to change the blocks' own coordinates along with the grid, so each block found in
    // the two rows must name the cell it was found in.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            if (Block* b = MapManager::instance->BlockAt(x, y)) {
                EXPECT_EQ(std::pair(b->xPos, b->yPos), std::pair(x, y));
            }
}

// In the first case the upper 1 trades places with the 3, the bottom row becomes 1 1 1 and merges
// into a 2 under the 3. Tapping one block twice moves nothing, yet still costs 100. In the last
// case the tap on empty (2, 1) is not taken as a choice, so the 1 and the 5 are swapped.
INSTANTIATE_TEST_SUITE_P(Exchanges, ExchangeTest,
                         ::testing::Values(ExchangeCase{"CompletesAGroup", {". 1 .", "1 3 1"}, {{1, 1}, {1, 0}}, {". 3 .", ". 2 ."}},
                                           ExchangeCase{"WithItself", {"1 3 .", "2 4 5"}, {{1, 0}, {1, 0}}, {"1 3 .", "2 4 5"}},
                                           ExchangeCase{"AfterAnEmptyFirstTap", {"1 . .", "2 4 5"}, {{2, 1}, {0, 1}, {2, 0}}, {"5 . .", "2 4 1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTest, AnExchangeRightAfterAnotherToolShowsTheSwapAtOnce)
{
    Board({"1 . .", "2 4 5"});
    Click("PickTools1");
    TapCell(0, 1);
    // Stepping one frame at a time stops as soon as the destroy is put away, so the exchange
    // follows with no idle time between. The limit of 180 frames keeps a stuck tool from hanging
    // the test.
    for (int frame = 0; Tools().toolClass() != ToolClass::none && frame < 180; ++frame)
        Frames(1);
    ASSERT_EQ(Tools().toolClass(), ToolClass::none) << "the destroy has settled and is put away";
    Click("PickTools0");
    TapCell(0, 0);
    TapCell(2, 0);
    // The settle of the destroy has just eased every block into its cell; the swap must not wait for that.
    for (int x : {0, 2}) {
        Block* block = MapManager::instance->BlockAt(x, 0);
        ASSERT_NE(block, nullptr);
        const engine::Vector3 drawn = block->transform().position();
        const engine::Vector3 cell = MapManager::instance->CellPosition(x, 0);
        EXPECT_NEAR(drawn.x, cell.x, 0.01) << "column " << x;
        EXPECT_NEAR(drawn.y, cell.y, 0.01) << "column " << x;
    }
}

TEST_F(ToolTest, TapsAndToolButtonsWaitWhileAToolIsAtWork)
{
    Board({"1", "2", "3"});
    Click("PickTools1");
    TapCell(0, 2);
    // Short enough that the destroy is still running when the next tap and both clicks arrive.
    Seconds(0.3);
    TapCell(0, 1);
    Click("PickTools1");
    Click("PickTools0");
    Seconds(1.5);
    EXPECT_EQ(Picture(3, 1), (std::vector<std::string>{".", "2", "3"}));
    EXPECT_EQ(Coins(), 400) << "one destroy, paid at its own price";
    // Only the destroy price has doubled. A second destroy would have left it at 400, and an
    // exchange would have raised the first entry.
    EXPECT_EQ(Tools().toolPrice, (std::array<int, 2>{100, 200}));
    EXPECT_EQ(Tools().toolClass(), ToolClass::none);
}

TEST_F(ToolTest, AToolButtonDoesNothingWhileADroppedPieceSettles)
{
    Control().DropBlock();
    runtime->RunFrame();
    // The lock is on here without a tool, so the lock alone doesn't mean that a tool is picked.
    ASSERT_TRUE(Control().notTouch());
    Click("PickTools1");
    EXPECT_EQ(Tools().toolClass(), ToolClass::none);
    Seconds(1);
    EXPECT_FALSE(Control().notTouch()) << "the next piece has come and the lock is gone";
    Click("PickTools1");
    EXPECT_TRUE(Picked(ToolClass::DestroyBlock));
}

} // namespace
} // namespace game::tests
