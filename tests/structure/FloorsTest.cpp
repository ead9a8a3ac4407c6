#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The folders of src/ stand in floors, drawn in ARCHITECTURE.md under "## Floors" from the top
// down: a file may include its own folder and any folder below it, never one above. The drawing
// is the rule, so the check reads it from there and the two cannot drift apart.

namespace {

namespace fs = std::filesystem;

const fs::path kSourceTree = LEXO_SOURCE_DIR;

std::string Trimmed(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// The floors from the bottom up ("engine", "engine/sdl", ...), read from the first fenced block
// after the heading: each line that starts with a folder ending in '/' is a floor.
std::vector<std::string> FloorsDrawnIn(const fs::path& architecture) {
    std::ifstream in(architecture);
    std::vector<std::string> floors;
    std::string line;
    bool inSection = false, inBlock = false;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (!inSection) {
            inSection = line == "## Floors";
            continue;
        }
        if (line.starts_with("```")) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (!inBlock) continue;
        std::istringstream words(line);
        std::string first;
        if (words >> first && first.size() > 1 && first.ends_with('/'))
            floors.insert(floors.begin(), first.substr(0, first.size() - 1));
    }
    return floors;
}

// What an include names, as a path inside src/: beside the including file when such a file is
// there (a bare or relative name), else from src/ itself.
std::string IncludedPath(const fs::path& src, const fs::path& file, const std::string& written) {
    const fs::path beside = (file.parent_path() / written).lexically_normal();
    if (fs::exists(beside)) return beside.lexically_relative(src).generic_string();
    return fs::path(written).lexically_normal().generic_string();
}

// The floor a path inside src/ stands on: the longest drawn folder that holds it, or -1.
int FloorOf(const std::vector<std::string>& floors, const std::string& path) {
    int found = -1;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const std::string& folder = floors[i];
        if (path.starts_with(folder + "/") && folder.size() > longest) {
            found = static_cast<int>(i);
            longest = folder.size();
        }
    }
    return found;
}

// Every breach of the drawing in the tree: a file in a folder the drawing leaves out, a drawn
// folder that is not there, and an include of a folder above the file's own.
std::vector<std::string> Breaches(const fs::path& src, const std::vector<std::string>& floors) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> breaches;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        if (!fs::is_directory(src / floors[i]))
            breaches.push_back("src/" + floors[i] + "/ is drawn but not there");
        if (std::find(floors.begin(), floors.begin() + static_cast<std::ptrdiff_t>(i), floors[i]) !=
            floors.begin() + static_cast<std::ptrdiff_t>(i))
            breaches.push_back("src/" + floors[i] + "/ is drawn twice");
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        const int own = FloorOf(floors, file);
        if (own < 0) {
            breaches.push_back("src/" + file + " stands in a folder the drawing leaves out");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const int target = FloorOf(floors, IncludedPath(src, entry.path(), match[1].str()));
            if (target > own)
                breaches.push_back("src/" + file + ":" + std::to_string(number) + " includes " +
                                   match[1].str() + ", a floor above " +
                                   floors[static_cast<std::size_t>(own)] + "/");
        }
    }
    return breaches;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(Floors, NoFileIncludesAFolderAboveItsOwnInTheOrderArchitectureDraws) {
    const fs::path architecture = kSourceTree / "ARCHITECTURE.md";
    ASSERT_TRUE(fs::is_regular_file(architecture)) << architecture << " is not there";
    const std::vector<std::string> floors = FloorsDrawnIn(architecture);
    ASSERT_GE(floors.size(), 2u) << architecture << " draws no floors in a fenced block under \"## Floors\"";
    EXPECT_EQ(floors.front(), "engine") << "the engine stands at the bottom";
    EXPECT_EQ(Lines(Breaches(kSourceTree / "src", floors)), "");
}

// The check itself, on a small tree: an include that climbs is named with its line, by its full
// path or relative to the including file, one that goes down or stays on its floor is not, and
// a folder missing from the drawing, or drawn twice, is named. The drawing may end its lines
// with carriage returns.
TEST(Floors, TheCheckNamesAnUpwardIncludeAndAFolderTheDrawingLeavesOut) {
    const fs::path root = fs::temp_directory_path() / ("floors-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const fs::path& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    };
    write("ARCHITECTURE.md",
          "# A\r\n\r\n## Floors \r\n\r\n```\r\ngone/     drawn only\r\ngame/     above\r\n"
          "engine/sdl/  the backend\r\nengine/   below\r\n```\r\n\r\n```\r\nlater/  not a floor\r\n```\r\n");
    write("src/engine/Core.h", "#pragma once\n#include <vector>\n#include \"engine/Other.h\"\n");
    write("src/engine/Other.h", "#pragma once\n\n  #  include \"game/Play.h\"\n");
    write("src/engine/Relative.cpp",
          "#include \"Core.h\"\n#include \"../game/Play.h\"\n#include \"sdl/Window.h\"\n");
    write("src/engine/sdl/Window.h", "#pragma once\n#include \"../Core.h\"\n");
    write("src/engine/sdl/Window.cpp", "#include \"engine/Core.h\"\n#include \"game/Play.h\"\n");
    write("src/game/Play.h", "#pragma once\n#include \"engine/sdl/Window.h\"\n#include \"Local.h\"\n");
    write("src/stray/Lost.cpp", "#include \"engine/Core.h\"\n");

    std::vector<std::string> floors = FloorsDrawnIn(root / "ARCHITECTURE.md");
    EXPECT_EQ(floors, (std::vector<std::string>{"engine", "engine/sdl", "game", "gone"}));
    std::vector<std::string> found = Breaches(root / "src", floors);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(Lines(found), "src/engine/Other.h:3 includes game/Play.h, a floor above engine/\n"
                            "src/engine/Relative.cpp:2 includes ../game/Play.h, a floor above engine/\n"
                            "src/engine/Relative.cpp:3 includes sdl/Window.h, a floor above engine/\n"
                            "src/engine/sdl/Window.cpp:2 includes game/Play.h, a floor above engine/sdl/\n"
                            "src/gone/ is drawn but not there\n"
                            "src/stray/Lost.cpp stands in a folder the drawing leaves out\n");

    floors.push_back("engine/sdl");
    EXPECT_THAT(Breaches(root / "src", floors), ::testing::Contains("src/engine/sdl/ is drawn twice"));
    fs::remove_all(root);
}

}  // namespace
