#include "play/WordLists.h"

#include <string_view>

#include "util/MyExtensions.h"
#include "util/TextCase.h"

namespace play {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Only U+0020 separates words: two spaces in a row make an empty word, and a tab or line break
// belongs to the word it touches.
std::vector<std::string> SplitAtSpaces(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t space; (space = text.find(' ', start)) != std::string::npos; start = space + 1)
        pieces.push_back(text.substr(start, space - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Trims text in place (the record keeps the trimmed form) and returns its upper-cased words.
std::vector<std::string> TrimAndSplit(std::string& text) {
    text = Trimmed(text);
    return SplitAtSpaces(MyFunctions::ToUpperCulture(text));
}

}  // namespace

void FetchWordsList(Level& myLevel, std::vector<std::string>& myAnswersList,
                    std::vector<std::string>& myExtraWordsList) {
    std::vector<std::string> answers = TrimAndSplit(myLevel.answersList);
    myAnswersList = MyFunctions::MyExtensions::ShuffleListOfStrings(answers);
    if (myLevel.extraWordsList.empty()) return;
    myExtraWordsList = TrimAndSplit(myLevel.extraWordsList);
}

}  // namespace play
