#pragma once
// Opening and closing a play-scene dialogue: it covers the wheel, so the top banner shows and no
// word can be traced below it while it is open.
namespace engine {
class Animator;
}

namespace play {

class PlayDialogue {
public:
    static void Open(engine::Animator* dialogue, const char* trigger);   // banner, tracing off, trigger
    static void Close(engine::Animator* dialogue, const char* trigger);  // banner hidden, tracing on, trigger
    static void ShowBanner();  // the advertising front's banner at the top, when there is a front
    static void HideBanner();
};

}  // namespace play
