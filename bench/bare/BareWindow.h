#pragma once

// The window of the bare SDL programs (bench/bare/BareSdl.cpp, tools/web/bare-frames.cpp), opened as the game
// opens its own: SDL's video and events, a 405 x 720 resizable high-DPI window, and an accelerated, vsynced
// renderer (any renderer where there is none).

#include <SDL.h>

struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    // False when SDL cannot open them.
    bool Open()
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return false;
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 405, 720,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window)
            return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            renderer = SDL_CreateRenderer(window, -1, 0);
        return renderer != nullptr;
    }

    // Reads the events, clears the window and shows it.
    void Frame()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
};
