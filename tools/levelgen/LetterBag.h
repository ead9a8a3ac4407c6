#pragma once
// The letters of a word as a multiset of a-z, for "can this wheel make that word" questions.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace levelgen {

class LetterBag {
public:
    explicit LetterBag(std::string_view word);  // word holds only the letters a-z
    bool Holds(const LetterBag& other) const;   // whether other's letters, repeats included, are all here
    int Distinct() const;                       // how many different letters
    std::string Key() const;                    // the letters in alphabetical order: equal for anagrams

private:
    std::array<std::uint8_t, 26> counts{};
    std::uint32_t mask = 0;  // bit i set when letter 'a' + i occurs; a cheap first test for Holds
};

}  // namespace levelgen
