#include "engine/audio/MixerAudio.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/audio/Fade.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

namespace {
// Enough that a busy chain's effects all sound, however many start at once.
constexpr int Channels = 16;
// Small enough that a tap's sound follows the tap, large enough for slow machines and browsers.
constexpr int ChunkSize = 1024;
// SDL's dummy driver (headless runs) plays into nothing at a real device's pace, sleeping one buffer at a time
// and two more when it closes: short buffers let a run end as soon as its last frame is done.
constexpr int DummyChunkSize = 128;

// The clip's samples turned into what a device of CHANNELS floating-point samples at RATE plays, in a buffer of
// their own size; empty when SDL cannot turn them.
std::vector<uint8_t> Converted(const AudioClip& clip, int rate, size_t channels)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::SampleRate, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          rate) < 0)
        return {};
    const auto bytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    std::vector<uint8_t> converted(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
    SDL_memcpy(converted.data(), clip.samples.data(), static_cast<size_t>(bytes));
    cvt.buf = converted.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return {};
    // The conversion works in a larger buffer than it leaves filled.
    converted.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
    converted.shrink_to_fit();
    return converted;
}
} // namespace

void MixerAudio::UseDriver(const std::string& driver)
{
    if (!driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
}

std::unique_ptr<MixerAudio> MixerAudio::Open()
{
    const MixerLibrary* mixer = MixerLibrary::Get();
    if (!mixer || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    const char* driver = SDL_GetCurrentAudioDriver();
    const int chunkSize = driver && std::strcmp(driver, "dummy") == 0 ? DummyChunkSize : ChunkSize;
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    // Floating-point samples, so that nothing clips before the limiter.
    if (mixer->OpenAudio(AudioClip::SampleRate, AUDIO_F32SYS, 2, chunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (mixer->QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS) {
        mixer->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(*mixer, rate, channels));
    mixer->AllocateChannels(Channels);
    mixer->SetPostMix(PostMix, audio.get());
    return audio;
}

MixerAudio::MixerAudio(const MixerLibrary& library, int deviceRate, int deviceChannels)
    : mixer(library), rate(deviceRate), channels(static_cast<size_t>(deviceChannels)),
      fadeStep(Fade::Step(deviceRate)), music(deviceRate, deviceChannels),
      limiter(deviceRate, deviceChannels)
{
}

MixerAudio::~MixerAudio()
{
    mixer.SetPostMix(nullptr, nullptr);
    mixer.HaltChannel(-1);
    for (auto& [name, sound] : sounds)
        if (sound.chunk)
            mixer.FreeChunk(sound.chunk);
    mixer.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkOf(const std::string& name, const Maker& make)
{
    if (auto found = sounds.find(name); found != sounds.end())
        return found->second.chunk;
    Sound& sound = sounds[name];
    sound.samples = Converted(make(), rate, channels);
    if (!sound.samples.empty())
        sound.chunk = mixer.QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
    return sound.chunk;
}

const AudioStream* MixerAudio::LoopOf(const std::string& name, const LoopMaker& make)
{
    std::unique_ptr<AudioStream>& stream = loops[name];
    if (!stream)
        stream = make();
    return stream.get();
}

void MixerAudio::MakeAhead(const std::string& name, const Maker& make) { ChunkOf(name, make); }

void MixerAudio::MakeAllAhead(const std::map<std::string, Maker>& effects,
                              const std::map<std::string, LoopMaker>& loopMakers)
{
    for (const auto& [name, make] : effects)
        ChunkOf(name, make);
    for (const auto& [name, make] : loopMakers)
        LoopOf(name, make);
}

void MixerAudio::Play(const std::string& name, const Maker& make)
{
    Mix_Chunk* chunk = ChunkOf(name, make);
    if (!chunk)
        return;
    if (hushed) {
        mixer.HaltChannel(-1);
        hushed = false;
        ++woken;
    }
    mixer.PlayChannel(-1, chunk, 0);
}

void MixerAudio::StartLoop(const std::string& name, const LoopMaker& make)
{
    if (name == loop)
        return;
    loop = name;
    music.Start(LoopOf(name, make));
}

void MixerAudio::StopLoop()
{
    loop.clear();
    music.Stop();
}

void MixerAudio::HoldLoop(bool hold) { music.Hold(hold); }

void MixerAudio::HushEffects() { hushed = true; }

void MixerAudio::FadeEffects(float* samples, size_t frames)
{
    if (const uint32_t now = woken; now != wokenSeen) {
        wokenSeen = now;
        effectsGain = 1;
    }
    const float target = hushed ? 0.0f : 1.0f;
    if (effectsGain == target && target == 1)
        return;
    for (size_t f = 0; f < frames; ++f) {
        effectsGain = Fade::Toward(effectsGain, target, fadeStep);
        for (size_t c = 0; c < channels; ++c)
            samples[f * channels + c] *= effectsGain;
    }
}

void SDLCALL MixerAudio::PostMix(void* audio, Uint8* stream, int length)
{
    auto& self = *static_cast<MixerAudio*>(audio);
    auto* samples = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(length) / (sizeof(float) * self.channels);
    self.FadeEffects(samples, frames);
    self.music.MixInto(samples, frames);
    self.limiter.Process(samples, frames);
}

} // namespace engine
