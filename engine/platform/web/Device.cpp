/*
 * Forwards the game's device calls to the functions the page supplies in Module.device. Yes-or-no
 * values cross between C++ and script as 0 or 1, and a call that only asks for an effect does
 * nothing when there is no page.
 */
#include "engine/platform/Device.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The page (web/page.js) hands the program its phone manners as Module.device; without a page (the unit tests
// under node) there are none.
EM_JS(int, PageCanVibrate, (), { return Module.device && Module.device.canVibrate() ? 1 : 0; });

// The pointer is a byte address while HEAP32 counts four-byte ints, hence the shift: address 1024
// is index 256. Array.from copies the numbers out of the program's memory.
EM_JS(void, PageVibrate, (const int* pattern, int count), {
    if (Module.device)
        Module.device.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});

EM_JS(void, PageKeepAwake, (int on), {
    if (Module.device)
        Module.device.keepAwake(on !== 0);
});

EM_JS(int, PageCanInstall, (), { return Module.device && Module.device.canInstall() ? 1 : 0; });

EM_JS(void, PageInstall, (), {
    if (Module.device)
        Module.device.install();
});

// The added 0x1000000 keeps leading zeros: 0x00FF10 becomes "100ff10", and slice drops the 1.
EM_JS(void, PageColour, (int rgb), {
    if (Module.device)
        Module.device.colourBars('#' + (0x1000000 + rgb).toString(16).slice(1));
});

// Unlike the other questions, this one is answered yes when there is no page.
EM_JS(int, PageOffersBack, (), { return !Module.device || Module.device.offersBack() ? 1 : 0; });

int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }
} // namespace

bool Device::CanVibrate() { return PageCanVibrate() != 0; }

void Device::Vibrate(const std::vector<int>& pattern)
{
    if (!pattern.empty())
        PageVibrate(pattern.data(), static_cast<int>(pattern.size()));
}

void Device::KeepScreenAwake(bool on) { PageKeepAwake(on ? 1 : 0); }

bool Device::CanInstall() { return PageCanInstall() != 0; }

void Device::Install() { PageInstall(); }

void Device::ColourSystemBars(Color color)
{
    PageColour(Channel(color.r) << 16 | Channel(color.g) << 8 | Channel(color.b));
}

bool Device::OffersBack() { return PageOffersBack() != 0; }

} // namespace engine
