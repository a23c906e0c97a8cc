#include <algorithm>
#include <optional>

#include "game/feel/MergePopup.h"
#include "tests/game/BoardTestSupport.h"

namespace game::tests {
namespace {

using engine::Vector2;
using engine::Vector3;

class MergePopupTest : public BoardTest {};

// What a merge earned stands clear of every block and of the spawn rows (where the next piece comes), inside the
// board, as near the merge's column as the blocks let it; on a board with no such room it does not show.
TEST_F(MergePopupTest, ItsSpaceCrossesNoBlockNorTheSpawnRows)
{
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int column;
        Vector2 size;
        // The column whose centre it stands over (as far as it stays inside the board), -1 for no room.
        int over;
    };
    const std::vector<std::string> full(GameDate::height, "1111111");
    std::vector<std::string> oneFreeRow = full;
    oneFreeRow.front() = ".......";
    const std::vector<std::string> tower(GameDate::height, "...1...");
    const std::vector<std::string> twoTowers(GameDate::height, "..11...");
    const Case cases[] = {
        {"an empty board: over the merge", {"......."}, 3, {1.5f, 1.9f}, 3},
        {"a full column at the merge: the nearest open column", tower, 3, {1.5f, 1.9f}, 2},
        {"wider than a column: clear of the columns it spans", twoTowers, 3, {3.0f, 1.9f}, 5},
        {"at the edge: inside the board", {"......."}, 0, {3.0f, 1.9f}, 0},
        {"no room under the spawn rows", full, 3, {1.5f, 1.9f}, -1},
        {"a row too low for it", oneFreeRow, 3, {1.5f, 2.5f}, -1},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::number);
        SetBoard(c.board);
        const std::optional<Vector3> at = MergePopup::OpenSpace(Map(), c.column, c.size);
        ASSERT_EQ(at.has_value(), c.over >= 0) << c.name;
        if (!at)
            continue;
        const float left = at->x - c.size.x / 2;
        const float right = at->x + c.size.x / 2;
        const float bottom = at->y - c.size.y / 2;
        const float top = at->y + c.size.y / 2;
        const Vector3 corner = Map().CellPosition(0, 0);
        const float halfWidth = Map().xoffset / 2;
        const float halfHeight = Map().yoffset / 2;
        EXPECT_GE(left, corner.x - halfWidth - 1e-4f) << c.name;
        EXPECT_LE(right, Map().CellPosition(GameDate::width - 1, 0).x + halfWidth + 1e-4f) << c.name;
        EXPECT_LE(top, Map().CellPosition(0, GameDate::height).y - halfHeight) << c.name;
        for (int x = 0; x < GameDate::width; ++x)
            for (int y = 0; y < GameDate::height + GameDate::blockWidth; ++y) {
                if (!Map().BlockAt(x, y))
                    continue;
                const Vector3 cell = Map().CellPosition(x, y);
                const bool crosses = left < cell.x + halfWidth && right > cell.x - halfWidth &&
                                     bottom < cell.y + halfHeight && top > cell.y - halfHeight;
                EXPECT_FALSE(crosses) << c.name << ": over the block at (" << x << ", " << y << ")";
            }
        EXPECT_FLOAT_EQ(at->x, std::clamp(Map().CellPosition(c.over, 0).x, corner.x - halfWidth + c.size.x / 2,
                                          Map().CellPosition(GameDate::width - 1, 0).x + halfWidth - c.size.x / 2))
            << c.name;
    }
}

} // namespace
} // namespace game::tests
