/*
 * Shows one word's meaning at a time: Open looks the word up, fills the texts and triggers the
 * animation, and Close takes the same route back. Awake registers the card that instance()
 * returns.
 */
#include "play/MeaningCard.h"

#include "engine/Animator.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "play/PlayDialogue.h"
#include "play/WordMeanings.h"
#include "shared/AppController.h"

namespace play {

using shared::AppController;

namespace {

engine::Ref<MeaningCard> liveCard;

}  // namespace

MeaningCard::MeaningCard() { BindMethod("Close", [this] { Close(); }); }

MeaningCard* MeaningCard::instance() { return liveCard.Get(); }

void MeaningCard::Awake() { liveCard = this; }

void MeaningCard::OnDestroy() {
    // Another card's Awake may have taken the place already; that one stays registered.
    if (liveCard.Get() == this) liveCard = {};
}

std::string MeaningCard::SensesText(const WordMeaning& meaning) {
    std::string text;
    int number = 0;
    for (const WordSense& sense : meaning.senses) {
        // A sense with a base form reads like "1. verb (run): " and then its definition.
        std::string head = std::to_string(++number) + ". " + sense.partOfSpeech;
        if (!sense.baseForm.empty()) head += " (" + sense.baseForm + ")";
        text += (text.empty() ? "" : "\n\n") + head + ": " + sense.definition;
    }
    return text;
}

bool MeaningCard::Open(const std::string& word) {
    if (open) return false;
    const std::optional<WordMeaning> meaning = WordMeanings::Find(word);
    if (!meaning) return false;
    shownWord = word;
    wordText->text = word;
    sensesText->text = SensesText(*meaning);
    // Read before PlayDialogue::Open turns tracing off. Close relies on it, so that closing a card
    // over another dialogue does not turn tracing on beneath that dialogue.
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
