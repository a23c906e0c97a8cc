#include "game/screens/BoardFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/board/GameDate.h"

namespace game {

namespace {
// The board's edges in world units: the 7 x 11 cells span x -1.05 to 13.65 and y -19.125 to 5.625.
constexpr float left = -GameDate::childWidth / 2;
constexpr float right = (GameDate::width - 0.5f) * GameDate::childWidth;
constexpr float bottom = -GameDate::childHeight * GameDate::height - GameDate::childHeight / 2;
constexpr float top = (GameDate::blockWidth - 0.5f) * GameDate::childHeight;

bool operator!=(const engine::Rect& a, const engine::Rect& b)
{
    return a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height;
}
} // namespace

void BoardFit::Start() { Fit(); }

void BoardFit::Update()
{
    if (engine::Screen::safeArea() != fittedTo || engine::Screen::height() != fittedHeight)
        Fit();
}

void BoardFit::Fit()
{
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera)
        return;
    fittedTo = engine::Screen::safeArea();
    fittedHeight = engine::Screen::height();
    const engine::Rect room{fittedTo.x, fittedTo.y + barHeight, fittedTo.width, fittedTo.height - 2 * barHeight};
    // The camera looks at the point that puts the board's centre on the room's.
    const engine::Vector2 offset = room.Center() - engine::Vector2{engine::Screen::width() / 2, fittedHeight / 2};
    const float scale = camera->PixelsPerUnit();
    const float depth = transform().position().z;
    transform().SetPosition({(left + right) / 2 - offset.x / scale, (bottom + top) / 2 - offset.y / scale, depth});
}

} // namespace game
