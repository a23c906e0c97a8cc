#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Screen captures encoded as PNG away from the frames: the frame hands its pixels over and goes on, and the
// finished files are written on the frame's thread, as every stored file is, in the order they were taken. On
// the desktop each picture is encoded on a thread of its own; a page, whose program has one thread, has the
// browser encode a part of its canvas on a worker of its own.
class ScreenCapture {
public:
    ScreenCapture();
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Encodes picture (taken over and freed here) for file, off the frame's thread where it can; true. A picture
    // that cannot be encoded (no image library) is among the files Write could not write.
    bool Take(SDL_Surface* picture, const std::filesystem::path& file);
    // In a page, has the browser snapshot area of the page's canvas now and encode it for file; false where there
    // is no page or the browser has no encoder of its own for it (Take the pixels then).
    bool TakeCanvas(const SDL_Rect& area, const std::filesystem::path& file);
    // Writes the captures encoded by now, in the order taken, stopping at the first still being encoded (with
    // waitForAll, every one, waiting for its encoding; a page's browser is never waited for); the files that
    // could not be encoded or written.
    std::vector<std::filesystem::path> Write(bool waitForAll);

private:
    struct Pending;
    std::vector<std::unique_ptr<Pending>> pending;
};

} // namespace engine
