#pragma once
// The primary pointer (mouse or first touch), the back key and the keyboard, as seen during this frame.
// Screen coordinates are pixels with the origin at the top left, y growing downwards.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct PointerEvent {
    enum class Phase { Down, Move, Up };
    Phase phase;
    glm::vec2 screen;
};

// A key pressed on a keyboard: typed text (as the keyboard's layout gives it) or an editing key.
struct KeyPress {
    enum class Kind { Text, Backspace, Enter };
    Kind kind = Kind::Text;
    std::string text;  // for Text: UTF-8, one or more characters
};

struct InputState {
    bool pressed = false;   // went down during this frame
    bool held = false;      // down at the end of this frame's events
    bool released = false;  // went up during this frame
    bool backPressed = false;
    float wheel = 0;        // wheel notches this frame: positive away from the player (scrolls up)
    bool blocked = false;   // an overlay owns the input: game code reads none of it
    std::vector<const void*> blockHolders;  // the overlays holding the block (blocked while any does)
    glm::vec2 position{0.0f};
    std::vector<KeyPress> keys;  // pressed during this frame, in order

    void BeginFrame();                 // clears the this-frame flags
    void Drop();                       // this frame's pointer and keys reach no one; a held pointer lets go unseen
    void Apply(const PointerEvent& e); // a down and an up in one frame count as both
    void PressBack() { backPressed = true; }
    void Scroll(float notches) { wheel += notches; }
    void PressKey(KeyPress key) { keys.push_back(key); }
};

class Input {
public:
    static bool GetPointerDown();   // pressed this frame
    static bool GetPointer();       // held
    static bool GetPointerUp();     // released this frame
    static glm::vec2 PointerPosition();
    static bool GetBackKeyDown();
    static float WheelDelta();      // wheel notches this frame, positive away from the player
    static const std::vector<KeyPress>& KeysDown();  // keyboard keys of this frame, in order (none while blocked)
    // While blocked, the reads above answer false (the pointer stays where it is): the game
    // beneath an overlay takes no input. Interface clicks still reach the topmost button.
    // Each overlay holds or releases the block as itself; the input stays blocked while any holds it.
    static void SetBlocked(const void* holder, bool blocked);
    static bool IsBlocked();
    static bool GetBackKeyDownUnblocked();  // the back key for the overlay that holds the block
    static InputState& State();     // for backends and the driver
};

}  // namespace engine
