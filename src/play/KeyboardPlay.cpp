/*
 * Turns key presses into the trace state that a finger's trace uses: AppController's line index,
 * current word and note index, the preview row and the drawn line. Update first drops a typed word
 * that was ended elsewhere, then handles the frame's keys one by one while tracing is allowed. The
 * vector of typed tiles is the record behind it all: TakeBack derives the shared state from it,
 * and LateUpdate redraws the line from it.
 */
#include "play/KeyboardPlay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/Text.h"
#include "play/CharScript.h"
#include "play/GameController.h"
#include "shared/AppController.h"
#include "util/Letters.h"
#include "util/TextCase.h"
#include "util/Utils.h"

namespace play {

using shared::AppController;

namespace {
constexpr int kNotes = 6;  // the trace's notes go 0..5 and stay on 5
}

void KeyboardPlay::Start() { game = gameObject->GetComponent<GameController>(); }

bool KeyboardPlay::IsTyping() const { return !typed.empty() && !AppController::clickOnTile; }

void KeyboardPlay::Forget() {
    // While the trace is the typed one, lineIndex equals the number of typed tiles; any other
    // count means it was judged or reset elsewhere. Only the references go, since the shared state
    // already belongs to someone else.
    if (AppController::lineIndex != static_cast<int>(typed.size()) || AppController::clickOnTile) typed.clear();
}

void KeyboardPlay::Update() {
    Forget();
    auto allowed = [] { return AppController::canMakeLine && !AppController::levelComplete && !AppController::clickOnTile; };
    if (!game || !allowed()) return;
    if (engine::Input::GetBackKeyDown()) Clear();
    for (const engine::KeyPress& key : engine::Input::KeysDown()) {
        if (!allowed()) break;  // a key may complete the level (a hint) or open a dialogue
        switch (key.kind) {
            case engine::KeyPress::Kind::Text:
                for (char32_t character : MyFunctions::ToLetters(key.text)) Type(character);
                break;
            case engine::KeyPress::Kind::Backspace: TakeBack(); break;
            case engine::KeyPress::Kind::Enter: Judge(); break;
        }
    }
}

void KeyboardPlay::Type(char32_t character) {
    if (character == kShuffleKey) {
        Clear();  // the typed tiles are about to be replaced
        game->ShuffleGivenWords();
        return;
    }
    if (character == kHintKey) {
        game->ShowHint();
        return;
    }
    // The match against a tile's label is exact, so a typed "a" looks for "A". With no free tile
    // left for the letter, the key does nothing.
    const std::string letter = MyFunctions::ToUpperInvariant(MyFunctions::ToUtf8(character));
    for (engine::Transform* child : game->centerOfGivenWord->Children()) {
        auto* tile = child->gameObject->GetComponent<CharScript>();
        if (tile && !tile->used && !child->gameObject->IsDestroying() && tile->Label()->text == letter) {
            Select(*tile);
            return;
        }
    }
}

// The same steps as a finger reaching the tile: the letter joins, the preview grows, its note plays.
void KeyboardPlay::Select(CharScript& tile) {
    // TakeBack arrives at the same -1 when no tile is left, so a word typed afresh starts its
    // notes alike either way.
    if (typed.empty()) AppController::pianoSoundIndx = -1;
    tile.CharacterClicked();
    typed.emplace_back(&tile);
    game->PlayTraceNote();
    game->myLineRenderer->numCornerVertices = 90;
    LateUpdate();
}

void KeyboardPlay::TakeBack() {
    if (typed.empty()) return;
    CharScript* tile = typed.back().Get();
    typed.pop_back();
    // The tile may be gone by now; current_Char then stands in, so that the right number of bytes
    // is still cut from the word.
    const std::string letter = tile ? tile->Label()->text : AppController::current_Char;
    if (tile) tile->used = false;
    std::string& word = AppController::current_Word;
    // Sizes are in bytes, so a letter of two bytes loses both. From "CAT" with "T" it erases from
    // 3 - 1 = 2 and leaves "CA"; the min keeps the subtraction from wrapping when the word is
    // shorter than the letter.
    word.erase(word.size() - std::min(word.size(), letter.size()));
    AppController::lineIndex = static_cast<int>(typed.size());
    AppController::current_Char = typed.empty() || !typed.back() ? "" : typed.back()->Label()->text;
    // Three letters left give note 2, eight give min(8, 6) - 1 = 5, and none gives -1.
    AppController::pianoSoundIndx = std::min(AppController::lineIndex, kNotes) - 1;
    AppController::isPianoSoundPlayed = true;
    engine::Transform* preview = game->matchedWordParent;
    if (preview->ChildCount() > 0) {
        engine::GameObject* last = preview->GetChild(preview->ChildCount() - 1)->gameObject;
        last->transform.SetParent(nullptr, false);  // out of the row's layout this frame
        engine::GameObject::Destroy(last);
    }
    // LateUpdate returns early when nothing is typed, so the line has to be emptied here.
    if (typed.empty()) game->myLineRenderer->SetPositionCount(0);
    LateUpdate();
}

void KeyboardPlay::Judge() {
    if (typed.empty()) return;
    // Emptied before judging, so IsTyping is already false while JudgeTrace runs and LateUpdate no
    // longer draws the line.
    typed.clear();
    game->JudgeTrace();
}

void KeyboardPlay::Clear() {
    if (typed.empty()) return;
    typed.clear();
    game->ResetSpawnedWord();
    MyFunctions::Utils::DeleteAllChilds(game->matchedWordParent->gameObject);
    AppController::pianoSoundIndx = -1;
}

void KeyboardPlay::LateUpdate() {
    if (!game || typed.empty() || AppController::clickOnTile) return;
    engine::LineRenderer* line = game->myLineRenderer;
    // One point more than there are tiles: three tiles make four points, the fourth lying on the
    // third.
    line->SetPositionCount(static_cast<int>(typed.size()) + 1);
    glm::vec3 last{0.0f};
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // A tile that is gone repeats the point before it, which keeps the number of points right.
        if (const CharScript* tile = typed[i].Get()) last = tile->transform().Position();
        line->SetPosition(static_cast<int>(i), {last.x, last.y, 0});
    }
    line->SetPosition(static_cast<int>(typed.size()), {last.x, last.y, 0});
}

}  // namespace play
