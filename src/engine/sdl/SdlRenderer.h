#pragma once
// Draws the engine's frame onto an SDL renderer: the window's or an offscreen surface's.
//   gradients, pictures (SVG art kit) and shapes (rect, rounded rect, circle), text labels and
//   world-space lines and particle pools, in draw-list order over the main camera's background colour.
// A pressed button's graphics are drawn a little darker and smaller, as feedback; a scroll
// view's clip rect holds what lies inside it.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_render.h>
#include <glm/glm.hpp>

#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/sdl/DrawSignature.h"
#include "engine/sdl/FittedLabel.h"
#include "engine/sdl/FrameBake.h"
#include "engine/sdl/PhotoCache.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/ShapeMaskCache.h"
#include "engine/sdl/ShapeMesh.h"
#include "engine/sdl/StretchCache.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TurnedCopy.h"

namespace engine {

class Button;
class Image;
class Engine;
struct Color;

class SdlRenderer {
public:
    static std::filesystem::path FontFile();  // the bundled typeface inside Resources' assets folder

    // Starts SDL2_ttf and opens the font for target (not owned); null, with *error naming the
    // file, when the font is missing or unreadable.
    static std::unique_ptr<SdlRenderer> Create(SDL_Renderer* target, std::string* error);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the laid-out frame in the viewport, cleared first unless its first item covers it (the
    // caller presents); items whose opacity is zero (a faded-out veil, a hidden disc) cost
    // nothing. Given the game's part of a window (the viewport set), the bars around that part
    // show the scene's own background first. In software, the static layers that start the frame
    // and what lies beneath an open dialogue's veil are kept as pictures (FrameBake) and copied
    // instead of drawn.
    void DrawFrame(Engine& engine, const SDL_Rect* part = nullptr);
    void DrawFrame(const std::vector<DrawItem>& items, const SDL_Rect* part);  // a draw list built already
    // In the last frame: the items that showed and were drawn (not those a kept picture stood for).
    std::size_t ItemsDrawn() const { return drawn; }
    void KeepsPictures(bool keeps) { keepsPictures = keeps; }  // false: every item drawn every frame
    std::size_t BackgroundTakes() const { return background.Takes(); }  // the kept pictures made so far
    std::size_t BackdropTakes() const { return backdrop.Takes(); }
    // Every showing label of the laid-out frame as it would be drawn, fitted to its rect.
    std::vector<FittedLabel> FitLabels(Engine& engine);

private:
    SdlRenderer(SDL_Renderer* target, const FontLibrary& ttf, std::unique_ptr<TextCache> texts);
    struct Look {
        glm::mat4 toScreen;
        float shade;  // multiplies the colour's red, green and blue
    };
    void Unclip();
    bool Clip(const DrawItem& item);  // sets the item's clip rect; false when nothing of it can show
    Look LookOf(const DrawItem& item);
    SDL_Color ColorOf(const Color& color, const DrawItem& item, const Look& look) const;  // all of it
    SDL_Color BakedColor(const DrawItem& item, const Look& look) const;  // the graphic's, without the canvas groups' fade
    static SDL_Color Fade(const DrawItem& item, Uint8 alpha = 255);      // what is left to modulate: white, faded
    static SDL_Color Pressed(const DrawItem& item,
                             const Look& look);  // a picture's: its press's shade, faded
    void Draw(const DrawItem& item);
    void DrawItems(const std::vector<DrawItem>& items, std::size_t from, std::size_t to);
    std::size_t DrawBeneathVeil(const std::vector<DrawItem>& items, SDL_Color clear);  // the first item above
    std::optional<std::size_t> VeilOf(const std::vector<DrawItem>& items, SDL_Rect* area);
    std::size_t DrawBackground(const std::vector<DrawItem>& items,
                               SDL_Color clear);  // the first item after it
    void ClearUnlessCovered(const std::vector<DrawItem>& items, SDL_Color clear);
    bool CoversViewport(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max) const;
    glm::ivec2 ViewportSize() const;
    void DrawPictureOrShape(const DrawItem& item, const Look& look, SDL_Texture* picture, Shape shape,
                            float cornerRadius, bool preserveAspect, float fillAmount);
    SDL_Texture* PictureOf(const DrawItem& item, const std::string& picture);  // null: none; at rest
    void DrawPicture(const DrawItem& item, const Look& look, SDL_Texture* texture, bool preserveAspect,
                     float fillAmount);
    void DrawShape(const DrawItem& item, const Look& look, Shape shape, float cornerRadius, float fillAmount);
    void DrawGradient(const DrawItem& item, const Look& look);
    bool DrawSliced(const DrawItem& item, const Look& look, const Image& image);  // false: drawn otherwise
    void DrawTexturePart(SDL_Texture* texture, const SDL_Rect& part, const std::array<glm::vec2, 4>& corners,
                         SDL_Color color);
    void DrawText(const DrawItem& item, const Look& look);
    const TextCache::Label* LabelOf(const DrawItem& item);  // null: nothing to draw
    void DrawLine(const DrawItem& item, const Look& look);
    void DrawParticles(const DrawItem& item, const Look& look);
    void DrawTexturedRect(SDL_Texture* texture, const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max,
                          glm::vec2 uvMax, SDL_Color color);
    void DrawTexturedQuad(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMax,
                          SDL_Color color);
    bool CopyTurned(SDL_Texture* texture, const std::array<glm::vec2, 4>& corners, glm::vec2 uvMax,
                    SDL_Color color);
    void CopyUpright(SDL_Texture* texture, const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max, glm::vec2 uvMax,
                     SDL_Color color);
    static SDL_FRect UprightPlace(const glm::mat4& toScreen, glm::vec2 min, glm::vec2 max);  // the local rect on screen
    void FillViewport(SDL_Color color);
    void DrawBars(const std::vector<DrawItem>& items, SDL_Color clear, const SDL_Rect& part);
    void Flush(SDL_Texture* texture = nullptr);

    SDL_Renderer* target;
    const FontLibrary& ttf;
    bool software = false;  // SDL's own software renderer (offscreen, or a window without a GPU)
    // GPU only: one white texel that flat colour samples, so that every draw of a frame runs the one
    // textured program. A software GL driver (llvmpipe) compiles each program it meets at its first
    // draw, a few milliseconds each, which a window's first frame would pay twice.
    SDL_Texture* white = nullptr;
    std::unique_ptr<TextCache> texts;
    PictureCache pictures;
    PhotoCache photos;
    ShapeMaskCache masks;
    StretchCache stretches;  // software only: what is copied at a size other than its own
    TurnedCopy largeTurns;   // software only: large pictures turned
    ShapeMesh mesh;
    std::size_t drawn = 0;
    std::map<const Button*, glm::vec2> pressedCentres;  // this frame's pressed buttons, in pixels
    std::optional<SDL_Rect> clip;                       // the clip rect set on the target, if any
    bool keepsPictures = true;
    FrameBake background;                       // software only: the static layers
    std::optional<DrawSignature> lastBackground;  // what they drew in the last frame that drew them
    FrameBake backdrop;                         // software only: what lies beneath the veil
};

}  // namespace engine
