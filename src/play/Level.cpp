/*
 * Loads a level record and passes it on only when its hidden words can be traced from the wheel's
 * letters. LoadAt parses the JSON, reads the three texts and then asks WhyUnsolvable for a reason
 * to refuse; a reason ends in a log line and nullopt. The extra words are not checked against the
 * wheel.
 */
#include "play/Level.h"

#include <algorithm>
#include <set>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "play/WordLists.h"
#include "util/Letters.h"
#include "util/TextCase.h"

namespace play {

namespace {

// Copies field key into out; a missing field counts as wrong unless it is optional.
bool ReadText(const nlohmann::json& record, const char* key, bool optional, std::string& out) {
    const auto found = record.find(key);
    // A missing optional field succeeds and leaves out untouched, so extraWordsList stays empty.
    if (found == record.end()) return optional;
    if (!found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

// Whether every letter of word has a tile of its own on the wheel.
bool OnTheWheel(MyFunctions::Letters word, MyFunctions::Letters wheel) {
    // std::includes needs both ranges sorted and counts repeats: "AAB" does not fit a wheel of
    // "ABC", as its second A finds no partner. Both parameters are copies, so the caller's wheel
    // keeps its order.
    std::sort(word.begin(), word.end());
    std::sort(wheel.begin(), wheel.end());
    return std::includes(wheel.begin(), wheel.end(), word.begin(), word.end());
}

// Why the record's grid could never be filled, compared as the play scene compares (upper case);
// empty when every hidden word can be traced.
std::string WhyUnsolvable(const Level& level) {
    const MyFunctions::Letters wheel = MyFunctions::ToLetters(MyFunctions::ToUpperInvariant(level.word));
    if (wheel.empty()) return "its word is empty";
    if (wheel.size() > Level::kMostWheelLetters)
        return "its word has " + std::to_string(wheel.size()) + " letters, more than the wheel's " +
               std::to_string(Level::kMostWheelLetters);
    std::set<std::string> seen;
    for (const std::string& answer : SplitWords(level.answersList)) {
        if (answer.empty()) return "an answer is blank";
        if (!seen.insert(answer).second) return "the answer " + answer + " repeats";
        const MyFunctions::Letters letters = MyFunctions::ToLetters(answer);
        // OnTheWheel would refuse a longer answer too; testing the length first gives the log the
        // clearer reason.
        if (letters.size() > wheel.size()) return "the answer " + answer + " is longer than the wheel";
        if (!OnTheWheel(letters, wheel)) return "the answer " + answer + " is not on the wheel";
    }
    return {};
}

}  // namespace

// PathFor(2, 5) gives "Levels/Chapter_2/Lvl_5", without padding. Saved progress is matched by this
// text, so another format would make a level's saved progress look like another level's.
std::string Level::PathFor(int chapter, int level) {
    return "Levels/Chapter_" + std::to_string(chapter) + "/Lvl_" + std::to_string(level);
}

// Tells only that a file is there; Load may still refuse its contents.
bool Level::Exists(int chapter, int level) {
    return engine::Resources::HasJson(PathFor(chapter, level));
}

std::optional<Level> Level::Load(int chapter, int level) { return LoadAt(PathFor(chapter, level)); }

std::optional<Level> Level::LoadAt(const std::string& path) {
    const std::optional<nlohmann::json> record = engine::Resources::LoadJson(path, kMostRecordBytes);
    if (!record) return std::nullopt;
    Level loaded;
    if (!record->is_object() || !ReadText(*record, "word", false, loaded.word) ||
        !ReadText(*record, "answersList", false, loaded.answersList) ||
        !ReadText(*record, "extraWordsList", true, loaded.extraWordsList)) {
        engine::Debug::Log("Level: malformed record " + path +
                           " (needs texts \"word\" and \"answersList\", and \"extraWordsList\" if present)");
        return std::nullopt;
    }
    // Runs after the fields are read, since it compares word with answersList.
    if (const std::string why = WhyUnsolvable(loaded); !why.empty()) {
        engine::Debug::Log("Level: unsolvable record " + path + " (" + why + ")");
        return std::nullopt;
    }
    return loaded;
}

}  // namespace play
