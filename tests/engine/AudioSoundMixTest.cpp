// The mix a page's sound thread makes, with no device: however many loud effects start over loud music, what comes
// out stays under full scale; switching the effects or the music off fades them out with no click; and an effect
// after a hush is heard at once while the hushed ones stay gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/SoundMix.h"
#include "tests/engine/SoundFixture.h"

namespace engine::tests {
namespace {

constexpr size_t Rate = AudioClip::SampleRate;

// SECONDS of the mix, made in the audio thread's blocks of 128 samples.
std::vector<float> Play(SoundMix& mix, double seconds)
{
    std::vector<float> heard(static_cast<size_t>(seconds * Rate));
    for (size_t at = 0; at < heard.size(); at += 128)
        mix.Render(std::span<float>(heard).subspan(at, std::min<size_t>(128, heard.size() - at)));
    return heard;
}

void Append(std::vector<float>& to, const std::vector<float>& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST(AudioSoundMixTest, EveryEffectAtOnceTwiceOverTheMusicStaysUnderFullScale)
{
    SoundMix mix;
    const std::unique_ptr<AudioStream> music = Loud()();
    mix.Loop().Start(music.get());
    std::vector<float> heard = Play(mix, 0.2);
    for (size_t effect = 0; effect < SoundMix::Voices; ++effect)
        mix.Keep(effect, Tone(300 + 41 * static_cast<double>(effect), 1.0, 0.5));
    for (int twice = 0; twice < 2; ++twice) {
        for (size_t effect = 0; effect < SoundMix::Voices; ++effect)
            mix.Play(effect);
        Append(heard, Play(mix, 1.0 / 60));
    }
    Append(heard, Play(mix, 0.6));
    EXPECT_LE(Peak(heard), Limiter::Ceiling);
    EXPECT_GT(Peak(heard), 0.8f) << "turned down, not cut off";
}

TEST(AudioSoundMixTest, SwitchedOffTheEffectsAndTheMusicFadeOutWithoutAClick)
{
    const std::unique_ptr<AudioStream> music = Loud()();
    const struct {
        const char* name;
        std::function<void(SoundMix&)> start;
        std::function<void(SoundMix&)> off;
    } cases[] = {
        {"effects hushed",
         [](SoundMix& mix) {
             mix.Keep(0, Tone(220, 0.6, 3));
             mix.Play(0);
         },
         [](SoundMix& mix) { mix.Hush(); }},
        {"music stopped", [&](SoundMix& mix) { mix.Loop().Start(music.get()); }, [](SoundMix& mix) { mix.Loop().Stop(); }},
        {"music held", [&](SoundMix& mix) { mix.Loop().Start(music.get()); },
         [](SoundMix& mix) { mix.Loop().Hold(true); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SoundMix mix;
        test.start(mix);
        std::vector<float> heard = Play(mix, 0.3);
        test.off(mix);
        Append(heard, Play(mix, 0.5));
        EXPECT_GT(Peak(heard), 0.5f) << "it was heard";
        // Half a second after, all is quiet, and nowhere did the sound jump as a cut would.
        EXPECT_EQ(Peak(std::span<const float>(heard).last(Rate / 5)), 0.0f);
        EXPECT_LT(LargestJump(heard), 0.05f);
    }
}

TEST(AudioSoundMixTest, AnEffectAfterAHushIsHeardAtOnceAndTheHushedOnesNoMore)
{
    SoundMix mix;
    mix.Keep(0, Tone(220, 0.3, 3));
    mix.Keep(1, Tone(440, 0.7, 0.2));
    mix.Play(0);
    Play(mix, 0.3);
    mix.Hush();
    Play(mix, 0.3);
    mix.Play(1);
    const std::vector<float> heard = Play(mix, 0.6);
    // Within the short effect's fifth of a second it sounds at its own level...
    EXPECT_NEAR(Peak(std::span<const float>(heard).first(Rate / 5)), 0.7f, 0.01f);
    // ... and once it is over, the long one, hushed, does not come back.
    EXPECT_EQ(Peak(std::span<const float>(heard).last(Rate / 5)), 0.0f);
}

} // namespace
} // namespace engine::tests
