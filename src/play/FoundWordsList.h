#pragma once
// The extra words found in this level, as word pills in the extra-words dialogue, newest first;
// a pill opens the word's meaning card, and a word without a meaning shows a pill that takes no
// clicks. The pills follow the found list whenever it changes.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Template.h"

namespace engine {
class Text;
}

namespace play {

class FoundWordsList : public engine::Behaviour {
public:
    // --- scene content ---
    engine::Template wordPill;            // a button with a label among its descendants; sized by the list
    engine::Text* emptyText = nullptr;    // shown while no extra word is found
    float width = 720, pillHeight = 72, gap = 14;  // canvas units: the list's width, the pills' rows
    float charWidth = 24, padding = 44;   // a pill's width: its letters times charWidth, plus padding
    int maxRows = 4;                      // older words beyond these rows are left out

    void LateUpdate() override;  // rebuilds the pills when the found list has changed

private:
    void Rebuild(const std::vector<std::string>& words);
    std::size_t shownCount = static_cast<std::size_t>(-1);
};

}  // namespace play
