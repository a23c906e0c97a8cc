// The floor for the whole-process measures: a bare SDL program that does what the game must do
// before its first frame and nothing else, then quits. "window" opens a 405 x 720 window with an
// accelerated, vsynced renderer (as the game's window does); "headless" draws into an offscreen
// 720 x 1280 software picture (as `mergefall --headless` does). "headless FONT" also starts
// SDL_image and SDL_ttf and opens the font, as every run of the game must: the floor of the game's
// memory. Built by tools/bench, outside the game's build, so that it links SDL and those two alone.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

namespace {

int Window()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 405, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer)
        return 1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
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
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "window") == 0)
        return Window();
    if (argc >= 2 && argc <= 3 && std::strcmp(argv[1], "headless") == 0)
        return Headless(argc == 3 ? argv[2] : nullptr);
    std::fprintf(stderr, "usage: bare-sdl window|headless [FONT]\n");
    return 2;
}
