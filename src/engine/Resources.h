#pragma once
// Data assets loaded by path: "Levels/Chapter_3/Lvl_5" names <root>/Levels/Chapter_3/Lvl_5.json.
// Paths are relative to the root and may not leave it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);  // folder that asset paths start from (default: the assets)
    static const std::filesystem::path& Root();       // the current root
    // Parses root/path + ".json"; nullopt and one log line naming the path when it is refused
    // (absolute or with a ".." part), missing or not valid JSON.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
};

}  // namespace engine
