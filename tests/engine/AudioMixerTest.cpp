// Sound through a real mixer and sound thread: SDL's "disk" driver writes whatever the device plays into a file.
// The music loop must come out as its clip turned whole into the device's format, repeated sample for sample
// across its seam, and a held loop must go on from where it was held.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudio.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {
namespace {

// A device that writes what it plays into a file, a millisecond between buffers.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#if !GTEST_HAS_DEATH_TEST
        GTEST_SKIP() << "needs the sound thread, which the web build does not have";
#endif
        ::setenv("SDL_DISKAUDIOFILE", played.string().c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);
        audio = MixerAudio::Open("disk");
        ASSERT_NE(audio, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        audio.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
    }

    // Waits until the device has played frames more stereo frames.
    void Play(size_t frames)
    {
        const auto start = std::filesystem::exists(played) ? std::filesystem::file_size(played) : 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((!std::filesystem::exists(played) || std::filesystem::file_size(played) < start + frames * 4) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The stereo frames played (left and right in one word), once the device is closed.
    std::vector<uint32_t> Frames()
    {
        audio.reset();
        std::ifstream in(played, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<uint32_t> frames(bytes.size() / 4);
        std::memcpy(frames.data(), bytes.data(), frames.size() * 4);
        return frames;
    }

    TempDir dir;
    std::filesystem::path played = dir / "played.raw";
    std::unique_ptr<MixerAudio> audio;
};

// A loop never silent (no sample turns into 0), from the loudest samples the game makes to the softest.
AudioClip Loop()
{
    AudioClip clip;
    for (int i = 0; i < 3001; ++i) {
        int value = i * 7919 % 64001 - 32000;
        if (value > -2 && value < 2)
            value = 2;
        clip.samples.push_back(static_cast<int16_t>(value));
    }
    return clip;
}

// The clip turned whole into the device's format, as stereo frames.
std::vector<uint32_t> WholeOnTheDevice(const AudioClip& clip)
{
    SDL_AudioCVT cvt;
    const int rate = AudioClip::SampleRate;
    EXPECT_GE(SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, AUDIO_S16SYS, 2, rate), 0);
    std::vector<uint8_t> buffer(clip.samples.size() * 2 * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), clip.samples.data(), clip.samples.size() * 2);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(clip.samples.size() * 2);
    EXPECT_EQ(SDL_ConvertAudio(&cvt), 0);
    std::vector<uint32_t> frames(clip.samples.size());
    std::memcpy(frames.data(), buffer.data(), frames.size() * 4);
    return frames;
}

TEST_F(AudioMixerTest, TheLoopPlaysAsItsClipTurnedWholeAcrossItsSeamAndGoesOnWhereItWasHeld)
{
    const AudioClip clip = Loop();
    audio->StartLoop("music", [&] { return clip; });
    Play(clip.samples.size() * 2);
    audio->HoldLoop(true);
    Play(4096);
    audio->HoldLoop(false);
    Play(clip.samples.size() * 2);
    const std::vector<uint32_t> frames = Frames();

    // Silence before the loop starts, while it is held and after the device closes; every other frame is the
    // loop's next.
    const std::vector<uint32_t> whole = WholeOnTheDevice(clip);
    size_t next = 0;
    size_t heard = 0;
    size_t silent = 0;
    size_t heldSilent = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i] == 0) {
            ++silent;
            continue;
        }
        ASSERT_EQ(frames[i], whole[next]) << "frame " << i << ", the loop's sample " << next;
        heldSilent += heard > 0 ? silent : 0;
        silent = 0;
        next = (next + 1) % whole.size();
        ++heard;
    }
    EXPECT_GT(heard, whole.size() * 3) << "the loop went round fewer than three times";
    EXPECT_GT(heldSilent, 0u) << "the hold was not heard";
}

} // namespace
} // namespace engine::tests
