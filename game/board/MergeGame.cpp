/*
 * Runs the rules of one game around a Board: moves, drops, tools, rising rows, score, coins and
 * saves. Apply hands each intent to its handler, which checks the phase, lets the board resolve
 * the whole turn at once and returns the steps and events for later showing. Drops, tools and
 * rises leave the phase at settling, and further play is refused until EndTurn makes it ready or
 * over. Begin has to supply a piece before the first move. Accepted intents are recorded, and
 * Replay can run such a list again from the same seed.
 */
#include "game/board/MergeGame.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace game {

namespace {
constexpr int columns = Board::columns;
constexpr int rows = Board::rows;
constexpr int cellCount = columns * rows;
// No number block a game can reach comes near this (every step up takes twice the blocks), and a board of
// such blocks still merges, chains and scores within 32 bits.
constexpr int maxNumberValue = 99'999'999;

int SaturatingAdd(int a, int64_t b)
{
    // The sum is formed in 64 bits and then clamped, so 2147483000 + 1000 gives 2147483647 instead
    // of wrapping to a negative score.
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// A plain decimal integer: an optional minus sign and digits, nothing else, within 32 bits.
std::optional<int> ReadInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use: "12x" yields 12 without an error and
    // is refused only because stop is not at the end. A number too large for int reports an error.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// An event heard once the first AT steps have been played.
Event Heard(EventKind kind, int value = 0, int at = 0) { return {kind, value, 0, {}, at}; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool Fail(std::string& why, std::string reason)
{
    // The constant false lets a reader set the reason and give up in one return statement.
    why = std::move(reason);
    return false;
}

// Both bounds are inclusive, and out is written only on success, so a refused number leaves the
// caller's value alone.
bool ReadNumber(const char* name, const std::string& text, int least, int most, int& out, std::string& why)
{
    std::optional<int> value = ReadInt(text);
    if (!value)
        return Fail(why, std::string("<") + name + "> is " + Quoted(text) + ", not a decimal integer");
    if (*value < least || *value > most)
        return Fail(why, std::string("<") + name + "> " + text + " is outside " + std::to_string(least) + " to " +
                             std::to_string(most));
    out = *value;
    return true;
}

std::string CellTokens(const Board& board, bool values)
{
    // Tokens run up each column in turn, so cell (x, y) is token x * rows + y. With 11 rows, cell
    // (2, 3) is token 25, and Load gets it back as 25 / 11 = 2 and 25 % 11 = 3. Changing the order
    // here means changing it there.
    std::string text;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y) {
            int id = board.At({x, y});
            text += id >= 0 ? (values ? std::to_string(board.Value(id)) : "1") : (values ? "-1" : "0");
            text += " ";
        }
    return text;
}
} // namespace

// The board is built from the member target, and members are initialised in the order of their
// declaration, so target has to be declared ahead of board. Only domino mode passes its skins on
// to the board; the other modes pass 0.
MergeGame::MergeGame(GameMode mode, uint64_t seed, int coins, int skins)
    : mode(mode), target(mode == GameMode::number ? 2 : 3), skins(skins), seed(seed), startCoins(coins),
      random(seed), board(target, mode == GameMode::domino ? skins : 0)
{
    wallet.coins = coins;
}

// In number mode the range follows highNum, so a merge that raises it widens the draws for later
// pieces and rows. The order and number of draws must stay fixed for a seed to give the same game.
int MergeGame::DrawValue() { return mode == GameMode::number ? random.Range(0, highNum + 1) : random.Range(0, skins); }

// The shape is drawn before the values. Load skips this draw, because its shape comes from the
// save.
void MergeGame::Begin() { Begin(DrawShape()); }

void MergeGame::Begin(int shape)
{
    std::vector<int> values;
    for (int n = Piece::BlockCount(shape); n > 0; --n)
        values.push_back(DrawValue());
    piece.Make(shape, std::move(values));
}

bool MergeGame::Load(const SaveTexts& texts, std::string& why)
{
    // Number mode takes 0 to maxNumberValue, the other modes 0 to skins - 1.
    auto fits = [this](int value) {
        return value >= 0 && (mode == GameMode::number ? value <= maxNumberValue : value < skins);
    };
    const std::vector<std::string> states = SaveTexts::Split(texts.BlockState);
    const std::vector<std::string> values = SaveTexts::Split(texts.BlockColor);
    // Too few tokens are refused, while extra ones are ignored because the loop below stops at
    // cellCount.
    if (states.size() < static_cast<size_t>(cellCount))
        return Fail(why, "<BlockState> holds " + std::to_string(states.size()) + " tokens, not " + std::to_string(cellCount));
    if (values.size() < static_cast<size_t>(cellCount))
        return Fail(why, "<BlockColor> holds " + std::to_string(values.size()) + " tokens, not " + std::to_string(cellCount));
    // Everything is read into locals first, so a save refused halfway leaves the running game as
    // it was.
    Board loaded(target, board.Skins());
    for (int k = 0; k < cellCount; ++k) {
        const std::string& valueToken = values[static_cast<size_t>(k)];
        std::string cell = "cell " + std::to_string(k / rows) + "," + std::to_string(k % rows);
        // Only "1" makes a block; any other token leaves the cell empty.
        if (states[static_cast<size_t>(k)] != "1")
            continue;
        std::optional<int> value = ReadInt(valueToken);
        if (!value)
            return Fail(why, "<BlockColor> " + cell + " is " + Quoted(valueToken) + ", not a decimal integer");
        if (!fits(*value))
            return Fail(why, "<BlockColor> " + cell + " holds " + valueToken + ", not a block value of this mode");
        loaded.Add({k / rows, k % rows}, *value);
    }
    int savedScore = 0;
    int shape = 0;
    int exchangeNum = 0;
    int delNum = 0;
    // Points only add up: a negative score is damage, and would take coins away at game over.
    if (!ReadNumber("Score", texts.Score, 0, INT32_MAX, savedScore, why) ||
        !ReadNumber("BlockIndex", texts.BlockIndex, 0, shapes - 1, shape, why) ||
        !ReadNumber("ExchangeNum", texts.ExchangeNum, 1, INT32_MAX, exchangeNum, why) ||
        !ReadNumber("DelNum", texts.DelNum, 1, INT32_MAX, delNum, why))
        return false;
    // Missing, empty or non-numeric piece values are allowed (those blocks keep their drawn values); a number
    // that is no block value of the mode is not.
    const std::vector<std::string> pieceTokens = SaveTexts::Split(texts.CreateBlockListColor);
    for (const std::string& token : pieceTokens)
        if (std::optional<int> value = ReadInt(token); value && !fits(*value))
            return Fail(why, "<CreateBlockListColor> holds " + Quoted(token) + ", not a block value of this mode");
    // From here on nothing can be refused. All checks, those on the piece values included, have to
    // stay above this line.
    board = std::move(loaded);
    resumed = true;
    score = savedScore;
    wallet.Restore({exchangeNum, delNum});
    // Begin draws a value for each block first, and the saved tokens then overwrite those they
    // can. With tokens "4 x", a three-block piece gets 4 and keeps its second and third draws.
    Begin(shape);
    std::vector<int>& pieceValues = piece.Values();
    for (size_t i = 0; i < pieceValues.size() && i < pieceTokens.size(); ++i)
        if (std::optional<int> value = ReadInt(pieceTokens[i]))
            pieceValues[i] = *value;
    return true;
}

SaveTexts MergeGame::Save() const
{
    SaveTexts texts;
    texts.BlockState = CellTokens(board, false);
    texts.BlockColor = CellTokens(board, true);
    texts.Score = std::to_string(score);
    texts.BlockIndex = std::to_string(piece.Shape());
    for (int value : piece.Values())
        texts.CreateBlockListColor += std::to_string(value) + " ";
    // The current prices are saved rather than a count of uses, and Load hands them straight back
    // to the wallet. Coins are not part of these texts.
    texts.ExchangeNum = std::to_string(wallet.Price(ToolClass::ExchangeBlock));
    texts.DelNum = std::to_string(wallet.Price(ToolClass::DestroyBlock));
    return texts;
}

void MergeGame::Refresh(int coins, int storedBest)
{
    wallet.coins = coins;
    best = storedBest;
}

Outcome MergeGame::Apply(const Intent& intent)
{
    Outcome outcome;
    switch (intent.kind) {
    case IntentKind::Move:
        outcome = Move(intent.value);
        break;
    case IntentKind::Turn:
        // Outside the ready phase the outcome stays as it was made, which is a refusal.
        if (phase == Phase::ready) {
            piece.RotateBlock();
            outcome.accepted = true;
            outcome.events.push_back(Heard(EventKind::Turned));
        }
        break;
    case IntentKind::Drop:
        outcome = Drop();
        break;
    case IntentKind::Pick:
        outcome = Pick(intent.value);
        break;
    case IntentKind::Destroy:
    case IntentKind::Exchange:
        outcome = UseTool(intent);
        break;
    case IntentKind::Rise:
        outcome = Rise();
        break;
    case IntentKind::Reward:
        outcome = Reward(intent.value);
        break;
    }
    // Refused intents are left out, so the list holds just the ones that took effect.
    if (outcome.accepted)
        intents.push_back(intent);
    return outcome;
}

Outcome MergeGame::Move(int columns)
{
    Outcome outcome;
    // MoveBlocks both tests and makes the move, so it has to come last: earlier it could shift the
    // piece while a turn is being shown. The parameter columns hides the constant of that name and
    // is a direction, 1 or -1.
    if (phase != Phase::ready || (columns != 1 && columns != -1) || !piece.MoveBlocks(columns))
        return outcome;
    outcome.accepted = true;
    outcome.events.push_back(Heard(EventKind::Moved, columns));
    return outcome;
}

Outcome MergeGame::Drop()
{
    Outcome outcome;
    if (phase != Phase::ready)
        return outcome;
    outcome.accepted = true;
    outcome.events.push_back(Heard(EventKind::Dropped));
    std::vector<Board::PieceBlock> blocks;
    // CellOf counts blocks from 1 while Values counts from 0, so block 1 goes with value 0.
    for (int e = 1; e <= static_cast<int>(piece.Values().size()); ++e)
        blocks.push_back({piece.CellOf(e), piece.Values()[static_cast<size_t>(e - 1)]});
    outcome.steps = board.Drop(blocks);
    // Counting has to come before both branches below: EndGame rewards the final score, and Begin
    // draws from the range that highNum sets, which this turn's merges may have raised.
    Count(outcome);
    phase = Phase::settling;
    // The next piece is drawn at once, though the dropped one has yet to be shown settling. After
    // the last drop no new piece is made.
    if (board.Over())
        EndGame(outcome);
    else
        Begin();
    return outcome;
}

Outcome MergeGame::Pick(int index)
{
    Outcome outcome;
    // Only these two indices get past this test, so the cast below cannot yield another tool.
    if (index != static_cast<int>(ToolClass::ExchangeBlock) && index != static_cast<int>(ToolClass::DestroyBlock))
        return outcome;
    // One thing at a time: no tool while a turn is shown, nor once the game is over; a picked tool can always
    // be put away or switched.
    if (phase != Phase::ready && phase != Phase::tool)
        return outcome;
    const auto kind = static_cast<ToolClass>(index);
    if (!wallet.Affords(kind)) {
        // The outcome stays refused but still carries an event, so the player can be told the
        // price that was not met.
        outcome.events.push_back(Heard(EventKind::CoinsShort, wallet.Price(kind)));
        return outcome;
    }
    outcome.accepted = true;
    // Picking the tool in hand puts it away, while picking the other one switches and stays in the
    // tool phase. No coins are taken until UseTool.
    const bool putAway = phase == Phase::tool && tool == kind;
    tool = putAway ? ToolClass::none : kind;
    phase = putAway ? Phase::ready : Phase::tool;
    return outcome;
}

Outcome MergeGame::UseTool(const Intent& intent)
{
    Outcome outcome;
    const bool destroy = intent.kind == IntentKind::Destroy;
    if (phase != Phase::tool || tool != (destroy ? ToolClass::DestroyBlock : ToolClass::ExchangeBlock))
        return outcome;
    // A cell without a block refuses the intent but keeps the phase and the picked tool, so
    // another cell can be tried. Only an exchange looks at the second cell.
    if (board.At(intent.first) < 0 || (!destroy && board.At(intent.second) < 0))
        return outcome;
    outcome.accepted = true;
    outcome.steps = destroy ? board.Destroy(intent.first) : board.Exchange(intent.first, intent.second);
    Count(outcome);
    // Pay reads the picked tool, so it has to run before EndTurn resets it to none.
    Pay(outcome);
    phase = Phase::settling;
    return outcome;
}

Outcome MergeGame::Rise()
{
    Outcome outcome;
    if (phase != Phase::ready)
        return outcome;
    outcome.accepted = true;
    // The new row draws its values as a new piece's blocks do.
    std::vector<int> values;
    for (int x = 0; x < columns; ++x)
        values.push_back(DrawValue());
    // The board takes one value per column. The piece in play is kept, since no Begin follows.
    outcome.steps = board.Rise(values);
    Count(outcome);
    phase = Phase::settling;
    return outcome;
}

Outcome MergeGame::Reward(int coins)
{
    Outcome outcome;
    // Accepted in every phase and without changing it, so coins can also arrive while a turn is
    // shown or after the game is over.
    outcome.accepted = true;
    wallet.Add(coins);
    outcome.events.push_back(Heard(EventKind::CoinsChanged, coins));
    return outcome;
}

// Groups the steps into merges: a run of Absorb steps closed by a Grade or Remove. For Absorb 10,
// Absorb 10, Grade, Fall, Absorb 5, Remove it reports 20 points as chain 1 after step 3, then 5
// points as chain 2 after step 6. The chain number is also written back into the merge's steps.
void MergeGame::Count(Outcome& outcome)
{
    int chain = 0;
    int points = 0;
    bool merging = false;
    for (size_t i = 0; i < outcome.steps.size(); ++i) {
        Step& step = outcome.steps[i];
        if (step.kind == StepKind::Absorb) {
            if (!merging) {
                merging = true;
                points = 0;
                ++chain;
            }
            step.chain = chain;
            points = SaturatingAdd(points, step.points);
            score = SaturatingAdd(score, step.points);
            continue;
        }
        // A Grade or Remove with no Absorb before it closes no merge, so it brings no event and
        // does not count in merges.
        if (!merging || (step.kind != StepKind::Grade && step.kind != StepKind::Remove))
            continue;
        merging = false;
        step.chain = chain;
        ++merges;
        if (mode == GameMode::number && step.kind == StepKind::Grade)
            highNum = std::max(highNum, step.value);
        outcome.events.push_back({EventKind::Merged, points, chain, step.from, static_cast<int>(i + 1)});
    }
}

void MergeGame::Pay(Outcome& outcome)
{
    // One more than the number of steps, so these events come after any merge's: with 5 steps a
    // merge is heard at 5 at the latest, and the payment at 6.
    const int at = static_cast<int>(outcome.steps.size()) + 1;
    // The price is read before Raise changes it. The first event carries the amount taken, the
    // second the price of the next use.
    const int price = wallet.Price(tool);
    wallet.Add(-price);
    outcome.events.push_back({EventKind::CoinsChanged, -price, Event::tool, {}, at});
    wallet.Raise(tool);
    outcome.events.push_back({EventKind::PriceRaised, wallet.Price(tool), static_cast<int>(tool), {}, at});
}

void MergeGame::EndGame(Outcome& outcome)
{
    // Only noted here. The phase stays at settling so the last drop can still be shown, and
    // EndTurn then turns it into over.
    endsGame = true;
    const int at = static_cast<int>(outcome.steps.size()) + 1;
    // Equalling the best score is not a new best.
    if (score > best) {
        best = score;
        outcome.events.push_back({EventKind::NewBest, score, 0, {}, at});
    }
    // Integer division drops the remainder: at 10 points a coin, a score of 57 would pay 5. The
    // event is sent even when the reward is 0.
    const int reward = score / pointsPerCoin;
    wallet.Add(reward);
    outcome.events.push_back({EventKind::CoinsChanged, reward, Event::gameEnd, {}, at});
    outcome.events.push_back({EventKind::GameOver, score, 0, {}, at});
}

void MergeGame::EndTurn()
{
    // Calls outside settling do nothing, so Replay can call this after every intent without
    // putting away a tool that was just picked.
    if (phase != Phase::settling)
        return;
    phase = endsGame ? Phase::over : Phase::ready;
    tool = ToolClass::none;
}

// Reproduces a game that started with Begin, given the same mode, seed, coins and skins. No steps
// are shown here, so EndTurn follows each intent directly; without it everything after the first
// drop but a reward would be refused.
MergeGame MergeGame::Replay(GameMode mode, uint64_t seed, int coins, const std::vector<Intent>& intents, int skins)
{
    MergeGame game(mode, seed, coins, skins);
    game.Begin();
    for (const Intent& intent : intents) {
        game.Apply(intent);
        game.EndTurn();
    }
    return game;
}

} // namespace game
