// Stretched copies for the software renderer: copied 1:1, they give the pixels of SDL's own
// scaled copy; a size asked for once is not stretched; a stretch belongs to the texture it was
// made from and lasts while it is drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/sdl/StretchCache.h"

using engine::StretchCache;

namespace {

// Draws a picture twice onto a small software surface, once scaled by SDL and once through the
// cache's ready-sized texture, and compares the pixels byte for byte. The fixture owns the
// surface, renderer, cache and source picture, and its helpers build textures, read the surface
// back and ask the cache twice. Further tests step the cache through frames with EndFrame to see
// how long a stretch is kept, and try a replaced texture and another pixel format.
constexpr int kSide = 160;
constexpr int kSourceWidth = 64, kSourceHeight = 48;

// A software renderer on a surface of its own, and a source picture with varied colours and alphas.
class StretchCacheTest : public ::testing::Test {
protected:
    StretchCacheTest() {
        // Over 64 x 48 pixels each channel stays within 8 bits (alpha reaches 252, red 235, green
        // falls to 66), so none spills into its neighbour.
        source = Picture([](int x, int y) {
            return (Uint32(x * 4) << 24) | (Uint32(y * 5) << 16) | (Uint32(255 - x * 3) << 8) | Uint32(x * y % 256);
        });
    }
    // The cache goes first because it was built on the renderer, whose destruction also frees its
    // remaining textures; the surface goes last because the renderer draws into it.
    ~StretchCacheTest() override {
        cache.reset();
        SDL_DestroyTexture(source);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Calls pixel(x, y) for each ARGB value. The caller owns the texture and must destroy it
    // before the renderer goes.
    template <class Pixel>
    SDL_Texture* Picture(Pixel pixel) {
        std::vector<Uint32> pixels(kSourceWidth * kSourceHeight);
        for (int y = 0; y < kSourceHeight; ++y)
            for (int x = 0; x < kSourceWidth; ++x) pixels[y * kSourceWidth + x] = pixel(x, y);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSourceWidth, kSourceHeight);
        // The pitch is in bytes: 64 pixels of 4 bytes make 256.
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kSourceWidth * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

    // The surface after a grey clear and one copy of texture (its part) into place, tinted.
    std::vector<Uint32> Copied(SDL_Texture* texture, const SDL_Rect* part, const SDL_Rect& place, SDL_Color tint) {
        SDL_SetRenderDrawColor(renderer, 90, 100, 110, 255);
        SDL_RenderClear(renderer);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopy(renderer, texture, part, &place);
        // SDL may batch render commands, so without the flush the surface could still lack the
        // copy.
        SDL_RenderFlush(renderer);
        // The tint is state of the texture, so it is reset before the same texture is stretched or
        // copied again.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // Returns a copy, since the next call draws over the surface. Reading it as one block
        // relies on rows of exactly 160 x 4 bytes.
        return {pixels, pixels + kSide * kSide};
    }

    // The stretch, asked for a second time: the first time the caller copies scaled.
    SDL_Texture* Stretched(SDL_Texture* texture, const SDL_Rect& part, glm::ivec2 size) {
        // The texture, part and size must be new to the cache here, or this check fails.
        EXPECT_EQ(cache->Get(texture, part, size), nullptr);
        return cache->Get(texture, part, size);
    }

    // Members are initialised in this order, each from the one before, and the constructor body
    // then needs the renderer to make the source.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<StretchCache> cache = std::make_unique<StretchCache>(renderer);
    SDL_Texture* source = nullptr;
};

struct StretchCase {
    const char* name;
    SDL_Rect part;
    SDL_Rect place;
    SDL_Color tint;
};
void PrintTo(const StretchCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StretchMatchTest : public StretchCacheTest, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchMatchTest, CopiedWholeItShowsWhatTheScaledCopyShows) {
    const StretchCase& c = GetParam();
    const std::vector<Uint32> scaled = Copied(source, &c.part, c.place, c.tint);
    SDL_Texture* stretched = Stretched(source, c.part, {c.place.w, c.place.h});
    // Stops the test here, as the calls below need a real texture.
    ASSERT_NE(stretched, nullptr);
    int width = 0, height = 0;
    SDL_QueryTexture(stretched, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, c.place.w);
    EXPECT_EQ(height, c.place.h);
    // The whole texture goes into a place of its own size, so this copy does no scaling.
    const std::vector<Uint32> copied = Copied(stretched, nullptr, c.place, c.tint);
    // No tolerance: a difference of one in a single channel fails.
    EXPECT_EQ(std::memcmp(scaled.data(), copied.data(), scaled.size() * 4), 0);
}

constexpr SDL_Rect kWhole{0, 0, kSourceWidth, kSourceHeight};
constexpr SDL_Color kWhite{255, 255, 255, 255};

// The last two places cross the surface's border: a width of 97 from x = 100 ends at 197, past
// 160. The stretch must still have the full 97 x 70 size.
INSTANTIATE_TEST_SUITE_P(
    Stretch, StretchMatchTest,
    ::testing::Values(StretchCase{"ShrunkByAPixel", kWhole, {10, 12, 63, 47}, kWhite},
                      StretchCase{"Shrunk", kWhole, {10, 12, 41, 30}, kWhite},
                      StretchCase{"Grown", kWhole, {5, 5, 131, 97}, kWhite},
                      StretchCase{"PartOfIt", {0, 0, 32, kSourceHeight}, {20, 20, 30, 45}, kWhite},
                      StretchCase{"Tinted", kWhole, {10, 12, 61, 45}, {200, 120, 60, 180}},
                      StretchCase{"OffTheLeftEdge", kWhole, {-20, 30, 97, 70}, kWhite},
                      StretchCase{"OffTheBottomRight", kWhole, {100, 120, 97, 70}, {255, 255, 255, 128}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StretchCacheTest, StretchesWhatIsAskedForAgainKeepsItWhileDrawnAndLeavesTheClipAlone) {
    // Set before the stretch is made, so that a clip changed or switched off in the making would
    // show below.
    const SDL_Rect clip{3, 4, 50, 60};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_Texture* first = Stretched(source, kWhole, {61, 45});
    SDL_Rect after{};
    SDL_RenderGetClipRect(renderer, &after);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_EQ(std::memcmp(&after, &clip, sizeof clip), 0);
    cache->EndFrame();
    EXPECT_EQ(cache->Get(source, kWhole, {61, 45}), first);
    // The size is part of what identifies a stretch, so one pixel less counts as a first request.
    EXPECT_EQ(cache->Get(source, kWhole, {60, 45}), nullptr);
    // The first call ends the frame that used the stretch, the second a frame that did not.
    cache->EndFrame();
    cache->EndFrame();
    EXPECT_EQ(cache->Get(source, kWhole, {61, 45}), first) << "kept through a frame without it";
    // The Get above counts as use in the current frame, so three calls leave two frames without
    // it.
    for (int i = 0; i < 3; ++i) cache->EndFrame();
    EXPECT_EQ(cache->Get(source, kWhole, {61, 45}), nullptr) << "dropped after two frames without it";
}

TEST_F(StretchCacheTest, ANewTextureIsStretchedAfreshEvenAtAFreedAddress) {
    SDL_Texture* red = Picture([](int, int) { return 0xFFFF0000u; });
    Stretched(red, kWhole, {61, 45});
    // Destroyed while the cache still holds its stretch; the next texture may then get the same
    // address, and a lookup by address alone would return red.
    SDL_DestroyTexture(red);
    SDL_Texture* blue = Picture([](int, int) { return 0xFF0000FFu; });
    const std::vector<Uint32> copied = Copied(Stretched(blue, kWhole, {61, 45}), nullptr, {0, 0, 61, 45}, kWhite);
    // Pixel (30, 30) lies inside the 61 x 45 copy, and opaque blue hides the grey clear
    // completely.
    EXPECT_EQ(copied[30 * kSide + 30], 0xFF0000FFu);
    SDL_DestroyTexture(blue);
}

TEST_F(StretchCacheTest, LeavesOtherPixelFormatsToTheScaledCopy) {
    SDL_Texture* rgb = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, kSourceWidth, kSourceHeight);
    // Both requests must give null, the first being checked inside Stretched. The texture's pixels
    // are never filled, as only its format matters.
    EXPECT_EQ(Stretched(rgb, kWhole, {61, 45}), nullptr);
    SDL_DestroyTexture(rgb);
}

}  // namespace
