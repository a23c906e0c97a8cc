#include "engine/audio/MixerAudio.h"

#include <algorithm>
#include <cstddef>
#include <utility>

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
// A streamed loop is turned into the device's format a block of this many samples at a time, each block counted
// from the loop's start, the last one ending with it. SDL's converter works on groups of samples counted from
// where it starts and on what is left at its end apart, so blocks laid this way come out as the whole loop would.
constexpr size_t BlockSamples = 1024;

// Turning the clips' mono 16-bit samples into what the device plays; false when SDL cannot.
bool ToDevice(const MixerLibrary& mixer, SDL_AudioCVT& cvt, Uint16& format, int& rate, int& channels)
{
    return mixer.QuerySpec(&rate, &format, &channels) &&
           SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::SampleRate, format, static_cast<Uint8>(channels),
                             rate) >= 0;
}

// The clip's samples converted to what the device plays, in a buffer of their own size; empty when SDL cannot
// convert them.
std::vector<uint8_t> Converted(const MixerLibrary& mixer, const AudioClip& clip)
{
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    SDL_AudioCVT cvt;
    if (!ToDevice(mixer, cvt, format, rate, channels))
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
    int rate = 0;
    int channels = 0;
    // Samples turned block by block come out as turning them whole only where none is made up between them.
    audio->streamsLoops =
        ToDevice(*mixer, audio->toDevice, audio->deviceFormat, rate, channels) && rate == AudioClip::SampleRate;
    if (audio->streamsLoops) {
        audio->bytesPerSample = channels * static_cast<int>(SDL_AUDIO_BITSIZE(audio->deviceFormat)) / 8;
        audio->block.resize(BlockSamples * sizeof(int16_t) * static_cast<size_t>(audio->toDevice.len_mult));
    }
    return audio;
}

MixerAudio::~MixerAudio()
{
    mixer.HookMusic(nullptr, nullptr);
    mixer.HaltChannel(-1);
    for (auto& [name, sound] : sounds)
        if (sound.chunk)
            mixer.FreeChunk(sound.chunk);
    mixer.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Keep(const std::string& name, AudioClip clip)
{
    Sound& sound = sounds[name];
    if (&sound == streamed)
        StopLoop();
    if (sound.chunk)
        mixer.FreeChunk(sound.chunk);
    sound.chunk = nullptr;
    sound.samples.clear();
    sound.samples.shrink_to_fit();
    sound.clip = std::move(clip);
}

MixerAudio::Sound& MixerAudio::SoundOf(const std::string& name, const Maker& make)
{
    if (auto found = sounds.find(name); found != sounds.end())
        return found->second;
    Keep(name, make());
    return sounds[name];
}

Mix_Chunk* MixerAudio::ChunkOf(Sound& sound)
{
    if (sound.chunk || sound.clip.samples.empty())
        return sound.chunk;
    sound.samples = Converted(mixer, sound.clip);
    // The loop playing from the clip still reads it.
    if (&sound != streamed)
        AudioClip{}.samples.swap(sound.clip.samples);
    if (!sound.samples.empty())
        sound.chunk = mixer.QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
    return sound.chunk;
}

bool MixerAudio::Streams(const Sound& sound) const
{
    return streamsLoops && !sound.chunk && !sound.clip.samples.empty();
}

void MixerAudio::Play(const std::string& name, const Maker& make)
{
    if (Mix_Chunk* chunk = ChunkOf(SoundOf(name, make)))
        mixer.PlayChannel(-1, chunk, 0);
}

void MixerAudio::StartLoop(const std::string& name, const Maker& make)
{
    if (name == loop && (streamed || mixer.Playing(LoopChannel)))
        return;
    StopLoop();
    loop = name;
    Sound& sound = SoundOf(name, make);
    if (Streams(sound)) {
        streamed = &sound;
        position = 0;
        blockStart = NoBlock;
        held = false;
        mixer.HookMusic(MixLoop, this);
    } else if (Mix_Chunk* chunk = ChunkOf(sound)) {
        mixer.PlayChannel(LoopChannel, chunk, -1);
    }
}

void MixerAudio::StopLoop()
{
    loop.clear();
    if (streamed)
        mixer.HookMusic(nullptr, nullptr);
    streamed = nullptr;
    mixer.HaltChannel(LoopChannel);
}

void MixerAudio::HoldLoop(bool hold)
{
    held = hold;
    if (hold)
        mixer.Pause(LoopChannel);
    else
        mixer.Resume(LoopChannel);
}

bool MixerAudio::ConvertBlockAt(size_t start)
{
    const std::vector<int16_t>& samples = streamed->clip.samples;
    const size_t count = std::min(BlockSamples, samples.size() - start);
    const auto bytes = static_cast<int>(count * sizeof(int16_t));
    SDL_memcpy(block.data(), samples.data() + start, static_cast<size_t>(bytes));
    SDL_AudioCVT cvt = toDevice;
    cvt.buf = block.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return false;
    blockStart = start;
    blockBytes = static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes);
    return true;
}

void SDLCALL MixerAudio::MixLoop(void* audio, Uint8* stream, int length)
{
    auto& self = *static_cast<MixerAudio*>(audio);
    if (self.held)
        return;
    const size_t loopSamples = self.streamed->clip.samples.size();
    // Mixed first into the silent buffer, at full volume, as the loop's own channel would be.
    for (size_t done = 0; done < static_cast<size_t>(length);) {
        const size_t start = self.position / BlockSamples * BlockSamples;
        if (start != self.blockStart && !self.ConvertBlockAt(start))
            return;
        const size_t offset = (self.position - start) * static_cast<size_t>(self.bytesPerSample);
        const size_t bytes = std::min(self.blockBytes - offset, static_cast<size_t>(length) - done);
        SDL_MixAudioFormat(stream + done, self.block.data() + offset, self.deviceFormat, static_cast<Uint32>(bytes),
                           SDL_MIX_MAXVOLUME);
        done += bytes;
        self.position = (self.position + bytes / static_cast<size_t>(self.bytesPerSample)) % loopSamples;
    }
}

} // namespace engine
