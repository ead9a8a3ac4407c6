/*
 * Runs a share as one coroutine: swap the scene objects, capture the frame, hand the file to the
 * platform, wait for focus, swap back. isProcessing is held from the coroutine's start to its end
 * and keeps a second press out. A failed capture or hand-over goes through Fail, which restores
 * the objects and releases the flag.
 */
#include "services/NativeShareScript.h"

#include <exception>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "platform/AndroidSendIntent.h"
#include "platform/ShareSheet.h"
#include "services/SharePicture.h"

namespace services {

NativeShareScript::NativeShareScript() { BindMethod("ShareBtnPress", [this] { ShareBtnPress(); }); }

void NativeShareScript::ShareBtnPress() {
    if (isProcessing) return;
    ShowForPicture(true);
    StartCoroutine(ShareScreenshot());
}

void NativeShareScript::OnApplicationFocus(bool focus) { isFocus = focus; }

engine::Routine NativeShareScript::ShareScreenshot() {
    isProcessing = true;
    // The frame must first be drawn with the swapped objects, or the picture would show the scene
    // as it was before the press.
    co_await engine::EndOfFrame{};
    const std::string destination = (engine::Application::PersistentDataPath() / kFileName).string();
    std::string error;
    if (!SharePicture::Capture(destination, kSizeFactor, dimLayers, &error)) {
        Fail(error);
        co_return;
    }
    co_await engine::WaitForSecondsRealtime{0.3f};
    if (!HandOver(destination)) co_return;
    // isFocus may still be true right after the hand-over; without this pause the wait below could
    // pass at once and restore the objects before the player has left.
    co_await engine::WaitForSecondsRealtime{1};
    co_await engine::WaitUntil{[this] { return isFocus; }};
    ShowForPicture(false);
    isProcessing = false;
}

bool NativeShareScript::HandOver(const std::string& destination) {
    const std::string text = MessageToShow + "\n\n" + LinkToShare;
    // An exception from the platform ends here as false with Fail already called, so the coroutine
    // has nothing left to clean up and just stops.
    try {
#if defined(__ANDROID__)
        platform::AndroidSendIntent::Share(destination, text, kChooserTitle);
#else
        platform::ShareSheet* sheet = platform::ShareSheet::Instance();
        if (!sheet) throw std::runtime_error("there is no share sheet");
        sheet->Share({.file = destination, .subject = kChooserTitle, .text = text}, nullptr);
#endif
        return true;
    } catch (const std::exception& e) {
        Fail(e.what());
        return false;
    }
}

// The two lists get opposite states. Passing false switches ContentToShow off and ContentToHide
// on, whatever their state was before the share; empty references are skipped.
void NativeShareScript::ShowForPicture(bool forPicture) {
    for (const engine::ObjectRef& shown : ContentToShow)
        if (shown) shown->SetActive(forPicture);
    for (const engine::ObjectRef& hidden : ContentToHide)
        if (hidden) hidden->SetActive(!forPicture);
}

void NativeShareScript::Fail(const std::string& why) {
    ShowForPicture(false);
    isProcessing = false;
    engine::Debug::Log("Score share: the share failed: " + why);
    if (engine::GameObject* notice = failureNotice.Get()) notice->SetActive(true);
}

}  // namespace services
