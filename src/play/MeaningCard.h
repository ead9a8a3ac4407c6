#pragma once
// The meaning card of the play scene: a dialogue with a word, its parts of speech and its first
// senses. A word without a meaning opens no card. Over the wheel it covers tracing like the
// other dialogues; over another dialogue it leaves that dialogue's state as it found it.
#include <cstddef>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace play {

struct WordMeaning;

class MeaningCard : public engine::Behaviour {
public:
    // --- scene content ---
    engine::Animator* dialogue = nullptr;  // triggers "Open" and "Close"
    engine::Text* wordText = nullptr;
    engine::Text* sensesText = nullptr;  // wraps at its width and shrinks to its height

    MeaningCard();
    static MeaningCard* instance();  // the live card, or null

    void Awake() override;
    void OnDestroy() override;

    bool Open(const std::string& word);  // false, and nothing opens, when the word has no meaning
    void Close();                        // the close button; nothing when the card is closed
    bool IsOpen() const { return open; }
    const std::string& Word() const { return shownWord; }

    // The senses as the card lists them: numbered, part of speech, base form, a blank line between.
    static std::string SensesText(const WordMeaning& meaning);

private:
    bool open = false;
    bool coversWheel = false;  // opened over the wheel, not over another dialogue
    std::string shownWord;
};

}  // namespace play
