#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string spriteName, int w, int h, float ppu)
    : name(std::move(spriteName)), width(w), height(h), pixelsPerUnit(ppu),
      pixels(static_cast<size_t>(w > 0 && h > 0 ? w * h : 0), 0)
{
}

} // namespace engine
