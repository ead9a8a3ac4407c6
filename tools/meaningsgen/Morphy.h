#pragma once
// WordNet's morphology (morphy): the base forms of a word in one part of speech, from the
// exception list of irregular forms, the word itself when it is a lemma, and the detachment rules
// (suffix to remove, ending to add) whose result is a lemma.
#include <string>
#include <vector>

#include "WordNet.h"

namespace meaningsgen {

class Morphy {
public:
    // Lemmas of pos that word is a form of, without repeats: exceptions first, then the word itself,
    // then the rules' results in the order WordNet lists its rules.
    static std::vector<std::string> BaseForms(const WordNet& wordNet, const std::string& word, PartOfSpeech pos);
};

}  // namespace meaningsgen
