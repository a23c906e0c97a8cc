#include "engine/audio/MixerAudio.h"

#include <SDL.h>

#include "engine/audio/MixerLibrary.h"

namespace engine {

namespace {
constexpr int LoopChannel = 0;
constexpr int Channels = 12;
// Small enough that a tap's sound follows the tap, large enough for slow machines and browsers.
constexpr int ChunkSize = 1024;
// SDL's dummy driver (headless runs) plays into nothing at a real device's pace, sleeping one buffer at a time
// and two more when it closes: short buffers let a run end as soon as its last frame is done.
constexpr int DummyChunkSize = 128;

// The clip's samples converted to what the device plays, in a buffer of their own size; empty when SDL cannot
// convert them.
std::vector<uint8_t> Converted(const MixerLibrary& mixer, const AudioClip& clip)
{
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    SDL_AudioCVT cvt;
    if (!mixer.QuerySpec(&rate, &format, &channels) ||
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::SampleRate, format, static_cast<Uint8>(channels), rate) < 0)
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

std::unique_ptr<MixerAudio> MixerAudio::Open(const std::string& driver)
{
    const MixerLibrary* mixer = MixerLibrary::Get();
    if (!mixer)
        return nullptr;
    if (!driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    const int chunkSize = driver == "dummy" ? DummyChunkSize : ChunkSize;
    if (mixer->OpenAudio(AudioClip::SampleRate, AUDIO_S16SYS, 2, chunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio(*mixer));
    mixer->AllocateChannels(Channels);
    mixer->ReserveChannels(1);
    return audio;
}

MixerAudio::~MixerAudio()
{
    mixer.HaltChannel(-1);
    for (auto& [name, sound] : sounds)
        if (sound.chunk)
            mixer.FreeChunk(sound.chunk);
    mixer.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Keep(const std::string& name, const AudioClip& clip)
{
    Sound& sound = sounds[name];
    if (sound.chunk)
        mixer.FreeChunk(sound.chunk);
    sound.chunk = nullptr;
    sound.samples = Converted(mixer, clip);
    if (!sound.samples.empty())
        sound.chunk = mixer.QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name, const Maker& make)
{
    if (auto found = sounds.find(name); found != sounds.end())
        return found->second.chunk;
    Keep(name, make());
    return sounds[name].chunk;
}

void MixerAudio::Play(const std::string& name, const Maker& make)
{
    if (Mix_Chunk* chunk = Chunk(name, make))
        mixer.PlayChannel(-1, chunk, 0);
}

void MixerAudio::StartLoop(const std::string& name, const Maker& make)
{
    if (name == loop && mixer.Playing(LoopChannel))
        return;
    loop = name;
    if (Mix_Chunk* chunk = Chunk(name, make))
        mixer.PlayChannel(LoopChannel, chunk, -1);
}

void MixerAudio::StopLoop()
{
    loop.clear();
    mixer.HaltChannel(LoopChannel);
}

void MixerAudio::HoldLoop(bool hold)
{
    if (hold)
        mixer.Pause(LoopChannel);
    else
        mixer.Resume(LoopChannel);
}

} // namespace engine
