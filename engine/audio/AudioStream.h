#pragma once

#include <cstddef>
#include <span>

namespace engine {

// A sound too long to make whole, the music: its samples are made a block at a time as it plays, on the sound
// thread, so that it costs nothing before it is heard. After its last sample it goes round from its first.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    // Its length in samples at AudioClip::SampleRate.
    virtual size_t Length() const = 0;
    // Writes its samples from START on into OUT (mono, full scale at 1), going round past its end. Touches nothing
    // but the stream itself, which it leaves as it was.
    virtual void Render(size_t start, std::span<float> out) const = 0;
};

} // namespace engine
