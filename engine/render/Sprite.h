#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An image: RGBA pixels (row 0 at the top) and its size in world units at scale 1.
class Sprite {
public:
    Sprite(std::string name, int width, int height, float pixelsPerUnit = 100);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Pixels as 0xAARRGGBB, row by row from the top.
    std::vector<uint32_t>& Pixels() { return pixels; }
    const std::vector<uint32_t>& Pixels() const { return pixels; }
    // Bumped whenever the pixels change, so a drawing backend knows to upload them again.
    uint64_t version = 0;

private:
    std::string name;
    int width;
    int height;
    float pixelsPerUnit;
    std::vector<uint32_t> pixels;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
