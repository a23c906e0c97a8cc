#include "game/board/MergePlan.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/tween/Ease.h"

namespace game {

namespace {

// Two blocks nearer than this, in cells along both axes, are drawn into each other (a tile leaves a little of
// its cell free round it).
constexpr float touching = 0.9f;

bool Moves(const Step& fall) { return fall.from != fall.to; }

// Where a fall begun at START over SECONDS stands at time T, in rows.
float FallRow(const Step& fall, float t, float start, float seconds, bool sinking)
{
    const float u = std::clamp((t - start) / seconds, 0.0f, 1.0f);
    const float eased = engine::Evaluate(sinking ? engine::Ease::Accelerate : engine::Ease::Default, u);
    return static_cast<float>(fall.from.y) - static_cast<float>(fall.from.y - fall.to.y) * eased;
}

} // namespace

MergePlan::MergePlan(const std::vector<Step>& merge, const std::vector<Step>& falls, float mergeSeconds,
                     float fallSeconds, const std::set<int>& moving, int frameRate)
    : mergeSeconds(mergeSeconds), frameRate(frameRate)
{
    if (merge.empty())
        return;
    const Step& grade = merge.back();
    survivor = grade.block;
    meeting = grade.from;
    std::map<int, std::vector<Step>> columns;
    const Step* sinks = nullptr;
    for (const Step& fall : falls) {
        if (!Moves(fall))
            continue;
        columns[fall.from.x].push_back(fall);
        if (fall.block == survivor)
            sinks = &fall;
    }
    // A column with a block still on its way from an earlier move (a rising row) falls at the gravity step.
    std::erase_if(columns, [&moving](const auto& column) {
        return std::any_of(column.second.begin(), column.second.end(),
                           [&moving](const Step& fall) { return moving.contains(fall.block); });
    });
    if (sinks && !columns.contains(sinks->from.x))
        sinks = nullptr;
    // The group comes in along its paths and, when the survivor sinks, on down its column after it.
    auto slideTo = [&](BoardCell meet) {
        slides.clear();
        for (const Step& absorb : merge) {
            if (absorb.kind != StepKind::Absorb)
                continue;
            std::vector<BoardCell> path = absorb.path;
            if (!path.empty() && path.back() == grade.from)
                for (int y = grade.from.y - 1; y >= meet.y; --y)
                    path.push_back({meet.x, y});
            slides.push_back({absorb.block, WithoutLoops(path)});
        }
    };
    slideTo(meeting);
    if (sinks) {
        slideTo(sinks->to);
        const std::vector<Step>& column = columns[sinks->from.x];
        if (Clear(column, 0, mergeSeconds, true)) {
            meeting = sinks->to;
            for (const Step& fall : column)
                this->falls.push_back({fall, 0, mergeSeconds, true});
        } else {
            slideTo(meeting);
        }
    }
    const int frames = static_cast<int>(std::lround(mergeSeconds * static_cast<float>(frameRate)));
    for (const auto& [x, column] : columns) {
        // The survivor's column sinks with it, or waits for the gravity step with it.
        if (sinks && x == sinks->from.x)
            continue;
        for (int frame = 0; frame < frames; ++frame) {
            const float start = static_cast<float>(frame) / static_cast<float>(frameRate);
            // It lands as the gravity step's own fall would.
            const float seconds = mergeSeconds + fallSeconds - start;
            if (!Clear(column, start, seconds, false))
                continue;
            for (const Step& fall : column)
                this->falls.push_back({fall, start, seconds, false});
            break;
        }
    }
}

bool MergePlan::Clear(const std::vector<Step>& column, float start, float seconds, bool sinking) const
{
    const int frames = static_cast<int>(std::lround(mergeSeconds * static_cast<float>(frameRate)));
    // The absorbed blocks go in the frame they reach the survivor.
    for (int frame = 0; frame < frames; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(frameRate);
        const float along = engine::Evaluate(engine::Ease::Accelerate, t / mergeSeconds);
        for (const Step& fall : column) {
            if (fall.block == survivor)
                continue;
            const float row = FallRow(fall, t, start, seconds, sinking);
            for (const Slide& slide : slides) {
                float x = 0;
                float y = 0;
                Along(slide.path, along, x, y);
                if (std::abs(x - static_cast<float>(fall.from.x)) < touching && std::abs(y - row) < touching)
                    return false;
            }
        }
    }
    return true;
}

void MergePlan::Along(const std::vector<BoardCell>& path, float eased, float& x, float& y)
{
    if (path.empty())
        return;
    const float length = static_cast<float>(path.size() - 1);
    const float at = std::clamp(eased, 0.0f, 1.0f) * length;
    const auto from = static_cast<size_t>(std::min(std::floor(at), std::max(length - 1, 0.0f)));
    const size_t to = std::min(from + 1, path.size() - 1);
    const float part = at - static_cast<float>(from);
    x = static_cast<float>(path[from].x) + static_cast<float>(path[to].x - path[from].x) * part;
    y = static_cast<float>(path[from].y) + static_cast<float>(path[to].y - path[from].y) * part;
}

std::vector<BoardCell> MergePlan::WithoutLoops(const std::vector<BoardCell>& path)
{
    std::vector<BoardCell> kept;
    for (const BoardCell cell : path) {
        const auto again = std::find(kept.begin(), kept.end(), cell);
        if (again != kept.end())
            kept.erase(again + 1, kept.end());
        else
            kept.push_back(cell);
    }
    return kept;
}

} // namespace game
