// A song is made a block at a time as it plays: whatever blocks it is cut into, it gives the same samples as its
// notes laid end to end, and a note ringing past its end sounds on over its start.

#include <gtest/gtest.h>

#include <vector>

#include "game/sound/Song.h"
#include "game/sound/Synth.h"

namespace game::tests {
namespace {

constexpr size_t Rate = engine::AudioClip::SampleRate;

TEST(SoundSongTest, AnyBlocksGiveTheNotesAndTheLastRingsOnOverTheStart)
{
    // A second of music: a note near the start, and one that begins 0.2 s before the end and lasts 0.3 s.
    const Synth::Note first{.start = 0.12, .seconds = 0.25, .from = 440, .to = 660, .volume = 0.4, .bright = true};
    const Synth::Note last{.start = 0.8, .seconds = 0.3, .from = 330, .to = 330, .volume = 0.3,
                           .wave = Synth::Wave::Triangle};
    Song song(1.0);
    song.Add(last);
    song.Add(first);
    ASSERT_EQ(song.Length(), Rate);

    // Laid out by hand: the first note, the last, and the last's tail over the start.
    std::vector<float> expected(Rate, 0.0f);
    Synth::Sound(first, -static_cast<int64_t>(Rate * 12 / 100), expected);
    Synth::Sound(last, -static_cast<int64_t>(Rate * 8 / 10), expected);
    Synth::Sound(last, static_cast<int64_t>(Rate * 2 / 10), expected);
    ASSERT_NE(expected[Rate / 20], 0.0f) << "the tail sounds alone at 0.05 s";

    for (const size_t block : {size_t{1}, size_t{127}, size_t{512}, Rate, Rate + 1000}) {
        SCOPED_TRACE(block);
        // Twice round from a third of the way in, so that blocks cross the end.
        std::vector<float> heard;
        const size_t from = Rate / 3;
        std::vector<float> part(block);
        while (heard.size() < 2 * Rate) {
            song.Render(from + heard.size(), part);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        for (size_t i = 0; i < 2 * Rate; ++i)
            ASSERT_FLOAT_EQ(heard[i], expected[(from + i) % Rate]) << "sample " << i;
    }
}

} // namespace
} // namespace game::tests
