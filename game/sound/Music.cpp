#include "game/sound/Music.h"

#include <array>
#include <vector>

namespace game {

namespace {

using Wave = Synth::Wave;

// 90 beats a minute, four to the bar, 24 bars.
constexpr double Beat = 60.0 / 90;
constexpr double Bar = 4 * Beat;
constexpr int Bars = 24;
constexpr double C3 = 130.81;
constexpr double C4 = 2 * C3;
constexpr double C5 = 2 * C4;

// A chord as its root (semitones from C3, for the bass) and its three notes (semitones from C4).
struct Chord {
    double root;
    std::array<double, 3> notes;
};
constexpr Chord C{0, {0, 4, 7}};
constexpr Chord Am{-3, {-3, 0, 4}};
constexpr Chord F{-7, {-7, -3, 0}};
constexpr Chord G{-5, {-5, -1, 2}};
constexpr Chord Em{-8, {-8, -5, -1}};

// The three parts, eight bars each: the tune stated twice, a rise to its top, and a way home.
constexpr std::array<Chord, Bars> Chords = {C, Am, F, G, C, Am, F,  G, Am, F, C, G,
                                            Am, Em, F, G, F, G,  Em, Am, F, G, C, G};

// A note of the tune: on which beat of its bar, for how many beats, how many semitones from C5.
struct Tune {
    double beat;
    double beats;
    double pitch;
};
const std::array<std::vector<Tune>, Bars>& TuneBars()
{
    static const std::array<std::vector<Tune>, Bars> bars = {{
        {{0, 1.5, 4}, {1.5, 0.5, 2}, {2, 2, 7}},
        {{0, 1, 9}, {1, 1, 7}, {2, 1, 4}, {3, 1, 0}},
        {{0, 1.5, 5}, {1.5, 0.5, 4}, {2, 1, 2}, {3, 1, 0}},
        {{0, 2, 2}, {2, 2, -1}},
        {{0, 1.5, 4}, {1.5, 0.5, 7}, {2, 2, 12}},
        {{0, 1, 11}, {1, 1, 9}, {2, 2, 4}},
        {{0, 1, 5}, {1, 1, 9}, {2, 1, 7}, {3, 1, 5}},
        {{0, 1, 4}, {1, 3, 2}},
        {{0, 2, 12}, {2, 1, 11}, {3, 1, 9}},
        {{0, 2, 9}, {2, 2, 5}},
        {{0, 1, 7}, {1, 1, 4}, {2, 1, 7}, {3, 1, 12}},
        {{0, 3, 11}, {3, 1, 9}},
        {{0, 1.5, 12}, {1.5, 0.5, 14}, {2, 2, 16}},
        {{0, 2, 11}, {2, 2, 7}},
        {{0, 1, 9}, {1, 1, 12}, {2, 1, 9}, {3, 1, 5}},
        {{0, 4, 7}},
        {{0, 1, 9}, {1, 1, 7}, {2, 2, 5}},
        {{0, 1, 7}, {1, 1, 5}, {2, 2, 2}},
        {{0, 1, 4}, {1, 1, 7}, {2, 2, 11}},
        {{0, 3, 9}, {3, 1, 7}},
        {{0, 1, 5}, {1, 1, 9}, {2, 1, 12}, {3, 1, 9}},
        {{0, 2, 11}, {2, 2, 14}},
        {{0, 4, 12}},
        {{2, 2, 2}},
    }};
    return bars;
}

// Which of the chord's notes the arpeggio plays, step by step (3 is the root an octave up): in eighths through
// the first part and the second, in quarters through the third.
constexpr std::array<int, 8> RunningUp = {0, 1, 2, 3, 2, 1, 0, 1};
constexpr std::array<int, 8> Broken = {0, 2, 1, 3, 0, 2, 1, 2};
constexpr std::array<int, 4> Slow = {0, 2, 3, 2};

double ChordNote(const Chord& chord, int step)
{
    return step == 3 ? chord.notes[0] + 12 : chord.notes[static_cast<size_t>(step)];
}

void AddPad(Song& song, double at, const Chord& chord)
{
    for (double note : chord.notes) {
        const double pitch = Synth::Pitch(C4, note);
        song.Add({.start = at, .seconds = Bar, .from = pitch, .to = pitch, .volume = 0.055, .attack = 0.5,
                  .decay = 0.4});
    }
}

// Half notes on the root through the first part, root and fifth in quarters through the second, whole notes
// through the third.
void AddBass(Song& song, double at, const Chord& chord, int part)
{
    const double root = Synth::Pitch(C3, chord.root);
    const int notes = part == 0 ? 2 : part == 1 ? 4 : 1;
    for (int n = 0; n < notes; ++n) {
        const double pitch = part == 1 && n % 2 == 1 ? root * 1.5 : root;
        song.Add({.start = at + n * Bar / notes, .seconds = Bar / notes, .from = pitch, .to = pitch, .volume = 0.15,
                  .wave = Wave::Triangle, .attack = 0.01, .decay = 2.5});
    }
}

template <size_t N>
void AddArpeggio(Song& song, double at, const Chord& chord, const std::array<int, N>& steps)
{
    const double step = Bar / N;
    for (size_t n = 0; n < N; ++n) {
        const double pitch = Synth::Pitch(C4, ChordNote(chord, steps[n]));
        song.Add({.start = at + static_cast<double>(n) * step, .seconds = step, .from = pitch, .to = pitch,
                  .volume = 0.045, .wave = Wave::Triangle, .decay = 7});
    }
}

void AddTune(Song& song, double at, const std::vector<Tune>& notes)
{
    for (const Tune& note : notes) {
        const double pitch = Synth::Pitch(C5, note.pitch);
        song.Add({.start = at + note.beat * Beat, .seconds = note.beats * Beat, .from = pitch, .to = pitch,
                  .volume = 0.09, .attack = 0.01, .decay = 2.5, .bright = true});
    }
}

// A soft hiss on the off-beats.
void AddShaker(Song& song, double at)
{
    for (int n = 0; n < 4; ++n)
        song.Add({.start = at + (n + 0.5) * Beat, .seconds = 0.06, .volume = 0.022, .wave = Wave::Noise,
                  .attack = 0.002, .decay = 40});
}

} // namespace

std::unique_ptr<Song> MakeMusic()
{
    auto song = std::make_unique<Song>(Bars * Bar);
    for (int bar = 0; bar < Bars; ++bar) {
        const double at = bar * Bar;
        const Chord& chord = Chords[static_cast<size_t>(bar)];
        const int part = bar / 8;
        AddPad(*song, at, chord);
        AddBass(*song, at, chord, part);
        if (part == 0)
            AddArpeggio(*song, at, chord, RunningUp);
        else if (part == 1)
            AddArpeggio(*song, at, chord, Broken);
        else
            AddArpeggio(*song, at, chord, Slow);
        AddTune(*song, at, TuneBars()[static_cast<size_t>(bar)]);
        // The shaker comes in with the second part and leaves before the way home ends.
        if (bar >= 8 && bar < Bars - 2)
            AddShaker(*song, at);
    }
    return song;
}

} // namespace game
