/*
 * Finds the active camera and converts between screen pixels and world units. Both conversions use
 * one scale, taken from the screen's width, and the camera object's position as centre, so each
 * undoes the other in x and y.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {

Camera* Camera::main() { return FirstActiveIn(Runtime::Current().scene()); }

Camera* Camera::FirstActiveIn(const Scene& scene)
{
    for (Camera* camera : scene.AllOfExactly<Camera>())
        if (camera->gameObject().activeInHierarchy())
            return camera;
    return nullptr;
}

namespace {
// The screen shape the view's size is given for: 720 wide, 1280 tall.
constexpr float ReferenceAspect = 1280.0f / 720.0f;
} // namespace

// On a 720 wide screen with size 5: 720 * (1280 / 720) / 10 = 128 pixels per unit. The size must
// not be zero.
float Camera::PixelsPerUnit() const { return Screen::width() * ReferenceAspect / (2 * orthographicSize); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    Vector3 centre = transform().position();
    float ppu = PixelsPerUnit();
    return {centre.x + (screen.x - Screen::width() / 2) / ppu, centre.y + (screen.y - Screen::height() / 2) / ppu, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 centre = transform().position();
    float ppu = PixelsPerUnit();
    return {Screen::width() / 2 + (world.x - centre.x) * ppu, Screen::height() / 2 + (world.y - centre.y) * ppu};
}

} // namespace engine
