/*
 * Holds the rules of the board and reports every change as a list of steps in the order they
 * happened. A block's id is its index in a list that only grows, so ids stay valid in steps and
 * work lists after a block has left; the grid stores ids, and each block stores its cell. Drop,
 * Destroy, Exchange and Rise change the board first and then call Settle, which repeats search,
 * merge and fall until no block is left to search from.
 */
#include "game/board/Board.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
// Neighbour offsets in search order: right, left, up, down.
constexpr int oneStep[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

void Append(std::vector<Step>& steps, std::vector<Step> more)
{
    steps.insert(steps.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Removes one occurrence only, so an id listed twice, as Exchange can do, stays in the list once
// more.
void Forget(std::vector<int>& list, int id)
{
    auto found = std::find(list.begin(), list.end(), id);
    if (found != list.end())
        list.erase(found);
}
} // namespace

bool Board::Inside(BoardCell cell) { return cell.x >= 0 && cell.y >= 0 && cell.x < columns && cell.y < rows; }

// The new id must equal the block's index, so it is taken before the push. The cell must be inside
// the board; whatever id it held is overwritten.
int Board::Add(BoardCell cell, int value)
{
    int id = static_cast<int>(blocks.size());
    blocks.push_back({cell, value, true, cell});
    Cell(cell) = id;
    return id;
}

// Outside cells read as empty, which lets callers probe past the edge and ends the climb in Entry.
int Board::At(BoardCell cell) const { return Inside(cell) ? CellAt(cell) : Empty(); }

// Any block left at or above visibleRows means the game is over, so this is meaningful only once
// the blocks have landed and settled.
bool Board::Over() const
{
    for (int x = 0; x < columns; ++x)
        for (int y = visibleRows; y < rows; ++y)
            if (CellAt({x, y}) != Empty())
                return true;
    return false;
}

void Board::Take(int id)
{
    Block& block = blocks[static_cast<size_t>(id)];
    // The cell is cleared only if it still names this block; another block may have taken it over,
    // and its entry must stay.
    if (CellAt(block.cell) == id)
        Cell(block.cell) = Empty();
    block.onBoard = false;
}

void Board::Move(int id, BoardCell to)
{
    Block& block = blocks[static_cast<size_t>(id)];
    if (CellAt(block.cell) == id)
        Cell(block.cell) = Empty();
    block.cell = to;
    Cell(to) = id;
}

// Climbs past occupied cells. In a full column it stops at y equal to rows, outside the board, so
// the caller has to test the result.
BoardCell Board::Entry(BoardCell spawn) const
{
    BoardCell cell = spawn;
    while (At(cell) != Empty())
        ++cell.y;
    return cell;
}

std::vector<Step> Board::Drop(const std::vector<PieceBlock>& piece)
{
    std::vector<int> list;
    std::vector<Step> steps;
    for (const PieceBlock& block : piece) {
        BoardCell cell = Entry(block.cell);
        // A block without room still gets its Enter step, with the empty id, but joins neither the
        // board nor the list to settle.
        int id = Inside(cell) ? Add(cell, block.value) : Empty();
        if (id != Empty())
            list.push_back(id);
        steps.push_back({StepKind::Enter, id, block.cell, cell, block.value, 0, {}});
    }
    Append(steps, Land());
    Append(steps, Settle(list));
    return steps;
}

// The cell must hold a block. Over a top block in row 2, a block from row 8 lands in row 3; one
// that cannot fall yields a step with equal cells.
Step Board::FallFrom(BoardCell cell)
{
    int id = CellAt(cell);
    BoardCell below = cell;
    while (below.y > 0 && CellAt({below.x, below.y - 1}) == Empty())
        --below.y;
    Move(id, below);
    return {StepKind::Fall, id, cell, below, Value(id), 0, {}};
}

std::vector<Step> Board::Land()
{
    std::vector<Step> steps;
    // Each column goes from the bottom up, so a lower block has landed before the one above looks
    // for its place.
    for (int x = 0; x < columns; ++x)
        for (int y = visibleRows; y < rows; ++y)
            if (CellAt({x, y}) != Empty())
                steps.push_back(FallFrom({x, y}));
    return steps;
}

void Board::Rank(std::vector<int>& list) const
{
    // A block that has left the board sorts after every one on it.
    Rank(list, [this](int id) -> int64_t { return OnBoard(id) ? Value(id) : std::numeric_limits<int64_t>::max(); });
}

// Each round takes the searched group off the list, and without a merge the list just gets
// shorter. A merge puts its survivor back and Fall adds the blocks that moved, which is how chains
// continue.
std::vector<Step> Board::Settle(std::vector<int> list)
{
    std::vector<Step> steps;
    while (!list.empty()) {
        // Ranked anew every round, because merges change values and take listed blocks off the
        // board.
        Rank(list);
        int first = list.front();
        // Only blocks that have left the board remain: there is nothing to search from.
        if (!OnBoard(first))
            break;
        BoardCell start = Where(first);
        steps.push_back({StepKind::Search, first, start, start, Value(first), 0, {}});
        Append(steps, Merge(Group(start), list));
        Append(steps, Fall(list));
    }
    return steps;
}

// One pass is enough: going upwards, everything below a block has already come to rest. Blocks in
// rows 2 and 4 of an otherwise empty column end in rows 0 and 1. Those that fell join the list, as
// they may have new neighbours.
std::vector<Step> Board::Fall(std::vector<int>& list)
{
    std::vector<Step> steps;
    for (int x = 0; x < columns; ++x)
        for (int y = 1; y < rows; ++y) {
            if (CellAt({x, y}) == Empty() || CellAt({x, y - 1}) != Empty())
                continue;
            Step fall = FallFrom({x, y});
            if (std::find(list.begin(), list.end(), fall.block) == list.end())
                list.push_back(fall.block);
            steps.push_back(std::move(fall));
        }
    return steps;
}

// Breadth-first search over side neighbours of equal value. The group doubles as the queue, so the
// start block is first and the others follow by growing distance; Merge relies on that order.
std::vector<int> Board::Group(BoardCell start)
{
    std::vector<int> group;
    int first = At(start);
    if (first == Empty())
        return group;
    std::array<bool, static_cast<size_t>(columns * rows)> found{};
    auto mark = [&found](BoardCell cell) -> bool& { return found[static_cast<size_t>(cell.x * rows + cell.y)]; };
    group.push_back(first);
    mark(start) = true;
    for (size_t head = 0; head < group.size(); ++head) {
        BoardCell here = Where(group[head]);
        for (const auto& offset : oneStep) {
            BoardCell next{here.x + offset[0], here.y + offset[1]};
            if (!Inside(next) || mark(next))
                continue;
            int id = CellAt(next);
            if (id == Empty() || Value(id) != Value(first))
                continue;
            // Marked when found rather than when visited, so a block reachable from two sides
            // enters once and keeps its first, shortest link back.
            mark(next) = true;
            blocks[static_cast<size_t>(id)].previous = here;
            group.push_back(id);
        }
    }
    return group;
}

// Follows the links left by the latest Group search, so it holds only until the next one. The walk
// needs the blocks still on the board, and maxPathPoints bounds it if the links do not lead to the
// goal.
std::vector<BoardCell> Board::Path(BoardCell from, BoardCell to) const
{
    std::vector<BoardCell> path;
    BoardCell here = from;
    for (int i = 0; i < maxPathPoints; ++i) {
        path.push_back(here);
        if (here == to)
            break;
        int id = At(here);
        if (id == Empty())
            break;
        here = blocks[static_cast<size_t>(id)].previous;
    }
    return path;
}

std::vector<Step> Board::Merge(const std::vector<int>& group, std::vector<int>& list)
{
    std::vector<Step> steps;
    // Taken off the list even when the group is too small to merge, since a search from any other
    // member would find the same group.
    for (int id : group)
        Forget(list, id);
    if (group.empty() || static_cast<int>(group.size()) < target)
        return steps;
    ++merges;
    int survivor = group.front();
    BoardCell start = Where(survivor);
    // Farthest blocks first, down to index 1, as index 0 is the survivor. Three blocks of value 4
    // give two steps of 40 points, 80 in all, and the survivor becomes 5.
    for (size_t i = group.size() - 1; i >= 1; --i) {
        int id = group[i];
        int points = Value(id) * 10;
        steps.push_back({StepKind::Absorb, id, Where(id), start, Value(id), points, Path(Where(id), start)});
    }
    // Taken off only now, because the paths above run through the other absorbed blocks.
    for (const Step& absorbed : steps) {
        score += absorbed.points;
        Take(absorbed.block);
    }
    Block& grown = blocks[static_cast<size_t>(survivor)];
    grown.value += 1;
    // With 7 skins, a survivor growing from 6 to 7 has no skin left and goes; skins of 0 sets no
    // limit. A removed survivor is not listed again, while a grown one is, so it can merge once
    // more.
    if (skins > 0 && grown.value >= skins) {
        steps.push_back({StepKind::Remove, survivor, start, start, grown.value, 0, {}});
        Take(survivor);
        return steps;
    }
    steps.push_back({StepKind::Grade, survivor, start, start, grown.value, 0, {}});
    list.push_back(survivor);
    return steps;
}

std::vector<Step> Board::Destroy(BoardCell cell)
{
    std::vector<Step> steps;
    int id = At(cell);
    if (id == Empty())
        return steps;
    steps.push_back({StepKind::Remove, id, cell, cell, Value(id), 0, {}});
    Take(id);
    // Starts empty: only blocks that fall into the gap are searched from, so removing a column's
    // top block triggers no search.
    std::vector<int> list;
    Append(steps, Fall(list));
    Append(steps, Settle(list));
    return steps;
}

std::vector<Step> Board::Exchange(BoardCell first, BoardCell second)
{
    std::vector<Step> steps;
    int a = At(first);
    int b = At(second);
    if (a == Empty() || b == Empty())
        return steps;
    steps.push_back({StepKind::Swap, a, first, second, Value(a), 0, {}});
    blocks[static_cast<size_t>(a)].cell = second;
    blocks[static_cast<size_t>(b)].cell = first;
    Cell(first) = b;
    Cell(second) = a;
    // The same cell given twice leaves the board as it was but lists the id twice, so without a
    // merge it is searched from twice.
    std::vector<int> list{a, b};
    Append(steps, Fall(list));
    Append(steps, Settle(list));
    return steps;
}

std::vector<Step> Board::Rise(const std::vector<int>& values)
{
    std::vector<Step> steps;
    // From the top row down, so each block moves into a cell whose own block has already moved up;
    // only the lowest spawn row can still be occupied.
    for (int y = visibleRows - 1; y >= 0; --y)
        for (int x = 0; x < columns; ++x) {
            int id = CellAt({x, y});
            if (id == Empty())
                continue;
            // A block pushed into the lowest spawn row takes that cell's entry over.
            int displaced = CellAt({x, y + 1});
            if (displaced != Empty())
                blocks[static_cast<size_t>(displaced)].onBoard = false;
            Move(id, {x, y + 1});
            steps.push_back({StepKind::Rise, id, {x, y}, {x, y + 1}, Value(id), 0, {}});
        }
    std::vector<int> list;
    // Columns beyond the given values get no new block; the lifted blocks there fall back in Fall
    // and are searched from as well.
    for (int x = 0; x < columns && x < static_cast<int>(values.size()); ++x) {
        int id = Add({x, 0}, values[static_cast<size_t>(x)]);
        steps.push_back({StepKind::Rise, id, {x, 0}, {x, 0}, Value(id), 0, {}});
        list.push_back(id);
    }
    Append(steps, Fall(list));
    Append(steps, Settle(list));
    return steps;
}

} // namespace game
