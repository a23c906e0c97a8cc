#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An image: RGBA pixels (row 0 at the top) and its size in world units at scale 1.
//
// A sprite may be given a source that makes its pixels: then they are made only when first asked for, and may
// be let go once a drawing backend holds them (ReleasePixels), to be made again by the source when asked for
// once more. A source that reads its pixels from a file may come with a reader that writes them straight into a
// backend's memory, so that they are never held here at all.
class Sprite {
public:
    using Source = std::function<void(Sprite&)>;
    // Writes the picture into pixels, rows of pitch bytes from the top; false when it cannot, and then what it wrote
    // there is no picture.
    using Reader = std::function<bool(uint32_t* pixels, size_t pitch)>;

    Sprite(std::string name, int width, int height, float pixelsPerUnit = 100);
    // A sprite whose pixels source fills in (they start clear), when they are first needed.
    Sprite(std::string name, int width, int height, float pixelsPerUnit, Source source);
    // The same, with a reader that writes the same picture as source straight where it is wanted.
    Sprite(std::string name, int width, int height, float pixelsPerUnit, Source source, Reader reader);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Pixels as 0xAARRGGBB, row by row from the top; made by the source first if they are not in memory.
    std::vector<uint32_t>& Pixels();
    const std::vector<uint32_t>& Pixels() const;
    // Whether the pixels are in memory now.
    bool HasPixels() const { return made; }
    // Whether the pixels can be let go: a source can make them again.
    bool CanRemake() const { return static_cast<bool>(source); }
    // Lets the pixels go when a source can make them again; they come back, the same, when next asked for.
    void ReleasePixels();
    // Writes the picture into pixels, rows of pitch bytes, by the reader while the pixels are not in memory; false
    // when they are, when there is no reader or when it cannot, and then what it wrote there is no picture.
    bool ReadInto(uint32_t* pixels, size_t pitch) const;
    // Bumped whenever the pixels change, so a drawing backend knows to upload them again.
    uint64_t version = 0;

private:
    void Make() const;

    std::string name;
    int width;
    int height;
    float pixelsPerUnit;
    Source source;
    Reader reader;
    mutable std::vector<uint32_t> pixels;
    mutable bool made = true;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
