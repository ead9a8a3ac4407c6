#pragma once
// The game's shuffles: a text, a list of texts and a list of scene objects. Every call makes its
// own generator with its own seed and shuffles by Fisher-Yates in Durstenfeld's form, so every
// order is equally likely; fewer than two elements come back unchanged. The seed is fresh entropy,
// unless the running engine was given a seed: then it comes from the engine's random source, so a
// seeded run repeats every shuffle.
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "util/Letters.h"

namespace MyFunctions {

class MyExtensions {
public:
    MyExtensions() = delete;

    // A shuffled order of str's letters that differs from str; str itself when it has fewer than
    // two different letters, since no other order exists.
    static Letters Anagram(const Letters& str);
    // A new sequence holding str's letters in random order (it may equal str).
    static Letters ShuffleCharsInString(const Letters& str);
    // Shuffles shufflingList in place and returns a copy of it in the new order.
    static std::vector<std::string> ShuffleListOfStrings(std::vector<std::string>& shufflingList);

    template <class T>
    static std::vector<T> ShuffleList(std::vector<T>& list) {  // as ShuffleListOfStrings, for scene objects
        Shuffle(list);
        return list;
    }

private:
    static std::mt19937 NewGenerator();  // a generator no other call shares, seeded as above

    template <class Sequence>
    static void Shuffle(Sequence& items) {
        std::mt19937 generator = NewGenerator();
        for (std::size_t n = items.size(); n >= 2; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            using std::swap;
            swap(items[pick(generator)], items[n - 1]);
        }
    }
};

}  // namespace MyFunctions
