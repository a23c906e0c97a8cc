/*
 * Builds the table that maps each sound name to a function making its clip. An effect's maker lays
 * notes and noise over one another in a Synth of fixed length and returns its clip; whatever runs
 * past that length is cut off. The makers run only when called, so filling the table synthesises
 * nothing.
 */
#include "game/sound/SoundRecipes.h"

#include "game/sound/Music.h"
#include "game/sound/SoundNames.h"
#include "game/sound/Synth.h"

namespace game {

namespace {

using Wave = Synth::Wave;
using Note = Synth::Note;

// Pitches of the game's key, C major around C5.
constexpr double C5 = 523.25;

// A melody of the same kind of note, one after another.
engine::AudioClip Notes(std::initializer_list<double> semitones, double step, double length, double volume, Wave wave,
                        bool bright)
{
    // The last note starts after all the steps and still rings in full: two notes with step 0.07
    // and length 0.25 need 0.32 seconds. The list must not be empty, as its size less one would
    // wrap round.
    Synth s(step * static_cast<double>(semitones.size() - 1) + length);
    double at = 0;
    for (double semitone : semitones) {
        const double pitch = Synth::Pitch(C5, semitone);
        s.Add({.start = at, .seconds = length, .from = pitch, .to = pitch, .volume = volume, .wave = wave, .decay = 5,
               .bright = bright});
        at += step;
    }
    return s.Clip();
}

// A single note sliding evenly from one pitch to the other; equal pitches hold it steady.
engine::AudioClip Glide(double seconds, double from, double to, double volume, Wave wave, double decay)
{
    Synth s(seconds);
    s.Add({.seconds = seconds, .from = from, .to = to, .volume = volume, .wave = wave, .decay = decay});
    return s.Clip();
}

// A shift of the piece: a low, dull knock of wood.
engine::AudioClip Move()
{
    Synth s(0.06);
    s.Add({.seconds = 0.06, .from = 360, .to = 290, .volume = 0.5, .attack = 0.002, .decay = 45});
    // A 12-millisecond tick of noise gives the knock its hard edge.
    s.Noise(0, 0.012, 0.3, 0.35);
    return s.Clip();
}

// A turn of the piece: a high, bright chirp that rises in two steps.
engine::AudioClip Turn()
{
    Synth s(0.13);
    s.Add({.seconds = 0.08, .from = 880, .to = 1175, .volume = 0.3, .decay = 16, .bright = true});
    // Enters while the first note still sounds and ends exactly with the clip, at 0.13 seconds.
    s.Add({.start = 0.05, .seconds = 0.08, .from = 1320, .to = 1568, .volume = 0.2, .decay = 18, .bright = true});
    return s.Clip();
}

// A thud: a falling low tone under a short burst of smoothed noise.
engine::AudioClip Land()
{
    Synth s(0.16);
    s.Add({.seconds = 0.16, .from = 150, .to = 80, .volume = 0.55, .decay = 18});
    s.Noise(0, 0.05, 0.25, 0.6);
    return s.Clip();
}

// A bell whose pitch climbs the pentatonic scale with each step of a chain.
engine::AudioClip Merge(int chain)
{
    static constexpr double steps[sound::mergeSteps] = {0, 2, 4, 7, 9, 12, 14, 16};
    // CHAIN must be 1 to 8, as it is not checked here. A chain of 4 takes step 7, about 784 Hz.
    const double pitch = Synth::Pitch(C5, steps[chain - 1]);
    Synth s(0.32);
    s.Add({.seconds = 0.32, .from = pitch * 0.98, .to = pitch, .volume = 0.35, .decay = 7, .bright = true});
    // A quieter tone a fifth above joins slightly late and ends at 0.30, inside the clip.
    s.Add({.start = 0.04, .seconds = 0.26, .from = pitch * 1.5, .to = pitch * 1.5, .volume = 0.12, .decay = 9});
    return s.Clip();
}

// Five overlapping bells climb over a faint hiss; the last starts at 0.24 and ends at 0.64, within
// the 0.7 seconds.
engine::AudioClip Sparkle()
{
    Synth s(0.7);
    const double run[] = {12, 16, 19, 24, 28};
    for (int i = 0; i < 5; ++i) {
        const double pitch = Synth::Pitch(C5, run[i]);
        s.Add({.start = 0.06 * i, .seconds = 0.4, .from = pitch, .to = pitch, .volume = 0.2, .decay = 6,
               .bright = true});
    }
    s.Noise(0, 0.5, 0.06, 0.2);
    return s.Clip();
}

// Heavily smoothed noise fills the whole clip, while a tone dropping from 220 to 60 Hz gives it
// weight.
engine::AudioClip Burst()
{
    Synth s(0.3);
    s.Noise(0, 0.3, 0.6, 0.75);
    s.Add({.seconds = 0.25, .from = 220, .to = 60, .volume = 0.4, .decay = 10});
    return s.Clip();
}

// Two equal glides run in opposite directions and cross halfway, at 630 Hz.
engine::AudioClip Swap()
{
    Synth s(0.22);
    s.Add({.seconds = 0.22, .from = 420, .to = 840, .volume = 0.2, .wave = Wave::Triangle, .decay = 4});
    s.Add({.seconds = 0.22, .from = 840, .to = 420, .volume = 0.2, .wave = Wave::Triangle, .decay = 4});
    return s.Clip();
}

engine::AudioClip Whoosh(double from, double to, double volume)
{
    Synth s(0.15);
    s.Add({.seconds = 0.15, .from = from, .to = to, .volume = volume, .wave = Wave::Triangle, .decay = 8});
    // The noise follows the tone's volume, so a quieter whoosh keeps the same balance: 0.35 gives
    // 0.14.
    s.Noise(0, 0.12, volume * 0.4, 0.9);
    return s.Clip();
}

} // namespace

SoundRecipes GameSoundRecipes()
{
    SoundRecipes recipes;
    auto& effects = recipes.effects;
    effects[sound::move] = Move;
    effects[sound::turn] = Turn;
    effects[sound::drop] = [] { return Whoosh(640, 220, 0.35); };
    effects[sound::land] = Land;
    // Registers merge1 to merge8. The name function clamps its argument, so a ninth merge in a
    // chain plays merge8. The maker captures the chain by value because it runs after this loop
    // has ended.
    for (int chain = 1; chain <= sound::mergeSteps; ++chain)
        effects[sound::Merge(chain)] = [chain] { return Merge(chain); };
    effects[sound::lastSkin] = Sparkle;
    effects[sound::destroy] = Burst;
    effects[sound::exchange] = Swap;
    effects[sound::coins] = [] { return Notes({23, 28}, 0.07, 0.25, 0.22, Wave::Sine, true); };
    effects[sound::spend] = [] { return Notes({19, 12}, 0.06, 0.18, 0.2, Wave::Sine, true); };
    effects[sound::button] = [] { return Glide(0.03, 1200, 1000, 0.18, Wave::Sine, 60); };
    effects[sound::panel] = [] { return Whoosh(300, 620, 0.16); };
    // Falling notes, 0.2 apart and 0.5 long, overlap for 1.1 seconds in all.
    effects[sound::gameOver] = [] { return Notes({7, 3, 0, -5}, 0.2, 0.5, 0.28, Wave::Triangle, false); };
    effects[sound::bestScore] = [] { return Notes({0, 4, 7, 12, 16}, 0.11, 0.45, 0.25, Wave::Sine, true); };
    effects[sound::classicMove] = [] { return Glide(0.04, 440, 440, 0.12, Wave::Square, 30); };
    effects[sound::classicTurn] = [] { return Glide(0.06, 560, 700, 0.12, Wave::Square, 20); };
    effects[sound::classicLock] = [] { return Glide(0.08, 180, 120, 0.2, Wave::Square, 25); };
    effects[sound::classicRows] = [] { return Notes({0, 4, 7, 12}, 0.05, 0.15, 0.14, Wave::Square, false); };
    effects[sound::classicOver] = [] { return Notes({0, -4, -7, -12}, 0.18, 0.35, 0.16, Wave::Square, false); };
    // The music goes in as a loop maker, which yields a Song rendered block by block instead of a
    // finished clip.
    recipes.loops[sound::music] = MakeMusic;
    return recipes;
}

} // namespace game
