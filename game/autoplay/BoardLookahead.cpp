#include "game/autoplay/BoardLookahead.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

// The copy being settled: every block has an id, so the search list can follow it as it falls.
struct Copy {
    std::array<std::array<int, BoardLookahead::rows>, BoardLookahead::columns> cell;
    std::vector<int> value;
    std::vector<int> x;
    std::vector<int> y;
    std::vector<bool> alive;

    explicit Copy(const BoardLookahead::Grid& board)
    {
        for (int c = 0; c < BoardLookahead::columns; ++c)
            for (int r = 0; r < BoardLookahead::rows; ++r)
                cell[c][r] = board[c][r] < 0 ? -1 : Add(c, r, board[c][r]);
    }
    int Add(int c, int r, int v)
    {
        value.push_back(v);
        x.push_back(c);
        y.push_back(r);
        alive.push_back(true);
        return static_cast<int>(value.size()) - 1;
    }
    void Remove(int id)
    {
        cell[x[id]][y[id]] = -1;
        alive[id] = false;
    }
    int FilledBelow(int c, int r) const
    {
        int n = 0;
        for (int below = 0; below < r; ++below)
            n += cell[c][below] >= 0;
        return n;
    }
    // Packs every column from row 0; the blocks that moved join the search list.
    void Fall(std::vector<int>& list)
    {
        for (int c = 0; c < BoardLookahead::columns; ++c) {
            int next = 0;
            for (int r = 0; r < BoardLookahead::rows; ++r) {
                int id = cell[c][r];
                if (id < 0)
                    continue;
                if (r != next) {
                    cell[c][r] = -1;
                    cell[c][next] = id;
                    y[id] = next;
                    if (std::find(list.begin(), list.end(), id) == list.end())
                        list.push_back(id);
                }
                ++next;
            }
        }
    }
    // The connected blocks of the start block's value, breadth first, the start block first.
    std::vector<int> Group(int start) const
    {
        std::vector<int> group{start};
        std::array<std::array<bool, BoardLookahead::rows>, BoardLookahead::columns> found{};
        found[x[start]][y[start]] = true;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (size_t head = 0; head < group.size(); ++head) {
            int id = group[head];
            for (const auto& step : steps) {
                int nx = x[id] + step[0];
                int ny = y[id] + step[1];
                if (nx < 0 || ny < 0 || nx >= BoardLookahead::columns || ny >= BoardLookahead::rows || found[nx][ny])
                    continue;
                int next = cell[nx][ny];
                if (next < 0 || value[next] != value[start])
                    continue;
                found[nx][ny] = true;
                group.push_back(next);
            }
        }
        return group;
    }
};

// The board's own order: an exchange sort by value, lowest first (not stable).
void Rank(std::vector<int>& list, const Copy& copy)
{
    for (size_t i = 0; i + 1 < list.size(); ++i)
        for (size_t j = i; j < list.size(); ++j)
            if (copy.value[static_cast<size_t>(list[j])] < copy.value[static_cast<size_t>(list[i])])
                std::swap(list[i], list[j]);
}

int Height(const BoardLookahead::Grid& board, int c)
{
    int h = 0;
    while (h < BoardLookahead::rows && board[c][h] >= 0)
        ++h;
    return h;
}

} // namespace

BoardLookahead::Outcome BoardLookahead::Drop(const Grid& board, const std::vector<PieceBlock>& piece) const
{
    Copy copy(board);
    std::vector<int> list;
    // The piece falls column by column, each column's lowest block first, like the real drop.
    std::vector<size_t> order(piece.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return piece[a].column != piece[b].column ? piece[a].column < piece[b].column : piece[a].row < piece[b].row;
    });
    std::vector<int> ids(piece.size(), -1);
    for (size_t i : order) {
        const PieceBlock& block = piece[i];
        int row = copy.FilledBelow(block.column, block.row);
        ids[i] = copy.Add(block.column, row, block.value);
        copy.cell[block.column][row] = ids[i];
    }
    list = ids;

    Outcome outcome;
    for (int pass = 0; pass < 1000 && !list.empty(); ++pass) {
        Rank(list, copy);
        int start = list.front();
        if (!copy.alive[static_cast<size_t>(start)]) {
            list.erase(list.begin());
            continue;
        }
        std::vector<int> group = copy.Group(start);
        for (int id : group)
            if (auto found = std::find(list.begin(), list.end(), id); found != list.end())
                list.erase(found);
        if (static_cast<int>(group.size()) >= target) {
            ++outcome.merges;
            for (size_t i = 1; i < group.size(); ++i) {
                outcome.points += copy.value[static_cast<size_t>(group[i])] * 10;
                copy.Remove(group[i]);
            }
            int& grade = copy.value[static_cast<size_t>(start)];
            grade += 1;
            if (skins > 0 && grade >= skins)
                copy.Remove(start);
            else
                list.push_back(start);
        }
        copy.Fall(list);
    }
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            int id = copy.cell[c][r];
            outcome.board[c][r] = id < 0 ? -1 : copy.value[static_cast<size_t>(id)];
            outcome.over = outcome.over || (id >= 0 && r >= visibleRows);
        }
    return outcome;
}

double BoardLookahead::Rate(const Outcome& outcome) const
{
    double rating = outcome.points + 25.0 * outcome.merges;
    if (outcome.over)
        rating -= 1e6;
    int highest = 0;
    for (int c = 0; c < columns; ++c) {
        int h = Height(outcome.board, c);
        highest = std::max(highest, h);
        rating -= 3.0 * h;
        if (c + 1 < columns)
            rating -= 1.5 * std::abs(h - Height(outcome.board, c + 1));
        for (int r = 0; r < h; ++r) {
            int v = outcome.board[c][r];
            // Neighbours one merge apart (domino: equal pairs) make the next merges.
            auto promising = [&](int other) { return other >= 0 && (other == v || other == v + 1 || other + 1 == v); };
            if (c + 1 < columns && promising(outcome.board[c + 1][r]))
                rating += 4;
            if (r + 1 < h && promising(outcome.board[c][r + 1]))
                rating += 4;
        }
    }
    if (highest > 5)
        rating -= 40.0 * (highest - 5) * (highest - 5);
    return rating;
}

} // namespace game
