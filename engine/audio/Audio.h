#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound effects and the music loop, by name. The game registers how each sound is made; a sound is made the
// first time a device needs it, never at start-up. Without a device everything still runs and is recorded,
// only nothing is heard.
class Audio {
public:
    // One effect the game started, and the frame it started in.
    struct Played {
        std::string name;
        int64_t frame;
    };
    // How many started effects are kept for the state dump.
    static constexpr size_t PlayedKept = 64;

    // Opens the sound device through SDL2_mixer, on DRIVER when given (headless runs use SDL's "dummy", which plays
    // into nothing), or carries on silent when there is none. The SDL_AUDIODRIVER variable still has the last word.
    static void Open(const std::string& driver = "");
    // Opens the device as Open does, but only once the first frame is on screen: SDL2_mixer is loaded, and the loop
    // asked for by then is made, on a thread of their own while the next frames run; the device opens between two
    // frames once they are ready. Until then the game runs silent (the effects it starts are still listed). With
    // INSECOND, the second frame waits for them, so that a run whose frames do not follow the clock (headless,
    // scripted) opens its device at the same frame every time.
    static void OpenAfterFirstFrame(const std::string& driver, bool inSecond);
    // Browsers keep sound back until the player first touches the page: the device opens at the first press
    // instead (Gestured), and what was asked for until then starts with it.
    static void OpenOnFirstGesture();
    // The player pressed the pointer; opens a device held back by OpenOnFirstGesture.
    static void Gestured();
    // Uses BACKEND from now on (tests; a null backend is silent).
    static void Use(std::unique_ptr<AudioBackend> backend);
    // Closes the device; the game is silent from now on.
    static void Close();

    // Says how the sound NAME is made. A loop may be made on a thread of its own, so its maker must touch nothing
    // of the game's.
    static void Register(const std::string& name, AudioBackend::Maker make);
    // Starts the effect NAME, unless sound is off.
    static void Play(const std::string& name);
    // Plays the music loop NAME; a loop that already plays carries on.
    static void PlayLoop(const std::string& name);

    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    static bool SoundOn();
    static bool MusicOn();
    // The app went to, or came back from, the background: the music holds meanwhile.
    static void SetBackground(bool inBackground);
    // Music is asked for, switched on, and the app is in front.
    static bool MusicPlaying();

    // The effects started since the scene started, oldest first (the last PlayedKept).
    static const std::deque<Played>& PlayedSinceSceneStart();
    // A new scene started: the list of started effects begins anew.
    static void SceneStarted();
    // Frame step 10, after the picture is shown: opens a device whose opening has become due or ready, then starts,
    // holds or stops the loop as asked, so making a loop never delays a picture.
    static void AfterFrame();
};

} // namespace engine
