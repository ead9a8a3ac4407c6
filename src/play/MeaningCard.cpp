#include "play/MeaningCard.h"

#include <sstream>

#include "engine/Animator.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "play/PlayDialogue.h"
#include "play/WordMeanings.h"
#include "shared/AppController.h"
#include "shared/GameSettings.h"

namespace play {

using shared::AppController;

namespace {

engine::Ref<MeaningCard> liveCard;

// Breaks text at spaces so no line is longer than width characters (a longer word keeps its line).
std::string Wrapped(const std::string& text, std::size_t width) {
    std::istringstream words(text);
    std::string out, line;
    for (std::string word; words >> word;) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

}  // namespace

MeaningCard::MeaningCard() { BindMethod("Close", [this] { Close(); }); }

MeaningCard* MeaningCard::instance() { return liveCard.Get(); }

void MeaningCard::Awake() { liveCard = this; }

void MeaningCard::OnDestroy() {
    if (liveCard.Get() == this) liveCard = {};
}

std::string MeaningCard::SensesText(const WordMeaning& meaning, std::size_t lineLength) {
    std::string text;
    int number = 0;
    for (const WordSense& sense : meaning.senses) {
        std::string head = std::to_string(++number) + ". " + sense.partOfSpeech;
        if (!sense.baseForm.empty()) head += " (" + sense.baseForm + ")";
        text += (text.empty() ? "" : "\n\n") + Wrapped(head + ": " + sense.definition, lineLength);
    }
    return text;
}

bool MeaningCard::Open(const std::string& word) {
    if (open) return false;
    const std::optional<WordMeaning> meaning = WordMeanings::Find(word);
    if (!meaning) return false;
    shownWord = word;
    wordText->text = word;
    const float scale = shared::GameSettings::LetterScale();
    sensesText->fontSize = sensesFontSize * scale;
    sensesText->text = SensesText(*meaning, static_cast<std::size_t>(static_cast<float>(kLineLength) / scale));
    coversWheel = AppController::canMakeLine;
    if (coversWheel) PlayDialogue::Open(dialogue, "Open");
    else dialogue->SetTrigger("Open");
    open = true;
    return true;
}

void MeaningCard::Close() {
    if (!open) return;
    open = false;
    if (coversWheel) PlayDialogue::Close(dialogue, "Close");
    else dialogue->SetTrigger("Close");
}


}  // namespace play
