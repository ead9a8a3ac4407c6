#pragma once
// The notice of the preference store's faults ("StoreNotice"): one copy survives every scene
// change and shows, above everything, each notice the store raises (progress restored from a
// damaged save; progress cannot be saved right now; saved progress was lost), hiding itself after
// a while.
#include <string>

#include "engine/Behaviour.h"
#include "engine/PrefsStore.h"

namespace engine {
class Text;
}

namespace shell {

class StoreNotice : public engine::Behaviour {
public:
    engine::GameObject* notice = nullptr;  // the pill carrying a shell::Notice; shown per notice
    engine::Text* label = nullptr;

    static std::string Message(engine::PrefsStore::Notice notice);  // the player's words for a notice

    void Awake() override;
    void Update() override;
};

}  // namespace shell
