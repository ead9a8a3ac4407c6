/*
 * Looks words up in a tab-separated text asset that is parsed once and kept until Unload. Read
 * indexes each line by its first column and leaves the rest unparsed; Senses cuts that rest into
 * fields at look-up and ParseSense turns each into a sense. A line may instead redirect to a base
 * word, whose senses are then returned with the base form filled in. Find and Has both go through
 * this path.
 */
#include "play/WordMeanings.h"

#include <unordered_map>

#include "engine/Debug.h"
#include "engine/Resources.h"

namespace play {

namespace {

// The asset's text and, for each word, the rest of its line (the sense fields or "=BASE").
struct Book {
    std::string text;
    // Keys and values are views into text, so they hold only while its characters stay in place
    // and unchanged.
    std::unordered_map<std::string_view, std::string_view> lines;
};

std::optional<Book>& Loaded() {
    static std::optional<Book> book;
    return book;
}

Book Read() {
    Book book;
    // A missing asset leaves an empty book, which is kept like any other: look-ups then find
    // nothing, and the load isn't tried again until Unload.
    if (std::optional<std::string> text = engine::Resources::LoadText(WordMeanings::kAssetPath)) book.text = std::move(*text);
    const std::string_view all = book.text;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        // The last line may lack a line break; start then lands past the end and the loop stops.
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = all.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        if (line.empty() || line.front() == '#' || tab == std::string_view::npos) continue;
        // emplace keeps the existing entry, so the first line wins when a word appears twice.
        book.lines.emplace(line.substr(0, tab), line.substr(tab + 1));
    }
    return book;
}

const Book& TheBook() {
    if (!Loaded()) Loaded() = Read();
    return *Loaded();
}

// Cuts the first field off rest: "n|cat", tab, "v|run" returns "n|cat" and leaves "v|run". With no
// tab left it returns everything and empties rest, which ends the loop in Senses.
std::string_view Field(std::string_view& rest) {
    const std::size_t tab = rest.find('\t');
    const std::string_view field = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return field;
}

std::string PartOfSpeech(char letter) {
    switch (letter) {
        case 'n': return "noun";
        case 'v': return "verb";
        case 'a': return "adjective";
        case 'r': return "adverb";
        default: return {};
    }
}

// "p|definition" or "p:base|definition"; nullopt when the field is not of that shape.
std::optional<WordSense> ParseSense(std::string_view field) {
    const std::size_t bar = field.find('|');
    if (bar == std::string_view::npos || bar == 0 || bar + 1 == field.size()) return std::nullopt;
    WordSense sense{.partOfSpeech = PartOfSpeech(field.front()), .definition = std::string(field.substr(bar + 1))};
    if (sense.partOfSpeech.empty()) return std::nullopt;
    // In "v:RUN|move fast" the bar is at 5, so the base is the 3 characters from index 2, "RUN".
    // In "v|move" the bar is at 1 and there is no base. Other prefixes, such as "v:|", are
    // refused.
    if (bar > 2 && field[1] == ':') sense.baseForm = field.substr(2, bar - 2);
    else if (bar != 1) return std::nullopt;
    return sense;
}

std::vector<WordSense> Senses(const Book& book, std::string_view word, bool followRedirect) {
    const auto found = book.lines.find(word);
    if (found == book.lines.end()) return {};
    std::string_view rest = found->second;
    if (rest.starts_with('=')) {
        // Only one redirect is followed, so a chain or a loop of them ends here with no senses.
        if (!followRedirect) return {};
        const std::string_view base = rest.substr(1);
        std::vector<WordSense> senses = Senses(book, base, false);
        std::string lower(base);
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // With RUNNING stored as "=RUN", RUN's senses come back with base form "run"; a sense that
        // names its own base keeps it.
        for (WordSense& sense : senses)
            if (sense.baseForm.empty()) sense.baseForm = lower;
        return senses;
    }
    std::vector<WordSense> senses;
    while (!rest.empty())
        if (std::optional<WordSense> sense = ParseSense(Field(rest))) senses.push_back(std::move(*sense));
    return senses;
}

}  // namespace

std::optional<WordMeaning> WordMeanings::Find(std::string_view word) {
    std::vector<WordSense> senses = Senses(TheBook(), word, true);
    // Also covers an entry whose fields were all malformed, which keeps the promise that senses is
    // never empty.
    if (senses.empty()) return std::nullopt;
    return WordMeaning{.word = std::string(word), .senses = std::move(senses)};
}

bool WordMeanings::Has(std::string_view word) { return Find(word).has_value(); }

void WordMeanings::Unload() { Loaded().reset(); }

}  // namespace play
