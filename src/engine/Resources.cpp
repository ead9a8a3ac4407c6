#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Debug.h"

namespace engine {

namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = LEXO_ASSETS_DIR;
    return root;
}

// Asset paths are written by the game, never typed by a user, so anything that could reach
// outside the root is a mistake worth a log line rather than a file read.
bool StaysInsideRoot(const std::filesystem::path& relative) {
    return !relative.empty() && !relative.has_root_path() &&
           std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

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

// Opens root/name for reading; false, with one log line, when the path is refused or the file missing.
bool OpenAsset(std::string_view path, const std::string& name, std::ifstream& in) {
    if (!StaysInsideRoot(path)) {
        Debug::Log("Resources: refused asset path \"" + std::string(path) +
                   "\" (empty, absolute or with \"..\")");
        return false;
    }
    const std::filesystem::path file = Resources::Root() / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
    if (!in.is_open()) Debug::Log("Resources: missing data asset " + name + " (looked for " + file.string() + ")");
    return in.is_open();
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::ifstream in;
    if (!OpenAsset(path, std::string(path), in)) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    const std::string name = std::string(path) + ".json";
    std::ifstream in;
    if (!OpenAsset(path, name, in)) return std::nullopt;
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        Debug::Log("Resources: malformed JSON in data asset " + name + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
