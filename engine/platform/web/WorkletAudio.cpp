/*
 * Turns each call into a short message to the page's sound object, which the constructor opens and
 * the destructor closes; sounds travel by name, and the makers go unused.
 */
#include "engine/platform/web/WorkletAudio.h"

#include <emscripten.h>

namespace engine {

WorkletAudio::WorkletAudio()
{
    EM_ASM({ Module['mergefallSound'].open(); });
}

WorkletAudio::~WorkletAudio()
{
    EM_ASM({ Module['mergefallSound'].close(); });
}

void WorkletAudio::Play(const std::string& name, const Maker&)
{
    EM_ASM({ Module['mergefallSound'].say(['play', UTF8ToString($0)]); }, name.c_str());
}

void WorkletAudio::StartLoop(const std::string& name, const LoopMaker&)
{
    // Asking again for the loop already named sends nothing; StopLoop clears the name, so the same
    // loop can be started afterwards.
    if (name == loop)
        return;
    loop = name;
    EM_ASM({ Module['mergefallSound'].say(['loop', UTF8ToString($0)]); }, name.c_str());
}

void WorkletAudio::StopLoop()
{
    loop.clear();
    EM_ASM({ Module['mergefallSound'].say(['stop']); });
}

void WorkletAudio::HoldLoop(bool hold)
{
    EM_ASM({ Module['mergefallSound'].say(['hold', $0]); }, hold);
}

void WorkletAudio::HushEffects()
{
    EM_ASM({ Module['mergefallSound'].say(['hush']); });
}

} // namespace engine
