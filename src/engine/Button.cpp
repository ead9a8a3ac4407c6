#include "engine/Button.h"

#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace engine {

void Button::Bind(Behaviour* target, std::string method) {
    operation = method;
    onClick.AddListener(target->gameObject, [target, method] {
        if (!target->CallMethod(method)) Debug::Log("Button: " + target->gameObject->name + " has no operation " + method);
    });
}

void Button::Click() {
    if (interactable) onClick.Invoke();
}

}  // namespace engine
