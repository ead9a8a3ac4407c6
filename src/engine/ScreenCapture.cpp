/*
 * Both captures go through Read, which asks the current engine's backend for the frame at a size
 * factor: 1 for pixels in memory, superSize for a screenshot. A screenshot is then encoded as PNG
 * and written, and the first step that fails ends it.
 */
#include "engine/ScreenCapture.h"

#include "engine/Engine.h"
#include "engine/Files.h"

namespace engine {

namespace {
std::optional<Texture2D> Read(int superSize, std::string* error) {
    if (!Engine::HasCurrent()) {
        if (error) *error = "no engine is running";
        return std::nullopt;
    }
    Engine& engine = Engine::Current();
    return engine.GetBackend().ReadScreenPixels(engine, superSize, error);
}
}  // namespace

std::optional<Texture2D> ScreenCapture::ReadScreenPixels(std::string* error) { return Read(1, error); }

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, int superSize, std::string* error) {
    const std::optional<Texture2D> picture = Read(superSize, error);
    if (!picture) return false;
    const std::vector<std::uint8_t> png = picture->EncodeToPNG();
    // Checked before writing, so a failed encoding leaves an earlier file untouched.
    if (png.empty()) {
        if (error) *error = "cannot encode the frame as PNG";
        return false;
    }
    return Files::WriteAllBytes(file, png, error);
}

}  // namespace engine
