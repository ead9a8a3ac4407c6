#include "scenes/ShareCardContent.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/ShareCard.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using K = SceneKit;

namespace {

constexpr glm::vec2 kCard{920, 1640};       // inside every screen from 9:20 to 3:4
constexpr glm::vec2 kPictureBox{480, 780};  // the largest the picture is shown; its own shape within
constexpr float kPictureY = 235;
constexpr float kFramePadding = 16;   // white around the picture
constexpr float kPictureCorner = 28;  // the picture's rounded corners
constexpr glm::vec2 kChoice{425, 140};

// A rounded rect over its parent, grown by -inset on every side.
engine::RectTransform* Layer(GameObject* parent, const std::string& name, glm::vec2 inset, Color color,
                             float corner) {
    GameObject* object = K::Object(name, &parent->transform);
    engine::RectTransform* rect = K::Stretch(object, inset);
    auto* face = object->AddComponent<engine::Image>();
    face->shape = engine::Shape::RoundedRect;
    face->color = color;
    face->cornerRadius = corner;
    face->raycastTarget = false;
    return rect;
}

// The frame stretches over the size the card gives it for each picture: a soft shadow below, a
// white mount, the picture inset, and its corners rounded by masks of the mount's white.
engine::Image* BuildPictureFrame(GameObject* card, platform::ShareCard& share) {
    GameObject* frame = K::Object("PictureFrame", &card->transform);
    share.pictureFrame = K::Place(frame, {.position = {0, kPictureY}, .size = kPictureBox});
    share.pictureBox = kPictureBox;
    engine::RectTransform* shadow = Layer(frame, "Shadow", glm::vec2(-kFramePadding - 8),
                                          Color::Hex(0x1B1E33, 0.22f), kPictureCorner + 24);
    shadow->SetAnchoredPosition({0, -18});
    Layer(frame, "Mount", glm::vec2(-kFramePadding), Palette::CardWhite, kPictureCorner + kFramePadding);
    GameObject* shown = K::Object("Picture", &frame->transform);
    K::Stretch(shown);
    auto* picture = shown->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    // The mask's picture is the top left corner's; turned about its centre for the others.
    constexpr std::pair<glm::vec2, float> kCorners[] = {
        {{0, 1}, 0}, {{1, 1}, -90}, {{1, 0}, 180}, {{0, 0}, 90}};
    for (const auto& [corner, turn] : kCorners) {
        const glm::vec2 inwards = (glm::vec2(0.5f) - corner) * kPictureCorner;
        engine::Image* mask = K::Picture(
            frame, "Corner", {.anchor = corner, .position = inwards, .size = glm::vec2(kPictureCorner)},
            "corner", Palette::CardWhite);
        mask->transform().SetLocalEulerZ(turn);
    }
    return picture;
}

// A large tile with its icon above its label, so each choice reads at a glance.
engine::Button* Choice(GameObject* card, const std::string& name, glm::vec2 at, const std::string& icon,
                       const std::string& text, Color color, Color textColor, platform::ShareCard& share,
                       const std::string& method) {
    const float round = kChoice.y / 2;
    engine::Image* face = K::Volume(
        K::Shape(card, name, {.position = at, .size = kChoice}, engine::Shape::RoundedRect, color, round),
        K::ButtonPicture, round);
    // The face's lip takes its foot: icon and label sit a little above the middle.
    K::Picture(face->gameObject, "Icon", {.position = {-kChoice.x / 2 + 70, 4}, .size = {68, 68}}, icon,
               textColor);
    engine::Text* label =
        K::FittedLabel(face->gameObject, "Label", {.position = {50, 4}, .size = {kChoice.x - 150, 100}}, text,
                       40, textColor, engine::Text::Fit::Shrink);
    label->horizontal = engine::Text::HorizontalAlign::Left;
    return K::MakeButton(face, &share, method);
}

void BuildChoices(GameObject* card, platform::ShareCard& share) {
    constexpr float kLeft = -kChoice.x / 2 - 10, kRight = kChoice.x / 2 + 10, kTop = -540, kBottom = -695;
    Choice(card, "CopyButton", {kLeft, kTop}, "copy", "Copy message", Palette::ButtonBlue, Palette::TextLight,
           share, "CopyMessage");
    Choice(card, "EmailButton", {kRight, kTop}, "mail", "E-mail", Palette::ButtonBlue, Palette::TextLight,
           share, "WriteEmail");
    Choice(card, "FolderButton", {kLeft, kBottom}, "folder", "Open folder", Palette::ButtonGreen,
           Palette::TextLight, share, "OpenFolder");
    Choice(card, "CancelButton", {kRight, kBottom}, "close", "Cancel", Palette::ButtonSecondary,
           Palette::TextDark, share, "Cancel");
}

}  // namespace

void ShareCardContent::Build() {
    GameObject* canvas =
        K::Canvas("ShareCanvas", 0.5f, 40);  // half by width: a tall phone keeps the wide card inside
    Dialogue d = K::MakeDialogue(canvas, "ShareCard", kCard, "Open", "Close");
    auto* share = d.root->AddComponent<platform::ShareCard>();
    share->animator = d.animator;
    K::Title(d, "Share");
    share->picture = BuildPictureFrame(d.card, *share);
    share->subjectText = K::FittedLabel(d.card, "Subject", {.position = {0, -275}, .size = {860, 150}}, "",
                                        40, Palette::TextDark, engine::Text::Fit::WrapThenShrink);
    share->messageText = K::FittedLabel(d.card, "Message", {.position = {0, -395}, .size = {880, 80}}, "", 28,
                                        Palette::TextMuted, engine::Text::Fit::WrapThenShrink);
    BuildChoices(d.card, *share);
    share->copiedNotice = K::Toast(canvas, "CopiedNotice", "Message copied");  // stays as the card closes
    share->noEmailNotice = K::Toast(canvas, "NoEmailNotice", "No e-mail program found");
    share->noFolderNotice = K::Toast(canvas, "NoFolderNotice", "The folder could not be opened");
}

}  // namespace scenes
