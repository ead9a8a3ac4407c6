/*
 * Reduces a word to letter counts plus a bit mask, so containment, distinct letters and an anagram
 * key need no string searches.
 */
#include "LetterBag.h"

#include <bit>

namespace levelgen {

LetterBag::LetterBag(std::string_view word) {
    for (char c : word) {
        const int i = c - 'a';
        ++counts[i];
        mask |= 1u << i;
    }
}

bool LetterBag::Holds(const LetterBag& other) const {
    if ((other.mask & ~mask) != 0) return false;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (other.counts[i] > counts[i]) return false;
    return true;
}

int LetterBag::Distinct() const {
    return std::popcount(mask);
}

// Each letter repeats as often as it is counted: "noon" gives "nnoo".
std::string LetterBag::Key() const {
    std::string key;
    for (std::size_t i = 0; i < counts.size(); ++i) key.append(counts[i], static_cast<char>('a' + i));
    return key;
}

}  // namespace levelgen
