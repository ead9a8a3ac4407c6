#pragma once
// The one-line interstitial request used by menus and the play scene.

namespace services {

class Utility {
public:
    static void ShowAds();  // ShowPacedInterstitial on the live front, if there is one
};

}  // namespace services
