#pragma once
// Where the program's assets are, and data assets loaded by path: "Levels/Chapter_3/Lvl_5" names
// <root>/Levels/Chapter_3/Lvl_5.json. Paths are relative to the root and may not leave it.
// The assets folder is the one place every shipped file is found from (an installed program's
// differs from a build's); the root starts there and moves alone when data comes from elsewhere.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FileBytes.h"

namespace engine {

class Resources {
public:
    // Makes every shipped file come from folder, and the root start there (by default the
    // source tree's assets, as compiled in).
    static void SetAssetsFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& AssetsFolder();  // the current assets folder
    // Makes asset paths start from root (by default the assets folder).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();  // the current root
    // Parses root/path + ".json"; nullopt and one log line naming the path when it is refused
    // (empty, absolute or with a ".." part), missing, not a regular file, larger than maxBytes or
    // not valid JSON (a number beyond a double is not valid).
    static std::optional<nlohmann::json> LoadJson(std::string_view path, std::uintmax_t maxBytes = FileBytes::kAnySize);
    static bool HasJson(std::string_view path);  // whether LoadJson(path) finds a file to read, quietly
    // The bytes of root/path (path names the file with its extension); nullopt and one log line
    // naming the path when it is refused or missing.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
