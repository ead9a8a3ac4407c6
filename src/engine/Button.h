#pragma once
// A clickable interface element: a press and a release on it, with nothing covering it, clicks it.
// The bound operation's name is kept so that the automation driver can find the button by it.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Behaviour;
class GameObject;

class Button : public Component {
public:
    static constexpr unsigned kKind = kButton;
    using KindOwner = Button;
    Button() { kinds |= kKind; }

    bool interactable = true;
    Event<> onClick;
    std::string operation;  // the name of the bound operation, e.g. "ShowHint"

    void Bind(Behaviour* target, std::string method);  // a click calls target's named method
    void Click();                                       // what a click does: runs the listeners
    bool IsPressed() const { return pressed; }          // held down by the pointer (for the look)
    // The scale to draw it at: it sinks while held and springs back, a little past 1, when let go.
    float PressScale() const;

    // The buttons an object's look follows: the nearest at or above it, which fades it when it
    // is not interactable, and the nearest interactable one, whose press sinks it (null: none).
    struct Above {
        const Button* nearest = nullptr;
        const Button* pressing = nullptr;
    };
    static Above Governing(const GameObject* object);

private:
    friend class PointerDispatch;
    void SetPressed(bool value);
    bool pressed = false;
    double pressedAt = -1;   // real clock times of the last press and release
    double releasedAt = -1;
};

}  // namespace engine
