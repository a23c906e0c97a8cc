// The page's sound thread: a small WebAssembly program of its own, which the page's AudioWorklet runs
// (tools/web/audio-library.js), so that the game's sounds are made and mixed where they play, never on the page's
// main thread. The page says what to play, by name; each call of mergefall_render makes the next samples, in one
// channel at the game's rate. The effects and the music are made from the game's own recipes, as on the desktop.

#include <emscripten.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundMix.h"
#include "game/sound/SoundRecipes.h"

namespace {

struct SoundThread {
    game::SoundRecipes recipes = game::GameSoundRecipes();
    engine::SoundMix mix;
    // The effects by their number in the mix (their place among the recipes), and which are made yet.
    std::map<std::string, size_t> ids;
    std::vector<const engine::AudioBackend::Maker*> makers;
    std::vector<bool> made;
    // All effects before this one are made.
    size_t ahead = 0;
    std::map<std::string, std::unique_ptr<engine::AudioStream>> loops;
    // The name the page writes in before it says what to do with it.
    std::string name;
    std::vector<float> rendered;

    SoundThread()
    {
        for (const auto& [effect, make] : recipes.effects) {
            ids.emplace(effect, makers.size());
            makers.push_back(&make);
        }
        made.resize(makers.size());
    }
};

SoundThread& Thread()
{
    static SoundThread thread;
    return thread;
}

void Make(size_t id)
{
    SoundThread& thread = Thread();
    if (thread.made[id])
        return;
    thread.mix.Keep(id, (*thread.makers[id])());
    thread.made[id] = true;
}

// One effect not made yet, so that by the time it first plays none is left to make.
void MakeOneAhead()
{
    SoundThread& thread = Thread();
    while (thread.ahead < thread.made.size() && thread.made[thread.ahead])
        ++thread.ahead;
    if (thread.ahead < thread.made.size())
        Make(thread.ahead);
}

// The loop NAME, or null for a name the game has no loop of.
const engine::AudioStream* LoopNamed(const std::string& name)
{
    SoundThread& thread = Thread();
    std::unique_ptr<engine::AudioStream>& loop = thread.loops[name];
    if (!loop)
        if (auto recipe = thread.recipes.loops.find(name); recipe != thread.recipes.loops.end())
            loop = recipe->second();
    return loop.get();
}

} // namespace

extern "C" {

// Room for a sound's name of LENGTH bytes, which the page writes in before it says what to do with it.
EMSCRIPTEN_KEEPALIVE char* mergefall_name(int length)
{
    Thread().name.assign(static_cast<size_t>(length), '\0');
    return Thread().name.data();
}

// Starts the effect of the name written in; a name the game has no effect of is silence.
EMSCRIPTEN_KEEPALIVE void mergefall_play()
{
    SoundThread& thread = Thread();
    auto id = thread.ids.find(thread.name);
    if (id == thread.ids.end())
        return;
    Make(id->second);
    thread.mix.Play(id->second);
}

EMSCRIPTEN_KEEPALIVE void mergefall_hush() { Thread().mix.Hush(); }

// Plays the loop of the name written in from its top.
EMSCRIPTEN_KEEPALIVE void mergefall_start_loop() { Thread().mix.Loop().Start(LoopNamed(Thread().name)); }

EMSCRIPTEN_KEEPALIVE void mergefall_stop_loop() { Thread().mix.Loop().Stop(); }

EMSCRIPTEN_KEEPALIVE void mergefall_hold_loop(int hold) { Thread().mix.Loop().Hold(hold != 0); }

// The mix's next COUNT samples; each call also makes an effect not made yet.
EMSCRIPTEN_KEEPALIVE const float* mergefall_render(int count)
{
    MakeOneAhead();
    std::vector<float>& rendered = Thread().rendered;
    rendered.resize(static_cast<size_t>(count));
    Thread().mix.Render(rendered);
    return rendered.data();
}
}
