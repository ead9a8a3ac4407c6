#include "platform/HouseAdsPlayTime.h"

#include <algorithm>
#include <cmath>

#include "engine/PlayerPrefs.h"

namespace platform {

// A damaged or older store may hold anything there: a negative or non-finite count is a fresh one.
void HouseAdsPlayTime::Load() {
    if (key.empty()) return;
    const float stored = engine::PlayerPrefs::GetFloat(key);
    seconds = std::isfinite(stored) ? std::max(0.0f, stored) : 0.0;
    savedWhole = static_cast<long long>(seconds);
}

void HouseAdsPlayTime::Count(float frameSeconds) {
    seconds += frameSeconds;
    if (static_cast<long long>(seconds) != savedWhole) Save();
}

void HouseAdsPlayTime::Save() {
    savedWhole = static_cast<long long>(seconds);
    if (!key.empty()) engine::PlayerPrefs::SetFloat(key, static_cast<float>(seconds));
}

}  // namespace platform
