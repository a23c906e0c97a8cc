/*
 * Scatters tinted paper bits as UI elements under one timed parent and moves them by hand. Shower
 * lays out the bits and stores each one's velocity and phase in the component, and Update then
 * advances them against one shared age until the parent is destroyed. Plain supplies the single
 * white picture they tint.
 */
#include "game/feel/Confetti.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/screens/UiBuilder.h"

namespace game {

namespace {
constexpr int bitCount = 48;
constexpr float showerSeconds = 2.4f;
constexpr float gravity = -520;
const engine::Color colours[] = {engine::Color::Hex(0xFFD75E), engine::Color::Hex(0xFF6B6B), engine::Color::Hex(0x4ECDC4),
                                 engine::Color::Hex(0x7B8CFF), engine::Color::Hex(0xFFFFFF), engine::Color::Hex(0x9BE564)};
} // namespace

const engine::SpritePtr& Confetti::Plain()
{
    static const engine::SpritePtr plain = [] {
        auto sprite = std::make_shared<engine::Sprite>("plain", 4, 4, 4);
        std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0xFFFFFFFFu);
        return sprite;
    }();
    return plain;
}

engine::GameObject& Confetti::Shower(engine::GameObject& canvas)
{
    engine::GameObject& shower = ui::Element("Confetti", canvas, {0.5f, 1}, {0, 0}, {720, 10});
    auto& confetti = shower.AddComponent<Confetti>();
    // Spread by fixed steps rather than the game's random numbers, which decide the pieces.
    for (int i = 0; i < bitCount; ++i) {
        // 37 and 48 share no factor, so the 48 bits take 48 different slots across the width: i =
        // 1 gives 37 / 48 = 0.77, or about 184 right of centre.
        const float across = static_cast<float>((i * 37) % bitCount) / bitCount;
        const engine::Vector2 at{(across - 0.5f) * 680, 40.0f + static_cast<float>((i * 53) % 120)};
        const bool wide = i % 3 == 0;
        engine::GameObject& bit = ui::Element("Bit", shower, {0.5f, 0.5f}, at, wide ? engine::Vector2{18, 10}
                                                                                     : engine::Vector2{10, 16});
        ui::Image(bit, Plain()).color = colours[i % std::size(colours)];
        // Sideways speeds run from -140 to 140 in steps of 14, and downward ones from -120 to
        // -400.
        const float sideways = (static_cast<float>((i * 29) % 21) - 10) * 14;
        const float down = -120 - static_cast<float>((i * 17) % 9) * 35;
        confetti.bits.push_back({bit, {sideways, down}, static_cast<float>(i) * 0.7f});
    }
    engine::Object::Destroy(shower, showerSeconds);
    return shower;
}

void Confetti::Update()
{
    const float dt = engine::Time::deltaTime();
    age += dt;
    for (Bit& bit : bits) {
        if (!bit.object)
            continue;
        auto* rect = bit.object->GetComponent<engine::RectTransform>();
        if (!rect)
            continue;
        // The pull is 520 * 0.35 = 182 per second squared, and the limit of -420 stands in for air
        // drag.
        bit.velocity.y = std::max(bit.velocity.y + gravity * dt * 0.35f, -420.0f);
        const float flutter = std::sin(age * 7 + bit.phase) * 60;
        rect->anchoredPosition = rect->anchoredPosition + engine::Vector2{(bit.velocity.x + flutter) * dt, bit.velocity.y * dt};
        // Opaque until age 1.8, half clear at 2.1 and fully clear at 2.4, when the shower is
        // destroyed, so no bit vanishes abruptly.
        if (auto* image = bit.object->GetComponent<engine::UIImage>())
            image->color.a = std::clamp((showerSeconds - age) / 0.6f, 0.0f, 1.0f);
    }
}

} // namespace game
