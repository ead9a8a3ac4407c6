#include "engine/ScreenCapture.h"

#include <algorithm>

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

// Whether path lies inside folder, after resolving "..", links and the working folder.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    const std::filesystem::path root = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
    const auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end();
}

}  // namespace

std::string ScreenCapture::RefusedPlace(const std::filesystem::path& file, const std::filesystem::path& folder) {
    // Resolving stops at a link that leads nowhere yet, and writing would create its target:
    // one pointing into the store would overwrite its files.
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) return "is a link";
    if (Inside(file, folder)) return "lies inside the data folder";
    return {};
}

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
