#include "platform/HouseAdCard.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/MotionSettings.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace platform {

HouseAdCard::HouseAdCard() {
    BindMethod("CloseAdvert", [this] { CloseAdvert(); });
    BindMethod("KeepWatching", [this] { KeepWatching(); });
    BindMethod("GiveUpReward", [this] { GiveUpReward(); });
    BindMethod("OpenAdvert", [this] { OpenAdvert(); });
}

void HouseAdCard::Show(AdKind shownKind, const HouseAd& ad, float seconds) {
    kind = shownKind;
    advertId = ad.id;
    link = ad.link;
    elapsed = 0;
    length = kind == AdKind::AppOpen ? 0 : seconds;
    showing = true;
    asking = false;
    earned = false;
    parts.stage->color = ad.color;
    if (parts.glow) parts.glow->color = ad.color.WithAlpha(parts.glow->color.a);
    parts.picture->picture = ad.picture;
    ShowScene(ad.id);
    SetText(parts.title, ad.title);
    SetText(parts.text, ad.text);
    SetText(parts.actionLabel, ad.action);
    ShowAction(!ad.link.empty());  // the game's own features have no page to open
    parts.progressBar->SetActive(IsRewarded());
    parts.badgePill->SetSizeDelta({IsRewarded() ? 400 : 140, parts.badgePill->SizeDelta().y});
    parts.confirm->SetActive(false);
    parts.root->SetActive(true);
    Animate(0);
    Refresh();
}

// Without its button the card's content stands centred in the room the button left.
void HouseAdCard::ShowAction(bool shown) {
    parts.action->SetActive(shown);
    if (parts.content) {
        const float drop = shown ? 0 : -parts.contentDrop;
        parts.content->SetAnchoredPosition({parts.content->AnchoredPosition().x, drop});
    }
}

float HouseAdCard::Remaining() const {
    if (!showing || earned) return 0;
    return std::max(0.0f, length - elapsed);
}

// A rewarded advert can be closed at any time, because CloseAdvert asks before the reward is lost.
bool HouseAdCard::CanClose() const { return showing && (IsRewarded() || Remaining() <= 0); }

void HouseAdCard::CloseAdvert() {
    if (!CanClose()) return;
    if (IsRewarded() && !earned) {
        asking = true;
        parts.confirm->SetActive(true);
        return;
    }
    Close(earned);
}

void HouseAdCard::KeepWatching() {
    asking = false;
    parts.confirm->SetActive(false);
}

void HouseAdCard::GiveUpReward() { Close(false); }

void HouseAdCard::OpenAdvert() {
    if (!link.empty()) engine::Application::OpenUrlOrShow(link, parts.noOpenerNotice);
}

void HouseAdCard::Finish() {
    if (!showing) return;
    // Only the rewarded kinds can earn; others report false even when run to the end.
    earned = IsRewarded();
    Close(earned);
}

void HouseAdCard::CloseEarly() {
    if (showing) Close(false);
}

// The countdown is real time with the card in front of the player: it stands still while the
// give-up question is open and while the program is paused or out of focus (a minimised window,
// another window in front), so an advert left behind earns nothing.
void HouseAdCard::Update() {
    if (!showing) return;
    if (engine::Input::GetBackKeyDownUnblocked()) {
        if (asking) KeepWatching();
        else CloseAdvert();
        if (!showing) return;
    }
    if (IsWatched()) elapsed += engine::Time::RealDeltaTime();
    if (IsRewarded() && !earned && elapsed >= length) earned = true;
    Animate(IsWatched() ? engine::Time::RealDeltaTime() : 0);
    Refresh();
}

bool HouseAdCard::IsWatched() const {
    return !asking && engine::Application::IsFocused() && !engine::Application::IsPaused();
}

void HouseAdCard::Refresh() {
    // Whole seconds left; the margin keeps frame times that add up to 0.99999 s from showing one more.
    const int secondsLeft = static_cast<int>(std::ceil(Remaining() - 1e-3f));
    if (IsRewarded()) {
        SetText(parts.badge, earned ? "Reward earned" : "Reward in " + std::to_string(secondsLeft) + " s");
        // A zero length would divide by zero, so the bar is simply full.
        parts.progressFill->fillAmount = length > 0 ? std::min(1.0f, elapsed / length) : 1.0f;
    } else {
        SetText(parts.badge, "Ad");
    }
    const bool closable = CanClose();
    parts.close->gameObject->SetActive(closable);
    parts.closeWait->gameObject->SetActive(!closable);
    if (!closable) SetText(parts.closeWait, std::to_string(secondsLeft));
}

// --- the advert's scene ----------------------------------------------------------------------

void HouseAdCard::ShowScene(const std::string& id) {
    scene = nullptr;
    for (AdScene& each : parts.scenes) {
        each.root->SetActive(each.advertId == id);
        if (each.advertId == id) scene = &each;
    }
    parts.picture->gameObject->SetActive(!scene);
    sceneSeconds = 0;
}

// Closed-form from the scene's clock, so a layer is where its motion says at any frame; the
// clock stands while the card is not watched, as the countdown does.
void HouseAdCard::Animate(float seconds) {
    sceneSeconds += seconds;
    const bool still = engine::MotionSettings::Reduced();
    const bool breathes = IsRewarded() && !earned && !still;
    parts.pictureFrame->localScale = glm::vec3(breathes ? 1.0f + 0.04f * std::sin(elapsed * 1.6f) : 1.0f);
    if (!scene) return;
    constexpr float kTurn = 6.2831853f;
    for (const AdLayerMotion& m : scene->layers) {
        const float wave = still ? 0 : std::sin(kTurn * (sceneSeconds / m.period + m.phase));
        m.layer->SetAnchoredPosition(m.home + m.sway * (m.hop ? std::abs(wave) : wave));
        m.layer->transform().SetLocalEulerZ(still ? 0 : -m.degreesPerSecond * sceneSeconds);
        m.layer->transform().localScale = glm::vec3(1.0f + m.breathe * wave);
    }
}

// Labels are set only when their words change, so the renderer's text cache keeps its entry.
void HouseAdCard::SetText(engine::Text* label, const std::string& text) {
    if (label->text != text) label->text = text;
}

void HouseAdCard::Close(bool rewardEarned) {
    showing = false;
    asking = false;
    parts.root->SetActive(false);
    // Called last, with the state already reset, so the handler can call Show for the next advert.
    if (onClosed) onClosed(kind, rewardEarned);
}

}  // namespace platform
