#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace engine {

namespace {
constexpr int LoopChannel = 0;
constexpr int Channels = 12;
// Small enough that a tap's sound follows the tap, large enough for slow machines and browsers.
constexpr int ChunkSize = 1024;
// SDL's dummy driver (headless runs) plays into nothing at a real device's pace, sleeping one buffer at a time
// and two more when it closes: short buffers let a run end as soon as its last frame is done.
constexpr int DummyChunkSize = 128;

void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The clip as a WAV file in memory, which SDL2_mixer converts to whatever the device plays.
std::vector<uint8_t> Wav(const AudioClip& clip)
{
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLE(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    PutLE(out, AudioClip::SampleRate, 4);
    PutLE(out, AudioClip::SampleRate * 2, 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    PutTag(out, "data");
    PutLE(out, dataBytes, 4);
    for (int16_t sample : clip.samples)
        PutLE(out, static_cast<uint16_t>(sample), 2);
    return out;
}
} // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(const std::string& driver)
{
    if (!driver.empty())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    const int chunkSize = driver == "dummy" ? DummyChunkSize : ChunkSize;
    if (Mix_OpenAudio(AudioClip::SampleRate, AUDIO_S16SYS, 2, chunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    Mix_AllocateChannels(Channels);
    Mix_ReserveChannels(1);
    return audio;
}

MixerAudio::~MixerAudio()
{
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& name, const Maker& make)
{
    if (auto found = chunks.find(name); found != chunks.end())
        return found->second;
    std::vector<uint8_t> wav = Wav(make());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    chunks[name] = chunk;
    return chunk;
}

void MixerAudio::Play(const std::string& name, const Maker& make)
{
    if (Mix_Chunk* chunk = Chunk(name, make))
        Mix_PlayChannel(-1, chunk, 0);
}

void MixerAudio::StartLoop(const std::string& name, const Maker& make)
{
    if (name == loop && Mix_Playing(LoopChannel))
        return;
    loop = name;
    if (Mix_Chunk* chunk = Chunk(name, make))
        Mix_PlayChannel(LoopChannel, chunk, -1);
}

void MixerAudio::StopLoop()
{
    loop.clear();
    Mix_HaltChannel(LoopChannel);
}

void MixerAudio::HoldLoop(bool hold)
{
    if (hold)
        Mix_Pause(LoopChannel);
    else
        Mix_Resume(LoopChannel);
}

} // namespace engine
