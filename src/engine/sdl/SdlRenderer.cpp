#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/ReadingSettings.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/sdl/UnblendedCopy.h"

namespace engine {

// --- assets ---------------------------------------------------------------------------------

namespace {

constexpr float kPressedShade = 0.86f;  // at the deepest of a press
constexpr float kDeepestPress = 0.93f;  // Button::PressScale at its deepest
constexpr float kDisabledAlpha = 0.45f;  // a button that takes no clicks shows faded

// The item as drawn: faded when it belongs to a button that is not interactable.
DrawItem AsDrawn(const DrawItem& item) {
    const Button* nearest = Button::Governing(item.graphic->gameObject).nearest;
    if (!nearest || nearest->interactable) return item;
    DrawItem faded = item;
    faded.alpha *= kDisabledAlpha;
    return faded;
}

glm::vec2 ToPixels(const glm::mat4& m, glm::vec2 local) { return glm::vec2(m * glm::vec4(local, 0, 1)); }

// Pixels per local unit along each axis.
glm::vec2 AxisScale(const glm::mat4& m) { return {glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1]))}; }

// Whether local x and y stay horizontal and vertical on screen.
bool IsUpright(const glm::mat4& m) { return std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f; }

// A local rect's corners on screen: top left, top right, bottom right, bottom left (local y up).
// An upright rect's corners are squared to an exact rectangle: SDL's software renderer copies or
// fills a quad as a rectangle only when its corners match exactly, and otherwise draws two
// triangles whose texture mappings part by a pixel along the diagonal (a tile that settled from
// its spin keeps a hair of rotation in its matrix).
std::array<glm::vec2, 4> Corners(const glm::mat4& m, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 topLeft = ToPixels(m, {min.x, max.y}), bottomRight = ToPixels(m, {max.x, min.y});
    if (IsUpright(m)) return {topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    return {topLeft, ToPixels(m, max), bottomRight, ToPixels(m, min)};
}

// Upright corners moved onto whole pixels, one texel of a texture of that many pixels each.
std::array<glm::vec2, 4> OnWholePixels(const std::array<glm::vec2, 4>& corners, glm::ivec2 pixels) {
    const glm::vec2 topLeft = glm::round(corners[0]);
    const glm::vec2 span = glm::sign(corners[2] - corners[0]) * glm::vec2(pixels);
    return {topLeft, topLeft + glm::vec2(span.x, 0), topLeft + span, topLeft + glm::vec2(0, span.y)};
}

constexpr std::array<glm::vec2, 4> kNoTexture{};  // samples the white texel, where there is one

SDL_Texture* WhiteTexel(SDL_Renderer* renderer) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    constexpr Uint32 kWhite = 0xFFFFFFFF;
    if (texture && SDL_UpdateTexture(texture, nullptr, &kWhite, sizeof kWhite) == 0 &&
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) == 0 &&
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) == 0)  // sampled like every other texture
        return texture;
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;  // flat colour is drawn untextured then
}
constexpr float kLargestSoftwareSpan = 256;  // pixels along a side of one software-drawn textured piece

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

std::filesystem::path SdlRenderer::FontFile() { return Resources::AssetsFolder() / "fonts" / "Quicksand-Bold.ttf"; }

// --- life -----------------------------------------------------------------------------------

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Renderer* target, std::string* error) {
    std::string why;
    const FontLibrary* ttf = FontLibrary::Get(&why);
    if (!ttf || ttf->init() != 0) {
        if (error) *error = "SDL2_ttf cannot start: " + (ttf ? std::string(SDL_GetError()) : why);
        return nullptr;
    }
    auto texts = TextCache::Open(target, FontFile(), *ttf, error);
    if (!texts) {
        ttf->quit();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(target, *ttf, std::move(texts)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontLibrary& fonts, std::unique_ptr<TextCache> labels)
    : target(renderer), ttf(fonts), texts(std::move(labels)), pictures(renderer, Resources::AssetsFolder() / "pictures"), photos(renderer), masks(renderer),
      stretches(renderer), largeTurns(renderer), background(renderer), backdrop(renderer) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!software) white = WhiteTexel(renderer);
}

SdlRenderer::~SdlRenderer() {
    if (white) SDL_DestroyTexture(white);
    texts.reset();
    ttf.quit();
}

// --- the frame ------------------------------------------------------------------------------

void SdlRenderer::DrawFrame(Engine& engine, const SDL_Rect* part) {
    DrawFrame(DrawList::Build(engine.world, Camera::Main()), part);
}

void SdlRenderer::DrawFrame(const std::vector<DrawItem>& items, const SDL_Rect* part) {
    const Camera* camera = Camera::Main();
    const Color clear = camera ? camera->backgroundColor : Color::Hex(0x000000);
    const SDL_Color background{Channel(clear.r), Channel(clear.g), Channel(clear.b), 255};
    if (part) DrawBars(items, background, *part);
    pressedCentres.clear();
    drawn = 0;
    DrawItems(items, DrawBeneathVeil(items, background), items.size());
    Unclip();
    pictures.EndFrame();
    photos.EndFrame();
    masks.EndFrame();
    stretches.EndFrame();
    largeTurns.EndFrame();
    texts->EndFrame();
}

void SdlRenderer::DrawItems(const std::vector<DrawItem>& items, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (items[i].Shows() && Clip(items[i])) Draw(AsDrawn(items[i]));
}

// Under an open dialogue the scene mostly holds still: what lies beneath its veil is drawn once,
// kept and dimmed by the veil's own alpha (which fades), then copied opaque on each frame. It is
// drawn again when anything beneath draws otherwise (a card springing open under a later
// dialogue, a landscape fading into the next one, a drift's pixel step, the screen's size),
// except live particles, which hold where they were until the dialogue closes; and now and then,
// under the kept picture, so that the caches keep its textures for when the dialogue closes.
std::size_t SdlRenderer::DrawBeneathVeil(const std::vector<DrawItem>& items, SDL_Color clear) {
    SDL_Rect area{};
    const std::optional<std::size_t> veil = VeilOf(items, &area);
    if (!veil) {
        backdrop.Drop();  // the next dialogue may open over a scene that has changed
        return DrawBackground(items, clear);
    }
    DrawSignature beneath;
    beneath.Add(ViewportSize(), clear);
    beneath.Add(area);  // follows the screen's size where the viewport stays
    for (std::size_t i = 0; i < *veil; ++i) {
        if (!items[i].Shows()) continue;
        const DrawItem item = AsDrawn(items[i]);
        const Look look = LookOf(item);  // a press springs back under the dim
        if (ComponentCast<ParticleSystem>(item.graphic)) beneath.AddLook(item, look.shade);
        else beneath.Add(item, look.toScreen, look.shade);
    }
    const bool held = backdrop.Holds(beneath);
    if (!held || backdrop.Due()) {
        DrawItems(items, DrawBackground(items, clear), *veil);
        if (held) backdrop.KeepWarm();
        else if (!backdrop.Take(std::move(beneath))) return *veil;  // the veil is drawn as any item
        Unclip();
    }
    const DrawItem cover = AsDrawn(items[*veil]);
    backdrop.Show(ColorOf(Color{}, cover, LookOf(cover)), area);
    ++drawn;
    return *veil + 1;
}

// The last showing veil that is an upright flat rect, in software; *area is what SDL would fill
// of it: its place's whole pixels, the fractions dropped.
std::optional<std::size_t> SdlRenderer::VeilOf(const std::vector<DrawItem>& items, SDL_Rect* area) {
    if (!software || !keepsPictures) return std::nullopt;
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        const auto* image = ComponentCast<Image>(item.graphic);
        if (!image || !image->veil || !item.Shows() || item.clipped) continue;
        const bool flat = image->picture.empty() && !image->texture && image->shape == Shape::Rect &&
                          image->fillAmount >= 1;
        const glm::mat4 toScreen = LookOf(item).toScreen;
        if (!flat || !IsUpright(toScreen)) continue;
        const SDL_FRect place = UprightPlace(toScreen, item.rectMin, item.rectMax);
        *area = {static_cast<int>(place.x), static_cast<int>(place.y), std::max(static_cast<int>(place.w), 1),
                 std::max(static_cast<int>(place.h), 1)};
        return i;
    }
    return std::nullopt;
}

// The static layers that start the frame, kept as one opaque picture (the camera's colour under
// them) once they have held still for a frame: a layer that moves on every frame is drawn as it is.
std::size_t SdlRenderer::DrawBackground(const std::vector<DrawItem>& items, SDL_Color clear) {
    std::size_t layers = 0;
    while (layers < items.size() && items[layers].graphic->staticLayer) ++layers;
    if (!software || !keepsPictures || layers == 0) {
        ClearUnlessCovered(items, clear);
        return 0;
    }
    DrawSignature layout;
    layout.Add(ViewportSize(), clear);
    for (std::size_t i = 0; i < layers; ++i) {
        if (!items[i].Shows()) continue;
        const DrawItem item = AsDrawn(items[i]);
        const Look look = LookOf(item);
        layout.Add(item, look.toScreen, look.shade);
    }
    if (background.Holds(layout) && !background.Due()) {
        background.Show();
        return layers;
    }
    ClearUnlessCovered(items, clear);
    DrawItems(items, 0, layers);
    if (lastBackground == layout) background.Take(layout);
    else background.Drop();
    lastBackground = std::move(layout);
    return layers;
}

// A frame whose first item is an opaque gradient over the whole viewport paints every pixel:
// clearing under it would be work thrown away.
void SdlRenderer::ClearUnlessCovered(const std::vector<DrawItem>& items, SDL_Color clear) {
    if (!items.empty() && items.front().Shows() && ComponentCast<Gradient>(items.front().graphic)) {
        const DrawItem item = AsDrawn(items.front());
        const Look look = LookOf(item);
        const auto* gradient = static_cast<const Gradient*>(item.graphic);
        const bool opaque =
            ColorOf(gradient->top, item, look).a == 255 && ColorOf(gradient->bottom, item, look).a == 255;
        if (opaque && CoversViewport(look.toScreen, item.rectMin, item.rectMax)) return;
    }
    FillViewport(clear);
}

bool SdlRenderer::CoversViewport(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max) const {
    if (!IsUpright(toScreen)) return false;
    const SDL_FRect place = UprightPlace(toScreen, min, max);
    const glm::vec2 size(ViewportSize());
    return place.x <= 0 && place.y <= 0 && place.x + place.w >= size.x && place.y + place.h >= size.y;
}

glm::ivec2 SdlRenderer::ViewportSize() const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target, &viewport);
    return {viewport.w, viewport.h};
}

void SdlRenderer::Unclip() {
    SDL_RenderSetClipRect(target, nullptr);
    clip.reset();
}

bool SdlRenderer::Clip(const DrawItem& item) {
    std::optional<SDL_Rect> wanted;
    if (item.clipped) {
        const glm::ivec2 min(glm::round(item.clipMin)), max(glm::round(item.clipMax));
        // SDL reads an empty clip rect as no clip at all: nothing of the item can show.
        if (max.x <= min.x || max.y <= min.y) return false;
        wanted = SDL_Rect{min.x, min.y, max.x - min.x, max.y - min.y};
    }
    const bool same = wanted.has_value() == clip.has_value() &&
                      (!wanted || (wanted->x == clip->x && wanted->y == clip->y && wanted->w == clip->w && wanted->h == clip->h));
    if (!same) {
        SDL_RenderSetClipRect(target, wanted ? &*wanted : nullptr);
        clip = wanted;
    }
    return true;
}

SdlRenderer::Look SdlRenderer::LookOf(const DrawItem& item) {
    Look look{item.toScreen, 1};
    const GameObject* owner = item.graphic->gameObject;
    const Button* button = Button::Governing(owner).pressing;
    const float scale = button ? button->PressScale() : 1;
    if (scale == 1) return look;
    const float depth = std::clamp((1 - scale) / (1 - kDeepestPress), 0.0f, 1.0f);
    look.shade = 1 - (1 - kPressedShade) * depth;
    // The button's own graphic comes first in the list and names the centre its children scale about.
    if (button->gameObject == owner)
        pressedCentres[button] = ToPixels(item.toScreen, 0.5f * (item.rectMin + item.rectMax));
    if (auto it = pressedCentres.find(button); it != pressedCentres.end()) {
        glm::mat4 shrink(scale);
        shrink[2][2] = shrink[3][3] = 1;
        shrink[3] = glm::vec4(it->second * (1 - scale), 0, 1);
        look.toScreen = shrink * item.toScreen;
    }
    return look;
}

SDL_Color SdlRenderer::ColorOf(const Color& c, const DrawItem& item, const Look& look) const {
    const Color tint = item.graphic->color;
    return {Channel(c.r * tint.r * look.shade), Channel(c.g * tint.g * look.shade), Channel(c.b * tint.b * look.shade),
            Channel(c.a * tint.a * item.alpha)};
}

SDL_Color SdlRenderer::BakedColor(const DrawItem& item, const Look& look) const {
    const Color tint = item.graphic->color;
    return {Channel(tint.r * look.shade), Channel(tint.g * look.shade), Channel(tint.b * look.shade), Channel(tint.a)};
}

SDL_Color SdlRenderer::Fade(const DrawItem& item, Uint8 alpha) {
    return {255, 255, 255, Channel(item.alpha * static_cast<float>(alpha) / 255)};
}

void SdlRenderer::Draw(const DrawItem& item) {
    ++drawn;
    const Look look = LookOf(item);
    const Graphic* graphic = item.graphic;
    if (ComponentCast<Gradient>(graphic)) {
        DrawGradient(item, look);
    } else if (const auto* image = ComponentCast<Image>(graphic)) {
        if (image->sliceBorder > 0 && !image->texture && DrawSliced(item, look, *image)) return;
        SDL_Texture* picture = image->texture ? photos.Get(image->texture) : PictureOf(item, image->picture);
        DrawPictureOrShape(item, look, picture, image->shape, image->cornerRadius, image->preserveAspect,
                           image->fillAmount);
    } else if (const auto* sprite = ComponentCast<SpriteRenderer>(graphic)) {
        DrawPictureOrShape(item, look, PictureOf(item, sprite->picture), sprite->shape, sprite->cornerRadius,
                           false, 1);
    } else if (ComponentCast<Text>(graphic)) {
        DrawText(item, look);
    } else if (ComponentCast<LineRenderer>(graphic)) {
        DrawLine(item, look);
    } else if (ComponentCast<ParticleSystem>(graphic)) {
        DrawParticles(item, look);
    }
}

// The viewport only: a window's bars beside it stay. Opaque, so blending leaves the colour exact.
void SdlRenderer::FillViewport(SDL_Color color) {
    if (white) {
        SDL_SetTextureColorMod(white, color.r, color.g, color.b);
        SDL_RenderCopy(target, white, nullptr, nullptr);
        SDL_SetTextureColorMod(white, 255, 255, 255);
        return;
    }
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

// A window wider or taller than the game's aspects shows, beside the game, the scene's own sky
// rather than black: the frame's first item when it is a gradient (the full-screen background),
// at the game's own heights and stretched sideways over the window, else the camera's colour.
// A game that fills the window has no bars, and nothing is drawn for them.
void SdlRenderer::DrawBars(const std::vector<DrawItem>& items, SDL_Color clear, const SDL_Rect& part) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target, &width, &height);
    if (part.x <= 0 && part.y <= 0 && part.w >= width && part.h >= height) return;
    SDL_RenderSetViewport(target, nullptr);
    FillViewport(clear);
    if (!items.empty() && items.front().Shows() && ComponentCast<Gradient>(items.front().graphic)) {
        DrawItem wide = items.front();
        wide.toScreen = glm::translate(glm::mat4(1), glm::vec3(part.x, part.y, 0)) * wide.toScreen;
        const glm::mat4& m = wide.toScreen;
        if (IsUpright(m) && m[0][0] != 0) {
            const float left = -m[3][0] / m[0][0], right = (static_cast<float>(width) - m[3][0]) / m[0][0];
            wide.rectMin.x = std::min({wide.rectMin.x, left, right});
            wide.rectMax.x = std::max({wide.rectMax.x, left, right});
        }
        DrawGradient(wide, {wide.toScreen, 1});
    }
    SDL_RenderSetViewport(target, &part);
}

void SdlRenderer::Flush(SDL_Texture* texture) {
    if (!mesh.Empty())
        SDL_RenderGeometry(target, texture ? texture : white, mesh.Vertices().data(), static_cast<int>(mesh.Vertices().size()),
                           mesh.Indices().data(), static_cast<int>(mesh.Indices().size()));
    mesh.Clear();
}

// --- pictures and shapes --------------------------------------------------------------------

void SdlRenderer::DrawPictureOrShape(const DrawItem& item, const Look& look, SDL_Texture* picture, Shape shape,
                                     float cornerRadius, bool preserveAspect, float fillAmount) {
    if (fillAmount <= 0) return;
    if (picture)
        DrawPicture(item, look, picture, preserveAspect, fillAmount);
    else
        DrawShape(item, look, shape, cornerRadius, fillAmount);
}

// Rasterised at the item's size and tint as at rest: a press, which shrinks and shades it, makes
// no new raster (its shade goes on the copy, its size on the draw).
SDL_Texture* SdlRenderer::PictureOf(const DrawItem& item, const std::string& picture) {
    if (picture.empty()) return nullptr;
    return pictures.Get(picture, (item.rectMax - item.rectMin) * AxisScale(item.toScreen),
                        BakedColor(item, {item.toScreen, 1}));
}

SDL_Color SdlRenderer::Pressed(const DrawItem& item, const Look& look) {
    return {Channel(look.shade), Channel(look.shade), Channel(look.shade), Channel(item.alpha)};
}

void SdlRenderer::DrawPicture(const DrawItem& item, const Look& look, SDL_Texture* texture, bool preserveAspect,
                              float fillAmount) {
    glm::vec2 min = item.rectMin;
    glm::vec2 max = item.rectMax;
    int width = 1, height = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    if (preserveAspect && height > 0) {
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const glm::vec2 size = max - min;
        const glm::vec2 fitted = size.x > size.y * aspect ? glm::vec2(size.y * aspect, size.y)
                                                          : glm::vec2(size.x, size.x / aspect);
        const glm::vec2 centre = 0.5f * (min + max);
        min = centre - 0.5f * fitted;
        max = centre + 0.5f * fitted;
    }
    const float fill = std::min(fillAmount, 1.0f);
    const float right = min.x + (max.x - min.x) * fill;
    DrawTexturedRect(texture, look.toScreen, min, {right, max.y}, {fill, 1}, Pressed(item, look));
}

// The nine pieces of a sliced picture, rasterised once at three times its border. Upright, their
// edges fall on whole pixels, so neighbouring pieces neither overlap nor part.
bool SdlRenderer::DrawSliced(const DrawItem& item, const Look& look, const Image& image) {
    const glm::vec2 size = item.rectMax - item.rectMin;
    const float border = std::min({image.sliceBorder, 0.5f * size.x, 0.5f * size.y});
    const glm::vec2 scale = AxisScale(item.toScreen);  // at rest, as PictureOf
    if (border <= 0 || image.fillAmount < 1) return false;
    SDL_Texture* texture = pictures.Get(image.picture, glm::vec2(3 * border * std::max(scale.x, scale.y)),
                                        BakedColor(item, {item.toScreen, 1}));
    if (!texture) return false;
    glm::ivec2 texels(1);
    SDL_QueryTexture(texture, nullptr, nullptr, &texels.x, &texels.y);
    const std::array<float, 4> xs{item.rectMin.x, item.rectMin.x + border, item.rectMax.x - border,
                                  item.rectMax.x};
    const std::array<float, 4> ys{item.rectMax.y, item.rectMax.y - border, item.rectMin.y + border,
                                  item.rectMin.y};
    const std::array<int, 4> us{0, texels.x / 3, texels.x - texels.x / 3, texels.x};
    const std::array<int, 4> vs{0, texels.y / 3, texels.y - texels.y / 3, texels.y};
    const bool upright = IsUpright(look.toScreen);
    auto at = [&](int column, int row) {
        const glm::vec2 p = ToPixels(look.toScreen, {xs[column], ys[row]});
        return upright ? glm::round(p) : p;
    };
    const SDL_Color color = Pressed(item, look);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const SDL_Rect part{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            if (part.w <= 0 || part.h <= 0) continue;
            DrawTexturePart(
                texture, part,
                {at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1)}, color);
        }
    return true;
}

// A texel rect of the texture over a quad (top left, top right, bottom right, bottom left); in
// software an upright one is a copy, stretched once by the stretch cache.
void SdlRenderer::DrawTexturePart(SDL_Texture* texture, const SDL_Rect& part,
                                  const std::array<glm::vec2, 4>& corners, SDL_Color color) {
    const bool upright = corners[1].y == corners[0].y && corners[3].x == corners[0].x;
    if (software && upright) {
        const glm::ivec2 size(glm::round(glm::abs(corners[2] - corners[0])));
        if (size.x <= 0 || size.y <= 0) return;
        SDL_Rect source = part;
        if (size.x != part.w || size.y != part.h) {
            if (SDL_Texture* stretched = stretches.Get(texture, part, size)) {
                texture = stretched;
                source = {0, 0, size.x, size.y};
            }
        }
        const glm::vec2 low = glm::min(corners[0], corners[2]);
        const SDL_Rect place{static_cast<int>(low.x), static_cast<int>(low.y), size.x, size.y};
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopy(target, texture, &source, &place);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return;
    }
    glm::ivec2 texels(1);
    SDL_QueryTexture(texture, nullptr, nullptr, &texels.x, &texels.y);
    const glm::vec2 uvMin = glm::vec2(part.x, part.y) / glm::vec2(texels);
    const glm::vec2 uvMax = glm::vec2(part.x + part.w, part.y + part.h) / glm::vec2(texels);
    mesh.AddQuad(corners, {color, color, color, color},
                 {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}});
    Flush(texture);
}

void SdlRenderer::DrawShape(const DrawItem& item, const Look& look, Shape shape, float cornerRadius,
                            float fillAmount) {
    const glm::vec2 min = item.rectMin;
    const glm::vec2 max = item.rectMax;
    const float fill = std::min(fillAmount, 1.0f);
    const glm::vec2 right{min.x + (max.x - min.x) * fill, max.y};
    const SDL_Color color = ColorOf(Color{}, item, look);
    if (shape == Shape::Rect && IsUpright(look.toScreen)) {
        // An upright rect has no slanted edge to smooth: SDL fills it directly.
        if (software) {
            const SDL_FRect place = UprightPlace(look.toScreen, min, right);
            SDL_SetRenderDrawColor(target, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(target, &place);
            return;
        }
        mesh.AddQuad(Corners(look.toScreen, min, right), {color, color, color, color}, kNoTexture);
        Flush();
        return;
    }
    const glm::vec2 scale = AxisScale(look.toScreen);
    const glm::ivec2 pixels = glm::max(glm::ivec2(glm::round((max - min) * scale)), glm::ivec2(1));
    const SDL_Color baked = BakedColor(item, look);
    SDL_Texture* mask = shape == Shape::Circle      ? masks.Ellipse(pixels, baked)
                        : shape == Shape::RoundedRect ? masks.RoundedRect(pixels, cornerRadius * item.pixelsPerUnit, baked)
                                                      : masks.RoundedRect(pixels, 0, baked);
    if (mask) DrawTexturedRect(mask, look.toScreen, min, right, {fill, 1}, Fade(item));
}

void SdlRenderer::DrawGradient(const DrawItem& item, const Look& look) {
    const auto* gradient = static_cast<const Gradient*>(item.graphic);
    const SDL_Color top = ColorOf(gradient->top, item, look);
    const SDL_Color bottom = ColorOf(gradient->bottom, item, look);
    if (!software || !IsUpright(look.toScreen)) {
        mesh.AddQuad(Corners(look.toScreen, item.rectMin, item.rectMax), {top, top, bottom, bottom}, kNoTexture);
        Flush();
        return;
    }
    // In software, an upright gradient is a stack of one-pixel rows, each a plain fill: far
    // cheaper than a shaded quad (a GPU draws the quad in one go).
    const glm::vec2 a = ToPixels(look.toScreen, {item.rectMin.x, item.rectMax.y});
    const glm::vec2 b = ToPixels(look.toScreen, {item.rectMax.x, item.rectMin.y});
    SDL_Rect viewport{};
    SDL_RenderGetViewport(target, &viewport);
    const int output = viewport.h;
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    const bool flipped = a.y > b.y;
    const int first = std::max(0, static_cast<int>(std::floor(y0)));
    const int last = std::min(output, static_cast<int>(std::ceil(y1)));
    const bool opaque = top.a == 255 && bottom.a == 255;
    SDL_SetRenderDrawBlendMode(target, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (int y = first; y < last; ++y) {
        float t = std::clamp((static_cast<float>(y) + 0.5f - y0) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
        if (flipped) t = 1 - t;
        auto mix = [t](Uint8 p, Uint8 q) { return static_cast<Uint8>(std::lround(p + (q - p) * t)); };
        SDL_SetRenderDrawColor(target, mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a));
        const SDL_FRect row{x0, static_cast<float>(y), x1 - x0, 1};
        SDL_RenderFillRectF(target, &row);
    }
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawTexturedRect(SDL_Texture* texture, const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max,
                                   glm::vec2 uvMax, SDL_Color color) {
    if (software && IsUpright(toScreen)) return CopyUpright(texture, toScreen, min, max, uvMax, color);
    DrawTexturedQuad(texture, Corners(toScreen, min, max), uvMax, color);
}

void SdlRenderer::DrawTexturedQuad(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMax,
                                   SDL_Color color) {
    // In software a large turned rotation is turned by our own loop (TurnedCopy: SDL's triangles
    // cost several times as much). SDL's software triangles read a large turned texture out of
    // bounds (a big wheel at rest after its spin drew as streaks, or crashed), so what is left of
    // them (a skewed quad, a texture that cannot be read) goes as tiles.
    // Upright quads stay whole: a tile edge between texels would show as a seam.
    const bool turned = corners[1].y != corners[0].y || corners[3].x != corners[0].x;
    const float span = std::max(glm::length(corners[1] - corners[0]), glm::length(corners[3] - corners[0]));
    if (software && turned && span <= kLargestSoftwareSpan && CopyTurned(texture, corners, uvMax, color))
        return;
    if (software && turned && span > kLargestSoftwareSpan && largeTurns.Draw(texture, corners, uvMax, color))
        return;
    const int pieces = software && turned ? std::max(1, static_cast<int>(std::ceil(span / kLargestSoftwareSpan))) : 1;
    auto at = [&](float u, float v) {
        return corners[0] + u * (corners[1] - corners[0]) + v * (corners[3] - corners[0]);
    };
    for (int row = 0; row < pieces; ++row) {
        for (int column = 0; column < pieces; ++column) {
            const float u0 = static_cast<float>(column) / pieces, u1 = static_cast<float>(column + 1) / pieces;
            const float v0 = static_cast<float>(row) / pieces, v1 = static_cast<float>(row + 1) / pieces;
            mesh.AddQuad({at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}, {color, color, color, color},
                         {uvMax * glm::vec2(u0, v0), uvMax * glm::vec2(u1, v0), uvMax * glm::vec2(u1, v1),
                          uvMax * glm::vec2(u0, v1)});
        }
    }
    Flush(texture);
}

// SDL's software triangles take the nearest texel, so a turned picture, label or shape (a wiggle,
// a tile settling from its spin) drew with stepped edges. A turned quad that is a plain rotation
// goes to SDL's turned copy instead, which interpolates as the texture's linear scale mode asks;
// it turns into a scratch surface on each draw, which beyond kLargestSoftwareSpan (the lucky wheel
// spinning) would cost a frame too much, so larger quads go to TurnedCopy. False: not a rotation.
bool SdlRenderer::CopyTurned(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMax,
                             SDL_Color color) {
    const glm::vec2 across = corners[1] - corners[0], down = corners[3] - corners[0];
    if (!UnblendedCopy::IsRotation(across, down)) return false;
    const float width = glm::length(across), height = glm::length(down);
    int pixelsWide = 1, pixelsHigh = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &pixelsWide, &pixelsHigh);
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(pixelsWide * uvMax.x))),
                          std::max(1, static_cast<int>(std::lround(pixelsHigh * uvMax.y)))};
    const glm::vec2 centre = 0.5f * (corners[0] + corners[2]);
    const SDL_FRect place{centre.x - width / 2, centre.y - height / 2, width, height};
    const double degrees = glm::degrees(std::atan2(across.y, across.x));  // clockwise on screen
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const bool drawn =
        SDL_RenderCopyExF(target, texture, &source, &place, degrees, nullptr, SDL_FLIP_NONE) == 0;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return drawn;
}

// In software an upright quad is a plain copy: SDL blits it rather than rasterising two
// triangles. The tint goes on the texture for the one copy and comes off again.
void SdlRenderer::CopyUpright(SDL_Texture* texture, const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max,
                              glm::vec2 uvMax, SDL_Color color) {
    int width = 1, height = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(width * uvMax.x))),
                    std::max(1, static_cast<int>(std::lround(height * uvMax.y)))};
    const SDL_FRect place = UprightPlace(toScreen, min, max);
    // The texture's top left is the local rect's (min.x, max.y); a mirrored axis flips the copy.
    const glm::vec2 topLeft = ToPixels(toScreen, {min.x, max.y}), bottomRight = ToPixels(toScreen, {max.x, min.y});
    const int flip = (bottomRight.x < topLeft.x ? SDL_FLIP_HORIZONTAL : 0) | (bottomRight.y < topLeft.y ? SDL_FLIP_VERTICAL : 0);
    // SDL copies into whole pixels, dropping the fractions of the place's size.
    const glm::ivec2 size(static_cast<int>(place.w), static_cast<int>(place.h));
    if (flip == 0 && size.x > 0 && size.y > 0 && (size.x != source.w || size.y != source.h)) {
        if (SDL_Texture* stretched = stretches.Get(texture, source, size)) {
            texture = stretched;
            source = {0, 0, size.x, size.y};
        }
    }
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip == 0) SDL_RenderCopyF(target, texture, &source, &place);
    else SDL_RenderCopyExF(target, texture, &source, &place, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

SDL_FRect SdlRenderer::UprightPlace(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 a = ToPixels(toScreen, min), b = ToPixels(toScreen, max);
    const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// --- text and lines -------------------------------------------------------------------------

// Fitted and rasterised at the item's size and tint as at rest, as pictures are: a press, which
// shrinks and shades it, neither fits nor draws the label again.
const TextCache::Label* SdlRenderer::LabelOf(const DrawItem& item) {
    const auto* text = static_cast<const Text*>(item.graphic);
    const glm::vec2 scale = AxisScale(item.toScreen);
    if (text->text.empty() || scale.x <= 0 || scale.y <= 0) return nullptr;
    const auto align = text->horizontal == Text::HorizontalAlign::Left    ? TextCache::Align::Left
                       : text->horizontal == Text::HorizontalAlign::Right ? TextCache::Align::Right
                                                                          : TextCache::Align::Center;
    // The box in whole pixels, rounded down, so a fitted label never overhangs its rect.
    const TextCache::Fitting fitting{text->fit, glm::ivec2((item.rectMax - item.rectMin) * scale),
                                     static_cast<int>(std::lround(text->minFontSize * scale.y))};
    const float size = text->fontSize * (text->followsReadingScale ? ReadingSettings::TextScale() : 1.0f);
    const TextCache::Label& label = texts->Get(text->text, static_cast<int>(std::lround(size * scale.y)),
                                               align, BakedColor(item, {item.toScreen, 1}), fitting);
    return label.texture ? &label : nullptr;
}

std::vector<FittedLabel> SdlRenderer::FitLabels(Engine& engine) {
    std::vector<FittedLabel> fitted;
    for (const DrawItem& item : DrawList::Build(engine.world, Camera::Main())) {
        const auto* text = ComponentCast<Text>(item.graphic);
        if (!text || !item.Shows()) continue;
        const glm::vec2 scale = AxisScale(item.toScreen);
        const TextCache::Label* label = LabelOf(item);
        if (!label) continue;
        fitted.push_back({text,
                          (item.rectMax - item.rectMin) * scale,
                          {label->width, label->height},
                          label->pixelSize / std::max(scale.y, 1e-6f),
                          static_cast<float>(label->pixelSize),
                          label->lines});
    }
    return fitted;
}

void SdlRenderer::DrawText(const DrawItem& item, const Look& look) {
    const auto* text = static_cast<const Text*>(item.graphic);
    const glm::vec2 scale = AxisScale(item.toScreen);  // at rest, as LabelOf
    const TextCache::Label* found = LabelOf(item);
    if (!found) return;
    const TextCache::Label& label = *found;
    const glm::vec2 size = glm::vec2(label.width, label.height) / scale;  // local units
    glm::vec2 min;
    switch (text->horizontal) {
        case Text::HorizontalAlign::Left: min.x = item.rectMin.x; break;
        case Text::HorizontalAlign::Center: min.x = 0.5f * (item.rectMin.x + item.rectMax.x - size.x); break;
        case Text::HorizontalAlign::Right: min.x = item.rectMax.x - size.x; break;
    }
    switch (text->vertical) {
        case Text::VerticalAlign::Top: min.y = item.rectMax.y - size.y; break;
        case Text::VerticalAlign::Middle: min.y = 0.5f * (item.rectMin.y + item.rectMax.y - size.y); break;
        case Text::VerticalAlign::Bottom: min.y = item.rectMin.y; break;
    }
    std::array<glm::vec2, 4> corners = Corners(look.toScreen, min, min + size);
    // Whole pixels keep the glyphs as sharp as SDL2_ttf drew them; a pressed label is drawn smaller.
    const bool atRest = look.toScreen == item.toScreen;
    if (atRest && IsUpright(look.toScreen)) corners = OnWholePixels(corners, {label.width, label.height});
    const Uint8 alpha = Channel(item.alpha * item.graphic->color.a);
    DrawTexturedQuad(label.texture, corners, glm::vec2(1.0f),
                     {Channel(look.shade), Channel(look.shade), Channel(look.shade), alpha});
}

void SdlRenderer::DrawLine(const DrawItem& item, const Look& look) {
    const auto* line = static_cast<const LineRenderer*>(item.graphic);
    if (line->PositionCount() == 0) return;
    std::vector<glm::vec2> points;
    points.reserve(line->Positions().size());
    for (const glm::vec3& p : line->Positions()) points.push_back(glm::vec2(look.toScreen * glm::vec4(p, 1)));
    mesh.AddPolyline(points, line->width * item.pixelsPerUnit, line->numCornerVertices > 0, line->numCapVertices > 0,
                     ColorOf(Color{}, item, look));
    Flush();
}

// --- particles ------------------------------------------------------------------------------

namespace {
constexpr int kParticleTexturePixels = 64;  // one small texture serves every piece of a system
}

// Every live piece is one quad of the same texture (or none, for flat confetti), so the whole
// system goes to the renderer in one geometry call.
void SdlRenderer::DrawParticles(const DrawItem& item, const Look& look) {
    const auto* system = static_cast<const ParticleSystem*>(item.graphic);
    const std::vector<ParticleSystem::Piece> pieces = system->LivePieces();
    if (pieces.empty()) return;
    SDL_Texture* texture = nullptr;
    const SDL_Color white{255, 255, 255, 255};
    const glm::vec2 texturePixels(kParticleTexturePixels);
    if (!system->picture.empty()) texture = pictures.Get(system->picture, texturePixels, white);
    if (!texture && system->look == ParticleSystem::Look::Spark) texture = masks.Ellipse(glm::ivec2(texturePixels), white);
    const std::array<glm::vec2, 4> uv{glm::vec2(0, 0), {1, 0}, {1, 1}, {0, 1}};
    for (const ParticleSystem::Piece& piece : pieces) {
        const glm::vec2 across = 0.5f * piece.size.x * glm::vec2(std::cos(piece.angle), std::sin(piece.angle));
        const glm::vec2 along = 0.5f * piece.size.y * glm::vec2(-std::sin(piece.angle), std::cos(piece.angle));
        const std::array<glm::vec2, 4> corners{
            ToPixels(look.toScreen, piece.position - across + along), ToPixels(look.toScreen, piece.position + across + along),
            ToPixels(look.toScreen, piece.position + across - along), ToPixels(look.toScreen, piece.position - across - along)};
        const SDL_Color color = ColorOf(piece.color, item, look);
        mesh.AddQuad(corners, {color, color, color, color}, texture ? uv : kNoTexture);
    }
    Flush(texture);
}

}  // namespace engine
