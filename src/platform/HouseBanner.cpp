/*
 * Keeps one banner strip on screen only while it is wanted and has an advert. ShowBanner and
 * Loaded may come in either order, and the later one activates the root. Destruction is final: the
 * destroyed flag keeps later show, hide, lower and height calls off the root.
 */
#include "platform/HouseBanner.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"

namespace platform {

HouseBanner::HouseBanner(BannerSlot bannerSlot, AdKind bannerKind, BannerParts bannerParts)
    : slot(bannerSlot), kind(bannerKind), parts(bannerParts) {
    parts.root->SetActive(false);
}

void HouseBanner::ShowBanner() {
    if (destroyed) return;
    wanted = true;
    if (load.IsLoaded()) parts.root->SetActive(true);
}

void HouseBanner::HideBanner() {
    if (destroyed) return;
    wanted = false;
    parts.root->SetActive(false);
}

void HouseBanner::DestoryBanner() {
    if (destroyed) return;
    // Set before the root goes, because parts.root must not be used from here on.
    destroyed = true;
    wanted = false;
    load = {};
    engine::GameObject::Destroy(parts.root);
}

void HouseBanner::Loaded(const HouseAd& ad, bool mayShow) {
    advertId = ad.id;
    link = ad.link;
    parts.stage->color = ad.color;
    parts.picture->picture = ad.picture;
    parts.title->text = ad.title;
    parts.text->text = ad.text;
    parts.actionLabel->text = ad.action;
    if (parts.action) parts.action->SetActive(!ad.link.empty());
    // When mayShow is false the strip stays hidden but wanted, so a later ShowBanner can still
    // reveal it.
    if (wanted && mayShow) parts.root->SetActive(true);
}

void HouseBanner::OpenAdvert() const {
    if (!link.empty()) engine::Application::OpenUrlOrShow(link, parts.noOpenerNotice);
}

void HouseBanner::Lower(float units) {
    // Negative y moves down: 50 units give y = -50, with x kept. The offset is absolute, so
    // repeated calls don't add up.
    if (auto* rect = destroyed ? nullptr : parts.root->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -units});
}

float HouseBanner::Height() const {
    const auto* rect = destroyed ? nullptr : parts.root->GetComponent<engine::RectTransform>();
    return rect ? rect->SizeDelta().y : 0;
}

bool HouseBanner::IsShown() const { return !destroyed && parts.root->ActiveSelf(); }

}  // namespace platform
