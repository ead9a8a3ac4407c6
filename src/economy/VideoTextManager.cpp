#include "economy/VideoTextManager.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"

namespace economy {

void VideoTextManager::Start() { videoCountText = gameObject->GetComponent<engine::Text>(); }

// A label whose object is not named by a number cannot show a count and keeps its text.
void VideoTextManager::Update() {
    index = gameObject->name;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), counter);
    if (error != std::errc{} || end != index.data() + index.size()) return;
    videoCountText->text = "x" + std::to_string(counter - engine::PlayerPrefs::GetInt(index));
}

}  // namespace economy
