#include "play/WordLists.h"

#include <algorithm>

#include "util/Letters.h"
#include "util/MyExtensions.h"
#include "util/TextCase.h"

namespace play {

namespace {

// Unicode's White_Space characters: a record typed on a phone may end in a no-break space.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trimmed(const std::string& text) {
    const MyFunctions::Letters letters = MyFunctions::ToLetters(text);
    const auto first = std::find_if_not(letters.begin(), letters.end(), IsWhiteSpace);
    const auto last = std::find_if_not(letters.rbegin(), letters.rend(), IsWhiteSpace).base();
    return first < last ? MyFunctions::ToUtf8(std::u32string_view(&*first, static_cast<std::size_t>(last - first)))
                        : std::string();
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
    return SplitAtSpaces(MyFunctions::ToUpperInvariant(text));
}

}  // namespace

bool HasWord(const std::vector<std::string>& words, const std::string& word) {
    return std::ranges::find(words, word) != words.end();
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::string trimmed = text;
    return TrimAndSplit(trimmed);
}

void FetchWordsList(Level& myLevel, std::vector<std::string>& myAnswersList,
                    std::vector<std::string>& myExtraWordsList) {
    std::vector<std::string> answers = TrimAndSplit(myLevel.answersList);
    myAnswersList = MyFunctions::MyExtensions::ShuffleListOfStrings(answers);
    if (myLevel.extraWordsList.empty()) return;
    myExtraWordsList = TrimAndSplit(myLevel.extraWordsList);
}

}  // namespace play
