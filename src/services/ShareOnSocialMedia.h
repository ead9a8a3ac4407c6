#pragma once
// The ask-a-friend share: reports the click, takes a picture of the game's frame as drawn (no
// adverts), saves it as "sharedImage.png" in the temporary-cache folder and opens the share
// sheet with a plea for help and the store link; the sheet's answer is reported as well. A share
// that fails on the way tells the player in one notice and logs one line.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/ShareSheet.h"

namespace engine {
class GameObject;
}

namespace services {

class ShareOnSocialMedia : public engine::Behaviour {
public:
    ShareOnSocialMedia();  // binds "ShareScore"

    static constexpr const char* kFileName = "sharedImage.png";
    static constexpr const char* kSubject =
        "Hey Friend, I'm kinda stuck! Please help me to find out the words to complete this level...";
    static std::string StoreLink();  // the game's store page
    static std::string Text();       // the subject, two line breaks, a space and the store link

    engine::ObjectRef failureNotice;  // shown when a share cannot be made

    void ShareScore();
    engine::Routine TakeScreenShotAndShare();
    void OnShareCompelte(platform::ShareResult result, const std::string& target);

private:
    void Fail(const std::string& why);
};

}  // namespace services
