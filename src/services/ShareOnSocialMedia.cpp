/*
 * Sends a picture of the game with a request for help: ShareScore reports the click and starts a
 * coroutine that reads the pixels, writes them as PNG and opens the share sheet. A step that fails
 * calls Fail and ends the attempt. The sheet's result comes back later through a callback and
 * becomes an analytics event.
 */
#include "services/ShareOnSocialMedia.h"

#include <exception>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "services/SharePicture.h"
#include "shared/AnalyticsCustomFunc.h"

namespace services {

using shared::AnalyticsCustomFunc;

ShareOnSocialMedia::ShareOnSocialMedia() { BindMethod("ShareScore", [this] { ShareScore(); }); }

std::string ShareOnSocialMedia::StoreLink() {
    // The application identifier becomes the id parameter, so a build with another identifier
    // links to its own page.
    return "https://play.google.com/store/apps/details?id=" + engine::Application::Identifier();
}

std::string ShareOnSocialMedia::Text() { return std::string(kSubject) + "\n\n " + StoreLink(); }

void ShareOnSocialMedia::ShareScore() {
    try {
        // Reported before the coroutine starts, so a click counts even when the share then fails.
        AnalyticsCustomFunc::ReportEvent("AskaFriend", "Clicked");
        StartCoroutine(TakeScreenShotAndShare());
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    }
}

engine::Routine ShareOnSocialMedia::TakeScreenShotAndShare() {
    // The pixels are read only after the frame has been drawn.
    co_await engine::EndOfFrame{};
    std::string error;
    // No dim layers are passed, so the adverts alone are left out of this picture.
    const auto picture = SharePicture::Read({}, &error);
    if (!picture) {
        Fail("cannot read the screen's pixels: " + error);
        co_return;
    }
    const auto path = engine::Application::TemporaryCachePath() / kFileName;
    if (!engine::Files::WriteAllBytes(path, picture->EncodeToPNG(), &error)) {
        Fail(error);
        co_return;
    }
    platform::ShareSheet* sheet = platform::ShareSheet::Instance();
    if (!sheet) {
        Fail("there is no share sheet");
        co_return;
    }
    try {
        // The callback holds a Ref instead of a bare this, because the sheet may answer after this
        // object has gone; the answer is then dropped without a report.
        const engine::Ref<ShareOnSocialMedia> self(this);
        sheet->Share({.file = path, .subject = kSubject, .text = Text()},
                     [self](platform::ShareResult result, const std::string& target) {
                         if (self) self->OnShareCompelte(result, target);
                     });
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

// Only Shared uses the target: with "Mail" the reported value is "Shared through Mail". The other
// results have fixed values.
void ShareOnSocialMedia::OnShareCompelte(platform::ShareResult result, const std::string& target) {
    switch (result) {
        case platform::ShareResult::Unknown: AnalyticsCustomFunc::ReportEvent("AskaFriend", "Unknown"); break;
        case platform::ShareResult::NotShared: AnalyticsCustomFunc::ReportEvent("AskaFriend", "NotShared"); break;
        case platform::ShareResult::Shared: AnalyticsCustomFunc::ReportEvent("AskaFriend", "Shared through " + target); break;
    }
}

// The reason goes to the log only; the player sees the same notice for every failure, if one is
// set.
void ShareOnSocialMedia::Fail(const std::string& why) {
    engine::Debug::Log("Ask a friend: the share failed: " + why);
    if (engine::GameObject* notice = failureNotice.Get()) notice->SetActive(true);
}

}  // namespace services
