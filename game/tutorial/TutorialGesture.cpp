#include "game/tutorial/TutorialGesture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/art/Art.h"
#include "game/tutorial/Tutorial.h"

namespace game {

namespace {

using engine::Vector2;

constexpr int gestureCount = 4;
// The swipe's direction on screen for each gesture: left, right, up to rotate, down to drop.
constexpr Vector2 directions[gestureCount] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
// Where the arrow stands beside the fingertip's path: above a sideways swipe, right of an upright one.
constexpr Vector2 arrowBesideLevel{0, 70};
constexpr Vector2 arrowBesideUpright{120, 0};
// Parts of a swipe: the hand fades in, moves, then fades out.
constexpr float fadeInEnd = 0.15f;
constexpr float moveEnd = 0.75f;

bool IsGesture(int dir) { return dir >= 0 && dir < gestureCount; }

float SmoothStep(float t) { return t * t * (3 - 2 * t); }

// Source's picture moved about into one of width x height: its pixel (x, y) is source's pixel numbered from(x, y).
// Made again from source whenever its pixels are wanted, so that neither is kept once drawn.
template <typename From>
engine::SpritePtr Moved(const engine::SpritePtr& source, int width, int height, const char* name, From from)
{
    return std::make_shared<engine::Sprite>(
        name, width, height, source->PixelsPerUnit(), [source, width, height, from](engine::Sprite& moved) {
            const bool held = source->HasPixels();
            const std::vector<uint32_t>& pixels = source->Pixels();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    moved.Pixels()[static_cast<size_t>(y * width + x)] = pixels[from(x, y)];
            if (!held)
                source->ReleasePixels();
        });
}

// The source turned a quarter: counterclockwise turns a right arrow into an up arrow.
engine::SpritePtr Turned(const engine::SpritePtr& source, bool counterclockwise, const char* name)
{
    const int w = source->Width();
    const int h = source->Height();
    return Moved(source, h, w, name, [w, h, counterclockwise](int x, int y) {
        int sx = counterclockwise ? w - 1 - y : y;
        int sy = counterclockwise ? x : h - 1 - x;
        return static_cast<size_t>(sy * w + sx);
    });
}

engine::SpritePtr Mirrored(const engine::SpritePtr& source, const char* name)
{
    const int w = source->Width();
    return Moved(source, w, source->Height(), name,
                 [w](int x, int y) { return static_cast<size_t>(y * w + w - 1 - x); });
}

} // namespace

std::array<engine::SpritePtr, 4> TutorialGesture::ArrowSprites()
{
    static const std::array<engine::SpritePtr, 4> sprites = [] {
        engine::SpritePtr right = Art::Arrow();
        return std::array<engine::SpritePtr, 4>{Mirrored(right, "arrowLeft"), right, Turned(right, true, "arrowUp"),
                                                Turned(right, false, "arrowDown")};
    }();
    return sprites;
}

void TutorialGesture::Update()
{
    int dir = animator ? animator->GetInteger(Tutorial::dirParameter) : Tutorial::noGesture;
    bool panelUp = panelOpen && panelOpen();
    if (dir != shownDir)
        since = engine::Time::time();
    if (dir != shownDir || panelUp != shownUnderPanel) {
        shownDir = dir;
        shownUnderPanel = panelUp;
        ShowGesture(dir, panelUp);
    }
    if (IsGesture(dir)) {
        double elapsed = engine::Time::time() - since;
        Animate(dir, static_cast<float>(std::fmod(elapsed, static_cast<double>(swipeTime)) / swipeTime));
    }
}

void TutorialGesture::ShowGesture(int dir, bool panelUp)
{
    const bool visible = IsGesture(dir) && !panelUp;
    if (caption)
        caption->enabled = !panelUp;
    if (hand)
        hand->gameObject().SetActive(visible);
    if (arrow)
        arrow->gameObject().SetActive(visible);
    if (plate)
        plate->enabled = visible;
    if (!visible || !arrow || !arrowImage)
        return;
    const engine::SpritePtr& sprite = arrows[static_cast<size_t>(dir)];
    arrowImage->sprite = sprite;
    if (sprite)
        arrow->size = {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
    const bool level = directions[dir].y == 0;
    arrow->anchoredPosition = level ? arrowBesideLevel : arrowBesideUpright;
}

void TutorialGesture::Animate(int dir, float phase)
{
    if (!hand)
        return;
    float along = SmoothStep(std::clamp((phase - fadeInEnd) / (moveEnd - fadeInEnd), 0.0f, 1.0f)) - 0.5f;
    Vector2 way = directions[dir];
    hand->anchoredPosition = {way.x * travel * along, way.y * travel * along};
    if (!handImage)
        return;
    float alpha = 1;
    if (phase < fadeInEnd)
        alpha = phase / fadeInEnd;
    else if (phase > moveEnd)
        alpha = 1 - (phase - moveEnd) / (1 - moveEnd);
    handImage->color.a = alpha;
}

} // namespace game
