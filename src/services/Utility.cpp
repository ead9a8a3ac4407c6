/*
 * Forwards an interstitial request to the ads manager and drops it when there is none.
 */
#include "services/Utility.h"

#include "services/AdsManager.h"

namespace services {

void Utility::ShowAds() {
    if (AdsManager* front = AdsManager::Instance()) front->ShowPacedInterstitial();
}

}  // namespace services
