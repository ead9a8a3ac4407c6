/*
 * Builds the scenes' interface in code: helpers create objects, add and set up their components,
 * and hand back the piece the caller goes on with. The small helpers feed the larger ones: a
 * placed image becomes a shape, takes its picture from Volume and turns into a button in
 * MakeButton, and dialogues, toasts and menu canvases are put together from these. No mutable
 * state stays here between calls; it lives in the built objects and in the UiController passed in.
 * Names and build order matter: animation clips and later helpers find children by name, and later
 * siblings are drawn above earlier ones.
 */
#include "scenes/SceneKit.h"

#include <set>
#include <string_view>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/DesktopNotifications.h"
#include "scenes/Palette.h"
#include "scenes/ShareCardContent.h"
#include "services/AdsManager.h"
#include "shared/SceneUi.h"
#include "shell/BannerInset.h"
#include "shell/DialogueArea.h"
#include "shell/Notice.h"
#include "shell/PersistantAudioSource.h"
#include "shell/StoreNotice.h"
#include "shell/UiController.h"

namespace scenes {

namespace {
constexpr float kSmallestShare = 0.6f;  // a fitted label shrinks to this share of its size at most
constexpr float kCardBorder = 62;       // the card picture's corners, in canvas units
}  // namespace

using engine::AnimationTrack;
using engine::GameObject;
using P = AnimationTrack::Property;

GameObject* SceneKit::Object(const std::string& name, engine::Transform* parent) {
    return GameObject::Create(name, parent);
}

// Created without a parent, so the canvas stands on its own in the scene. The sorting order
// decides between canvases: the menu's uses 0 and the store notice's 100, which leaves room for
// others between them.
GameObject* SceneKit::Canvas(const std::string& name, float match, int sortingOrder) {
    GameObject* canvas = Object(name);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    canvas->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
    return canvas;
}

// Adds the RectTransform itself, so an object goes through Place or Stretch once, not both. With
// both anchors on one point, the size delta is the element's full size.
engine::RectTransform* SceneKit::Place(GameObject* object, const Placement& placement) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(placement.anchor);
    rect->SetAnchoredPosition(placement.position);
    rect->SetSizeDelta(placement.size);
    rect->SetPivot(placement.pivot);
    return rect;
}

// The anchors span the whole parent, so the size delta counts from the parent's size: an inset of
// {10, 20} gives {-20, -40}, which makes the rect 20 narrower and 40 lower than its parent.
engine::RectTransform* SceneKit::Stretch(GameObject* object, glm::vec2 inset) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(1.0f));
    rect->SetSizeDelta(-2.0f * inset);
    return rect;
}

namespace {
// A placed interface image that lets the pointer through; buttons and cards turn that on.
engine::Image* PlacedImage(GameObject* parent, const std::string& name, const Placement& placement, engine::Color color) {
    GameObject* object = SceneKit::Object(name, &parent->transform);
    SceneKit::Place(object, placement);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}
}  // namespace

// Keeps the picture's own proportions inside the placement, so a rect of another shape does not
// distort it. Kit pictures go through Volume instead, which leaves them free to stretch.
engine::Image* SceneKit::Picture(GameObject* parent, const std::string& name, const Placement& placement,
                                 const std::string& picture, engine::Color color) {
    engine::Image* image = PlacedImage(parent, name, placement, color);
    image->picture = picture;
    image->preserveAspect = true;
    return image;
}

engine::Image* SceneKit::Shape(GameObject* parent, const std::string& name, const Placement& placement,
                               engine::Shape shape, engine::Color color, float cornerRadius) {
    engine::Image* image = PlacedImage(parent, name, placement, color);
    image->shape = shape;
    image->cornerRadius = cornerRadius;
    return image;
}

engine::Text* SceneKit::Label(GameObject* parent, const std::string& name, const Placement& placement,
                              const std::string& text, float fontSize, engine::Color color) {
    GameObject* object = Object(name, &parent->transform);
    Place(object, placement);
    auto* label = object->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

engine::Text* SceneKit::FittedLabel(GameObject* parent, const std::string& name, const Placement& placement,
                                    const std::string& text, float fontSize, engine::Color color,
                                    engine::Text::Fit fit) {
    engine::Text* label = Label(parent, name, placement, text, fontSize, color);
    label->fit = fit;
    // The limit follows the requested size: a 48 label goes down to 28.8 and an 84 title to 50.4.
    // Text too long even at that size needs a larger rect.
    label->minFontSize = fontSize * kSmallestShare;
    label->followsReadingScale = true;
    return label;
}

// Changes the given face and returns the same pointer, so the call can wrap Shape directly. Only
// picture and border are set; colour, placement and corner radius stay as Shape left them.
engine::Image* SceneKit::Volume(engine::Image* face, const std::string& picture, float sliceBorder) {
    face->picture = picture;  // the face's own shape stays, drawn should the picture be missing
    face->sliceBorder = sliceBorder;
    return face;
}

// The track has no path, so it scales object itself: up to 1.3 at 0.12 s and back to 1 at 0.35 s.
// Starting and ending at 1 leaves the label at its normal size after each full run.
engine::Animator* SceneKit::CoinPop(GameObject* object) {
    auto* pop = object->AddComponent<engine::Animator>();
    pop->clips = {{.name = "pop", .length = 0.35f, .tracks = {{.property = P::Scale, .keys = {{0, 1}, {0.12f, 1.3f}, {0.35f, 1}}}}}};
    pop->triggers = {{"CoinPopAnim", "pop"}};
    return pop;
}

// The SceneUi is looked up at each click rather than when the button is built, so a button may be
// made before the main camera has one. Where none is found, the click is silent.
void SceneKit::AddClickSound(engine::Button* button) {
    button->onClick.AddListener(button->gameObject, [] {
        if (shared::SceneUi* ui = shared::SceneUi::OfMainCamera()) ui->BttnClickSound();
    });
}

namespace {
// Operations that play their own sound, the click among them, or a sound in its place.
bool PlaysItsOwnSound(const std::string& method) {
    // Names are matched exactly against the method passed to MakeButton. An operation that starts
    // playing its own sound must be added here, or its button plays the click as well; a renamed
    // one must be renamed here too.
    static const std::set<std::string, std::less<>> own = {"PlayButton", "RateLink",    "MusicOnOff",     "SoundOnOff",
                                                            "RateYesBttn", "RateNoBttn", "BttnClickSound", "ShuffleGivenWords"};
    return own.contains(method);
}

}  // namespace

// Pointer input is switched on here because placed images start without it. Without a target
// nothing is bound, but method still decides whether the click sound is added; an empty name gets
// it.
engine::Button* SceneKit::MakeButton(engine::Image* face, engine::Behaviour* target, const std::string& method) {
    face->raycastTarget = true;
    auto* button = face->gameObject->AddComponent<engine::Button>();
    if (target) button->Bind(target, method);
    if (!PlaysItsOwnSound(method)) AddClickSound(button);
    return button;
}

engine::Button* SceneKit::IconButton(GameObject* parent, const std::string& name, const Placement& placement,
                                     const std::string& icon, engine::Color color, engine::Behaviour* target,
                                     const std::string& method) {
    engine::Image* face = Volume(Shape(parent, name, placement, engine::Shape::Circle, color), RoundPicture);
    // The icon takes 56% of the button's width in both directions, so a 96 wide button carries an
    // icon of 53.76.
    const float iconSize = placement.size.x * 0.56f;
    // The child's name is relied on: CloseIcon and SoundSwitches find this image as "Icon" to
    // recolour it or hand it to the controller.
    Picture(face->gameObject, "Icon", {.size = {iconSize, iconSize}}, icon, Palette::TextLight);
    return MakeButton(face, target, method);
}

// All proportions come from the height. At 120 high, the corner radius and slice border are 60,
// which makes the ends half circles, and the label starts at 50.4, sits 2.4 above the centre and
// may shrink to 30.24.
engine::Button* SceneKit::TextButton(GameObject* parent, const std::string& name, const Placement& placement,
                                     const std::string& text, engine::Color color, engine::Color textColor,
                                     engine::Behaviour* target, const std::string& method) {
    engine::Image* face =
        Volume(Shape(parent, name, placement, engine::Shape::RoundedRect, color, placement.size.y / 2),
               ButtonPicture, placement.size.y / 2);
    // The face's lip and shadow take the foot of the rect: the label sits on the face above them.
    FittedLabel(face->gameObject, "Label",
                {.position = {0, placement.size.y * 0.02f}, .size = placement.size * 0.9f}, text,
                placement.size.y * 0.42f, textColor, engine::Text::Fit::Shrink);
    return MakeButton(face, target, method);
}

namespace {
// Opening: the panel appears, fades in and its card springs up; closing: the reverse, then hides.
void AddDialogueClips(engine::Animator* animator, const std::string& openTrigger, const std::string& closeTrigger) {
    // Paths count from the animator's object, the dialogue's root, so the children must keep the
    // names "Panel" and "Card". Opening activates the panel at time 0, so the fade and the spring
    // to 1.04 can be seen; closing deactivates it only at 0.2 s, once the alpha has reached 0.
    animator->clips = {
        {.name = "open", .length = 0.3f,
         .tracks = {{.path = "Panel", .property = P::Active, .keys = {{0, 1}}},
                    {.path = "Panel", .property = P::Alpha, .keys = {{0, 0}, {0.18f, 1}}},
                    {.path = "Panel/Card", .property = P::Scale, .keys = {{0, 0.8f}, {0.2f, 1.04f}, {0.3f, 1}}}}},
        {.name = "close", .length = 0.2f,
         .tracks = {{.path = "Panel", .property = P::Alpha, .keys = {{0, 1}, {0.2f, 0}}},
                    {.path = "Panel/Card", .property = P::Scale, .keys = {{0, 1}, {0.2f, 0.9f}}},
                    {.path = "Panel", .property = P::Active, .keys = {{0.2f, 0}}}}},
    };
    animator->triggers = {{openTrigger, "open"}, {closeTrigger, "close"}};
}
}  // namespace

// The animator sits on the root, which stays active while the panel is switched off, so the open
// trigger can still reach it. The panel's CanvasGroup is there for the clips' alpha tracks, which
// fade scrim and card together.
Dialogue SceneKit::MakeDialogue(GameObject* canvas, const std::string& name, glm::vec2 cardSize,
                                const std::string& openTrigger, const std::string& closeTrigger) {
    GameObject* root = Object(name, &canvas->transform);
    Stretch(root);
    GameObject* panel = Object("Panel", &root->transform);
    Stretch(panel);
    panel->AddComponent<engine::CanvasGroup>();
    GameObject* scrim = Object("Scrim", &panel->transform);
    Stretch(scrim);
    auto* veil = scrim->AddComponent<engine::Image>();
    veil->color = Palette::Scrim;  // takes the pointer: nothing below the dialogue is reachable
    veil->veil = true;
    // Made after the scrim, so it is drawn above it. The radius of 56 belongs to the plain shape;
    // the kit picture is cut by its own border of 62.
    engine::Image* card =
        Volume(Shape(panel, "Card", {.size = cardSize}, engine::Shape::RoundedRect, Palette::CardWhite, 56),
               PanelPicture, kCardBorder);
    // The card takes the pointer too, so a press beside its buttons ends on the card and not on
    // the scrim behind it.
    card->raycastTarget = true;
    DialogueArea(canvas, panel, card->gameObject, scrim);
    panel->SetActive(false);
    auto* animator = root->AddComponent<engine::Animator>();
    AddDialogueClips(animator, openTrigger, closeTrigger);
    return {root, panel, card->gameObject, animator};
}

// Swaps the active states MakeDialogue leaves: here the panel is on and the root off. Activating
// the root then runs the default "open" clip with no trigger needed.
Dialogue SceneKit::MakePopup(GameObject* canvas, const std::string& name, glm::vec2 cardSize) {
    Dialogue popup = MakeDialogue(canvas, name, cardSize, "Open", "Close");
    popup.animator->defaultClip = "open";
    popup.panel->SetActive(true);
    popup.root->SetActive(false);
    return popup;
}

// Hides the root at once, without the "close" clip. A button with no operation gets one named
// after the popup, so a popup called "Shop" gives "CloseShop"; an operation already set is kept.
// The listener copies the root pointer, so the Dialogue passed in need not outlive the call.
void SceneKit::ClosesPopup(engine::Button* button, const Dialogue& popup) {
    if (button->operation.empty()) button->operation = "Close" + popup.root->name;
    button->onClick.AddListener(popup.root, [root = popup.root] { root->SetActive(false); });
}

void SceneKit::DialogueArea(GameObject* canvas, GameObject* panel, GameObject* card, GameObject* scrim) {
    // On the scrim where there is one, above none of the card's buttons: a button takes no click
    // while a behaviour above it has not started, and a dialogue answers from its first frame.
    auto* area = (scrim ? scrim : panel)->AddComponent<shell::DialogueArea>();
    area->panel = panel->GetComponent<engine::RectTransform>();
    area->card = card->GetComponent<engine::RectTransform>();
    // With no scrim the component sits on the panel and this stays null. Panel, card and any scrim
    // need their RectTransform before this call, as they are read here once.
    area->scrim = scrim ? scrim->GetComponent<engine::RectTransform>() : nullptr;
    area->canvas = canvas->GetComponent<engine::Canvas>();
}

// Inserting at the front puts the newest dialogue first. Each closer returns false while its
// object is inactive and true once it has closed something. Pass an object whose own active flag
// follows the dialogue: a popup's root does, but the root of a plain MakeDialogue stays active
// while closed, so there its panel is the one to pass. The object must live as long as the list
// holds its closer.
void SceneKit::ClosesOnBack(shell::UiController& ui, GameObject* root, std::function<void()> close) {
    ui.backClosers.insert(ui.backClosers.begin(), [root, close = std::move(close)] {
        if (!root->ActiveSelf()) return false;
        if (close) close();
        else root->SetActive(false);
        return true;
    });
}

// The round close button in the card's top right corner.
engine::Button* SceneKit::CloseIcon(const Dialogue& dialogue, engine::Behaviour* target, const std::string& method) {
    // Positions count from the card's centre, so half the size is the top right corner. On a 900
    // by 1200 card the button's centre lands at {380, 530}, and its 96 wide face ends 22 short of
    // both edges.
    const glm::vec2 half = dialogue.card->GetComponent<engine::RectTransform>()->SizeDelta() / 2.0f;
    engine::Button* close = IconButton(dialogue.card, "CloseButton", {.position = half - glm::vec2(70), .size = {96, 96}},
                                       "close", Palette::ButtonSecondary, target, method);
    // IconButton draws icons in the light text colour; on the secondary button colour this one is
    // set dark afterwards.
    close->gameObject->transform.Find("Icon")->gameObject->GetComponent<engine::Image>()->color = Palette::TextDark;
    return close;
}

// Between the close buttons' places on both sides, so a long title never runs under one.
engine::Text* SceneKit::Title(const Dialogue& dialogue, const std::string& text) {
    // Leaves 140 free on each side, while the close button reaches 118 in from the edge, so a gap
    // of 22 remains. A 900 by 1200 card gives a title 620 wide, centred 484 above the card's
    // middle.
    const glm::vec2 card = dialogue.card->GetComponent<engine::RectTransform>()->SizeDelta();
    return FittedLabel(dialogue.card, "Title",
                       {.position = {0, card.y / 2 - 116}, .size = {card.x - 280, 124}}, text, 84,
                       Palette::TextDark, engine::Text::Fit::WrapThenShrink);
}

// y counts up from the card's centre, so text below the middle needs a negative value. The width
// leaves 60 on each side: 780 on a 900 wide card. The height is fixed at 170, which a card's
// layout has to allow for.
engine::Text* SceneKit::Body(const Dialogue& dialogue, float y, const std::string& text) {
    const float width = dialogue.card->GetComponent<engine::RectTransform>()->SizeDelta().x - 120;
    return FittedLabel(dialogue.card, "Body", {.position = {0, y}, .size = {width, 170}}, text, 48,
                       Palette::TextDark, engine::Text::Fit::WrapThenShrink);
}

// Built complete and then switched off, so showing it takes no more than activating the returned
// object. The radius of 65 is half the height of 130, which rounds the ends fully.
GameObject* SceneKit::Toast(GameObject* canvas, const std::string& name, const std::string& text) {
    // Wide enough for a notice on one line; a longer one wraps and shrinks inside the pill's face.
    engine::Image* toast = Volume(Shape(canvas, name, {.position = {0, 600}, .size = {900, 130}},
                                        engine::Shape::RoundedRect, Palette::NoticePill, 65),
                                  PillPicture, 65);
    FittedLabel(toast->gameObject, "Text", {.position = {0, 3}, .size = {800, 104}}, text, 44,
                Palette::TextLight, engine::Text::Fit::WrapThenShrink);
    toast->gameObject->AddComponent<shell::Notice>();
    toast->gameObject->SetActive(false);
    return toast->gameObject;
}

Notices SceneKit::MakeNotices(GameObject* canvas) {
    return {Toast(canvas, "NoInternetDialogue", "No connection. Check your internet."),
            Toast(canvas, "NoVideoDialogue", "No video available right now.")};
}

GameObject* SceneKit::NoOpenerNotice(GameObject* canvas) {
    return Toast(canvas, "LinkNotice", "This link cannot be opened here.");
}

// Call it after the last dialogue is built on the notices' canvas, since anything added later is
// drawn above them again. It reorders siblings only, so it cannot lift them over another canvas.
// The no-video notice ends up topmost.
void SceneKit::RaiseNotices(const Notices& notices) {
    notices.noInternet->transform.SetAsLastSibling();
    notices.noVideo->transform.SetAsLastSibling();
}

// The background is an object of its own, not a child of the camera, and only the camera is
// returned. Its order of -100 keeps it behind the canvases, and the camera clears to the
// gradient's bottom colour, so an uncovered edge would blend in.
GameObject* SceneKit::MainCamera(const Palette::Gradient& sky) {
    GameObject* camera = Object("Main Camera");
    camera->transform.localPosition = {0, 0, -10};
    auto* view = camera->AddComponent<engine::Camera>();
    view->orthographicSize = 7;
    view->backgroundColor = sky.bottom;
    GameObject* background = Object("Background");
    background->transform.localPosition = {0, 0, 20};
    background->AddComponent<engine::RectTransform>()->SetSizeDelta({24, 36});  // beyond any portrait view
    auto* gradient = background->AddComponent<engine::Gradient>();
    gradient->top = sky.top;
    gradient->bottom = sky.bottom;
    gradient->sortingOrder = -100;
    gradient->staticLayer = true;
    return camera;
}

// Both audio sources share one object and are told apart by their channel; only the music loops.
// The component that names the menu and play tracks is added once both sources exist.
void SceneKit::Services() {
    GameObject* audio = Object("AudioSources");
    auto* sound = audio->AddComponent<engine::AudioSource>();
    sound->channel = engine::AudioOutput::Channel::Sound;
    auto* music = audio->AddComponent<engine::AudioSource>();
    music->channel = engine::AudioOutput::Channel::Music;
    music->loop = true;
    auto* keeper = audio->AddComponent<shell::PersistantAudioSource>();
    keeper->menuMusic = "music_menu";
    keeper->gamePlayMusic = "music_play";
    Object("AdsManager")->AddComponent<services::AdsManager>();
    NotificationService();
    StoreNoticeCanvas();
}

void SceneKit::NotificationService() {
    Object("NotificationService")->AddComponent<platform::DesktopNotifications>();
}

void SceneKit::ShareCard() { ShareCardContent::Build(); }

// StoreNotice sits on the canvas rather than on the pill, because the pill is inactive between
// notices. The label starts empty and is handed over together with the pill, which hides itself 4
// seconds after it is shown.
void SceneKit::StoreNoticeCanvas() {
    GameObject* canvas = Canvas("StoreNoticeCanvas", 1, 100);
    engine::Image* pill = Volume(Shape(canvas, "StoreNotice", {.position = {0, 780}, .size = {920, 130}},
                                       engine::Shape::RoundedRect, Palette::NoticePill, 65),
                                 PillPicture, 65);
    pill->raycastTarget = false;
    engine::Text* text = FittedLabel(pill->gameObject, "Text", {.size = {840, 112}}, "", 42,
                                     Palette::TextLight, engine::Text::Fit::WrapThenShrink);
    pill->gameObject->AddComponent<shell::Notice>()->autoHideSeconds = 4;
    pill->gameObject->SetActive(false);
    auto* keeper = canvas->AddComponent<shell::StoreNotice>();
    keeper->notice = pill->gameObject;
    keeper->label = text;
}

// canvas is an output: whatever the caller passes in is replaced by the new main canvas. The
// controller itself lives on the camera object.
shell::UiController* SceneKit::MenuController(const std::string& canvasName, GameObject*& canvas,
                                              const Palette::Gradient& sky) {
    Services();  // first: the controller asks the advertising front for the menu's banner as it wakes
    auto* ui = MainCamera(sky)->AddComponent<shell::UiController>();
    ui->bttnClickSound = engine::AudioClip::Load("click");
    ui->playButtonSound = engine::AudioClip::Load("word_chime");
    canvas = Canvas(canvasName, 1, 0);
    ui->canvas = canvas->GetComponent<engine::CanvasScaler>();
    // The discs go in before the canvas is handed back, so whatever the caller adds is drawn above
    // them.
    Bokeh(canvas);
    return ui;
}

namespace {

// A faint strip where the top banner will be, so the space reads as kept rather than broken.
engine::RectTransform* BannerPlaceholder(GameObject* canvas) {
    engine::Image* strip = SceneKit::Shape(canvas, "BannerPlaceholder",
                                           {.anchor = {0.5f, 1}, .size = {0, 0}, .pivot = {0.5f, 1}},
                                           engine::Shape::Rect, Palette::BannerPlaceholder);
    auto* rect = strip->gameObject->GetComponent<engine::RectTransform>();
    // Only the horizontal anchors are widened; the vertical ones stay at the top edge. With a
    // width delta of 0 the strip spans the canvas, and its height is 0 until BannerInset, which
    // receives it from BannerSafeArea, sizes it.
    rect->SetAnchorMin({0, rect->AnchorMin().y});
    rect->SetAnchorMax({1, rect->AnchorMax().y});
    return rect;
}

}  // namespace

// Content that must stay clear of the banners goes under the returned area. The placeholder is a
// child of the canvas instead, since it belongs in the very space the area is kept out of.
GameObject* SceneKit::BannerSafeArea(GameObject* canvas) {
    GameObject* area = Object("BannerSafeArea", &canvas->transform);
    auto* inset = area->AddComponent<shell::BannerInset>();
    inset->area = Stretch(area);
    inset->canvas = canvas->GetComponent<engine::Canvas>();
    inset->placeholder = BannerPlaceholder(canvas);
    return area;
}

// Call it after the rest of the canvas is built, as siblings added later would show above the
// veil. It lets the pointer through at any alpha, so it does not block clicks during a scene
// change.
void SceneKit::FadePanel(GameObject* canvas) {
    GameObject* fade = Object("FadePanel", &canvas->transform);
    Stretch(fade);
    auto* veil = fade->AddComponent<engine::Image>();
    veil->color = engine::Color::Hex(0x0E1020);
    veil->raycastTarget = false;
    fade->AddComponent<engine::CanvasGroup>()->blocksPointer = false;
    auto* animator = fade->AddComponent<engine::Animator>();
    animator->clips = {{.name = "reveal", .length = 0.45f, .tracks = {{.property = P::Alpha, .keys = {{0, 1}, {0.45f, 0}}}}},
                       {.name = "fadeIn", .length = 0.5f, .tracks = {{.property = P::Alpha, .keys = {{0, 0}, {0.5f, 1}}}}}};
    // The trigger names speak of the veil, not the scene: "FadeIn" raises its alpha from 0 to 1
    // and hides the scene, "FadeOut" plays the same "reveal" clip that runs by default at the
    // start.
    animator->triggers = {{"FadeIn", "fadeIn"}, {"FadeOut", "reveal"}};
    animator->defaultClip = "reveal";
}

void SceneKit::Bokeh(GameObject* canvas) {
    struct Disc {
        glm::vec2 anchor, position;
        float size, alpha;
    };
    // Positions count from each disc's anchor, so the corner discs keep to their corners at any
    // screen shape and partly run off it. The first, 420 across, has its centre 60 from the left
    // edge, so 150 of it lies outside.
    static constexpr Disc Discs[] = {{{0, 1}, {60, -260}, 420, 0.10f},   {{1, 1}, {-40, -620}, 300, 0.08f},
                                     {{0, 0}, {120, 520}, 260, 0.07f},   {{1, 0}, {-80, 260}, 460, 0.09f},
                                     {{0.5f, 0.5f}, {330, 80}, 140, 0.06f}, {{0.5f, 0.5f}, {-360, -520}, 110, 0.07f}};
    GameObject* decor = Object("Bokeh", &canvas->transform);
    Stretch(decor);
    for (const Disc& d : Discs)
        Shape(decor, "Disc", {.anchor = d.anchor, .position = d.position, .size = glm::vec2(d.size)}, engine::Shape::Circle,
              Palette::TextLight.WithAlpha(d.alpha));
}

void SceneKit::SoundSwitches(GameObject* parent, shell::UiController& ui, const Placement& music,
                             const Placement& sound, engine::Color color) {
    auto icon = [](engine::Button* button) {
        return button->gameObject->transform.Find("Icon")->gameObject->GetComponent<engine::Image>();
    };
    // The controller gets the icon's image, not the button's face, so it can change the symbol and
    // leave the round background alone. The first picture is the one the controller holds at this
    // moment. Both operations play their own sound, so no click is added.
    ui.musicBttn = icon(IconButton(parent, "MusicButton", music, ui.isMusicSprite, color, &ui, "MusicOnOff"));
    ui.soundBttn = icon(IconButton(parent, "SoundButton", sound, ui.isSoundSprite, color, &ui, "SoundOnOff"));
}

}  // namespace scenes
