#include "shell/StoreNotice.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace shell {

namespace {
engine::Ref<StoreNotice> kept;
}  // namespace

std::string StoreNotice::Message(engine::PrefsStore::Notice notice) {
    switch (notice) {
        case engine::PrefsStore::Notice::Restored:
            return "Progress restored from a damaged save";
        case engine::PrefsStore::Notice::CannotSave:
            return "Progress cannot be saved right now";
        case engine::PrefsStore::Notice::Lost:
            return "Some saved progress was lost";
    }
    return {};
}

void StoreNotice::Awake() {
    if (kept) {
        engine::GameObject::Destroy(gameObject);  // a later copy from a scene loaded again
        return;
    }
    kept = this;
    engine::GameObject::DontDestroyOnLoad(gameObject);
}

// Showing again restarts the notice's own timer, so a second notice gets its full time.
void StoreNotice::Update() {
    if (kept.Get() != this) return;
    const std::optional<engine::PrefsStore::Notice> raised = engine::PlayerPrefs::Store().TakeNotice();
    if (!raised) return;
    label->text = Message(*raised);
    notice->SetActive(false);
    notice->SetActive(true);
}

}  // namespace shell
