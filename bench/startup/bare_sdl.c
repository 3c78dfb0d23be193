/* The start-up baseline: the least an SDL program does to show a frame. It
   opens the game's portrait window (or one W H pixels), clears it and
   presents once. Built and timed beside the game by scripts/startup_bench.py. */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    int width = argc == 3 ? atoi(argv[1]) : 750, height = argc == 3 ? atoi(argv[2]) : 1334;
    if (width <= 0 || height <= 0) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 40, 40, 60, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
