// Sound through a real mixer and sound thread: SDL's "disk" driver writes whatever the device plays into a file.
// However many loud effects start over loud music, what comes out stays under full scale; and switching the
// effects or the music off fades them out, with no click.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixerAudio.h"
#include "tests/engine/SoundFixture.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {
namespace {

constexpr int Rate = AudioClip::SampleRate;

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
        MixerAudio::UseDriver("disk");
        audio = MixerAudio::Open();
        ASSERT_NE(audio, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        audio.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
    }

    // Waits until the device has played SECONDS more.
    void Play(double seconds)
    {
        const auto frames = static_cast<uintmax_t>(seconds * Rate);
        const auto start = std::filesystem::exists(played) ? std::filesystem::file_size(played) : 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((!std::filesystem::exists(played) || std::filesystem::file_size(played) < start + frames * 8) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The left channel of what was played, once the device is closed.
    std::vector<float> Heard()
    {
        audio.reset();
        std::ifstream in(played, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> stereo(bytes.size() / sizeof(float));
        std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
        std::vector<float> left;
        for (size_t i = 0; i < stereo.size(); i += 2)
            left.push_back(stereo[i]);
        return left;
    }

    TempDir dir;
    std::filesystem::path played = dir / "played.raw";
    std::unique_ptr<MixerAudio> audio;
};

TEST_F(AudioMixerTest, EveryEffectAtOnceTwiceOverTheMusicStaysUnderFullScale)
{
    audio->StartLoop("music", Loud());
    Play(0.2);
    for (int twice = 0; twice < 2; ++twice) {
        for (int effect = 0; effect < 16; ++effect)
            audio->Play("effect" + std::to_string(effect), [effect] { return Tone(300 + 41 * effect, 1.0, 0.5); });
        Play(1.0 / 60);
    }
    Play(0.6);
    const std::vector<float> heard = Heard();
    EXPECT_LE(Peak(heard), Limiter::Ceiling);
    EXPECT_GT(Peak(heard), 0.8f) << "turned down, not cut off";
}

TEST_F(AudioMixerTest, SwitchedOffTheEffectsAndTheMusicFadeOutWithoutAClick)
{
    const struct {
        const char* name;
        std::function<void(MixerAudio&)> start;
        std::function<void(MixerAudio&)> off;
    } cases[] = {
        {"effects hushed", [](MixerAudio& a) { a.Play("long", [] { return Tone(220, 0.6, 3); }); },
         [](MixerAudio& a) { a.HushEffects(); }},
        {"music stopped", [](MixerAudio& a) { a.StartLoop("music", Loud()); }, [](MixerAudio& a) { a.StopLoop(); }},
        {"music held", [](MixerAudio& a) { a.StartLoop("music", Loud()); }, [](MixerAudio& a) { a.HoldLoop(true); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        if (!audio)
            SetUp();
        test.start(*audio);
        Play(0.3);
        test.off(*audio);
        Play(0.5);
        const std::vector<float> heard = Heard();
        std::filesystem::remove(played);
        ASSERT_GT(heard.size(), static_cast<size_t>(0.7 * Rate));
        EXPECT_GT(Peak(heard), 0.5f) << "it was heard";
        // Half a second after, all is quiet, and nowhere did the sound jump as a cut would.
        EXPECT_EQ(Peak(std::vector<float>(heard.end() - Rate / 5, heard.end())), 0.0f);
        EXPECT_LT(LargestJump(heard), 0.05f);
    }
}

TEST_F(AudioMixerTest, AnEffectAfterAHushIsHeardAtOnceAndTheHushedOnesNoMore)
{
    audio->Play("long", [] { return Tone(220, 0.3, 3); });
    Play(0.3);
    audio->HushEffects();
    Play(0.3);
    const auto before = static_cast<size_t>(std::filesystem::file_size(played) / 8);
    audio->Play("short", [] { return Tone(440, 0.7, 0.2); });
    Play(0.6);
    const std::vector<float> heard = Heard();
    ASSERT_GT(heard.size(), before + Rate / 2);
    // Within the short effect's fifth of a second (and the device's buffer) it sounds at its own level...
    const std::vector<float> after(heard.begin() + static_cast<long>(before), heard.end());
    EXPECT_NEAR(Peak(after), 0.7f, 0.01f);
    // ... and once it is over, the long one, hushed, does not come back.
    EXPECT_EQ(Peak(std::vector<float>(heard.end() - Rate / 5, heard.end())), 0.0f);
}

} // namespace
} // namespace engine::tests
