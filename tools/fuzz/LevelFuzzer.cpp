// libFuzzer target: a level record file read by the real loader, then split and upper-cased as
// the play scene does. A crash or sanitizer report is a fault; so is a record the loader accepts
// whose answers the wheel cannot hold.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "play/Level.h"
#include "play/WordLists.h"
#include "util/Letters.h"
#include "util/TextCase.h"

namespace {

std::filesystem::path Root() {
    static const std::filesystem::path root = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lexorama-level-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::filesystem::create_directories(std::filesystem::path(pattern) / "Levels/Chapter_1");
        engine::Resources::SetRoot(pattern);
        engine::Debug::BeginCapture();
        return std::filesystem::path(pattern);
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Root() / "Levels/Chapter_1/Lvl_1.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    const std::optional<play::Level> level = play::Level::Load(1, 1);
    if (level) {
        const MyFunctions::Letters wheel = MyFunctions::ToLetters(MyFunctions::ToUpperInvariant(level->word));
        for (const std::string& answer : play::SplitWords(level->answersList))
            if (answer.empty() || MyFunctions::ToLetters(answer).size() > wheel.size()) std::abort();
        play::SplitWords(level->extraWordsList);
    }
    engine::Debug::TakeCaptured();
    return 0;
}
