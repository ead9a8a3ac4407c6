/*
 * Puts the consent question to the player and turns the answer into a stored 1 or 0, a setting on
 * the exporter and a closing dialogue. Both buttons end in Answer, which accepts one call per
 * object.
 */
#include "services/AnalyticsConsentPrompt.h"

#include <utility>

#include "engine/Animator.h"
#include "engine/PlayerPrefs.h"
#include "platform/OtlpExporter.h"
#include "shared/PrefsKeys.h"

namespace services {

using MyFunctions::PrefsKeys::AnalyticsConsent;

AnalyticsConsentPrompt::AnalyticsConsentPrompt() {
    BindMethod("Agree", [this] { Agree(); });
    BindMethod("Decline", [this] { Decline(); });
}

// Only the key's presence is tested, so a stored 0 counts as an answer and a player who declined
// is not asked again.
bool AnalyticsConsentPrompt::IsDue() {
    const std::string endpoint = platform::OtlpExporter::DefaultInstance().Endpoint();
    return platform::OtlpExporter::CheckEndpoint(endpoint) == platform::DependencyStatus::Available &&
           !engine::PlayerPrefs::HasKey(AnalyticsConsent);
}

void AnalyticsConsentPrompt::Start() {
    if (IsDue() && dialogue) dialogue->SetTrigger("Open");
}

void AnalyticsConsentPrompt::Agree() { Answer(true); }
void AnalyticsConsentPrompt::Decline() { Answer(false); }

void AnalyticsConsentPrompt::Answer(bool consent) {
    // exchange returns the flag's former value: false on the first call, true on later ones, which
    // stop before they touch the stored choice.
    if (std::exchange(answered, true)) return;
    engine::PlayerPrefs::SetInt(AnalyticsConsent, consent ? 1 : 0);
    platform::OtlpExporter::DefaultInstance().SetConsent(consent);
    if (dialogue) dialogue->SetTrigger("Close");
}

}  // namespace services
