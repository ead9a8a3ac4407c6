// bare_frame OUT.png SHAPES LABELS FONT: the yardstick for the offscreen start-up. Starts SDL
// without video, draws one 1080 x 1920 software frame (a gradient of row fills, SHAPES blended
// squares, LABELS text labels in FONT) and writes it as a PNG the way the game does (RGB, zlib
// level 1, the sub filter).
#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool WritePng(const SDL_Surface* rgb, const char* file) {
    std::FILE* out = std::fopen(file, "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb->w), static_cast<png_uint_32>(rgb->h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgb->h; ++y)
        png_write_row(png, static_cast<const png_byte*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare_frame OUT.png SHAPES LABELS FONT\n");
        return 2;
    }
    const int shapes = std::atoi(argv[2]), labels = std::atoi(argv[3]);
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    TTF_Font* font = TTF_OpenFont(argv[4], 48);
    if (!renderer || !font) return 1;
    for (int y = 0; y < 1920; ++y) {
        SDL_SetRenderDrawColor(renderer, 90, static_cast<Uint8>(141 + y / 30), 238, 255);
        const SDL_Rect row{0, y, 1080, 1};
        SDL_RenderFillRect(renderer, &row);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (int i = 0; i < shapes; ++i) {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 200);
        const SDL_Rect square{(i * 170) % 920, (i * 170) / 920 * 170 % 1760, 160, 160};
        SDL_RenderFillRect(renderer, &square);
    }
    for (int i = 0; i < labels; ++i) {
        const std::string text = "Level " + std::to_string(i + 1);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), {40, 60, 110, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
        const SDL_Rect place{(i * 260) % 820, (i * 260) / 820 * 60 % 1860, glyphs->w, glyphs->h};
        SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(glyphs);
    }
    SDL_RenderFlush(renderer);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    const bool written = rgb && WritePng(rgb, argv[1]);
    SDL_FreeSurface(rgb);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    return written ? 0 : 1;
}
