#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::tests {

// While it lives, windows open in SDL's offscreen driver with the software renderer, so no display is needed (a
// GPU driver is not what these tests are about, and its libraries keep allocations past the end of the process);
// the environment is given back as it was afterwards.
class OffscreenVideo {
public:
    OffscreenVideo()
    {
        Set("SDL_VIDEODRIVER", "offscreen");
        Set("SDL_RENDER_DRIVER", "software");
        Set("SDL_FRAMEBUFFER_ACCELERATION", "0");
    }
    ~OffscreenVideo()
    {
        for (const auto& [name, value] : kept)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;

private:
    void Set(const std::string& name, const char* value)
    {
        const char* before = std::getenv(name.c_str());
        kept.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        ::setenv(name.c_str(), value, 1);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> kept;
};

} // namespace engine::tests
