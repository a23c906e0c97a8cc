/*
 * Allows sound at all times, opens the mixer as its backend and ignores Rest.
 */
#include "engine/audio/SoundDevice.h"

#include "engine/audio/MixerAudio.h"

namespace engine {

bool SoundDevice::Allowed() { return true; }

std::unique_ptr<AudioBackend> SoundDevice::Open() { return MixerAudio::Open(); }

void SoundDevice::Rest(bool) {}

} // namespace engine
