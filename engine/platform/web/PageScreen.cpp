#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Screen.h"

// The page calls this with its safe-area insets (CSS pixels) at the start and whenever they change (a phone
// turned). The window fits its screen to them in the next frame, which an empty event brings about even in a
// still scene.
extern "C" EMSCRIPTEN_KEEPALIVE void mergefall_page_insets(float top, float right, float bottom, float left)
{
    engine::Screen::SetWindowInsets({top, right, bottom, left});
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}
