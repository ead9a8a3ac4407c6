#pragma once
// One level as the generator makes it, before it is written as a record.
#include <string>
#include <vector>

namespace levelgen {

struct GeneratedLevel {
    std::string word;                  // the wheel's letters, lower case, scrambled
    std::vector<std::string> answers;  // hidden words, lower case
    std::vector<std::string> extras;   // every other word the wheel can make, lower case
};

}  // namespace levelgen
