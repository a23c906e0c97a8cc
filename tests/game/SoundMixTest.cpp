// The game's own sounds in the mix: every effect at once, twice a frame apart, over the loudest moment of the
// music, comes out of the limiter under full scale, while one effect over the music leaves it room; a move and a
// turn differ in pitch; the music runs over a minute before it goes round, with no part of it a copy of another.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Limiter.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundNames.h"

namespace game::tests {
namespace {

constexpr size_t Rate = engine::AudioClip::SampleRate;

// Keeps every sound the game asks to play, as its maker makes it.
class Recorder : public engine::AudioBackend {
public:
    void Play(const std::string& name, const Maker& make) override { clips[name] = make(); }
    void StartLoop(const std::string& /*name*/, const LoopMaker& make) override { loop = make(); }

    std::map<std::string, engine::AudioClip> clips;
    std::unique_ptr<engine::AudioStream> loop;
};

class SoundMixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterGameSounds();
        auto recorder = std::make_unique<Recorder>();
        sounds = recorder.get();
        engine::Audio::Use(std::move(recorder));
        engine::Audio::SetSoundOn(true);
        engine::Audio::SetMusicOn(true);
        engine::Audio::SetBackground(false);
        std::vector<std::string> names = {sound::move, sound::turn, sound::drop, sound::land, sound::lastSkin,
                                          sound::destroy, sound::exchange, sound::coins, sound::spend, sound::button,
                                          sound::panel, sound::gameOver, sound::bestScore, sound::classicMove,
                                          sound::classicTurn, sound::classicLock, sound::classicRows,
                                          sound::classicOver};
        for (int chain = 1; chain <= sound::mergeSteps; ++chain)
            names.push_back(sound::Merge(chain));
        for (const std::string& name : names)
            engine::Audio::Play(name);
        engine::Audio::PlayLoop(sound::music);
        engine::Audio::AfterFrame();
        ASSERT_EQ(sounds->clips.size(), names.size());
        ASSERT_NE(sounds->loop, nullptr);
    }
    void TearDown() override
    {
        engine::Audio::PlayLoop("");
        engine::Audio::Close();
        engine::Audio::SceneStarted();
    }

    // The whole music, once round.
    std::vector<float> Music() const
    {
        std::vector<float> music(sounds->loop->Length());
        sounds->loop->Render(0, music);
        return music;
    }

    Recorder* sounds = nullptr;
};

float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

float Peak(const engine::AudioClip& clip)
{
    int16_t peak = 0;
    for (int16_t sample : clip.samples)
        peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(sample)));
    return static_cast<float>(peak) / 32767;
}

TEST_F(SoundMixTest, EveryEffectTwiceAFrameApartOverTheMusicStaysUnderFullScale)
{
    const std::vector<float> music = Music();
    const float musicPeak = Peak(music);
    const auto loudest = static_cast<size_t>(
        std::max_element(music.begin(), music.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }) -
        music.begin());

    // Two seconds from just before the music's loudest moment, as the device gets them (stereo).
    const size_t from = loudest > Rate / 10 ? loudest - Rate / 10 : 0;
    std::vector<float> mix(4 * Rate, 0.0f);
    for (size_t f = 0; f < 2 * Rate; ++f)
        mix[2 * f] = mix[2 * f + 1] = music[(from + f) % music.size()];
    for (const size_t start : {size_t{0}, Rate / 60}) {
        for (const auto& [name, clip] : sounds->clips) {
            for (size_t i = 0; i < clip.samples.size() && start + i < 2 * Rate; ++i) {
                const float sample = static_cast<float>(clip.samples[i]) / 32768;
                mix[2 * (start + i)] += sample;
                mix[2 * (start + i) + 1] += sample;
            }
        }
    }
    ASSERT_GT(Peak(mix), 1.0f) << "summed as they are, they would clip";
    engine::Limiter limiter(static_cast<int>(Rate), 2);
    limiter.Process(mix.data(), 2 * Rate);
    EXPECT_LE(Peak(mix), engine::Limiter::Ceiling);

    // One effect at its loudest over the music's loudest never needs the limiter.
    for (const auto& [name, clip] : sounds->clips)
        EXPECT_LE(Peak(clip) + musicPeak, engine::Limiter::Ceiling) << name;
}

// How often the sound changes sign in a second: twice its pitch, for a plain tone.
double CrossingsPerSecond(const engine::AudioClip& clip)
{
    int crossings = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i)
        crossings += (clip.samples[i] > 0) != (clip.samples[i - 1] > 0);
    return crossings / clip.Seconds();
}

TEST_F(SoundMixTest, AMoveIsLowAndATurnHigh)
{
    const double move = CrossingsPerSecond(sounds->clips.at(sound::move));
    const double turn = CrossingsPerSecond(sounds->clips.at(sound::turn));
    EXPECT_GT(turn, 2.5 * move) << "move " << move << ", turn " << turn;
}

TEST_F(SoundMixTest, TheMusicRunsOverAMinuteAndNoStretchOfItRepeatsAnother)
{
    const std::vector<float> music = Music();
    ASSERT_GE(music.size(), 60 * Rate);
    // Eight seconds at a time, a bar (8/3 s) apart.
    const size_t bar = Rate * 8 / 3;
    const size_t stretch = 3 * bar;
    for (size_t a = 0; a + stretch <= music.size(); a += bar) {
        for (size_t b = a + bar; b + stretch <= music.size(); b += bar) {
            float difference = 0;
            for (size_t i = 0; i < stretch; ++i)
                difference = std::max(difference, std::abs(music[a + i] - music[b + i]));
            EXPECT_GT(difference, 0.01f) << "the stretches at " << a / bar << " and " << b / bar << " bars";
        }
    }
}

} // namespace
} // namespace game::tests
