#pragma once
// Building blocks of scene content: canvases, laid-out rects, pictures, labels, round icon
// buttons and dialogues with their open and close clips, in the game's look.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "scenes/Palette.h"

namespace engine {
class Animator;
class Behaviour;
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace shell {
class UiController;
}

namespace scenes {

struct Placement {
    glm::vec2 anchor{0.5f};      // the same min and max anchor: a fixed-size element
    glm::vec2 position{0.0f};    // canvas units from the anchor
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

struct Dialogue {
    engine::GameObject* root;     // carries the animator; always active
    engine::GameObject* panel;    // scrim and card, shown while open
    engine::GameObject* card;
    engine::Animator* animator;
};

struct Notices {
    engine::GameObject* noInternet;  // "No connection": a video was asked for without a network
    engine::GameObject* noVideo;     // "No video": none is loaded
};

class SceneKit {
public:
    // The art kit's pieces with volume (a soft shadow, a gentle gradient, a lip or top rim), tinted
    // by the face's colour: buttons and pills are sliced to any length, a card to any size.
    static constexpr const char* PanelPicture = "kit_panel";
    static constexpr const char* ButtonPicture = "kit_button";
    static constexpr const char* PillPicture = "kit_pill";
    static constexpr const char* RoundPicture = "kit_round";
    static constexpr const char* TilePicture = "kit_tile";  // letter tiles and grid cells

    static engine::GameObject* Object(const std::string& name, engine::Transform* parent = nullptr);
    static engine::GameObject* Canvas(const std::string& name, float match, int sortingOrder);
    static engine::RectTransform* Place(engine::GameObject* object, const Placement& placement);
    static engine::RectTransform* Stretch(engine::GameObject* object, glm::vec2 inset = glm::vec2(0.0f));
    static engine::Image* Picture(engine::GameObject* parent, const std::string& name, const Placement& placement,
                                  const std::string& picture, engine::Color color);
    static engine::Image* Shape(engine::GameObject* parent, const std::string& name, const Placement& placement,
                                engine::Shape shape, engine::Color color, float cornerRadius = 0);
    static engine::Text* Label(engine::GameObject* parent, const std::string& name, const Placement& placement,
                               const std::string& text, float fontSize, engine::Color color);
    // A label that fits its rect (fit, shrinking to 60% at most) and grows with larger letters.
    static engine::Text* FittedLabel(engine::GameObject* parent, const std::string& name,
                                     const Placement& placement, const std::string& text, float fontSize,
                                     engine::Color color, engine::Text::Fit fit);
    // Gives a face the kit's picture (sliced with a border above 0); returns the face.
    static engine::Image* Volume(engine::Image* face, const std::string& picture, float sliceBorder = 0);
    // The coin label's pop: the trigger "CoinPopAnim" on an animator added to object.
    static engine::Animator* CoinPop(engine::GameObject* object);
    // Every button answers a click with the scene's click sound, except those whose operation
    // plays a sound of its own; AddClickSound gives a hand-bound button the click.
    static void AddClickSound(engine::Button* button);
    // Makes a face a button that calls target's named method (none without a target).
    static engine::Button* MakeButton(engine::Image* face, engine::Behaviour* target, const std::string& method);
    // A round coloured button with a white icon; a click calls target's named method.
    static engine::Button* IconButton(engine::GameObject* parent, const std::string& name, const Placement& placement,
                                      const std::string& icon, engine::Color color, engine::Behaviour* target,
                                      const std::string& method);
    // A pill button with a label.
    static engine::Button* TextButton(engine::GameObject* parent, const std::string& name, const Placement& placement,
                                      const std::string& text, engine::Color color, engine::Color textColor,
                                      engine::Behaviour* target, const std::string& method);
    // A dark scrim and a white rounded card, opened and closed by the two triggers.
    static Dialogue MakeDialogue(engine::GameObject* canvas, const std::string& name, glm::vec2 cardSize,
                                 const std::string& openTrigger, const std::string& closeTrigger);
    // A dialogue that code opens by activating its root: it springs open each time, and a click on
    // one of its ClosesPopup buttons deactivates the root again.
    static Dialogue MakePopup(engine::GameObject* canvas, const std::string& name, glm::vec2 cardSize);
    static void ClosesPopup(engine::Button* button, const Dialogue& popup);
    // Keeps panel (stretched over canvas) with its card on screen below the top banners' space,
    // centred and scaled down to fit where the card is too large, and its scrim over the screen.
    static void DialogueArea(engine::GameObject* canvas, engine::GameObject* panel, engine::GameObject* card,
                             engine::GameObject* scrim = nullptr);
    // The back key closes the dialogue under root while it is active: with close, or by hiding
    // root. Dialogues registered later (built later, drawn above) are asked first.
    static void ClosesOnBack(shell::UiController& ui, engine::GameObject* root, std::function<void()> close = {});
    static engine::Button* CloseIcon(const Dialogue& dialogue, engine::Behaviour* target, const std::string& method);
    static engine::Text* Title(const Dialogue& dialogue, const std::string& text);
    static engine::Text* Body(const Dialogue& dialogue, float y, const std::string& text);  // a paragraph on the card
    // A short notice pill near the top, hidden until its object is activated; it hides itself.
    static engine::GameObject* Toast(engine::GameObject* canvas, const std::string& name, const std::string& text);
    // The no-connection and no-video notices. RaiseNotices keeps them above dialogues built after them.
    static Notices MakeNotices(engine::GameObject* canvas);
    static void RaiseNotices(const Notices& notices);
    // "LinkNotice": a link was asked for where nothing can open it.
    static engine::GameObject* NoOpenerNotice(engine::GameObject* canvas);

    // The main camera (size 7) over a full-screen gradient background.
    static engine::GameObject* MainCamera(const Palette::Gradient& sky);
    // The audio object "AudioSources" (sound and music channels), the advertising front, the
    // notification service and the store's notice.
    static void Services();
    // The desktop's share sheet: a card on its own canvas above every dialogue.
    static void ShareCard();
    // The desktop's notification service object (kept across scenes, one per run).
    static void NotificationService();
    // "StoreNoticeCanvas": the pill that shows the store's notices above every other canvas.
    static void StoreNoticeCanvas();
    // A menu scene's start: its controller on the main camera with the click and Play sounds,
    // the services, and the main canvas (scaled by height until the controller fits it), over
    // the sky's gradient (the first chapter's unless given).
    static shell::UiController* MenuController(const std::string& canvasName, engine::GameObject*& canvas,
                                               const Palette::Gradient& sky = Palette::BackgroundGradient(1));
    // The "FadePanel" veil: clears when the scene starts, "FadeIn" covers it before a scene change,
    // "FadeOut" clears it again (a scene change that could not happen).
    static void FadePanel(engine::GameObject* canvas);
    // Soft light discs over the background, behind everything else on the canvas.
    static void Bokeh(engine::GameObject* canvas);
    // A stretched area of canvas whose top stays below the space kept for the banners along the
    // screen's top from the first frame, with a faint placeholder strip in that space.
    static engine::GameObject* BannerSafeArea(engine::GameObject* canvas);
    // The music and sound switches, bound to the scene's controller, which shows their state.
    static void SoundSwitches(engine::GameObject* parent, shell::UiController& ui, const Placement& music,
                              const Placement& sound, engine::Color color);
};

}  // namespace scenes
