#pragma once
// Play from the keyboard, on the controller's object (after the controller, so it runs after its
// step): a typed letter takes the next free tile with that letter into the trace (the line runs
// tile to tile), Backspace takes the last letter back, Enter judges the word as a lifted finger
// does, Escape clears a typed word (with nothing typed it is the back key, which pauses), Space
// shuffles and "?" buys a hint. Keys are read only while tracing is allowed and no finger traces.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace play {

class CharScript;
class GameController;

class KeyboardPlay : public engine::Behaviour {
public:
    static constexpr char32_t kShuffleKey = U' ';
    static constexpr char32_t kHintKey = U'?';  // not a letter, so typing a word never buys a hint

    void Start() override;
    void Update() override;
    void LateUpdate() override;  // the line's points follow the typed tiles while they settle

    bool IsTyping() const;  // a typed word is in the trace: Escape clears it rather than pausing

private:
    void Type(char32_t character);
    void Select(CharScript& tile);
    void TakeBack();
    void Judge();
    void Clear();
    void Forget();  // the trace was judged or reset elsewhere

    GameController* game = nullptr;
    std::vector<engine::Ref<CharScript>> typed;  // the typed tiles, in trace order
};

}  // namespace play
