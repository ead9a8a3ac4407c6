// bare_frame OUT.png FONT ITEMS: the yardstick for the offscreen start-up, the least a plain SDL2
// program does to draw the frame a scene's first frame shows and write it as a PNG. ITEMS lists
// that frame's visible items in draw order, one a line, in pixels (the benchmark gathers them from
// the real scene; bench/FirstFrame.h gives the format). It starts SDL without video, makes one
// 1080 x 1920 ARGB software renderer, clears it, and draws each item:
//   gradient: one-pixel row fills between its two colours, the rows on screen only (as the game does);
//   picture: its SVG file rasterised by SDL2_image's IMG_LoadSizedSVG_RW at the size it is shown
//     (the game's call; once per file and size), made a texture and copied at its place with
//     colour and alpha modulation;
//   shape: a blended flat rect (the game draws rounded rects and circles from masks: less here);
//   label: TTF_RenderUTF8_Blended in FONT, opened once per pixel size, copied at its place.
// Then it writes the frame as a PNG the way the game does (RGB, zlib level 1, the sub filter).
// bare_frame --window RENDERER FONT ITEMS: the same items (laid out at 540 x 960) drawn in the
// window bare_window opens, with the renderer named (BareWindow: SDL's software renderer on the
// window's surface, or a render driver by name); it presents that one frame, prints "first frame
// presented after N ms" (from main) and ends as a plain SDL program does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "BareWindow.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;  // the offscreen frame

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

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

std::istream& operator>>(std::istream& in, Rgba& c) { return in >> c.r >> c.g >> c.b >> c.a; }

Uint8 Byte(int value) { return static_cast<Uint8>(value); }

// A blended texture of the surface, which it frees; null if there is none.
SDL_Texture* Texture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Copies the texture at (x, y) at its own size, modulated by the colour.
void Copy(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y, Rgba color) {
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return;
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    const SDL_Rect place{x, y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &place);
}

void DrawGradient(SDL_Renderer* renderer, std::istream& line, int outputHeight) {
    int x, y, w, h;
    Rgba top, bottom;
    line >> x >> y >> w >> h >> top >> bottom;
    for (int row = std::max(0, -y); row < std::min(h, outputHeight - y); ++row) {
        const float t = h > 1 ? static_cast<float>(row) / static_cast<float>(h - 1) : 0;
        const auto mix = [t](int a, int b) { return Byte(static_cast<int>(a + (b - a) * t + 0.5f)); };
        SDL_SetRenderDrawColor(renderer, mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a));
        const SDL_Rect fill{x, y + row, w, 1};
        SDL_RenderFillRect(renderer, &fill);
    }
}

// Rasters by file and size: a picture shown twice at one size is rasterised once.
using Rasters = std::map<std::tuple<std::string, int, int>, SDL_Texture*>;

void DrawPicture(SDL_Renderer* renderer, std::istream& line, Rasters& rasters) {
    int x, y, w, h;
    Rgba color;
    std::string file;
    line >> x >> y >> w >> h >> color >> file;
    SDL_Texture*& texture = rasters[{file, w, h}];
    if (!texture) {
        SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
        if (!stream) return;
        SDL_Surface* raster = IMG_LoadSizedSVG_RW(stream, w, h);
        SDL_RWclose(stream);
        texture = Texture(renderer, raster);
    }
    Copy(renderer, texture, x, y, color);
}

void DrawShape(SDL_Renderer* renderer, std::istream& line) {
    int x, y, w, h;
    Rgba color;
    line >> x >> y >> w >> h >> color;
    SDL_SetRenderDrawColor(renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_Rect box{x, y, w, h};
    SDL_RenderFillRect(renderer, &box);
}

void DrawLabel(SDL_Renderer* renderer, std::istream& line, const char* fontFile, std::map<int, TTF_Font*>& fonts) {
    int x, y, pixels;
    Rgba color;
    std::string text;
    line >> x >> y >> pixels >> color;
    std::getline(line >> std::ws, text);
    TTF_Font*& font = fonts[pixels];
    if (!font) {
        font = TTF_OpenFont(fontFile, pixels);
        if (!font) return;
        TTF_SetFontHinting(font, TTF_HINTING_NONE);  // as the game draws its labels
    }
    SDL_Texture* label = Texture(renderer, TTF_RenderUTF8_Blended(font, text.c_str(), {Byte(color.r), Byte(color.g), Byte(color.b), 255}));
    Copy(renderer, label, x, y, {255, 255, 255, color.a});
    SDL_DestroyTexture(label);
}

void DrawItems(SDL_Renderer* renderer, std::istream& items, const char* fontFile, int outputHeight) {
    std::map<int, TTF_Font*> fonts;
    Rasters rasters;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (std::string text; std::getline(items, text);) {
        std::istringstream line(text);
        std::string kind;
        line >> kind;
        if (kind == "clear") {
            Rgba clear;
            line >> clear.r >> clear.g >> clear.b;
            SDL_SetRenderDrawColor(renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
            SDL_RenderClear(renderer);
        } else if (kind == "gradient") {
            DrawGradient(renderer, line, outputHeight);
        } else if (kind == "picture") {
            DrawPicture(renderer, line, rasters);
        } else if (kind == "shape") {
            DrawShape(renderer, line);
        } else if (kind == "label") {
            DrawLabel(renderer, line, fontFile, fonts);
        }
    }
    for (auto& [pixels, font] : fonts)
        if (font) TTF_CloseFont(font);
    for (auto& [key, texture] : rasters)
        if (texture) SDL_DestroyTexture(texture);
}

// The window run, timed from main like bare_window.
int DrawInWindow(std::chrono::steady_clock::time_point start, const char* driver, const char* fontFile,
                 std::istream& items) {
    const BareWindow bare("bare_frame", driver);
    if (!bare.Renderer()) return 1;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "bare_frame: %s\n", SDL_GetError());
        return 1;
    }
    DrawItems(bare.Renderer(), items, fontFile, BareWindow::kHeight);
    bare.Present(start);
    TTF_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    if (argc == 5 && std::string(argv[1]) == "--window") {
        std::ifstream items(argv[4]);
        return items ? DrawInWindow(start, argv[2], argv[3], items) : 1;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_frame OUT.png FONT ITEMS | bare_frame --window %s FONT ITEMS\n",
                     BareWindow::kDrivers);
        return 2;
    }
    std::ifstream items(argv[3]);
    if (!items || SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return 1;
    DrawItems(renderer, items, argv[2], kHeight);
    SDL_RenderFlush(renderer);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    const bool written = rgb && WritePng(rgb, argv[1]);
    SDL_FreeSurface(rgb);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    return written ? 0 : 1;
}
