// The board's model against the real scene: random boards dropped on, destroyed in, exchanged and
// lifted, played in the scene frame by frame, end as the model says; and a game left at any frame of
// a turn or a tool comes back as that turn will have ended, with the coins agreeing.
#include <array>
#include <iostream>
#include <random>

#include "engine/render/Camera.h"
#include "game/board/Board.h"
#include "game/tools/ToolManager.h"
#include "tests/game/BoardTestSupport.h"

namespace game::tests {
namespace {

class BoardModelSceneTest : public BoardTest {
protected:
    static ToolManager& Tools() { return *ToolManager::instance; }
    int Skins() { return Control().gameMode == GameMode::domino ? static_cast<int>(Control().skins.size()) : 0; }

    game::Board Model()
    {
        game::Board model(Control().tagetBombNum(), Skins());
        for (int x = 0; x < GameDate::width; ++x)
            for (int y = 0; y < rows; ++y)
                if (Block* block = Map().BlockAt(x, y))
                    model.Add({x, y}, block->colorIndex);
        return model;
    }

    static std::vector<std::string> Picture(const game::Board& model)
    {
        std::vector<std::string> picture;
        for (int y = rows - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < GameDate::width; ++x) {
                int id = model.At({x, y});
                int v = id < 0 ? -1 : model.Value(id);
                row += v < 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
            }
            picture.push_back(row);
        }
        return picture;
    }

    void TapCell(BoardCell cell)
    {
        engine::Vector2 at = engine::Camera::main()->WorldToScreenPoint(Map().CellPosition(cell.x, cell.y));
        Press(at);
        Release(at);
    }

    std::vector<game::Board::PieceBlock> PieceInPlay()
    {
        std::vector<game::Board::PieceBlock> piece;
        for (const Cell& c : Piece())
            piece.push_back({{c.x, c.y}, c.value});
        return piece;
    }

    std::vector<BoardCell> Occupied()
    {
        std::vector<BoardCell> cells;
        for (int x = 0; x < GameDate::width; ++x)
            for (int y = 0; y < rows; ++y)
                if (Map().BlockAt(x, y))
                    cells.push_back({x, y});
        return cells;
    }
};

TEST_F(BoardModelSceneTest, RandomDropsToolsAndRisingRowsEndInTheSceneAsInTheModel)
{
    int cases = 0;
    int agreeing = 0;
    for (GameMode mode : {GameMode::number, GameMode::domino}) {
        StartScene(mode, 11);
        engine::Settings::SetInt(SavedKeys::CoinsNum, 1'000'000'000);
        std::mt19937 random(mode == GameMode::number ? 5 : 6);
        auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const int values = mode == GameMode::number ? 5 : Skins();
        for (int n = 0; n < 200; ++n) {
            std::vector<std::string> picture(6, std::string(GameDate::width, '.'));
            for (int x = 0; x < GameDate::width; ++x)
                for (int y = 0, h = below(6); y < h; ++y)
                    picture[static_cast<size_t>(5 - y)][static_cast<size_t>(x)] = PictureChar(below(values));
            SetBoard(picture);
            game::Board model = Model();
            const int scoreBefore = Score();
            const int kind = below(10);
            std::string name = "case " + std::to_string(n) + (mode == GameMode::number ? " number" : " domino");
            std::vector<BoardCell> occupied = Occupied();
            if (kind < 6 || occupied.size() < 2) {
                std::vector<int> piece(static_cast<size_t>(below(4)) + 1);
                NewPiece(static_cast<int>(piece.size()) - 1, {below(values), below(values), below(values), below(values)});
                for (int turns = below(4); turns > 0; --turns)
                    Creator().RotateBlockList();
                Control().MoveBlock(below(2) ? 1 : -1);
                model.Drop(PieceInPlay());
                Swipe(Dir::down);
                name += " drop";
            } else if (kind < 8) {
                BoardCell target = occupied[static_cast<size_t>(below(static_cast<int>(occupied.size())))];
                model.Destroy(target);
                GameSetup::SetPrices(100, 100);
                Tools().PickTools(static_cast<int>(ToolClass::DestroyBlock));
                TapCell(target);
                name += " destroy";
            } else if (kind < 9) {
                size_t a = static_cast<size_t>(below(static_cast<int>(occupied.size())));
                size_t b = (a + 1 + static_cast<size_t>(below(static_cast<int>(occupied.size()) - 1))) % occupied.size();
                model.Exchange(occupied[a], occupied[b]);
                GameSetup::SetPrices(100, 100);
                Tools().PickTools(static_cast<int>(ToolClass::ExchangeBlock));
                TapCell(occupied[a]);
                TapCell(occupied[b]);
                name += " exchange";
            } else {
                Map().LiftRowBlock();
                std::vector<int> row;
                for (int x = 0; x < GameDate::width; ++x)
                    row.push_back(Map().BlockAt(x, 0)->colorIndex);
                model.Rise(row);
                name += " rising row";
            }
            Settle();
            ++cases;
            bool same = Board(rows) == Picture(model) && Score() - scoreBefore == model.score;
            agreeing += same;
            EXPECT_EQ(Board(rows), Picture(model)) << name;
            EXPECT_EQ(Score() - scoreBefore, model.score) << name;
            ASSERT_FALSE(Control().isGameover()) << name;
        }
    }
    EXPECT_EQ(agreeing, cases);
    std::cout << "model and scene agree in " << agreeing << " of " << cases << " random cases\n";
}

TEST_F(BoardModelSceneTest, AGroupCutShortAndTheLastSkinEndInTheSceneAsInTheModel)
{
    // A snake of 0s whose far end lies more than 20 steps from the dropped block ("max break").
    StartScene(GameMode::number);
    SetBoard({"0000000", "......0", "0000000", "0......", "0000000", "......0", "0000000"});
    NewPiece(0, {0});
    game::Board model = Model();
    std::vector<Step> steps = model.Drop(PieceInPlay());
    int cut = 0;
    for (const Step& step : steps)
        cut += step.kind == StepKind::Absorb && step.path.back() != step.to;
    Swipe(Dir::down);
    Settle();
    EXPECT_GT(cut, 0);
    EXPECT_EQ(CountLog("max break"), cut);
    EXPECT_EQ(Board(rows), Picture(model));

    // Domino: three blocks of the last skin leave the board.
    StartScene(GameMode::domino);
    int last = Skins() - 1;
    std::string lastSkin(1, static_cast<char>('0' + last));
    SetBoard({lastSkin + "." + lastSkin});
    NewPiece(0, {last});
    model = Model();
    model.Drop(PieceInPlay());
    Swipe(Dir::down);
    Settle();
    EXPECT_EQ(Board(rows), Picture(model));
    EXPECT_EQ(Map().BlockAt(1, 0), nullptr);
}

// A resumed board can hold blocks in the spawn rows under the piece: the scene enters the piece's
// blocks where the model does, above them, or not at all when the column is full to the top.
TEST_F(BoardModelSceneTest, APieceDroppedOntoSpawnRowBlocksEndsInTheSceneAsInTheModel)
{
    struct Case {
        const char* what;
        int firstRow;
        int lastRow;
    };
    const Case cases[] = {{"one block in the piece's cell, nothing under it", 8, 8}, {"the column full to the top", 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartScene(GameMode::domino);
        NewPiece(0, {2});
        const int x = PieceInPlay().front().cell.x;
        for (int y = c.firstRow; y <= c.lastRow; ++y)
            Place(x, y, y % 2);
        game::Board model = Model();
        model.Drop(PieceInPlay());
        Swipe(Dir::down);
        Settle();
        EXPECT_EQ(Board(rows), Picture(model));
        EXPECT_EQ(Control().isGameover(), model.Over());
    }
}

// One turn played through, or left at a frame of it: what the next start of the scene shows.
struct Resumed {
    std::vector<std::string> board;
    int score = 0;
    std::vector<Cell> piece;
    int coins = 0;
    std::array<int, 2> prices{};
    friend bool operator==(const Resumed&, const Resumed&) = default;
};

class LeaveAtAnyFrameTest : public BoardModelSceneTest {
public:
    // Starts the scene again on the same data directory and settings, as the next run of the app.
    Resumed Restart(GameMode mode)
    {
        RestartScene(mode);
        return Now();
    }

    Resumed Now()
    {
        return {Board(rows), Score(), Piece(), engine::Settings::GetInt(SavedKeys::CoinsNum, SavedKeys::initCoinsNum),
                Tools().toolPrice};
    }

    // A chain in number mode: the dropped 0 merges with the 0 beside it, the 1 above falls, and the two
    // 1s merge again.
    void Chain()
    {
        SetBoard({"1......", "0......"});
        NewPiece(0, {0});
        Control().MoveBlock(-1);
        Control().MoveBlock(1);
        Swipe(Dir::down);
    }

    // A destroy in number mode: the 5 goes, the 1 above falls onto the 1 below and they merge.
    void Destroy()
    {
        engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
        SetBoard({"1......", "5......", "1......"});
        Tools().PickTools(static_cast<int>(ToolClass::DestroyBlock));
        TapCell({0, 1});
    }

    // The frames the sequence takes until the next piece answers again, and what a restart then shows.
    std::pair<int, Resumed> PlayedThrough(void (LeaveAtAnyFrameTest::*sequence)())
    {
        StartScene(GameMode::number, 9);
        (this->*sequence)();
        int frames = Settle();
        Send(engine::InputEvent::Type::Background);
        return {frames, Restart(GameMode::number)};
    }
};

TEST_F(LeaveAtAnyFrameTest, ABackgroundTripAtAnyFrameOfAChainOrADestroyResumesTheFinishedTurn)
{
    for (auto sequence : {&LeaveAtAnyFrameTest::Chain, &LeaveAtAnyFrameTest::Destroy}) {
        auto [frames, expected] = PlayedThrough(sequence);
        ASSERT_GT(frames, 30);
        for (int frame = 0; frame <= frames; ++frame) {
            StartScene(GameMode::number, 9);
            (this->*sequence)();
            Frames(frame);
            Send(engine::InputEvent::Type::Background);
            EXPECT_EQ(Restart(GameMode::number), expected) << "left at frame " << frame;
        }
    }
}

TEST_F(LeaveAtAnyFrameTest, AGameTheTurnEndsIsRecordedOnceWhenLeftWhileItPlays)
{
    for (int frame : {0, 10, 40}) {
        StartScene(GameMode::number, 9);
        SetBoard({"3", "2", "3", "2", "3", "2", "3", "2"});
        GameSetup::SetScore(250);
        NewPiece(0, {0});
        Control().MoveBlock(-1);
        Swipe(Dir::down);
        Frames(frame);
        Send(engine::InputEvent::Type::Background);
        EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 0), 1) << frame;
        EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyBestscore, 0), 250) << frame;
        EXPECT_EQ(engine::Settings::GetInt(SavedKeys::CoinsNum, 0), 502) << frame;
        // Back from the background the turn plays on to the game-over panel, which stores nothing more.
        Settle();
        ASSERT_TRUE(Control().isGameover()) << frame;
        Frames(5);
        EXPECT_EQ(engine::Settings::GetInt(SavedKeys::CoinsNum, 0), 502) << frame;
    }
}

TEST_F(LeaveAtAnyFrameTest, HomeFromAResumedGameAfterAToolFindsBoardCoinsAndPriceAgreeing)
{
    StartScene(GameMode::number, 9);
    Destroy();
    Settle();
    Resumed paid = Now();
    EXPECT_EQ(paid.coins, 400);
    EXPECT_EQ(paid.prices[static_cast<size_t>(ToolClass::DestroyBlock)], 200);
    // Home leaves without saving; the resume flag was 0, so the next start resumes the last save.
    UIManager::instance->BackHome();
    Frames(2);
    Resumed again = Restart(GameMode::number);
    EXPECT_EQ(again.board, paid.board);
    EXPECT_EQ(again.coins, 400);
    EXPECT_EQ(again.prices, paid.prices);
}

} // namespace
} // namespace game::tests
