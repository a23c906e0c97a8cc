// One whole game on plain values, with no engine: the piece in play, its turns, the tools and their prices,
// the game's end, its save texts, and replaying a game from its seed, its coins and its intents.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/MergeGame.h"
#include "tests/board/GamePicture.h"

namespace game {
namespace {

// One fixed seed for the games that Loaded makes, so that whatever a test's texts leave to be
// drawn comes out the same on every run.
constexpr uint64_t seed = 17;

} // namespace

// This stands outside the unnamed namespace because GoogleTest finds PrintTo through the namespace
// of BoardCell itself; inside, it would not be found and failures would not show cells as (x,y).
void PrintTo(const BoardCell& cell, std::ostream* os) { *os << "(" << cell.x << "," << cell.y << ")"; }

namespace {

SaveTexts Texts(const std::vector<std::string>& picture, int shape = 0, const std::string& piece = "",
                int exchangePrice = 100, int destroyPrice = 100, int score = 0)
{
    return PictureTexts(picture, shape, piece, exchangePrice, destroyPrice, score);
}

// Uses EXPECT because ASSERT returns without a value, which a function returning a game cannot do.
// After a failed load the test therefore goes on with the game as it was constructed, and the
// reason is printed.
MergeGame Loaded(GameMode mode, const SaveTexts& texts, int coins = 500)
{
    MergeGame game(mode, seed, coins);
    std::string why;
    EXPECT_TRUE(game.Load(texts, why)) << why;
    return game;
}

std::vector<std::string> Picture(const MergeGame& game, int rows) { return BoardPicture(game.GetBoard(), rows); }

// Piece blocks are numbered from 1, not 0, so the loop runs up to and including the number of
// values. The cells come in block order, which lets a test see that a turn carried each block
// along.
std::vector<BoardCell> PieceCells(const MergeGame& game)
{
    std::vector<BoardCell> cells;
    for (int e = 1; e <= static_cast<int>(game.GetPiece().Values().size()); ++e)
        cells.push_back(game.GetPiece().CellOf(e));
    return cells;
}

// Keeps only the kinds, in order, for tests that care about which events came and not about their
// values, cells or chains.
std::vector<EventKind> Kinds(const Outcome& outcome)
{
    std::vector<EventKind> kinds;
    for (const Event& event : outcome.events)
        kinds.push_back(event.kind);
    return kinds;
}

// Each case loads an empty board with the piece's window at column 0, applies the intents and
// compares the cells block by block. A single block starts in column 1, the window's right column,
// so five moves right bring it to column 6 and the sixth is refused. A turn there puts it in the
// window's left column, 5.
TEST(MergeGameTest, ThePieceMovesWithinTheBoardAndTurnsInItsWindow)
{
    struct Case {
        const char* name;
        int shape;
        std::vector<Intent> intents;
        std::vector<BoardCell> cells;
    };
    const Case cases[] = {
        {"a single block in the window at 0", 0, {}, {{1, 8}}},
        {"a pair", 1, {}, {{1, 8}, {2, 8}}},
        {"an L of three", 2, {}, {{1, 9}, {1, 8}, {2, 8}}},
        {"the L turned once, its blocks with it", 2, {Intent::Turn()}, {{2, 9}, {1, 9}, {1, 8}}},
        {"the pair turned twice moves a column left in its window", 1, {Intent::Turn(), Intent::Turn()},
         {{1, 8}, {0, 8}}},
        {"moves past the right edge change nothing",
         0,
         {Intent::Move(1), Intent::Move(1), Intent::Move(1), Intent::Move(1), Intent::Move(1), Intent::Move(1)},
         {{6, 8}}},
        {"a block pushed into its window's right column moves when turned",
         0,
         {Intent::Move(1), Intent::Move(1), Intent::Move(1), Intent::Move(1), Intent::Move(1), Intent::Turn()},
         {{5, 8}}},
        {"a move past the left edge changes nothing", 1, {Intent::Move(-1), Intent::Move(-1)}, {{0, 8}, {1, 8}}},
    };
    for (const Case& c : cases) {
        MergeGame game = Loaded(GameMode::number, Texts({}, c.shape));
        for (const Intent& intent : c.intents)
            game.Apply(intent);
        EXPECT_EQ(PieceCells(game), c.cells) << c.name;
    }
    MergeGame game = Loaded(GameMode::number, Texts({}, 0));
    game.Apply(Intent::Move(1));
    EXPECT_EQ(Kinds(game.Apply(Intent::Move(1))), (std::vector<EventKind>{EventKind::Moved}));
    // The block is in column 3 after two moves. Three of these four bring it to column 6 and the
    // fourth is already past the edge, so the move checked below starts from the last column.
    for (int i = 0; i < 4; ++i)
        game.Apply(Intent::Move(1));
    EXPECT_FALSE(game.Apply(Intent::Move(1)).accepted) << "the block is in column 6";
}

// The piece moves right and back, so it falls from column 1 between the two 3s. Both slide into it
// at 30 points each, which makes one merge of 60 and a single 4. The next piece then starts at
// window 0, the one the drop was made from.
TEST(MergeGameTest, ADropSettlesTheTurnAtOnceAndTheNextPieceTakesTheWindowItWasDroppedIn)
{
    MergeGame game = Loaded(GameMode::number, Texts({"3.3...."}, 0, "3 "));
    game.Apply(Intent::Move(1));
    ASSERT_EQ(PieceCells(game), (std::vector<BoardCell>{{2, 8}}));
    game.Apply(Intent::Move(-1));
    Outcome drop = game.Apply(Intent::Drop());
    ASSERT_TRUE(drop.accepted);
    EXPECT_EQ(drop.steps.front().kind, StepKind::Enter);
    EXPECT_EQ(drop.steps.front().to, (BoardCell{1, 8}));
    EXPECT_EQ(Picture(game, 1), (std::vector<std::string>{".4....."}));
    EXPECT_EQ(game.Score(), 60);
    std::vector<Event> merged;
    std::copy_if(drop.events.begin(), drop.events.end(), std::back_inserter(merged),
                 [](const Event& e) { return e.kind == EventKind::Merged; });
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].value, 60);
    EXPECT_EQ(merged[0].chain, 1);
    EXPECT_EQ(merged[0].cell, (BoardCell{1, 0}));
    // An event's "at" counts the steps played before it is told, so at - 1 is the index of the
    // last of them: here the step in which the merged block takes its new value.
    EXPECT_EQ(drop.steps[static_cast<size_t>(merged[0].at) - 1].kind, StepKind::Grade);
    // The turn is decided; while it is shown the piece answers nothing.
    EXPECT_EQ(game.GetPhase(), Phase::settling);
    EXPECT_FALSE(game.Apply(Intent::Move(1)).accepted);
    EXPECT_FALSE(game.Apply(Intent::Drop()).accepted);
    // Until EndTurn is called the game stays in the settling phase, although its board and score
    // already hold the result.
    game.EndTurn();
    EXPECT_EQ(game.GetPhase(), Phase::ready);
    EXPECT_EQ(game.GetPiece().StartX(), 0);
}

TEST(MergeGameTest, MergesAreNumberedThroughTheTurnAndRaiseTheTopOfNumberValues)
{
    // A 3 dropped on the column 5 4 3 merges into a 4, which falls onto the 4 and makes a 5, which makes a 6
    // with the 5 below: past highNum (5).
    MergeGame game = Loaded(GameMode::number, Texts({"3......", "4......", "5......"}, 0, "3 "));
    // A single block starts in column 1, so one move left puts it above the column under test.
    game.Apply(Intent::Move(-1));
    Outcome drop = game.Apply(Intent::Drop());
    std::vector<int> chains;
    std::vector<int> points;
    for (const Event& event : drop.events)
        if (event.kind == EventKind::Merged) {
            chains.push_back(event.chain);
            points.push_back(event.value);
        }
    // The chain number counts merges through the whole turn and does not start again when a block
    // falls: 3+3 is chain 1 for 30, 4+4 chain 2 for 40, 5+5 chain 3 for 50.
    EXPECT_EQ(chains, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(points, (std::vector<int>{30, 40, 50}));
    EXPECT_EQ(Picture(game, 2), (std::vector<std::string>{".......", "6......"}));
    EXPECT_EQ(game.HighNum(), 6);
    EXPECT_EQ(game.Merges(), 3);
    for (const Step& step : drop.steps) {
        if (step.kind == StepKind::Absorb || step.kind == StepKind::Grade) {
            EXPECT_GT(step.chain, 0);
        }
    }
    // Domino needs three alike: the dropped 6 joins the two standing in column 0. As 6 is the last
    // of the values 0 to 6, the group is removed instead of raised.
    MergeGame domino = Loaded(GameMode::domino, Texts({"6......", "6......"}, 0, "6 "));
    domino.Apply(Intent::Move(-1));
    domino.Apply(Intent::Drop());
    EXPECT_EQ(Picture(domino, 3), (std::vector<std::string>{".......", ".......", "......."})) << "the last skin leaves";
    EXPECT_EQ(domino.HighNum(), MergeGame::startHighNum) << "domino values have skins, not a top";
}

// Column 0 is filled up to row 7 with alternating 1s and 2s, so a dropped 3 merges with nothing
// and stays in spawn row 8. The score stays 250, which beats the stored best of 100 and earns 250
// / 100 = 2 coins, taking 40 to 42.
TEST(MergeGameTest, ABlockLeftInASpawnRowEndsTheGameWithItsRewardAndNoNextPiece)
{
    const std::vector<std::string> full = {"1", "2", "1", "2", "1", "2", "1", "2"};
    MergeGame game = Loaded(GameMode::number, Texts(full, 0, "3 ", 100, 100, 250), 40);
    // Refresh takes the stored coins first and the best score second; the best must be set before
    // the drop, because the drop is what decides on NewBest.
    game.Refresh(40, 100);
    game.Apply(Intent::Move(-1));
    Outcome drop = game.Apply(Intent::Drop());
    EXPECT_EQ(Kinds(drop), (std::vector<EventKind>{EventKind::Dropped, EventKind::NewBest, EventKind::CoinsChanged,
                                                   EventKind::GameOver}));
    EXPECT_EQ(drop.events[2].value, 2) << "a coin for every 100 points";
    // One more than the number of steps places the event after the last step has been shown.
    EXPECT_EQ(drop.events.back().at, static_cast<int>(drop.steps.size()) + 1) << "told at the turn's end";
    EXPECT_EQ(game.GetWallet().coins, 42);
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(game.GetPhase(), Phase::settling);
    game.EndTurn();
    EXPECT_EQ(game.GetPhase(), Phase::over);
    for (const Intent& refused : {Intent::Move(1), Intent::Drop(), Intent::Pick(ToolClass::DestroyBlock), Intent::Rise()})
        EXPECT_FALSE(game.Apply(refused).accepted);
    EXPECT_TRUE(game.Apply(Intent::Reward(50)).accepted) << "a video's coins come whatever the game";

    MergeGame equal = Loaded(GameMode::number, Texts(full, 0, "3 ", 100, 100, 250));
    // The best is now equal to the final score of 250, so the same drop must bring the same events
    // without NewBest.
    equal.Refresh(500, 250);
    equal.Apply(Intent::Move(-1));
    EXPECT_EQ(Kinds(equal.Apply(Intent::Drop())),
              (std::vector<EventKind>{EventKind::Dropped, EventKind::CoinsChanged, EventKind::GameOver}))
        << "a score equal to the best is no new best";
}

// Follows one purse of 150 coins through picking, switching, putting away and using a tool.
// Picking the other tool switches to it, picking the same one again puts it away, and neither
// costs anything. Only the accepted use takes the price of 100, leaving 50, and raises the next
// price to 200.
TEST(MergeGameTest, ToolsArePickedSwitchedAndPutAwayForFreeAndPaidOnlyWhenUsed)
{
    MergeGame game = Loaded(GameMode::number, Texts({"1......", "5......", "1......"}), 150);
    EXPECT_TRUE(game.Apply(Intent::Pick(ToolClass::DestroyBlock)).accepted);
    EXPECT_EQ(game.GetPhase(), Phase::tool);
    EXPECT_FALSE(game.Apply(Intent::Move(1)).accepted) << "the piece is held while a tool is picked";
    EXPECT_TRUE(game.Apply(Intent::Pick(ToolClass::ExchangeBlock)).accepted);
    EXPECT_EQ(game.Tool(), ToolClass::ExchangeBlock);
    EXPECT_TRUE(game.Apply(Intent::Pick(ToolClass::ExchangeBlock)).accepted);
    EXPECT_EQ(game.GetPhase(), Phase::ready);
    EXPECT_EQ(game.Tool(), ToolClass::none);
    EXPECT_EQ(game.GetWallet().coins, 150);

    game.Apply(Intent::Pick(ToolClass::DestroyBlock));
    // Refused uses must leave the tool picked and the coins alone, since the accepted Destroy
    // below follows without another pick.
    EXPECT_FALSE(game.Apply(Intent::Destroy({3, 0})).accepted) << "an empty cell: the tool stays picked";
    EXPECT_FALSE(game.Apply(Intent::Exchange({0, 0}, {0, 1})).accepted) << "not the picked tool";
    Outcome destroy = game.Apply(Intent::Destroy({0, 1}));
    ASSERT_TRUE(destroy.accepted);
    EXPECT_EQ(destroy.steps.front().kind, StepKind::Remove);
    // With the 5 gone, the upper 1 falls onto the lower one and they merge into a 2, so a tool's
    // turn settles just as a drop does.
    EXPECT_EQ(Picture(game, 3), (std::vector<std::string>{".......", ".......", "2......"}));
    std::vector<EventKind> kinds = Kinds(destroy);
    EXPECT_EQ(std::vector<EventKind>(kinds.end() - 2, kinds.end()),
              (std::vector<EventKind>{EventKind::CoinsChanged, EventKind::PriceRaised}));
    // The last two events carry the change in coins, negative for a payment, and then the new
    // price, not the amount it rose by.
    EXPECT_EQ(destroy.events[destroy.events.size() - 2].value, -100);
    EXPECT_EQ(destroy.events.back().value, 200);
    EXPECT_EQ(game.GetWallet().coins, 50);
    EXPECT_EQ(game.Tool(), ToolClass::DestroyBlock) << "the tool stays picked until its turn has been shown";
    EXPECT_FALSE(game.Apply(Intent::Pick(ToolClass::DestroyBlock)).accepted);
    game.EndTurn();
    EXPECT_EQ(game.Tool(), ToolClass::none);
    EXPECT_EQ(game.GetPhase(), Phase::ready);

    // A refused intent can still report an event: 50 coins do not cover 200, and CoinsShort
    // carries the price that was needed.
    Outcome shortOfCoins = game.Apply(Intent::Pick(ToolClass::DestroyBlock));
    EXPECT_FALSE(shortOfCoins.accepted);
    EXPECT_EQ(Kinds(shortOfCoins), (std::vector<EventKind>{EventKind::CoinsShort}));
    EXPECT_EQ(shortOfCoins.events[0].value, 200);
    game.Refresh(250, 0);
    EXPECT_TRUE(game.Apply(Intent::Pick(ToolClass::DestroyBlock)).accepted) << "coins stored meanwhile count";
}

// The first exchange puts the 1 from column 6 beside the two 1s and the 4 in its place. Three 1s
// merge into a 2 at column 2 for 2 x 10 points, and the 2 that stood on column 0 falls to the
// bottom row.
TEST(MergeGameTest, TheExchangeSwapsAnyTwoBlocksEvenOneWithItselfAndIsPaid)
{
    MergeGame game = Loaded(GameMode::domino, Texts({"2......", "114...1"}));
    game.Apply(Intent::Pick(ToolClass::ExchangeBlock));
    EXPECT_FALSE(game.Apply(Intent::Exchange({2, 0}, {5, 0})).accepted) << "the second cell is empty";
    EXPECT_TRUE(game.Apply(Intent::Exchange({2, 0}, {6, 0})).accepted);
    EXPECT_EQ(Picture(game, 2), (std::vector<std::string>{".......", "2.2...4"}));
    EXPECT_EQ(game.Score(), 20);
    game.EndTurn();
    game.Apply(Intent::Pick(ToolClass::ExchangeBlock));
    // Swapping a block with itself changes nothing on the board but is charged like any other use:
    // the two exchanges cost 100 and 200, so 500 coins become 200 and the price goes on to 400.
    EXPECT_TRUE(game.Apply(Intent::Exchange({6, 0}, {6, 0})).accepted);
    EXPECT_EQ(game.GetWallet().Price(ToolClass::ExchangeBlock), 400);
    EXPECT_EQ(game.GetWallet().coins, 200);
}

TEST(MergeGameTest, ARisingRowDrawsItsValuesAndComesOnlyBetweenTurns)
{
    MergeGame game = Loaded(GameMode::domino, Texts({}));
    game.Apply(Intent::Pick(ToolClass::DestroyBlock));
    EXPECT_FALSE(game.Apply(Intent::Rise()).accepted) << "not while a tool is picked";
    // Picking the same tool again puts it away, which brings the game back to the phase where a
    // row may rise.
    game.Apply(Intent::Pick(ToolClass::DestroyBlock));
    Outcome rise = game.Apply(Intent::Rise());
    ASSERT_TRUE(rise.accepted);
    int added = 0;
    for (const Step& step : rise.steps)
        added += step.kind == StepKind::Rise && step.from == step.to;
    EXPECT_EQ(added, 7);
    EXPECT_FALSE(game.Apply(Intent::Rise()).accepted) << "not while the last one is shown";
}

// The shape has three blocks but the text gives two values, so the third is drawn on loading and
// written out by Save.
TEST(MergeGameTest, ASaveHoldsTheTurnAsItWillEndAndLoadsBackTheSameGame)
{
    MergeGame game = Loaded(GameMode::number, Texts({"3.3...."}, 2, "3 1 ", 400, 200, 70));
    SaveTexts before = game.Save();
    EXPECT_EQ(before.CreateBlockListColor, "3 1 " + std::to_string(game.GetPiece().Values()[2]) + " ")
        << "a piece value the file does not give is drawn";
    game.Apply(Intent::Drop());
    // Saved before EndTurn, while the drop is still settling: the texts must already hold the
    // settled board, the new score and the next piece, so that a game closed during the animation
    // loses nothing.
    SaveTexts during = game.Save();
    EXPECT_EQ(during.Score, std::to_string(game.Score()));
    EXPECT_EQ(during.ExchangeNum, "400");
    EXPECT_EQ(during.DelNum, "200");
    MergeGame resumed = Loaded(GameMode::number, during);
    EXPECT_EQ(Picture(resumed, 3), Picture(game, 3));
    EXPECT_EQ(resumed.Score(), game.Score());
    EXPECT_EQ(resumed.GetPiece().Shape(), game.GetPiece().Shape()) << "the next piece, drawn with the turn";
    EXPECT_EQ(resumed.GetPiece().Values(), game.GetPiece().Values());
    EXPECT_EQ(resumed.HighNum(), MergeGame::startHighNum) << "never worked out from a loaded board";

    MergeGame empty = Loaded(GameMode::number, Texts({}));
    std::string cells;
    for (int i = 0; i < Board::columns * Board::rows; ++i)
        cells += "0 ";
    // All 7 x 11 = 77 cells are written, the spawn rows included, each followed by a space, the
    // last one too.
    EXPECT_EQ(empty.Save().BlockState, cells);
}

// Each case damages one text of a valid set, so the reason returned can only be about that text.
// The cell texts run column by column from row 0, and cell 0,0 holds "1", so replacing the first
// character changes that whole token.
TEST(MergeGameTest, DamagedSaveTextsAreRefusedWithTheirReasonAndLeaveTheGameAsItWas)
{
    struct Case {
        const char* name;
        void (*damage)(SaveTexts&);
        const char* why;
    };
    const Case cases[] = {
        {"short cell list", [](SaveTexts& t) { t.BlockState = "1 0 "; }, "<BlockState> holds 3 tokens, not 77"},
        {"a cell value that is no number", [](SaveTexts& t) { t.BlockColor.replace(0, 1, "x"); },
         "<BlockColor> cell 0,0 is \"x\", not a decimal integer"},
        {"a domino value past the skins", [](SaveTexts& t) { t.BlockColor.replace(0, 1, "7"); },
         "<BlockColor> cell 0,0 holds 7, not a block value of this mode"},
        {"a negative score", [](SaveTexts& t) { t.Score = "-5"; }, "<Score> -5 is outside 0 to 2147483647"},
        {"a shape past the table", [](SaveTexts& t) { t.BlockIndex = "4"; }, "<BlockIndex> 4 is outside 0 to 3"},
        {"a price of nothing", [](SaveTexts& t) { t.DelNum = "0"; }, "<DelNum> 0 is outside 1 to 2147483647"},
        {"a piece value past the skins", [](SaveTexts& t) { t.CreateBlockListColor = "9 "; },
         "<CreateBlockListColor> holds \"9\", not a block value of this mode"},
    };
    for (const Case& c : cases) {
        MergeGame game = Loaded(GameMode::domino, Texts({"1......"}, 1, "2 3 ", 100, 100, 10));
        const SaveTexts before = game.Save();
        // These texts have a one-block piece, while the loaded game holds the pair 2 3. A load
        // that changed the piece before refusing would show in the saved CreateBlockListColor.
        SaveTexts texts = Texts({"1......"});
        c.damage(texts);
        std::string why;
        EXPECT_FALSE(game.Load(texts, why)) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_EQ(game.Save().BlockColor, before.BlockColor) << c.name;
        EXPECT_EQ(game.Save().CreateBlockListColor, before.CreateBlockListColor) << c.name;
    }
}

// A game played by a simple player that tries everything now and then: moves, turns, drops, both tools with
// good and bad taps, rising rows and rewarded videos; each turn is shown to its end before the next intent.
MergeGame Played(GameMode mode, uint64_t gameSeed, std::vector<Outcome>& outcomes)
{
    // The player's choices come from a stream of their own. Drawing them from the game's would
    // shift its pieces, and a replay, which makes no choices, could not follow.
    RandomStream choices(gameSeed * 7919 + 1);
    MergeGame game(mode, gameSeed, 300);
    game.Begin();
    // Counts intents, refused ones included, and stops at 2000 should the game not end by itself.
    for (int turn = 0; turn < 2000 && game.GetPhase() != Phase::over; ++turn) {
        auto cell = [&choices] { return BoardCell{choices.Range(0, Board::columns), choices.Range(0, 4)}; };
        const int roll = choices.Range(0, 100);
        // Each bound is the running total of the shares: 30 for moves, 15 for turns, 35 for drops,
        // 6 for picks, 5 for each tool and 2 for rising rows, with the rest for rewards. A draw of
        // 0 or 1 becomes a move of -1 or 1.
        Intent intent = roll < 30   ? Intent::Move(choices.Range(0, 2) * 2 - 1)
                        : roll < 45 ? Intent::Turn()
                        : roll < 80 ? Intent::Drop()
                        : roll < 86 ? Intent::Pick(static_cast<ToolClass>(choices.Range(0, 2)))
                        : roll < 91 ? Intent::Destroy(cell())
                        : roll < 96 ? Intent::Exchange(cell(), cell())
                        : roll < 98 ? Intent::Rise()
                                    : Intent::Reward(50);
        // Refused outcomes are kept as well, so a caller that compares them with the game's
        // intents has to filter them first.
        outcomes.push_back(game.Apply(intent));
        // Called after every intent, so that no later one is refused merely because a turn is
        // still being shown.
        game.EndTurn();
    }
    return game;
}

// Plays 200 seeds in both modes, 400 games, and replays each one twice. The first replay compares
// where the game ends; the second goes intent by intent to show where two runs part. ASSERT stops
// at the first difference, since everything after it would differ too.
TEST(MergeGameTest, AGameReplayedFromItsSeedCoinsAndIntentsIsTheSameStepForStep)
{
    for (GameMode mode : {GameMode::domino, GameMode::number})
        for (uint64_t gameSeed = 1; gameSeed <= 200; ++gameSeed) {
            std::vector<Outcome> played;
            const MergeGame game = Played(mode, gameSeed, played);
            // The starting coins belong to the record beside the seed and the intents: they decide
            // whether a tool can be paid for, and so whether a recorded intent is accepted again.
            const MergeGame replay = MergeGame::Replay(mode, game.Seed(), game.StartCoins(), game.Intents());
            ASSERT_EQ(replay.Save().BlockColor, game.Save().BlockColor) << "seed " << gameSeed;
            ASSERT_EQ(replay.Score(), game.Score()) << "seed " << gameSeed;
            ASSERT_EQ(replay.GetWallet().coins, game.GetWallet().coins) << "seed " << gameSeed;
            ASSERT_EQ(replay.GetPhase(), game.GetPhase()) << "seed " << gameSeed;
            // Step for step: the accepted intents' outcomes again, in order.
            std::vector<Outcome> accepted;
            std::copy_if(played.begin(), played.end(), std::back_inserter(accepted), [](const Outcome& o) { return o.accepted; });
            MergeGame again(mode, game.Seed(), game.StartCoins());
            again.Begin();
            // Intents() must hold just the accepted intents, in order, for entry i to match
            // accepted[i]; recording a refused one would shift the pairs. Steps are compared by
            // their number, events by their full contents.
            for (size_t i = 0; i < game.Intents().size(); ++i) {
                const Outcome outcome = again.Apply(game.Intents()[i]);
                again.EndTurn();
                ASSERT_EQ(outcome.steps.size(), accepted[i].steps.size()) << "seed " << gameSeed << ", intent " << i;
                ASSERT_EQ(outcome.events, accepted[i].events) << "seed " << gameSeed << ", intent " << i;
            }
        }
}

} // namespace
} // namespace game
