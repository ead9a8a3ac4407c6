#pragma once
// The desktop's share sheet: an in-game card over everything else showing the picture, the
// subject and the text, with the choices a desktop offers. While it is open the game has lost
// the focus (as behind a system sheet) and game code reads no pointer or back key.
//   Copy message  the text to the clipboard, with a notice  shared through "Clipboard"
//   Open folder   the picture's folder in the file manager  cannot tell (the player goes on there)
//   E-mail        a mailto: link with subject and text      shared through "E-mail"
//   Cancel, back  nothing                                   not shared
// Where nothing opens the e-mail or the folder, a notice says so and the card stays open for
// another choice: nothing is answered for the choice that did not happen.
// The scene content builds the card and sets the fields below.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "platform/ShareSheet.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
class Texture2D;
}  // namespace engine

namespace platform {

class ShareCard : public engine::Behaviour, public ShareSheet {
public:
    ShareCard();  // binds the choices by name: "CopyMessage", "OpenFolder", "WriteEmail", "Cancel"

    engine::Animator* animator = nullptr;  // "Open" and "Close" triggers
    engine::Image* picture = nullptr;
    engine::RectTransform* pictureFrame = nullptr;  // sized to the picture's own shape within pictureBox
    glm::vec2 pictureBox{0.0f};
    engine::Text* subjectText = nullptr;
    engine::Text* messageText = nullptr;
    engine::GameObject* copiedNotice = nullptr;  // a notice beside the card, shown when the message is copied
    engine::GameObject* noEmailNotice = nullptr;   // shown when no e-mail program takes the link
    engine::GameObject* noFolderNotice = nullptr;  // shown when the picture's folder cannot be opened

    void Share(const ShareRequest& request, Completion completion) override;
    bool IsOpen() const override { return open; }
    const ShareRequest& Request() const { return request; }  // the open or last request

    void CopyMessage();
    void OpenFolder();  // answers once the file manager has the folder, else shows noFolderNotice
    void WriteEmail();  // answers once an e-mail program has the link, else shows noEmailNotice
    void Cancel();

    static std::string MailtoLink(const std::string& subject, const std::string& body);

    void Awake() override;      // becomes the live share sheet
    void Update() override;     // the back key cancels
    void OnDestroy() override;  // an open card answers "cannot tell"

private:
    void Answer(ShareResult result, const std::string& target);
    void SetOpen(bool isOpen);
    void FitPicture(const engine::Texture2D& shown);
    void Show(engine::GameObject* notice);  // the newest notice takes the one place they share

    ShareRequest request;
    Completion completion;
    bool open = false;
};

}  // namespace platform
