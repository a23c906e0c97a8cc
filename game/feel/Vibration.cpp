#include "game/feel/Vibration.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {
// Milliseconds: a merge is felt as a tick; each link of a chain a little longer, up to a limit.
constexpr int mergeTick = 12;
constexpr int chainStep = 8;
constexpr int longestChainTick = 60;

void Buzz(const std::vector<int>& pattern)
{
    if (Vibration::Offered() && Vibration::On())
        engine::Device::Vibrate(pattern);
}
} // namespace

bool Vibration::Offered() { return engine::Device::CanVibrate(); }

bool Vibration::On() { return engine::Settings::GetInt(SavedKeys::vibrateOn, 1) != 0; }

void Vibration::Merged(int chain) { Buzz({std::min(mergeTick + chainStep * (chain - 1), longestChainTick)}); }

void Vibration::GameOver() { Buzz({80, 60, 160}); }

} // namespace game
