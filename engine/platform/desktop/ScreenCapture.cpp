#include "engine/platform/ScreenCapture.h"

#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/render/PngFile.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
// The picture as PNG; one in ARGB8888 (what the frame was drawn in) has its red and blue swapped in place first,
// into the byte order PNG keeps, which spares the encoder a copy of its own.
std::optional<std::string> EncodeTaken(SDL_Surface* picture)
{
    if (picture->format->format != SDL_PIXELFORMAT_ARGB8888)
        return PngFile::Encode(picture);
    for (int y = 0; y < picture->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; ++x)
            row[x] = (row[x] & 0xFF00FF00u) | (row[x] >> 16 & 0xFFu) | (row[x] & 0xFFu) << 16;
    }
    SDL_Surface* swapped = SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels, picture->w, picture->h, 32,
                                                              picture->pitch, SDL_PIXELFORMAT_ABGR8888);
    if (!swapped)
        return std::nullopt;
    std::optional<std::string> png = PngFile::Encode(swapped);
    SDL_FreeSurface(swapped);
    return png;
}
} // namespace

struct ScreenCapture::Pending {
    std::filesystem::path file;
    std::optional<std::string> png;
    std::atomic<bool> encoded = false;
    std::thread encoder;
};

ScreenCapture::ScreenCapture() = default;

ScreenCapture::~ScreenCapture()
{
    for (auto& capture : pending)
        if (capture->encoder.joinable())
            capture->encoder.join();
}

bool ScreenCapture::Take(SDL_Surface* picture, const std::filesystem::path& file)
{
    // The image library, loaded by the first capture's encoder where nothing loaded it before.
    auto capture = std::make_unique<Pending>();
    capture->file = file;
    Pending* encoding = capture.get();
    try {
        capture->encoder = std::thread([encoding, picture] {
            encoding->png = EncodeTaken(picture);
            SDL_FreeSurface(picture);
            encoding->encoded = true;
        });
    } catch (const std::system_error&) {
        // No thread to be had: encoded here, late rather than never.
        capture->png = EncodeTaken(picture);
        SDL_FreeSurface(picture);
        capture->encoded = true;
    }
    pending.push_back(std::move(capture));
    return true;
}

bool ScreenCapture::TakeCanvas(const SDL_Rect&, const std::filesystem::path&) { return false; }

std::vector<std::filesystem::path> ScreenCapture::Write(bool waitForAll)
{
    std::vector<std::filesystem::path> failed;
    size_t written = 0;
    for (; written < pending.size(); ++written) {
        Pending& capture = *pending[written];
        if (!waitForAll && !capture.encoded)
            break;
        if (capture.encoder.joinable())
            capture.encoder.join();
        if (!capture.png || !Files::WriteOutput(capture.file, *capture.png))
            failed.push_back(capture.file);
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(written));
    return failed;
}

} // namespace engine
