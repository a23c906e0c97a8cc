#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "game/sound/Synth.h"

namespace game {

// A piece of music as the notes it plays, made a block at a time as it is heard: nothing of it is made before,
// so it costs nothing at start and holds no more than its notes. A note that rings past the end goes on over the
// start, so that the piece goes round without a seam.
class Song : public engine::AudioStream {
public:
    // A piece SECONDS long.
    explicit Song(double seconds);

    // Adds a note, its start counted from the piece's.
    void Add(const Synth::Note& note);

    size_t Length() const override;
    void Render(size_t start, std::span<float> out) const override;

private:
    // A note and the sample it starts at.
    struct Placed {
        size_t first;
        Synth::Note note;
    };
    // Adds every note sounding in the piece's samples from START on into OUT, which ends before the piece does.
    void RenderPart(size_t start, std::span<float> out) const;

    size_t length;
    // By first sample.
    std::vector<Placed> notes;
    size_t longest = 0;
};

} // namespace game
