#pragma once
// Where the program finds its assets. An installed program keeps them in share/lexorama beside its
// bin folder (wherever the prefix is); a program run from its build folder uses the source tree's
// assets and the build's generated sounds, as compiled in.
#include <filesystem>
#include <optional>

namespace app {

class AssetFolders {
public:
    // The installed assets folder for a program in binFolder (binFolder/../share/lexorama), when it
    // holds the level records; nullopt otherwise.
    static std::optional<std::filesystem::path> InstalledNextTo(const std::filesystem::path& binFolder);
    // Points the assets folder (every asset but the sounds) and the sounds at the installed
    // folder of this program, when it has one; returns that folder.
    static std::optional<std::filesystem::path> UseInstalled();
    static void Use(const std::filesystem::path& folder);  // every asset and the sounds come from folder
};

}  // namespace app
