#include "engine/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {
constexpr double kLongestFrame = 0.1;  // seconds: a stall (a dragged window, a debugger) counts as this
}

struct SdlBackend::Impl {
    SdlBackendConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    std::unique_ptr<SdlAudio> audio;
    bool videoStarted = false;
    Uint64 frameStart = 0;
    bool minimised = false;
    bool backgrounded = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;

    bool Open(std::string* error);
    void Close();
    glm::vec2 DrawablePerWindowPoint() const;
    void HandleWindow(const SDL_WindowEvent& e, Engine& engine);
    void HandleFinger(const SDL_TouchFingerEvent& e, Engine& engine);
    static void HandleKey(const SDL_KeyboardEvent& e, Engine& engine);
    static void HandleText(const char* utf8, Engine& engine);
    void SetPaused(bool byMinimise, bool byBackground, Engine& engine);
    void WaitForFrameEnd() const;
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("no display can be opened: ") + SDL_GetError());
    videoStarted = true;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.windowSize.x, config.windowSize.y, flags);
    if (!window) return fail(std::string("no window can be opened: ") + SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Debug::Log(std::string("Window: no GPU renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return fail(std::string("no renderer for the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Debug::Log("Window: " + std::to_string(w) + "x" + std::to_string(h) + " pixels, renderer " +
               (info.name ? info.name : "?") + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : ""));
    SDL_StartTextInput();  // typed letters play the wheel
    drawer = SdlRenderer::Create(renderer, error);
    if (!drawer) return false;
    audio = std::make_unique<SdlAudio>();
    frameStart = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::Impl::Close() {
    drawer.reset();
    audio.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted = false;
}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendConfig& config, std::string* error) {
    auto backend = std::make_unique<SdlBackend>(config);
    if (!backend->impl->Open(error)) return nullptr;
    return backend;
}

SdlBackend::SdlBackend(const SdlBackendConfig& config) : impl(std::make_unique<Impl>()) { impl->config = config; }

SdlBackend::~SdlBackend() { impl->Close(); }

// --- events ---------------------------------------------------------------------------------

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
        default: break;
    }
}

void SdlBackend::Impl::HandleFinger(const SDL_TouchFingerEvent& e, Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const glm::vec2 at{e.x * static_cast<float>(w), e.y * static_cast<float>(h)};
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

// Escape and the Android back key are the back key; Backspace (held: repeating) and Enter edit
// what is typed. Characters arrive as text, laid out by the keyboard's own layout.
void SdlBackend::Impl::HandleKey(const SDL_KeyboardEvent& e, Engine& engine) {
    switch (e.keysym.sym) {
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
    const glm::vec2 toPixels = impl->DrawablePerWindowPoint();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: engine.Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: impl->SetPaused(impl->minimised, true, engine); break;
            case SDL_APP_DIDENTERFOREGROUND: impl->SetPaused(impl->minimised, false, engine); break;
            case SDL_WINDOWEVENT: impl->HandleWindow(e.window, engine); break;
            case SDL_KEYDOWN: Impl::HandleKey(e.key, engine); break;
            case SDL_TEXTINPUT: Impl::HandleText(e.text.text, engine); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    engine.input.Apply({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                                        glm::vec2(e.button.x, e.button.y) * toPixels});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    engine.input.Apply({PointerEvent::Phase::Move, glm::vec2(e.motion.x, e.motion.y) * toPixels});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: impl->HandleFinger(e.tfinger, engine); break;
            default: break;
        }
    }
}

// --- frames ---------------------------------------------------------------------------------

void SdlBackend::Render(Engine& engine) {
    impl->drawer->DrawFrame(engine);
    SDL_RenderPresent(impl->renderer);
}

void SdlBackend::Impl::WaitForFrameEnd() const {
    if (config.targetFrameRate <= 0) return;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 end = frameStart + frequency / static_cast<Uint64>(config.targetFrameRate);
    for (Uint64 now = SDL_GetPerformanceCounter(); now < end; now = SDL_GetPerformanceCounter()) {
        const Uint64 leftMs = (end - now) * 1000 / frequency;
        SDL_Delay(leftMs > 1 ? static_cast<Uint32>(leftMs - 1) : 0);  // the last millisecond is waited out closely
    }
}

float SdlBackend::FrameSeconds() {
    impl->WaitForFrameEnd();
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - impl->frameStart) / static_cast<double>(SDL_GetPerformanceFrequency());
    impl->frameStart = now;
    return static_cast<float>(std::min(seconds, kLongestFrame));
}

void SdlBackend::SetTargetFrameRate(int framesPerSecond) { impl->config.targetFrameRate = framesPerSecond; }

glm::ivec2 SdlBackend::ScreenSize() const {
    int w = 0, h = 0;
    if (impl->renderer) SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    return {w, h};
}

AudioOutput& SdlBackend::Audio() { return *impl->audio; }

void SdlBackend::OpenLink(const std::string& url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web) {
        Debug::Log("Link not opened (only http and https links open on this platform): " + url);
        return;
    }
    Debug::Log("Opening link " + url);
    if (SDL_OpenURL(url.c_str()) != 0) Debug::Log("Link " + url + " cannot be opened: " + SDL_GetError());
}

}  // namespace engine
