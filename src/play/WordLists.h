#pragma once
// Turns a level record's texts into the play scene's word lists.
#include <string>
#include <vector>

#include "play/Level.h"

namespace play {

// The words of a record's list as the play scene sees them: text trimmed, in upper case, split at
// every single space, empty pieces kept.
std::vector<std::string> SplitWords(const std::string& text);

bool HasWord(const std::vector<std::string>& words, const std::string& word);

// Trims myLevel's answersList and stores it back, then sets myAnswersList to its words in upper
// case, split at every single space (empty pieces kept), in shuffled order. When the record has
// extra words, does the same to extraWordsList and myExtraWordsList but keeps the record's order;
// otherwise leaves myExtraWordsList untouched.
void FetchWordsList(Level& myLevel, std::vector<std::string>& myAnswersList,
                    std::vector<std::string>& myExtraWordsList);

}  // namespace play
