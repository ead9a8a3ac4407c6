#include "shell/DialogueArea.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "platform/AdvertisingAdapter.h"

namespace shell {

void DialogueArea::OnEnable() {
    fittedFor = glm::vec3(-1);
    Fit();
}

void DialogueArea::LateUpdate() { Fit(); }

float DialogueArea::TopSpace() const {
    const platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    return adapter ? adapter->TopBannerFoot() / canvas->ScaleFactor() : 0;
}

// The area is the canvas less the top banners' space and a margin all round; the panel's rect is
// that area, scaled about its centre, and the scrim reaches back out to the canvas's edges.
void DialogueArea::Fit() {
    const glm::vec2 screen = canvas->Size();
    const float top = TopSpace();
    if (glm::vec3(screen, top) == fittedFor && card->SizeDelta() == fittedCard) return;
    fittedFor = glm::vec3(screen, top);
    fittedCard = card->SizeDelta();
    const glm::vec2 inset = glm::vec2(0, top) + 2.0f * kMargin;
    const glm::vec2 area = glm::max(screen - inset, glm::vec2(1.0f));
    const glm::vec2 fits = area / glm::max(card->SizeDelta(), glm::vec2(1.0f));
    const float scale = std::min({1.0f, fits.x, fits.y});
    panel->SetSizeDelta(-inset);
    panel->SetAnchoredPosition({0, -top / 2});
    panel->transform().localScale = {scale, scale, 1};
    if (!scrim) return;
    scrim->SetSizeDelta(screen / scale - (screen + panel->SizeDelta()));  // over the panel's own size
    scrim->SetAnchoredPosition(glm::vec2(0, top / 2) / scale);
}

}  // namespace shell
