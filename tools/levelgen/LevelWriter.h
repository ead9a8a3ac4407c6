#pragma once
// Writes generated levels as the game's records, {"word": ..., "answersList": ...,
// "extraWordsList": ...} with the lists joined by single spaces: a chapter's level as
// Chapter_<c>/Lvl_<l>.json under the levels folder, the level of a day as
// <YYYY>/Daily_<YYYY>-<MM>-<DD>.json under the daily folder.
#include <chrono>
#include <filesystem>

#include "GeneratedLevel.h"

namespace levelgen {

class LevelWriter {
public:
    // Each writes one record; false (after a message on stderr) when the file cannot be written.
    static bool Write(const std::filesystem::path& levelsDir, int chapter, int level,
                      const GeneratedLevel& made);
    static bool WriteDay(const std::filesystem::path& dailyDir, std::chrono::year_month_day day,
                         const GeneratedLevel& made);

private:
    static bool WriteRecord(const std::filesystem::path& dir, const std::string& fileName,
                            const GeneratedLevel& made);
};

}  // namespace levelgen
