#pragma once

#include <set>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/Step.h"

namespace game {

// How the board view plays a merge and the falls that follow it, inside the frames the game fixes, worked out
// from the steps alone. The merge's blocks travel into the survivor over the merge's time and reach it as it takes
// its value. A survivor that falls once the merge is done sinks to its new cell meanwhile, with the blocks above
// it, so that its group meets it there. A block above a cell the merge frees sets off as soon as its way down is
// clear of the blocks still on their way to the survivor, rather than at the game's gravity step, and lands as
// the gravity step's fall would. No block of the plan ever runs into another: every move is tried against the
// others, frame by frame, before it is chosen.
class MergePlan {
public:
    // An absorbed block's way to where the survivor takes its value, cell by cell.
    struct Slide {
        int block = -1;
        std::vector<BoardCell> path;
    };
    // A fall the view begins before the game's gravity step: START seconds into the merge, over SECONDS. A
    // sinking fall (the survivor's column) speeds up to the end, to meet the group as the merge ends; the others
    // ease out as the board's ordinary falls do, set off earlier and end with them.
    struct Fall {
        Step step;
        float start = 0;
        float seconds = 0;
        bool sinking = false;
    };

    // The plan of the merge MERGE (its Absorb steps and its Grade or Remove) followed by the gravity step's
    // FALLS, for a merge of MERGESECONDS and falls of FALLSECONDS, shown at FRAMERATE frames a second. The
    // columns of the blocks in MOVING, still on their way from an earlier move, keep to the gravity step.
    MergePlan(const std::vector<Step>& merge, const std::vector<Step>& falls, float mergeSeconds, float fallSeconds,
              const std::set<int>& moving = {}, int frameRate = 60);

    // Where the survivor takes its value: its cell, or the one it sinks to.
    BoardCell Meeting() const { return meeting; }
    const std::vector<Slide>& Slides() const { return slides; }
    const std::vector<Fall>& Falls() const { return falls; }

    // Where a block stands, in cells, at progress EASED of its way along PATH.
    static void Along(const std::vector<BoardCell>& path, float eased, float& x, float& y);
    // PATH with every stretch that comes back to a cell it passed cut out.
    static std::vector<BoardCell> WithoutLoops(const std::vector<BoardCell>& path);

private:
    // The falls of one column begun at START over SECONDS (SINKING as the survivor's) run clear of every slide,
    // the survivor (unless it sinks with them) excepted.
    bool Clear(const std::vector<Step>& column, float start, float seconds, bool sinking) const;

    BoardCell meeting;
    int survivor = -1;
    std::vector<Slide> slides;
    std::vector<Fall> falls;
    float mergeSeconds;
    int frameRate;
};

} // namespace game
