#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <future>
#include <string>
#include <string_view>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/GpuDevice.h"
#include "engine/sdl/ImageLibrary.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {

constexpr double kLongestFrame = 0.1;  // seconds: a stall (a dragged window, a debugger) counts as this

// The index of SDL's software render driver, or -1 (any driver) if it has none by that name.
int SoftwareDriver() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string_view(info.name) == "software") return i;
    }
    return -1;
}

// SDL's software renderer, drawing into the window's own surface: by default SDL would stand a
// GL texture in for that surface, loading the GL driver after all. SDL paces its presents to the
// display's rate, as vsync would.
SDL_Renderer* OpenSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, SoftwareDriver(), SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
}

// The GL driver's own name for itself (GL_RENDERER) behind a GL renderer, whose context is
// current as it opens; empty for other renderers.
std::string GlRendererName(SDL_Renderer* renderer) {
    constexpr unsigned kGlRendererString = 0x1F01;  // GL_RENDERER
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || !std::string_view(info.name).starts_with("opengl"))
        return "";
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRendererString) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

std::string NoDisplay(const std::string& why) {
    return "no display can be opened (" + why + "): the window needs one; --headless runs the game without a window";
}

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The art kit's icon, rasterised once (window managers scale it down as they need) on a thread
// of its own, whose SDL error text is freed as it ends; null, with one log line, when the picture
// cannot be read. The font library is opened there too, while the window and the renderer open,
// before the renderer asks for it.
Surface RasteriseIcon(const std::filesystem::path& file) {
    constexpr int kIconPixels = 256;
    FontLibrary::Get();
    std::string why;
    const ImageLibrary* image = ImageLibrary::Get(&why);
    SDL_RWops* stream = image ? SDL_RWFromFile(file.c_str(), "rb") : nullptr;
    Surface icon(stream ? image->loadSizedSvg(stream, kIconPixels, kIconPixels) : nullptr, SDL_FreeSurface);
    if (stream) SDL_RWclose(stream);
    if (!icon) Debug::Log("Window: no icon from " + file.string() + ": " + (image ? SDL_GetError() : why));
    SDL_TLSCleanup();
    return icon;
}

}  // namespace

struct SdlBackend::Impl {
    SdlBackendConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    std::unique_ptr<SdlAudio> audio;
    bool videoStarted = false;
    Uint64 frameStart = 0;  // of the frame under way, or of the next once it has ended
    Uint64 cutShort = 0;    // ticks a frame was reported to last beyond its real end (an event woke it)
    bool minimised = false;
    bool backgrounded = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool presented = false;  // the first frame is on screen
    bool pastFirstFrame = false;  // the frame after it has begun
    bool drewThisFrame = false;   // the frame under way has presented
    bool drewLastFrame = true;    // the frame that ended presented: the next one is paced closely
    GameArea area;              // the drawable and the part of it the game fills, in pixels
    SDL_Rect game{0, 0, 0, 0};  // that part, as SDL takes it

    bool Open(std::string* error);
    SDL_Renderer* OpenRenderer() const;
    void Close();
    void FitGame();
    glm::vec2 DrawablePerWindowPoint() const;
    glm::vec2 GamePoint(glm::vec2 drawablePixels) const;
    void HandleWindow(const SDL_WindowEvent& e, Engine& engine);
    static void RequestPresentAfter(const SDL_WindowEvent& e, Engine& engine);
    void HandleFinger(const SDL_TouchFingerEvent& e, Engine& engine);
    void HandleKey(const SDL_KeyboardEvent& e, Engine& engine, SdlBackend& backend);
    static void HandleText(const char* utf8, Engine& engine);
    void SetPaused(bool byMinimise, bool byBackground, Engine& engine);
    void WaitForFrameStart();
    void WaitForFrameStartOrEvent();
    void AfterFirstFrame();
};

// --- opening --------------------------------------------------------------------------------

bool SdlBackend::Impl::Open(std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Touches are read as touches; SDL's mouse events made from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#if defined(__linux__) && !defined(__ANDROID__)
    // Probing for a display that is not there has the display libraries write to the terminal.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return fail(NoDisplay("DISPLAY and WAYLAND_DISPLAY are not set"));
#endif
    // SDL's video start forks (D-Bus may start a session bus) and maps libraries, both slowed by
    // other threads touching memory meanwhile; what can run beside the start waits for its end.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(NoDisplay(SDL_GetError()));
    videoStarted = true;
    // The icon is rasterised while the window and the renderer open.
    std::future<Surface> icon = std::async(std::launch::async, RasteriseIcon,
                                           Resources::AssetsFolder() / "pictures" / (config.icon + ".svg"));
    if (config.afterVideoStart) config.afterVideoStart();
    // Without a display SDL falls back on drivers that show nothing; only a run that asks for
    // one by name (SDL_VIDEODRIVER, as the tests do) gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return fail(NoDisplay("only SDL's " + driver + " video driver is available"));
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.windowSize.x, config.windowSize.y, flags);
    if (!window) return fail(std::string("no window can be opened: ") + SDL_GetError());
    renderer = OpenRenderer();
    if (!renderer) return fail(std::string("no renderer for the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Debug::Log("Window: " + std::to_string(w) + "x" + std::to_string(h) + " pixels, video " + driver + ", renderer " +
               (info.name ? info.name : "?") + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
    SDL_StartTextInput();  // typed letters play the wheel
    drawer = SdlRenderer::Create(renderer, error);
    if (!drawer) return false;
    if (const Surface surface = icon.get()) SDL_SetWindowIcon(window, surface.get());
    FitGame();
    audio = std::make_unique<SdlAudio>();
    frameStart = SDL_GetPerformanceCounter();
    return true;
}

// A GPU draws through SDL's accelerated renderer. Without one (no device, or a GL driver that
// turns out to rasterise in software) SDL's software renderer draws. A render driver named by
// SDL_RENDER_DRIVER is used as it stands.
SDL_Renderer* SdlBackend::Impl::OpenRenderer() const {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (named && std::string_view(named) == "software") return OpenSoftwareRenderer(window);
    if (!named && !GpuDevice::Present(config.devices)) {
        Debug::Log("Window: no GPU device in " + config.devices.string() + "; drawing in software");
        return OpenSoftwareRenderer(window);
    }
    SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!gpu) {
        Debug::Log(std::string("Window: no GPU renderer (") + SDL_GetError() + "); drawing in software");
        return OpenSoftwareRenderer(window);
    }
    const std::string gl = GlRendererName(gpu);
    if (named || !GpuDevice::SoftwareGl(gl)) return gpu;
    SDL_DestroyRenderer(gpu);
    Debug::Log("Window: the GL driver draws in software (" + gl + "); drawing with SDL's software renderer");
    return OpenSoftwareRenderer(window);
}

void SdlBackend::Impl::FitGame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const GameArea fitted = GameArea::Fit({w, h}, config.minAspect, config.maxAspect);
    if (fitted == area) return;
    area = fitted;
    game = {area.origin.x, area.origin.y, area.size.x, area.size.y};
    Debug::Log("Window: " + std::to_string(w) + "x" + std::to_string(h) + " pixels, the game " +
               std::to_string(game.w) + "x" + std::to_string(game.h) + " at " + std::to_string(game.x) + "," +
               std::to_string(game.y));
}

glm::vec2 SdlBackend::Impl::GamePoint(glm::vec2 drawablePixels) const {
    return drawablePixels - glm::vec2(game.x, game.y);
}

// The sound device's close takes longest (its last buffers play out), so it runs beside the rest.
void SdlBackend::Impl::Close() {
    if (audio) audio->BeginClose();
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted = false;
    audio.reset();
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendConfig& config, std::string* error) {
    auto backend = std::make_unique<SdlBackend>(config);
    if (!backend->impl->Open(error)) return nullptr;
    return backend;
}

SdlBackend::SdlBackend(const SdlBackendConfig& config) : impl(std::make_unique<Impl>()) { impl->config = config; }

SdlBackend::~SdlBackend() { impl->Close(); }

void SdlBackend::BeginShutdown() {
    if (impl->audio) impl->audio->BeginClose();
}

// --- events ---------------------------------------------------------------------------------

// What the first frame does not need waits until it is on screen, so as not to slow it.
void SdlBackend::Impl::AfterFirstFrame() {
    pastFirstFrame = true;
    audio->LoadAhead();
    if (config.afterFirstFrame) config.afterFirstFrame();
}

glm::vec2 SdlBackend::Impl::DrawablePerWindowPoint() const {
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH);
    return {static_cast<float>(pixelsW) / std::max(pointsW, 1), static_cast<float>(pixelsH) / std::max(pointsH, 1)};
}

void SdlBackend::Impl::SetPaused(bool byMinimise, bool byBackground, Engine& engine) {
    const bool was = minimised || backgrounded;
    minimised = byMinimise;
    backgrounded = byBackground;
    const bool now = minimised || backgrounded;
    if (now != was) engine.NotifyPause(now);
}

void SdlBackend::Impl::HandleWindow(const SDL_WindowEvent& e, Engine& engine) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true, backgrounded, engine); break;
        case SDL_WINDOWEVENT_RESTORED: SetPaused(false, backgrounded, engine); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: FitGame(); break;
        default: break;
    }
    RequestPresentAfter(e, engine);
}

// The window's pixels may be gone (uncovered, resized, shown again): the next frame is drawn
// even if it looks as the last one did.
void SdlBackend::Impl::RequestPresentAfter(const SDL_WindowEvent& e, Engine& engine) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: engine.RequestPresent(); break;  // focus regained asks on its own
        default: break;
    }
}

void SdlBackend::Impl::HandleFinger(const SDL_TouchFingerEvent& e, Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const glm::vec2 at = GamePoint({e.x * static_cast<float>(w), e.y * static_cast<float>(h)});
    if (e.type == SDL_FINGERDOWN && !fingerDown) {
        fingerDown = true;
        finger = e.fingerId;
        engine.input.Apply({PointerEvent::Phase::Down, at});
    } else if (fingerDown && e.fingerId == finger) {
        // Only the first finger is the pointer; later fingers are ignored until it lifts.
        const bool up = e.type == SDL_FINGERUP;
        engine.input.Apply({up ? PointerEvent::Phase::Up : PointerEvent::Phase::Move, at});
        fingerDown = !up;
    }
}

// Escape and the Android back key are the back key, F11 toggles full screen; Backspace (held:
// repeating) and Enter edit what is typed. Characters arrive as text, laid out by the keyboard's
// own layout.
void SdlBackend::Impl::HandleKey(const SDL_KeyboardEvent& e, Engine& engine, SdlBackend& backend) {
    switch (e.keysym.sym) {
        case SDLK_F11:
            if (!e.repeat) backend.ToggleFullscreen();
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!e.repeat) engine.input.PressBack();
            break;
        case SDLK_BACKSPACE: engine.input.PressKey({.kind = KeyPress::Kind::Backspace}); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!e.repeat) engine.input.PressKey({.kind = KeyPress::Kind::Enter});
            break;
        default: break;
    }
}

void SdlBackend::Impl::HandleText(const char* utf8, Engine& engine) {
    if (*utf8) engine.input.PressKey({.text = utf8});
}

void SdlBackend::PollEvents(Engine& engine) {
    impl->WaitForFrameStart();
    if (impl->presented && !impl->pastFirstFrame) impl->AfterFirstFrame();
    const glm::vec2 toPixels = impl->DrawablePerWindowPoint();
    const auto at = [this, toPixels](int x, int y) { return impl->GamePoint(glm::vec2(x, y) * toPixels); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: engine.Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: impl->SetPaused(impl->minimised, true, engine); break;
            case SDL_APP_DIDENTERFOREGROUND: impl->SetPaused(impl->minimised, false, engine); break;
            case SDL_WINDOWEVENT: impl->HandleWindow(e.window, engine); break;
            case SDL_KEYDOWN: impl->HandleKey(e.key, engine, *this); break;
            case SDL_TEXTINPUT: Impl::HandleText(e.text.text, engine); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    engine.input.Apply({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                                        at(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    engine.input.Apply({PointerEvent::Phase::Move, at(e.motion.x, e.motion.y)});
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID)
                    engine.input.Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: impl->HandleFinger(e.tfinger, engine); break;
            default: break;
        }
    }
    impl->FitGame();  // a resize can come without an event of its own (full screen on some systems)
}

void SdlBackend::ToggleFullscreen() {
    const bool on = !IsFullscreen();
    if (SDL_SetWindowFullscreen(impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::Log(std::string("Window: full screen cannot be ") + (on ? "entered: " : "left: ") + SDL_GetError());
    impl->FitGame();
}

bool SdlBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

SDL_Window* SdlBackend::Window() const { return impl->window; }

glm::ivec2 SdlBackend::WindowPixels() const {
    int w = 0, h = 0;
    if (impl->renderer) SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return {w, h};
}

// --- frames ---------------------------------------------------------------------------------

// The game draws inside its own viewport, and the bars beside it show the scene's background.
// The frame paints every pixel of the window (the bars, then the game's part), so nothing clears
// it first.
void SdlBackend::Render(Engine& engine) {
    SDL_RenderSetViewport(impl->renderer, &impl->game);
    impl->drawer->DrawFrame(engine.FrameItems(), &impl->game);  // the list the engine judged its look by
    SDL_RenderPresent(impl->renderer);
    impl->drewThisFrame = true;
    if (!impl->presented) Debug::Log("Window: first frame presented");  // start-up measurements look for it
    impl->presented = true;
}

// Frames are paced as the next one starts rather than as one ends, so the last frame (the window
// closing, a run of some frames) ends at once instead of waiting out its share of the frame rate.
void SdlBackend::Impl::WaitForFrameStart() {
    if (!drewLastFrame) return WaitForFrameStartOrEvent();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (Uint64 now = SDL_GetPerformanceCounter(); now < frameStart; now = SDL_GetPerformanceCounter()) {
        const Uint64 leftMs = (frameStart - now) * 1000 / frequency;
        SDL_Delay(leftMs > 1 ? static_cast<Uint32>(leftMs - 1) : 0);  // the last millisecond is waited out closely
    }
}

// After a frame that drew nothing the wait sleeps in SDL's event wait, and an event starts the
// next frame at once, so input after a still spell is answered as soon as it comes.
void SdlBackend::Impl::WaitForFrameStartOrEvent() {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    for (Uint64 now = SDL_GetPerformanceCounter(); now < frameStart; now = SDL_GetPerformanceCounter()) {
        // Whole milliseconds, rounded up: a wait of none would only pump the window's events again.
        const auto leftMs = static_cast<int>(((frameStart - now) * 1000 + frequency - 1) / frequency);
        if (SDL_WaitEventTimeout(nullptr, leftMs) == 1) {
            const Uint64 woken = std::min(frameStart, SDL_GetPerformanceCounter());
            cutShort += frameStart - woken;
            frameStart = woken;
            return;
        }
    }
}

// A frame lasts at least its share of the frame rate: the next one starts when that has passed.
// What an event's early wake took off the frame before is taken off this one, so the game's
// clock keeps to the real one however often events wake it.
float SdlBackend::FrameSeconds() {
    impl->drewLastFrame = impl->drewThisFrame;
    impl->drewThisFrame = false;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 rate =
        impl->config.targetFrameRate > 0 ? static_cast<Uint64>(impl->config.targetFrameRate) : 0;
    const Uint64 share = rate > 0 ? frequency / rate : 0;
    const Uint64 length = std::max(SDL_GetPerformanceCounter() - impl->frameStart, share);
    impl->frameStart += length;
    const Uint64 owed = std::min(impl->cutShort, length);
    impl->cutShort -= owed;
    const double seconds = static_cast<double>(length - owed) / static_cast<double>(frequency);
    return static_cast<float>(std::min(seconds, kLongestFrame));
}

void SdlBackend::SetTargetFrameRate(int framesPerSecond) { impl->config.targetFrameRate = framesPerSecond; }

glm::ivec2 SdlBackend::ScreenSize() const { return {impl->game.w, impl->game.h}; }

GameArea SdlBackend::WindowArea() const { return impl->area; }

AudioOutput& SdlBackend::Audio() { return *impl->audio; }

bool SdlBackend::OpenLink(const std::string& url) {
    if (impl->config.openLink) return impl->config.openLink(url);
    Debug::Log("Link not opened (no link opener on this platform): " + url);
    return false;
}

bool SdlBackend::OpenFolder(const std::filesystem::path& folder) {
    if (impl->config.openFolder) return impl->config.openFolder(folder);
    Debug::Log("Folder not opened (no folder opener on this platform): " + folder.string());
    return false;
}

void SdlBackend::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Debug::Log(std::string("Clipboard: ") + SDL_GetError());
}

// The window's frame is drawn again offscreen: after presenting, the window's own pixels are undefined.
std::optional<Texture2D> SdlBackend::ReadScreenPixels(Engine& engine, int superSize, std::string* error) {
    return OffscreenRenderer::Read(engine, superSize, error);
}

}  // namespace engine
