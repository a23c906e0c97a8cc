#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sound effects and the music loop, by name. The game registers how each sound is made; nothing is made at
// start-up, and the music is made a block at a time as it plays. Where sound or music is switched it fades, and
// no number of sounds at once clips. Without a device everything still runs and is recorded, only nothing is
// heard.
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
    // The effects are made from the next frame on, one a frame (or when one first plays).
    static void Open(const std::string& driver = "");
    // Opens the device as Open does, but only once the first frame is on screen, and on a thread of its own while
    // the next frames run: it loads SDL2_mixer, opens the device and makes every registered sound, so that no frame
    // waits for sound; the game plays through it from the end of the frame in which it is ready. Until then the game
    // runs silent (the effects it starts are still listed). With INSECOND, the second frame waits for it, so that a
    // run whose frames do not follow the clock (headless, scripted) opens its device at the same frame every time.
    static void OpenAfterFirstFrame(const std::string& driver, bool inSecond);
    // Browsers keep sound back until the player first touches the page: the device opens at the end of the frame
    // in which the page's sound has been unlocked by the player's first touch, click or key, and what was asked
    // for until then starts with it.
    static void OpenOnFirstGesture();
    // Uses BACKEND from now on (tests; a null backend is silent).
    static void Use(std::unique_ptr<AudioBackend> backend);
    // Closes the device; the game is silent from now on.
    static void Close();

    // Says how the effect NAME is made. Sounds may be made on a thread of their own, so a maker must touch nothing
    // of the game's.
    static void Register(const std::string& name, AudioBackend::Maker make);
    // Says how the loop NAME is made, as Register does for an effect; its stream is played on the sound thread.
    static void RegisterLoop(const std::string& name, AudioBackend::LoopMaker make);
    // Starts the effect NAME, unless sound is off.
    static void Play(const std::string& name);
    // Plays the music loop NAME; a loop that already plays carries on.
    static void PlayLoop(const std::string& name);

    // Switches the effects on or off; switched off, those that still play fade out.
    static void SetSoundOn(bool on);
    // Switches the music on or off; it fades out at the end of the frame, and in from its top when back on.
    static void SetMusicOn(bool on);
    // Whether the effects, and the music, are switched on.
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
    // Frame step 10, after the picture is shown: opens a device whose opening has become allowed, due or ready,
    // then starts, holds or stops the loop as asked.
    static void AfterFrame();
};

} // namespace engine
