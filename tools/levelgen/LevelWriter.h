#pragma once
// Writes generated levels as the game's records: Chapter_<c>/Lvl_<l>.json under the levels folder,
// {"word": ..., "answersList": ..., "extraWordsList": ...} with the lists joined by single spaces.
#include <filesystem>

#include "GeneratedLevel.h"

namespace levelgen {

class LevelWriter {
public:
    // Writes one record; false (after a message on stderr) when the file cannot be written.
    static bool Write(const std::filesystem::path& levelsDir, int chapter, int level,
                      const GeneratedLevel& made);
};

}  // namespace levelgen
