#pragma once
// The score share: switches some scene objects on and others off for the picture, has the
// engine capture "screenshot.png" (twice the screen's size, without the adverts and the dim
// layers) into the persistent-data folder, hands it to the platform (Android: a send intent
// through the chooser; elsewhere: the share sheet) and restores the objects once the player is
// back. Presses while a share is under way are ignored. A share that fails on the way restores
// the objects, ends the share, tells the player in one notice and logs one line.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace services {

class NativeShareScript : public engine::Behaviour {
public:
    NativeShareScript();  // binds "ShareBtnPress"

    static constexpr const char* kFileName = "screenshot.png";
    static constexpr const char* kChooserTitle = "Share your new score";
    static constexpr int kSizeFactor = 2;

    std::vector<engine::ObjectRef> ContentToShow;
    std::vector<engine::ObjectRef> ContentToHide;
    std::vector<engine::ObjectRef> dimLayers;  // drawn over the game for the player; left out of the picture
    std::string MessageToShow;
    std::string LinkToShare;
    bool isProcessing = false;
    bool isFocus = true;
    engine::ObjectRef failureNotice;  // shown when a share cannot be made

    void ShareBtnPress();
    engine::Routine ShareScreenshot();
    void OnApplicationFocus(bool focus) override;

private:
    void ShowForPicture(bool forPicture);  // true: the picture's objects; false: the scene's again
    bool HandOver(const std::string& destination);  // to the platform; false (logged, told) if it fails
    void Fail(const std::string& why);
};

}  // namespace services
