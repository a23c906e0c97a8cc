/*
 * Keeps notes sorted by first sample so that a block is rendered by searching for the few that can
 * sound in it. Render cuts a request wherever the piece wraps, and RenderPart mixes each cut.
 */
#include "game/sound/Song.h"

#include <algorithm>
#include <cmath>

namespace game {

Song::Song(double seconds) : length(static_cast<size_t>(std::lround(seconds * engine::AudioClip::SampleRate))) {}

void Song::Add(const Synth::Note& note)
{
    // A start at or past the end wraps round, so the length must not be zero.
    const auto first = static_cast<size_t>(std::lround(note.start * engine::AudioClip::SampleRate)) % length;
    const auto at = std::upper_bound(notes.begin(), notes.end(), first,
                                     [](size_t sample, const Placed& placed) { return sample < placed.first; });
    notes.insert(at, {first, note});
    longest = std::max(longest, Synth::Samples(note));
}

size_t Song::Length() const { return length; }

void Song::Render(size_t start, std::span<float> out) const
{
    std::fill(out.begin(), out.end(), 0.0f);
    size_t done = 0;
    // With length 100, start 90 and 30 samples wanted, this renders 90 to 99, then 0 to 19.
    while (done < out.size()) {
        const size_t at = (start + done) % length;
        const size_t part = std::min(out.size() - done, length - at);
        RenderPart(at, out.subspan(done, part));
        done += part;
    }
}

void Song::RenderPart(size_t start, std::span<float> out) const
{
    const auto from = static_cast<int64_t>(start);
    const auto to = from + static_cast<int64_t>(out.size());
    // The notes of this time round, and those of the last that ring on into it.
    for (const int64_t round : {int64_t{0}, static_cast<int64_t>(length)}) {
        // A note starting earlier than the longest note's length before the block has already
        // ended. In the second pass, a note at 95 of 100 counts as starting at -5.
        const int64_t earliest = from + round - static_cast<int64_t>(longest);
        auto note = std::lower_bound(notes.begin(), notes.end(), std::max<int64_t>(0, earliest),
                                     [](const Placed& placed, int64_t sample) {
                                         return static_cast<int64_t>(placed.first) < sample;
                                     });
        for (; note != notes.end() && static_cast<int64_t>(note->first) - round < to; ++note)
            Synth::Sound(note->note, from - (static_cast<int64_t>(note->first) - round), out);
    }
}

} // namespace game
