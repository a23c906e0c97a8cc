#include "engine/audio/Audio.h"

#include <SDL.h>

#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SoundDevice.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<AudioBackend>();
    bool openOnGesture = false;
    // A device to open after the first frame, on this driver, and the thread opening it.
    std::optional<std::string> openAfterFrame;
    bool openInSecondFrame = false;
    std::future<std::unique_ptr<MixerAudio>> opening;
    std::map<std::string, AudioBackend::Maker> makers;
    std::map<std::string, AudioBackend::LoopMaker> loopMakers;
    // The effects a device opened in a frame has still to make, one a frame.
    std::vector<std::string> unmade;
    bool soundOn = true;
    bool musicOn = true;
    bool background = false;
    // Sound and music are both off, and the device was told it may rest.
    bool resting = false;
    std::string wantedLoop;
    std::string startedLoop;
    bool loopHeld = false;
    std::deque<Audio::Played> played;
};

State& Get()
{
    static State state;
    return state;
}

const AudioBackend::Maker& MakerOf(const std::string& name)
{
    static const AudioBackend::Maker silence = [] { return AudioClip{}; };
    auto found = Get().makers.find(name);
    return found == Get().makers.end() ? silence : found->second;
}

const AudioBackend::LoopMaker& LoopMakerOf(const std::string& name)
{
    static const AudioBackend::LoopMaker silence = [] { return std::unique_ptr<AudioStream>(); };
    auto found = Get().loopMakers.find(name);
    return found == Get().loopMakers.end() ? silence : found->second;
}

int64_t Frame() { return Runtime::HasCurrent() ? Runtime::Current().clock().frame : 0; }

// A new backend starts from nothing: the loop is started on it afresh at the next AfterFrame.
void Replace(std::unique_ptr<AudioBackend> backend)
{
    State& state = Get();
    state.backend = backend ? std::move(backend) : std::make_unique<AudioBackend>();
    state.startedLoop.clear();
    state.loopHeld = false;
    state.unmade.clear();
}

// Forgets an opening that has not yet opened the device, once its thread is done.
void ForgetOpening()
{
    State& state = Get();
    state.openAfterFrame.reset();
    state.opening = {};
}

// After the first frame the opening thread starts: it loads SDL2_mixer, opens the device and makes every sound,
// so that no frame waits for any of it; once it is done, the game plays through the device it opened.
void AdvanceOpening()
{
    State& state = Get();
    if (state.openAfterFrame) {
        MixerAudio::UseDriver(*std::exchange(state.openAfterFrame, std::nullopt));
        state.opening = std::async(std::launch::async, [effects = state.makers, loops = state.loopMakers] {
            std::unique_ptr<MixerAudio> audio = MixerAudio::Open();
            if (audio)
                audio->MakeAllAhead(effects, loops);
            // SDL keeps what it stored for a thread (its error text) until told the thread is done.
            SDL_TLSCleanup();
            return audio;
        });
        return;
    }
    if (!state.opening.valid())
        return;
    if (state.openInSecondFrame)
        state.opening.wait();
    else if (state.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    Replace(state.opening.get());
}

} // namespace

void Audio::Open(const std::string& driver)
{
    ForgetOpening();
    Get().openOnGesture = false;
    MixerAudio::UseDriver(driver);
    Replace(SoundDevice::Open());
    // Made all at once, the effects would hold up this frame; one a frame, none holds up any.
    for (const auto& [name, make] : Get().makers)
        Get().unmade.push_back(name);
}

void Audio::OpenAfterFirstFrame(const std::string& driver, bool inSecond)
{
    ForgetOpening();
    Get().openOnGesture = false;
    Get().openAfterFrame = driver;
    Get().openInSecondFrame = inSecond;
}

void Audio::OpenOnFirstGesture()
{
    ForgetOpening();
    Get().openOnGesture = true;
}

void Audio::Use(std::unique_ptr<AudioBackend> backend)
{
    ForgetOpening();
    Get().openOnGesture = false;
    Replace(std::move(backend));
}

void Audio::Close() { Use(nullptr); }

void Audio::Register(const std::string& name, AudioBackend::Maker make) { Get().makers[name] = std::move(make); }

void Audio::RegisterLoop(const std::string& name, AudioBackend::LoopMaker make)
{
    Get().loopMakers[name] = std::move(make);
}

void Audio::Play(const std::string& name)
{
    State& state = Get();
    if (!state.soundOn)
        return;
    state.played.push_back({name, Frame()});
    if (state.played.size() > PlayedKept)
        state.played.pop_front();
    state.backend->Play(name, MakerOf(name));
}

void Audio::PlayLoop(const std::string& name) { Get().wantedLoop = name; }

void Audio::SetSoundOn(bool on)
{
    State& state = Get();
    if (state.soundOn && !on)
        state.backend->HushEffects();
    state.soundOn = on;
}

void Audio::SetMusicOn(bool on) { Get().musicOn = on; }

bool Audio::SoundOn() { return Get().soundOn; }

bool Audio::MusicOn() { return Get().musicOn; }

void Audio::SetBackground(bool inBackground) { Get().background = inBackground; }

bool Audio::MusicPlaying()
{
    const State& state = Get();
    return state.musicOn && !state.background && !state.wantedLoop.empty();
}

const std::deque<Audio::Played>& Audio::PlayedSinceSceneStart() { return Get().played; }

void Audio::SceneStarted() { Get().played.clear(); }

void Audio::AfterFrame()
{
    if (Get().openOnGesture && SoundDevice::Allowed())
        Open();
    AdvanceOpening();
    State& state = Get();
    if (const bool quiet = !state.soundOn && !state.musicOn; quiet != state.resting) {
        SoundDevice::Rest(quiet);
        state.resting = quiet;
    }
    if (!state.unmade.empty()) {
        state.backend->MakeAhead(state.unmade.back(), MakerOf(state.unmade.back()));
        state.unmade.pop_back();
    }
    if (MusicPlaying()) {
        if (state.startedLoop != state.wantedLoop) {
            state.backend->StartLoop(state.wantedLoop, LoopMakerOf(state.wantedLoop));
            state.startedLoop = state.wantedLoop;
        } else if (state.loopHeld) {
            state.backend->HoldLoop(false);
        }
        state.loopHeld = false;
        return;
    }
    if (state.startedLoop.empty())
        return;
    // In the background the loop holds its place; switched off it stops, and starts from the top when back on. Either
    // way it fades out.
    if (state.musicOn && state.background && !state.wantedLoop.empty()) {
        if (!state.loopHeld)
            state.backend->HoldLoop(true);
        state.loopHeld = true;
        return;
    }
    state.backend->StopLoop();
    state.startedLoop.clear();
    state.loopHeld = false;
}

} // namespace engine
