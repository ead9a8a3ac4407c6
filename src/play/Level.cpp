#include "play/Level.h"

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace play {

namespace {

// Copies field key into out; a missing field counts as wrong unless it is optional.
bool ReadText(const nlohmann::json& record, const char* key, bool optional, std::string& out) {
    const auto found = record.find(key);
    if (found == record.end()) return optional;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

}  // namespace

std::string Level::PathFor(int chapter, int level) {
    return "Levels/Chapter_" + std::to_string(chapter) + "/Lvl_" + std::to_string(level);
}

std::optional<Level> Level::Load(int chapter, int level) {
    const std::string path = PathFor(chapter, level);
    const std::optional<nlohmann::json> record = engine::Resources::LoadJson(path);
    if (!record) return std::nullopt;
    Level loaded;
    if (!record->is_object() || !ReadText(*record, "word", false, loaded.word) ||
        !ReadText(*record, "answersList", false, loaded.answersList) ||
        !ReadText(*record, "extraWordsList", true, loaded.extraWordsList)) {
        engine::Debug::Log("Level: malformed record " + path +
                           " (needs texts \"word\" and \"answersList\", and \"extraWordsList\" if present)");
        return std::nullopt;
    }
    return loaded;
}

}  // namespace play
