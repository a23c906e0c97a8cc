#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// A small synthesiser for the game's sounds: notes and noise laid into a buffer of floating-point samples,
// then turned into a clip. Every sound of the game is made here, by our own code.
class Synth {
public:
    // Noise is a hiss that is the same at every playing of a note, whatever part of it is made.
    enum class Wave { Sine, Triangle, Square, Noise };

    // A note: from START seconds, lasting SECONDS, its pitch gliding from FROM to TO hertz, with a quick rise
    // (ATTACK seconds) and a fall to silence over the rest. A bright note has a softer copy an octave up, for a
    // bell-like ring.
    struct Note {
        double start = 0;
        double seconds = 0.1;
        double from = 440;
        double to = 440;
        double volume = 0.3;
        Wave wave = Wave::Sine;
        double attack = 0.005;
        // How fast the note dies away: 0 holds it to the end, larger numbers fall sooner.
        double decay = 6;
        bool bright = false;
    };

    // A buffer of SECONDS of silence.
    explicit Synth(double seconds);

    // Adds a note.
    void Add(const Note& note);
    // Adds a burst of noise from START seconds, falling away over SECONDS; SMOOTH (0..1) dulls it.
    void Noise(double start, double seconds, double volume, double smooth);
    // The samples as a clip, softly limited so that no chord clips.
    engine::AudioClip Clip() const;

    // The pitch SEMITONES above (or below) BASE hertz.
    static double Pitch(double base, double semitones);
    // How many samples NOTE lasts.
    static size_t Samples(const Note& note);
    // Adds NOTE's samples into OUT, whose first sample is the note's sample FROM (before its start when negative);
    // each sample is the same however the note is cut into parts.
    static void Sound(const Note& note, int64_t from, std::span<float> out);

private:
    std::vector<float> samples;
    uint32_t noiseState = 0x9E3779B9u;
};

} // namespace game
