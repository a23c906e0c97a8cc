/*
 * Sums notes and noise into one float buffer, which Clip converts to 16-bit samples. Overlapping
 * sounds simply add, since nothing is limited before Clip, and whatever runs past the buffer's end
 * is dropped.
 */
#include "game/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = engine::AudioClip::SampleRate;

double Shape(Synth::Wave wave, double phase)
{
    // Keeps the fraction of a turn, so a growing phase repeats: 2.25 gives 0.25.
    const double turn = phase - std::floor(phase);
    switch (wave) {
    case Synth::Wave::Triangle: return 4 * std::abs(turn - 0.5) - 1;
    case Synth::Wave::Square: return turn < 0.5 ? 0.6 : -0.6;
    case Synth::Wave::Sine: break;
    }
    return std::sin(2 * Pi * turn);
}
} // namespace

// A negative length gives an empty buffer.
Synth::Synth(double seconds) : samples(static_cast<size_t>(std::max(0.0, seconds) * Rate), 0.0f) {}

// Twelve semitones double the frequency; -12 halves it.
double Synth::Pitch(double base, double semitones) { return base * std::pow(2.0, semitones / 12.0); }

void Synth::Add(const Note& note, bool bright)
{
    // The start must not be negative, as it becomes an unsigned index.
    const auto first = static_cast<size_t>(note.start * Rate);
    const auto count = static_cast<size_t>(note.seconds * Rate);
    double phase = 0;
    double overtone = 0;
    for (size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double along = t / note.seconds;
        const double frequency = note.from + (note.to - note.from) * along;
        // Phase is summed sample by sample so that a gliding pitch stays continuous.
        phase += frequency / Rate;
        overtone += 2 * frequency / Rate;
        const double rise = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
        // The fall reaches silence exactly at the note's end, so notes never click.
        const double fall = std::exp(-note.decay * t) * (1 - along);
        double value = Shape(note.wave, phase);
        if (bright)
            value += 0.35 * Shape(Wave::Sine, overtone);
        samples[first + i] += static_cast<float>(note.volume * rise * fall * value);
    }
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
    // tanh stays within -1..1, so the result fits 16 bits: a sum of 1.0 becomes 24371.
    for (float value : samples)
        clip.samples.push_back(static_cast<int16_t>(std::lround(std::tanh(value) * 32000)));
    return clip;
}

} // namespace game
