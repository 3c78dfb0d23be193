/* The start-up baseline: the least an SDL program does to show a frame. It
   opens the game's portrait window (or `WxH` when given), clears it and
   presents once (or `frames` times). Built and run beside the game by
   scripts/startup_bench.py, for time and for memory. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    int w = 750, h = 1334, frames = 1;
    if (argc > 1 && sscanf(argv[1], "%dx%d", &w, &h) != 2) return 2;
    if (argc > 2) frames = atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, 0);
    if (!win) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    for (int i = 0; i < frames; ++i) {
        SDL_SetRenderDrawColor(r, 40, 40, (Uint8)(60 + i % 2), 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
