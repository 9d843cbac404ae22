// The floor a window of this game is measured against: the same-size window, one line of Japanese
// in the same font, and nothing else, waiting in SDL_WaitEvent. Built by scripts/measure-floor.sh.
// Usage: floor FONT_FILE
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: floor FONT_FILE\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    // The game's window: 85 % of the usable display height, at most 1120, portrait 640:1120.
    SDL_Rect usable{0, 0, 450, 788};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = std::max(420, std::min(1120, static_cast<int>(static_cast<float>(usable.h) * 0.85f)));
    int w = static_cast<int>(static_cast<float>(h) * 640.0f / 1120.0f + 0.5f);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    TTF_Font* font = TTF_OpenFont(argv[1], 28);
    if (!window || !renderer || !font) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* line =
        TTF_RenderUTF8_Blended(font, "ソラミネの部屋で目が覚めた。", SDL_Color{40, 40, 40, 255});
    SDL_Texture* text = line ? SDL_CreateTextureFromSurface(renderer, line) : nullptr;
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 250, 248, 240, 255);
        SDL_RenderClear(renderer);
        if (text) {
            SDL_Rect at{20, h / 2, line->w, line->h};
            SDL_RenderCopy(renderer, text, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
    };
    draw();
    std::fprintf(stderr, "first frame presented\n");
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
    }
    SDL_DestroyTexture(text);
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
