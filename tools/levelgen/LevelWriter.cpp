/*
 * Turns a GeneratedLevel into one line of JSON on disk. The two public writers only choose the
 * folder and the file name; both then hand over to WriteRecord, which makes the folder, fills the
 * record and reports a failure as false. No state is kept between calls, so a second write to the
 * same place simply replaces the first.
 */
#include "LevelWriter.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

std::string JoinWithSpaces(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

}  // namespace

bool LevelWriter::Write(const std::filesystem::path& levelsDir, int chapter, int level,
                        const GeneratedLevel& made) {
    return WriteRecord(levelsDir / ("Chapter_" + std::to_string(chapter)),
                       "Lvl_" + std::to_string(level) + ".json", made);
}

bool LevelWriter::WriteDay(const std::filesystem::path& dailyDir, std::chrono::year_month_day day,
                           const GeneratedLevel& made) {
    const int year = static_cast<int>(day.year());
    char fileName[32];
    // Zero padding makes the names sort by date as plain text: Daily_2027-03-05.json comes before
    // Daily_2027-10-01.json.
    std::snprintf(fileName, sizeof fileName, "Daily_%04d-%02u-%02u.json", year,
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return WriteRecord(dailyDir / std::to_string(year), fileName, made);
}

bool LevelWriter::WriteRecord(const std::filesystem::path& dir, const std::string& fileName,
                              const GeneratedLevel& made) {
    const std::filesystem::path file = dir / fileName;
    std::error_code error;
    // This overload does not throw. If the folder cannot be made, the file below does not open and
    // the test on out reports it.
    std::filesystem::create_directories(dir, error);
    // ordered_json keeps the fields in the order a reader expects, word first.
    nlohmann::ordered_json record;
    record["word"] = made.word;
    record["answersList"] = JoinWithSpaces(made.answers);
    record["extraWordsList"] = JoinWithSpaces(made.extras);
    std::ofstream out(file, std::ios::trunc);
    out << record.dump() << '\n';
    if (!out) {
        std::cerr << "levelgen: cannot write " << file << '\n';
        return false;
    }
    return true;
}

}  // namespace levelgen
