// The floor for the whole-process measures: a bare SDL program that does what the game must do
// before its first frame and nothing else, then quits. "window" opens a 405 x 720 window with an
// accelerated, vsynced renderer (as the game's window does); "presenting" opens the same window and
// clears and presents it 60 times a second until it is stopped (the floor of the window's CPU);
// "headless" draws into an offscreen 720 x 1280 software picture (as `mergefall --headless` does).
// "headless FONT" also starts SDL_image and SDL_ttf and opens the font, as every run of the game must:
// the floor of the game's memory. Built by tools/bench, outside the game's build, so that it links SDL
// and those two alone. As the game does, it writes the moment its first frame is shown to the file
// MERGEFALL_FIRST_FRAME_MARK names, if any, in nanoseconds of the monotonic clock.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BareWindow.h"

namespace {

void MarkFirstFrame()
{
    const char* mark = std::getenv("MERGEFALL_FIRST_FRAME_MARK");
    if (!mark || !*mark)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    if (std::FILE* file = std::fopen(mark, "w")) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fclose(file);
    }
}

int Window()
{
    BareWindow bare;
    if (!bare.Open())
        return 1;
    bare.Frame();
    MarkFirstFrame();
    SDL_DestroyRenderer(bare.renderer);
    SDL_DestroyWindow(bare.window);
    SDL_Quit();
    return 0;
}

// A window presenting at 60 Hz until it is stopped: paced by the display where the renderer has vsync, and by
// sleeping out the rest of each 1/60 s where it has not, as the game's window is.
int Presenting()
{
    BareWindow bare;
    if (!bare.Open())
        return 1;
    SDL_RendererInfo info;
    const bool vsync = SDL_GetRendererInfo(bare.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    const Uint64 frame = SDL_GetPerformanceFrequency() / 60;
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        bare.Frame();
        const Uint64 spent = SDL_GetPerformanceCounter() - start;
        if (!vsync && spent < frame)
            SDL_Delay(static_cast<Uint32>((frame - spent) * 1000 / SDL_GetPerformanceFrequency()));
    }
}

int Headless(const char* font)
{
    if (font) {
        if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0)
            return 1;
        TTF_Font* opened = TTF_OpenFont(font, 40);
        if (!opened)
            return 1;
        SDL_Surface* text = TTF_RenderUTF8_Blended(opened, "0", SDL_Color{255, 255, 255, 255});
        SDL_FreeSurface(text);
        TTF_CloseFont(opened);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    MarkFirstFrame();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "window") == 0)
        return Window();
    if (argc == 2 && std::strcmp(argv[1], "presenting") == 0)
        return Presenting();
    if (argc >= 2 && argc <= 3 && std::strcmp(argv[1], "headless") == 0)
        return Headless(argc == 3 ? argv[2] : nullptr);
    std::fprintf(stderr, "usage: bare-sdl window|presenting|headless [FONT]\n");
    return 2;
}
