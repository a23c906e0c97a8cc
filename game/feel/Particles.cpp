#include "game/feel/Particles.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {

constexpr int sparkPixels = 16;
constexpr float sparkUnits = 0.42f;
// Sparks fly out at golden-angle steps, so any number of them spreads evenly without drawing on the
// game's random numbers (which decide the pieces).
constexpr float goldenAngle = 2.39996323f;

const engine::SpritePtr& Spark()
{
    static const engine::SpritePtr spark = [] {
        auto sprite = std::make_shared<engine::Sprite>("spark", sparkPixels, sparkPixels, sparkPixels / sparkUnits);
        engine::SpritePainter(*sprite).FillCircle({sparkPixels / 2.0f, sparkPixels / 2.0f}, sparkPixels / 2.0f - 1,
                                                  engine::Paint::Solid(engine::Color::White()));
        return sprite;
    }();
    return spark;
}

} // namespace

void Particles::Burst(engine::Vector3 at, engine::Color color, int count, float reach, float seconds, float startRadius)
{
    static int turn = 0;
    ++turn;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& spark = engine::Object::CreateGameObject("Spark");
        const float angle = goldenAngle * static_cast<float>(i + turn * 7);
        const engine::Vector2 way{std::cos(angle), std::sin(angle)};
        // They set out from the rim of the block, so the block's face stays clear.
        spark.transform().SetPosition({at.x + way.x * startRadius, at.y + way.y * startRadius, at.z - 1});
        auto& renderer = spark.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = Spark();
        // Lighter than the block itself, so they read against it and its neighbours.
        renderer.color = {color.r + (1 - color.r) * 0.45f, color.g + (1 - color.g) * 0.45f,
                          color.b + (1 - color.b) * 0.45f, color.a};
        renderer.sortingOrder = 20;
        // Every other spark flies a little shorter, so the burst has depth.
        const float distance = reach * (i % 2 == 0 ? 1.0f : 0.65f);
        const float out = startRadius + distance;
        const engine::Vector3 to{at.x + way.x * out, at.y + way.y * out, at.z - 1};
        const float size = i % 3 == 0 ? 1.3f : 0.9f;
        spark.transform().SetLocalScale({size, size, 1});
        engine::Tween::MoveTo(spark, to, seconds, engine::Ease::OutQuad);
        engine::Tween::ScaleTo(spark, {0.2f, 0.2f, 1}, seconds);
        engine::Tween::FadeTo(spark, 0, seconds);
        engine::Object::Destroy(spark, seconds);
    }
}

} // namespace game
