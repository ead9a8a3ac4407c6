/*
 * Feeds scripted input to the engine and records what would otherwise reach a desktop. Queued
 * input waits until PollEvents hands it over, pointers first and keys last, and empties the
 * queues; opened links and folders pile up until a Take call swaps them out.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/Engine.h"

namespace engine {

void HeadlessBackend::PollEvents(Engine& engine) {
    for (const PointerEvent& e : queued) engine.input.Apply(e);
    queued.clear();
    if (backQueued) engine.input.PressBack();
    backQueued = false;
    // Notches queued since the last poll arrive as one sum, so 1 and -1 cancel out and no scroll
    // is sent.
    if (wheelQueued != 0) engine.input.Scroll(wheelQueued);
    wheelQueued = 0;
    for (const KeyPress& key : keysQueued) engine.input.PressKey(key);
    keysQueued.clear();
}

bool HeadlessBackend::OpenLink(const std::string& url) {
    if (linkOpener) links.push_back(url);
    return linkOpener;
}

bool HeadlessBackend::OpenFolder(const std::filesystem::path& folder) {
    if (linkOpener) folders.push_back(folder);
    return linkOpener;
}

std::vector<std::string> HeadlessBackend::TakeLinks() {
    std::vector<std::string> taken;
    taken.swap(links);
    return taken;
}

std::optional<Texture2D> HeadlessBackend::ReadScreenPixels(Engine& engine, int superSize, std::string* error) {
    if (pixelReader) return pixelReader(engine, superSize, error);
    if (error) *error = "the headless backend has no pixel reader, so it draws no pixels";
    return std::nullopt;
}

std::vector<std::filesystem::path> HeadlessBackend::TakeFolders() {
    std::vector<std::filesystem::path> taken;
    taken.swap(folders);
    return taken;
}

void HeadlessBackend::Render(Engine& engine) {
    // Counted before the renderer check, so presents add up even when nothing is drawn.
    ++presents;
    if (renderer) renderer(engine);
}

}  // namespace engine
