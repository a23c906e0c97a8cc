// The limiter at the end of the mix: sound under its ceiling passes unchanged, only late; no sum of sounds,
// however loud, comes out over the ceiling; and once a peak has passed the gain comes back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine::tests {
namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// SECONDS of stereo frames, each channel's sample given by SAMPLE(frame, channel).
std::vector<float> Frames(double seconds, const std::function<double(int, int)>& sample)
{
    std::vector<float> frames;
    for (int f = 0; f < static_cast<int>(seconds * Rate); ++f)
        for (int c = 0; c < 2; ++c)
            frames.push_back(static_cast<float>(sample(f, c)));
    return frames;
}

// The frames through a fresh limiter, in the device's usual blocks.
std::vector<float> Limited(std::vector<float> frames, Limiter& limiter)
{
    for (size_t at = 0; at < frames.size(); at += 2048)
        limiter.Process(frames.data() + at, std::min<size_t>(1024, (frames.size() - at) / 2));
    return frames;
}

float Peak(const std::vector<float>& frames, size_t from = 0)
{
    float peak = 0;
    for (size_t i = from; i < frames.size(); ++i)
        peak = std::max(peak, std::abs(frames[i]));
    return peak;
}

double Sine(int frame, double hertz) { return std::sin(2 * Pi * hertz * frame / Rate); }

TEST(AudioLimiterTest, SoundUnderTheCeilingComesOutUnchangedOnlyLate)
{
    const std::vector<float> in = Frames(0.5, [](int f, int c) { return 0.85 * Sine(f, c ? 330 : 440); });
    Limiter limiter(Rate, 2);
    const std::vector<float> out = Limited(in, limiter);
    const size_t late = limiter.Delay() * 2;
    ASSERT_GT(late, 0u);
    for (size_t i = late; i < in.size(); ++i)
        ASSERT_EQ(out[i], in[i - late]) << "sample " << i;
}

TEST(AudioLimiterTest, NoSumOfSoundsComesOutOverTheCeiling)
{
    // Thirty effects at full scale, every one started twice a frame (1/60 s) apart, over loud music.
    auto everyEffectTwice = [](int f, int c) {
        double sum = 0.8 * Sine(f, 110);
        for (int effect = 0; effect < 30; ++effect)
            for (const int start : {0, Rate / 60})
                if (f >= start)
                    sum += std::exp(-3.0 * (f - start) / Rate) * Sine(f - start, 200 + 37 * effect + 5 * c);
        return sum;
    };
    const struct {
        std::string name;
        std::function<double(int, int)> sample;
    } cases[] = {
        {"every effect twice over the music", everyEffectTwice},
        {"one sample spike out of silence", [](int f, int) { return f == 5000 ? 40.0 : 0.0; }},
        {"a square wave fifty times full scale", [](int f, int) { return Sine(f, 90) > 0 ? 50.0 : -50.0; }},
        {"bursts a frame long, every other frame",
         [](int f, int c) { return (f / 367) % 2 ? 6.0 * Sine(f, 700 + c) : 0.3; }},
        {"one channel loud, the other quiet", [](int f, int c) { return c ? 0.2 * Sine(f, 500) : 3 * Sine(f, 60); }},
    };
    for (const auto& test : cases) {
        Limiter limiter(Rate, 2);
        const std::vector<float> in = Frames(1.0, test.sample);
        ASSERT_GT(Peak(in), 1.0f) << test.name;
        EXPECT_LE(Peak(Limited(in, limiter)), Limiter::Ceiling) << test.name;
    }
}

TEST(AudioLimiterTest, TheGainComesBackOnceThePeakHasPassed)
{
    // A loud tenth of a second, then half a second of quiet music.
    const std::vector<float> in = Frames(0.6, [](int f, int) { return (f < Rate / 10 ? 4.0 : 0.5) * Sine(f, 440); });
    Limiter limiter(Rate, 2);
    const std::vector<float> out = Limited(in, limiter);
    const size_t late = limiter.Delay() * 2;
    // Within 0.4 s of the peak the quiet music is back at its own level.
    for (size_t i = static_cast<size_t>(Rate * 0.5) * 2; i < in.size(); ++i)
        ASSERT_NEAR(out[i], in[i - late], 1e-3) << "sample " << i;
    // While the peak passes, the sound is turned down, not cut.
    EXPECT_GT(Peak(std::vector<float>(out.begin() + Rate / 50, out.begin() + Rate / 10)), 0.8f);
}

} // namespace
} // namespace engine::tests
