// The floor of the page's frame measure in tools/bench-web: a bare SDL page that opens the window and
// renderer as the game's page does and then, every display frame the browser gives it, reads its events,
// clears the canvas and presents it. Built with the game's libraries and flags.

#include <emscripten.h>

#include "../../bench/bare/BareWindow.h"

namespace {

BareWindow bare;

void Frame() { bare.Frame(); }

} // namespace

int main()
{
    if (!bare.Open())
        return 1;
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
