#pragma once
// Chooses the senses a word's meaning card shows and writes them as one line of the game's
// meanings asset: WORD, then one field per sense, "p|definition" or "p:lemma|definition" when the
// sense belongs to a base form (p is n, v, a or r), all separated by tabs; or WORD and "=BASE"
// when the word's senses are the first senses of a base form that has a line of its own.
#include <string>
#include <vector>

#include "WordNet.h"

namespace meaningsgen {

struct Sense {
    PartOfSpeech pos;
    std::string lemma;       // the WordNet lemma: the word itself or its base form
    std::string definition;
};

class MeaningBook {
public:
    // Up to maxSenses senses of word (lower case): its own lemmas before its base forms, the most
    // used part of speech first, at most two from one lemma while another has senses; proper
    // names, vulgar and slurring senses and repeated definitions left out.
    static std::vector<Sense> SensesOf(const WordNet& wordNet, const std::string& word, std::size_t maxSenses);
    static std::string Line(const std::string& word, const std::vector<Sense>& senses);  // no newline
    // Whether a sense is vulgar, slurring or disparaging: a usage domain marks it so (obscenity,
    // disparagement, ethnic slur, profanity) or its gloss calls it an offensive term.
    static bool Offensive(const Synset& synset);
    // Whether word has senses (its own or its base forms') and every one is offensive: such a word
    // is only a slur or an insult, and the levels leave it out.
    static bool OnlyOffensive(const WordNet& wordNet, const std::string& word);
    // The one base lemma whose first senses are exactly word's senses, given that lemma's own
    // senses; empty when the senses come from the word itself or from several lemmas.
    static std::string SharedBase(const std::string& word, const std::vector<Sense>& senses,
                                  const std::vector<Sense>& baseSenses);
    static std::string RedirectLine(const std::string& word, const std::string& base);  // no newline
};

}  // namespace meaningsgen
