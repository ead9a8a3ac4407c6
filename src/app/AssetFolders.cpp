#include "app/AssetFolders.h"

#include <SDL.h>

#include "engine/AudioClip.h"
#include "engine/Resources.h"

namespace app {

std::optional<std::filesystem::path> AssetFolders::InstalledNextTo(const std::filesystem::path& binFolder) {
    const std::filesystem::path folder = (binFolder / ".." / "share" / "lexorama").lexically_normal();
    std::error_code error;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing,
    // so both cases end as nullopt.
    if (!std::filesystem::is_directory(folder / "Levels", error)) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> AssetFolders::UseInstalled() {
    char* base = SDL_GetBasePath();  // the executable's folder, resolved by SDL from the running process
    if (!base) return std::nullopt;
    const std::filesystem::path binFolder = base;
    SDL_free(base);
    std::optional<std::filesystem::path> folder = InstalledNextTo(binFolder);
    if (folder) Use(*folder);
    return folder;
}

void AssetFolders::Use(const std::filesystem::path& folder) {
    engine::Resources::SetAssetsFolder(folder);
    engine::AudioClip::SetFolder(folder / "sounds");
}

}  // namespace app
