#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "tests/game/BoardTestSupport.h"

namespace game::tests {
namespace {

using engine::Key;

// One block as a frame draws it: where, in cells (column, row), how large and how opaque.
struct Drawn {
    float column = 0;
    float row = 0;
    float scale = 1;
    float alpha = 1;
};

// A whole turn as the player sees it, frame by frame, with what the game's steps and events said meanwhile.
struct TurnFilm {
    // The blocks each frame drew, by the game's block id.
    std::vector<std::map<int, Drawn>> frames;
    // Per merge of the turn (by its chain number): its blocks, the frame its slide began, the frame its survivor
    // took its value (-1 until then), and the survivor (-1 for a last skin leaving).
    struct Merge {
        std::set<int> blocks;
        int began = -1;
        int contact = -1;
        int survivor = -1;
    };
    std::map<int, Merge> merges;
    // Blocks that left the board in a merge (the last skin): they fade out where they stand.
    std::set<int> leaving;
};

// One frame, in world units, is a screen pixel at the game's 40 pixels a unit.
constexpr float pixel = 1.0f / 40;

class BoardMotionTest : public BoardTest {
protected:
    // Drops the piece after MOVES columns (negative: left) and films the turn until the piece answers again.
    TurnFilm FilmDrop(int moves)
    {
        TurnFilm film;
        Table().ListenToSteps([&film, this](const Step& step) {
            if (step.chain == 0 || (step.kind != StepKind::Absorb && step.kind != StepKind::Grade &&
                                    step.kind != StepKind::Remove))
                return;
            TurnFilm::Merge& merge = film.merges[step.chain];
            merge.blocks.insert(step.block);
            if (merge.began < 0)
                merge.began = static_cast<int>(film.frames.size());
            if (step.kind == StepKind::Grade)
                merge.survivor = step.block;
            if (step.kind == StepKind::Remove)
                film.leaving.insert(step.block);
        });
        Table().Listen([&film](const Event& event) {
            if (event.kind == EventKind::Merged)
                film.merges[event.chain].contact = static_cast<int>(film.frames.size());
        });
        for (int i = 0; i < std::abs(moves); ++i)
            Key(moves > 0 ? Key::Right : Key::Left);
        Key(Key::Down);
        for (int frame = 0; frame < 1200 && Control().notTouch(); ++frame) {
            film.frames.push_back(Shown());
            Frames(1);
        }
        return film;
    }

    // Every block sprite of the game drawn now, by id.
    std::map<int, Drawn> Shown()
    {
        std::map<int, Drawn> drawn;
        for (int id = 0; id < 400; ++id)
            if (Block* block = Map().Sprite(id)) {
                const engine::Vector3 at = block->transform().position();
                drawn[id] = {at.x / Map().xoffset, (at.y - Map().startY) / Map().yoffset,
                             block->transform().localScale().x,
                             block->spriteRenderer ? block->spriteRenderer->color.a : 1.0f};
            }
        return drawn;
    }

    static float Moved(const Drawn& a, const Drawn& b)
    {
        return std::hypot((a.column - b.column) * GameDate::childWidth, (a.row - b.row) * GameDate::childHeight);
    }
};

// Boards that merge in each way a merge can meet its neighbours: side by side, on top (the survivor falls once
// its group is gone), with blocks standing on the absorbed ones or on the survivor, in a chain, and the last
// domino skin leaving.
struct MotionCase {
    const char* name;
    GameMode mode;
    std::vector<std::string> board;
    int shape;
    std::vector<int> values;
    int moves;
    std::vector<std::string> settled;
};

const MotionCase motionCases[] = {
    {"side by side", GameMode::number, {"1......"}, 0, {1}, 0, {".2....."}},
    {"on top", GameMode::number, {"1......"}, 0, {1}, -1, {"2......"}},
    {"a block on the absorbed one", GameMode::number, {"4......", "1......"}, 0, {1}, 0, {"42....."}},
    {"a block on the survivor, which falls", GameMode::number, {".1....."}, 2, {5, 1, 4}, 0,
     {".5.....", ".24...."}},
    {"a chain", GameMode::number, {".4....."}, 3, {0, 1, 0, 4}, 0, {"..2....", "..5...."}},
    {"the last skin with a block on the absorbed one", GameMode::domino, {"5......", "6.6...."}, 0, {6}, 0,
     {"5......"}},
};

std::string Describe(const MotionCase& c, size_t frame) { return std::string(c.name) + ", frame " + std::to_string(frame); }

TEST_F(BoardMotionTest, FromTheFirstFrameOfAMergeToItsContactSomeBlockIsOnItsWay)
{
    for (const MotionCase& c : motionCases) {
        StartScene(c.mode);
        SetGame(c.board, c.shape, c.values);
        const TurnFilm film = FilmDrop(c.moves);
        EXPECT_EQ(Board(static_cast<int>(c.settled.size())), c.settled) << c.name;
        ASSERT_FALSE(film.merges.empty()) << c.name;
        for (const auto& [chain, merge] : film.merges) {
            ASSERT_GT(merge.contact, merge.began) << c.name << ", merge " << chain;
            for (int f = merge.began + 1; f < merge.contact; ++f) {
                float most = 0;
                for (const auto& [id, now] : film.frames[static_cast<size_t>(f)])
                    if (auto before = film.frames[static_cast<size_t>(f - 1)].find(id);
                        before != film.frames[static_cast<size_t>(f - 1)].end())
                        most = std::max(most, Moved(now, before->second));
                EXPECT_GE(most, pixel) << Describe(c, static_cast<size_t>(f)) << ": nothing moves in merge " << chain;
            }
            // The survivor answers the frame after contact.
            if (merge.survivor >= 0 && static_cast<size_t>(merge.contact + 1) < film.frames.size()) {
                const auto& after = film.frames[static_cast<size_t>(merge.contact + 1)];
                ASSERT_TRUE(after.contains(merge.survivor)) << c.name;
                EXPECT_NE(after.at(merge.survivor).scale, 1.0f) << c.name << ", merge " << chain;
            }
        }
    }
}

TEST_F(BoardMotionTest, NoBlockRestsOverAnEmptyCellNorRunsIntoAnother)
{
    for (const MotionCase& c : motionCases) {
        StartScene(c.mode);
        SetGame(c.board, c.shape, c.values);
        const TurnFilm film = FilmDrop(c.moves);
        auto sameMerge = [&film](int a, int b) {
            for (const auto& [chain, merge] : film.merges)
                if (merge.blocks.contains(a) && merge.blocks.contains(b))
                    return true;
            return false;
        };
        for (size_t f = 1; f < film.frames.size(); ++f) {
            const std::map<int, Drawn>& now = film.frames[f];
            for (const auto& [id, block] : now) {
                // A block at rest stands on the floor or on a block plainly drawn below it.
                const auto before = film.frames[f - 1].find(id);
                const bool resting = before != film.frames[f - 1].end() && Moved(block, before->second) < pixel / 4;
                bool held = block.row < 0.05f;
                for (const auto& [other, under] : now)
                    held = held || (other != id && under.alpha >= 0.5f && std::abs(under.column - block.column) < 1 &&
                                    under.row < block.row && under.row + 1.05f > block.row);
                EXPECT_TRUE(!resting || held || film.leaving.contains(id))
                    << Describe(c, f) << ": block " << id << " rests at row " << block.row << " over nothing";
                // Blocks of one merge run into each other; no other two blocks do.
                for (const auto& [other, drawn] : now) {
                    if (other <= id || sameMerge(id, other) || film.leaving.contains(id) ||
                        film.leaving.contains(other))
                        continue;
                    EXPECT_FALSE(std::abs(drawn.column - block.column) < 0.9f &&
                                 std::abs(drawn.row - block.row) < 0.9f)
                        << Describe(c, f) << ": blocks " << id << " and " << other << " overlap";
                }
            }
        }
    }
}

} // namespace
} // namespace game::tests
