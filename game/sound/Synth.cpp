#include "game/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = engine::AudioClip::SampleRate;

// White noise from -1 to 1, the same for the same sample of a note.
double Hiss(int64_t sample)
{
    auto x = static_cast<uint32_t>(sample);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return static_cast<double>(x >> 8) / static_cast<double>(1u << 23) - 1;
}

// The sine of a turn in [0, 1), to a few millionths: a short series on the quarter turn either side of 0 or 1/2,
// several times quicker than std::sin, since the music is made as it plays.
double Sine(double turn)
{
    const double x = turn > 0.75 ? turn - 1 : turn > 0.25 ? 0.5 - turn : turn;
    const double y = 2 * Pi * x;
    const double y2 = y * y;
    return y * (1 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880)))));
}

double Shape(Synth::Wave wave, double phase, int64_t sample)
{
    const double turn = phase - std::floor(phase);
    switch (wave) {
    case Synth::Wave::Triangle: return 4 * std::abs(turn - 0.5) - 1;
    case Synth::Wave::Square: return turn < 0.5 ? 0.6 : -0.6;
    case Synth::Wave::Noise: return Hiss(sample);
    case Synth::Wave::Sine: break;
    }
    return Sine(turn);
}
} // namespace

// A negative length gives an empty buffer.
Synth::Synth(double seconds) : samples(static_cast<size_t>(std::max(0.0, seconds) * Rate), 0.0f) {}

// Twelve semitones double the frequency; -12 halves it.
double Synth::Pitch(double base, double semitones) { return base * std::pow(2.0, semitones / 12.0); }

size_t Synth::Samples(const Note& note) { return static_cast<size_t>(std::max(0.0, note.seconds) * Rate); }

void Synth::Sound(const Note& note, int64_t from, std::span<float> out)
{
    const auto count = static_cast<int64_t>(Samples(note));
    const int64_t first = std::max<int64_t>(0, from);
    const int64_t last = std::min(count, from + static_cast<int64_t>(out.size()));
    // The pitch glides evenly, so the phase is the glide's integral.
    const double glide = (note.to - note.from) / (2 * note.seconds);
    const double dying = std::exp(-note.decay / Rate);
    double decayed = std::exp(-note.decay * static_cast<double>(first) / Rate);
    for (int64_t i = first; i < last; ++i, decayed *= dying) {
        const double t = static_cast<double>(i) / Rate;
        const double along = t / note.seconds;
        const double phase = note.from * t + glide * t * t;
        const double rise = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
        // The fall reaches silence exactly at the note's end, so notes never click.
        const double fall = decayed * (1 - along);
        double value = Shape(note.wave, phase, i);
        if (note.bright)
            value += 0.35 * Shape(Wave::Sine, 2 * phase, i);
        out[static_cast<size_t>(i - from)] += static_cast<float>(note.volume * rise * fall * value);
    }
}

void Synth::Add(const Note& note)
{
    const auto first = static_cast<int64_t>(note.start * Rate);
    const auto size = static_cast<int64_t>(samples.size());
    if (first >= size)
        return;
    Sound(note, 0, std::span<float>(samples).subspan(static_cast<size_t>(first)));
}

void Synth::Noise(double start, double seconds, double volume, double smooth)
{
    const auto first = static_cast<size_t>(start * Rate);
    const auto count = static_cast<size_t>(seconds * Rate);
    double last = 0;
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        // Unsigned arithmetic wraps by rule. The state carries on between bursts, yet each new
        // Synth repeats the same sequence.
        noiseState = noiseState * 1664525u + 1013904223u;
        const double white = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        // SMOOTH is the share kept from the previous value: 0 leaves white noise, 1 gives silence.
        last = last * smooth + white * (1 - smooth);
        const double along = static_cast<double>(i) / static_cast<double>(count);
        samples[first + i] += static_cast<float>(volume * last * (1 - along) * (1 - along));
    }
}

engine::AudioClip Synth::Clip() const
{
    engine::AudioClip clip;
    clip.samples.reserve(samples.size());
    for (float value : samples)
        clip.samples.push_back(static_cast<int16_t>(std::lround(std::tanh(value) * 32767)));
    return clip;
}

} // namespace game
