#include "engine/Resources.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FileBytes.h"

namespace engine {

namespace {

std::filesystem::path& AssetsPath() {
    static std::filesystem::path folder = LEXO_ASSETS_DIR;
    return folder;
}

std::filesystem::path& RootPath() {
    static std::filesystem::path root = AssetsPath();
    return root;
}

// Asset paths are written by the game, never typed by a user, so anything that could reach
// outside the root is a mistake worth a log line rather than a file read.
bool StaysInsideRoot(const std::filesystem::path& relative) {
    return !relative.empty() && !relative.has_root_path() &&
           std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

void Resources::SetAssetsFolder(const std::filesystem::path& folder) {
    AssetsPath() = folder;
    RootPath() = folder;
}

const std::filesystem::path& Resources::AssetsFolder() {
    return AssetsPath();
}

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

bool Resources::HasJson(std::string_view path) {
    std::error_code error;
    return StaysInsideRoot(path) && std::filesystem::is_regular_file(Root() / (std::string(path) + ".json"), error);
}

namespace {

// The bytes of root/name, read whole; empty, with one log line, when the path is refused, the
// file missing, of another kind or larger than maxBytes.
std::optional<std::string> ReadAsset(std::string_view path, const std::string& name,
                                     std::uintmax_t maxBytes = FileBytes::kAnySize) {
    if (!StaysInsideRoot(path)) {
        Debug::Log("Resources: refused asset path \"" + std::string(path) +
                   "\" (empty, absolute or with \"..\")");
        return std::nullopt;
    }
    const std::filesystem::path file = Resources::Root() / name;
    std::string why;
    std::optional<std::string> bytes = FileBytes::Read(file, &why, maxBytes);
    if (!bytes && why.empty()) Debug::Log("Resources: missing data asset " + name + " (looked for " + file.string() + ")");
    if (!bytes && !why.empty()) Debug::Log("Resources: refused data asset " + name + ": " + why);
    return bytes;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return ReadAsset(path, std::string(path));
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, std::uintmax_t maxBytes) {
    const std::string name = std::string(path) + ".json";
    const std::optional<std::string> text = ReadAsset(path, name, maxBytes);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {  // syntax errors, and numbers beyond a double
        Debug::Log("Resources: malformed JSON in data asset " + name + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
