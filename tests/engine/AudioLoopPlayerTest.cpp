// The music loop as the sound thread plays it: made a block at a time, it comes out sample for sample as the
// stream gives it, round and round without a seam; it fades in, out on hold and stop, goes on where it was held
// and starts from the top after a stop; on a device of another rate it keeps its pitch.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/LoopPlayer.h"

namespace engine::tests {
namespace {

constexpr int Rate = AudioClip::SampleRate;
const size_t Fade = static_cast<size_t>(LoopPlayer::FadeSeconds * Rate);

// A short loop whose samples all differ and none is silent, so that each tells where in the loop it is.
class Ramp : public AudioStream {
public:
    static constexpr size_t Samples = 3001;
    size_t Length() const override { return Samples; }
    void Render(size_t start, std::span<float> out) const override
    {
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = At((start + i) % Samples);
    }
    static float At(size_t sample) { return 0.1f + 0.7f * static_cast<float>(sample) / Samples; }
    // Which sample VALUE is.
    static size_t Of(float value) { return static_cast<size_t>(std::lround((value - 0.1f) / 0.7f * Samples)); }
};

// The left channel of FRAMES stereo frames, played in the device's blocks.
std::vector<float> Play(LoopPlayer& player, size_t frames)
{
    std::vector<float> stereo(frames * 2, 0.0f);
    for (size_t at = 0; at < frames; at += 512)
        player.MixInto(stereo.data() + at * 2, std::min<size_t>(512, frames - at));
    std::vector<float> left;
    for (size_t f = 0; f < frames; ++f) {
        EXPECT_EQ(stereo[f * 2], stereo[f * 2 + 1]);
        left.push_back(stereo[f * 2]);
    }
    return left;
}

// Checks that FRAMES, past their fade-in, are the loop's samples one after another, and returns the first one's.
size_t ExpectRunOfTheLoop(const std::vector<float>& frames, size_t from)
{
    const size_t first = Ramp::Of(frames[from]);
    for (size_t f = from; f < frames.size(); ++f)
        EXPECT_EQ(frames[f], Ramp::At((first + f - from) % Ramp::Samples)) << "frame " << f;
    return first;
}

TEST(AudioLoopPlayerTest, TheLoopFadesInThenGoesRoundSampleForSample)
{
    Ramp ramp;
    LoopPlayer player(Rate, 2);
    EXPECT_EQ(Play(player, 600), std::vector<float>(600, 0.0f)) << "silent before it starts";
    player.Start(&ramp);
    const std::vector<float> heard = Play(player, Fade + 4 * Ramp::Samples);
    // The fade: each sample the loop's own, a little louder than the one before, half way up half way through.
    float last = 0;
    for (size_t f = 0; f < Fade; ++f) {
        const float gain = heard[f] / Ramp::At(f);
        ASSERT_GE(gain, last) << "frame " << f;
        ASSERT_LE(gain, 1.0f);
        last = gain;
    }
    EXPECT_NEAR(heard[Fade / 2] / Ramp::At(Fade / 2), 0.5, 0.01);
    EXPECT_EQ(ExpectRunOfTheLoop(heard, Fade + 1), (Fade + 1) % Ramp::Samples);
}

TEST(AudioLoopPlayerTest, AHeldLoopFadesOutAndGoesOnFromWhereItWasAndAStoppedOneFromTheTop)
{
    Ramp ramp;
    LoopPlayer player(Rate, 2);
    player.Start(&ramp);
    Play(player, Fade + 1000);
    player.Hold(true);
    const std::vector<float> fading = Play(player, 2 * Fade);
    const size_t heldAt = (Fade + 1000) % Ramp::Samples;
    float last = 1;
    for (size_t f = 0; f < Fade; ++f) {
        const float gain = fading[f] / Ramp::At((heldAt + f) % Ramp::Samples);
        ASSERT_LE(gain, last) << "frame " << f;
        last = gain;
    }
    EXPECT_NEAR(fading[Fade / 2] / Ramp::At((heldAt + Fade / 2) % Ramp::Samples), 0.5, 0.01);
    EXPECT_EQ(std::vector<float>(fading.begin() + static_cast<long>(Fade) + 1, fading.end()),
              std::vector<float>(Fade - 1, 0.0f))
        << "silent once faded out";

    player.Hold(false);
    const std::vector<float> resumed = Play(player, 2 * Fade);
    // On from where the fade-out left it (give or take the block in which the fade ended), not from the top.
    const size_t goesOn = (ExpectRunOfTheLoop(resumed, Fade + 1) + Ramp::Samples - Fade - 1) % Ramp::Samples;
    const size_t fadedOutAt = (heldAt + Fade) % Ramp::Samples;
    EXPECT_LE((goesOn + Ramp::Samples - fadedOutAt) % Ramp::Samples, 512u);

    player.Stop();
    Play(player, 2 * Fade);
    player.Start(&ramp);
    const std::vector<float> again = Play(player, 2 * Fade);
    EXPECT_EQ(ExpectRunOfTheLoop(again, Fade + 1), Fade + 1) << "a stopped loop starts again from the top";
}

TEST(AudioLoopPlayerTest, OnADeviceOfAnotherRateTheLoopKeepsItsPitch)
{
    // A loop of 441 Hz, played for a second at 48 kHz: 882 changes of sign.
    class Tone : public AudioStream {
    public:
        size_t Length() const override { return Rate; }
        void Render(size_t start, std::span<float> out) const override
        {
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * 441 * (start + i) / Rate));
        }
    } tone;
    LoopPlayer player(48000, 2);
    player.Start(&tone);
    const std::vector<float> heard = Play(player, 48000 + 4800);
    int crossings = 0;
    for (size_t f = 4801; f < heard.size(); ++f)
        crossings += (heard[f] > 0) != (heard[f - 1] > 0);
    EXPECT_NEAR(crossings, 882, 2);
}

} // namespace
} // namespace engine::tests
