/*
 * Pairs the top banner and the tracing switch with a dialogue's animation trigger.
 */
#include "play/PlayDialogue.h"

#include "engine/Animator.h"
#include "platform/AdvertisingAdapter.h"
#include "services/AdsManager.h"
#include "shared/AppController.h"

namespace play {

using shared::AppController;

void PlayDialogue::ShowBanner() {
    if (auto* ads = services::AdsManager::Instance()) ads->ShowSingleBanner(platform::BannerPos::Top);
}

void PlayDialogue::HideBanner() {
    if (auto* ads = services::AdsManager::Instance()) ads->HideSingleBanner(platform::BannerPos::Top);
}

void PlayDialogue::Open(engine::Animator* dialogue, const char* trigger) {
    ShowBanner();
    AppController::canMakeLine = false;
    dialogue->SetTrigger(trigger);
}

void PlayDialogue::Close(engine::Animator* dialogue, const char* trigger) {
    HideBanner();
    // Turns tracing on whatever it was before, so a dialogue lying over another one must not close
    // through here; MeaningCard sets its trigger directly in that case.
    AppController::canMakeLine = true;
    dialogue->SetTrigger(trigger);
}

}  // namespace play
