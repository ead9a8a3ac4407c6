/*
 * Builds the game's own adverts entirely in code and hands the finished objects to a
 * platform::HouseAdsAdapter. Install loads the catalogue, with the settings filled alongside it,
 * and Build then makes one canvas holding the banners, the full-screen card and a notice they
 * share. The builder functions store pointers to the objects they create in AdCardParts or
 * BannerParts, which is how the card and banners reach their pictures and texts later. Creation
 * order matters throughout, because later siblings are drawn in front of earlier ones. The adapter
 * also receives callbacks for the play state, analytics and completed levels.
 */
#include "scenes/HouseAdsContent.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "platform/HouseAdsAdapter.h"
#include "play/GameController.h"
#include "scenes/SceneKit.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/PrefsKeys.h"

namespace scenes {

using engine::GameObject;
using K = SceneKit;
using platform::BannerPos;

namespace {

constexpr int kAdsCanvasOrder = 1000;  // above every scene's dialogues and notices

// Callers pass a pivot of {0, 0.5f}, so the placement's x is the left edge of the text and not its
// middle. The text starts empty and the returned pointer is kept in the banner's parts.
engine::Text* LeftLabel(GameObject* parent, const std::string& name, const Placement& placement, float fontSize,
                        engine::Color color) {
    engine::Text* label = K::Label(parent, name, placement, "", fontSize, color);
    label->horizontal = engine::Text::HorizontalAlign::Left;
    return label;
}

// --- the full-screen card -------------------------------------------------------------------

void BuildConfirm(GameObject* overlay, platform::HouseAdCard& card, platform::AdCardParts& parts) {
    // The question is a child of the overlay, so hiding the overlay hides it too. Its own active
    // state is not set here; the card gets hold of it through parts.confirm.
    GameObject* confirm = K::Object("GiveUpQuestion", &overlay->transform);
    K::Stretch(confirm);
    // Far larger than the 860 by 640 card, so that it reaches past the screen's edges. As a
    // raycast target it takes the pointer, which keeps taps from reaching the close disc and the
    // action button behind it.
    engine::Image* veil =
        K::Shape(confirm, "Scrim", {.size = {4000, 6000}}, engine::Shape::Rect, Palette::Scrim);
    veil->raycastTarget = true;
    veil->veil = true;
    engine::Image* box = K::Shape(confirm, "Card", {.size = {860, 640}}, engine::Shape::RoundedRect, Palette::CardWhite, 56);
    // Taps that miss both buttons but hit the box stop here and do not fall through to the scrim.
    box->raycastTarget = true;
    K::Label(box->gameObject, "Title", {.position = {0, 200}, .size = {760, 100}}, "Close the video?", 70, Palette::TextDark);
    K::Label(box->gameObject, "Text", {.position = {0, 80}, .size = {760, 120}},
             "You will lose your reward.", 46, Palette::TextMuted);
    K::TextButton(box->gameObject, "KeepWatching", {.position = {0, -70}, .size = {620, 130}}, "Keep watching",
                  Palette::ButtonGreen, Palette::TextLight, &card, "KeepWatching");
    K::TextButton(box->gameObject, "GiveUpReward", {.position = {0, -220}, .size = {620, 120}}, "Close video",
                  Palette::ButtonSecondary, Palette::TextDark, &card, "GiveUpReward");
    parts.confirm = confirm;
}

// --- the adverts' scenes ----------------------------------------------------------------------

// A layer of an advert's scene: a picture at rest at position; its motion is set by the caller.
platform::AdLayerMotion& Layer(platform::AdScene& scene, const char* picture, glm::vec2 position,
                               glm::vec2 size, engine::Color tint = Palette::CardWhite) {
    const std::string name(picture);
    // The object's name drops the folder: in "ads/scene_pin" the slash is at index 3, so substr(4)
    // gives "Layer_scene_pin". For "sparkle" find returns npos, npos + 1 wraps to 0, and the whole
    // name is kept.
    engine::Image* image = K::Picture(scene.root, "Layer_" + name.substr(name.find('/') + 1),
                                      {.position = position, .size = size}, picture, tint);
    // The result refers to an element of scene.layers. Finish setting its motion before adding
    // another layer, as growing the list may move its elements.
    return scene.layers.emplace_back(platform::AdLayerMotion{
        .layer = image->gameObject->GetComponent<engine::RectTransform>(), .home = position});
}

// A bounce up from home (down, for a negative height), once a period.
platform::AdLayerMotion& Hop(platform::AdLayerMotion& layer, float height, float period, float phase = 0) {
    // Replaces any sway set before, and returns the same layer so that calls can be chained.
    layer.sway = {0, height};
    layer.hop = true;
    layer.period = period;
    layer.phase = phase;
    return layer;
}

// Leaves hop as it is, so use it on a fresh layer: one that went through Hop first would go on
// hopping along the new sway.
platform::AdLayerMotion& Sway(platform::AdLayerMotion& layer, glm::vec2 sway, float period, float phase = 0) {
    layer.sway = sway;
    layer.period = period;
    layer.phase = phase;
    return layer;
}

// The root starts inactive, so that no scene covers the advert's picture until one is switched on.
// Its 700 by 700 size equals the picture frame's, so layer positions are measured from the frame's
// middle and run to 350 at its edges.
platform::AdScene& Scene(GameObject* frame, platform::AdCardParts& parts, const char* advertId) {
    GameObject* root = K::Object(std::string("Scene_") + advertId, &frame->transform);
    K::Place(root, {.size = {700, 700}});
    root->SetActive(false);
    return parts.scenes.emplace_back(platform::AdScene{.advertId = advertId, .root = root});
}

// Sets no sway, so a sparkle stays at its position and has breathe as its one motion.
void Sparkle(platform::AdScene& scene, glm::vec2 position, float size, float phase) {
    platform::AdLayerMotion& sparkle = Layer(scene, "sparkle", position, {size, size});
    sparkle.breathe = 0.3f;
    sparkle.period = 1.6f;
    sparkle.phase = phase;
}

// The pin hops along the map's path.
void ChapterMapScene(platform::AdScene& scene) {
    // The map comes first so that the pin and the sparkles are drawn over it. The pin is a layer
    // of its own and does not follow the map's slight sway.
    Sway(Layer(scene, "ads/scene_map", {0, -40}, {640, 640}), {0, 8}, 5);
    Hop(Layer(scene, "ads/scene_pin", {150, 200}, {150, 200}), 60, 1.4f);
    Sparkle(scene, {-260, 230}, 90, 0);
    Sparkle(scene, {290, -280}, 70, 0.5f);
}

// The wheel turns under its pointer while coins hop beside it.
void DailyWheelScene(platform::AdScene& scene) {
    // The turn is set on the wheel's layer alone, so the hub, which shares its centre, and the
    // pointer stand still. The wheel's top edge is at -40 + 280 = 240, and the pointer spans 207
    // to 317, so its tip overlaps the rim by 33.
    Layer(scene, "wheel", {0, -40}, {560, 560}).degreesPerSecond = 90;
    Layer(scene, "wheel_hub", {0, -40}, {130, 130});
    Layer(scene, "wheel_pointer", {0, 262}, {110, 110});
    // The coins reach x = 360 + 55 = 415, past the scene's own edge at 350 but inside the 940 wide
    // stage, whose edge is at 470. Their phases of 0, 0.3 and 0.6 keep them from hopping together.
    const glm::vec2 coins[] = {{-360, -300}, {360, -250}, {-350, 250}};
    for (int i = 0; i < 3; ++i)
        Hop(Layer(scene, "coin", coins[i], {110, 110}), 60, 1.2f, 0.3f * static_cast<float>(i));
}

// Five stars hop in turn, like a rating being given.
void RateScene(platform::AdScene& scene) {
    for (int i = 0; i < 5; ++i) {
        // x runs -320, -160, 0, 160, 320, and the height below falls by a quarter of the distance
        // from the middle: -60, -20, 20, -20, -60. The stars form a shallow arc, with gaps of 10
        // between their 150 wide pictures.
        const float x = -320.0f + 160.0f * static_cast<float>(i);
        Hop(Layer(scene, "star", {x, 20 - std::abs(x) * 0.25f}, {150, 150}), 50, 1.5f,
            0.08f * static_cast<float>(i));
    }
    Sparkle(scene, {-280, 250}, 80, 0);
    Sparkle(scene, {300, 230}, 60, 0.4f);
    Sparkle(scene, {0, -260}, 70, 0.7f);
}

// Rows of tiles slide to and fro like waves over the sea line.
void TileTideScene(platform::AdScene& scene) {
    const engine::Color gold = engine::Color::Hex(0xFFC83D);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Columns lie at x = -200, 0, 200 and rows at y = 250, 60, -130. With tiles of 170
            // this leaves gaps of 30 across and 20 down.
            const glm::vec2 at{-200.0f + 200.0f * static_cast<float>(column),
                               250.0f - 190.0f * static_cast<float>(row)};
            // A chequered pattern: an odd sum of row and column is gold, which gives four gold
            // tiles and five white ones.
            const engine::Color tint = (row + column) % 2 == 1 ? gold : Palette::CardWhite;
            // The phase depends on the row alone, so the three tiles of a row move as one and keep
            // their gaps, while the next row is offset by 0.15.
            Sway(Layer(scene, "ads/scene_tile", at, {170, 170}, tint), {45, 0}, 3,
                 0.15f * static_cast<float>(row));
        }
    // At 760 wide the wave reaches 380 from the middle, so a shift of 30 still leaves it covering
    // the 700 wide scene to its edge at 350.
    Sway(Layer(scene, "ads/scene_wave", {0, -330}, {760, 190}), {30, 0}, 4);
}

// Drops fall from the pipe into the pot, where the flower sways.
void PipeGardenScene(platform::AdScene& scene) {
    // The flower and the drops are created before the pipe so that they are drawn behind it. The
    // drops start at y = -140, and their negative height takes them down to -230.
    Sway(Layer(scene, "ads/scene_flower", {-170, -110}, {210, 280}), {6, 0}, 3).breathe = 0.04f;
    for (int i = 0; i < 2; ++i)
        Hop(Layer(scene, "ads/scene_drop", {-30, -140}, {50, 75}), -90, 1.6f, 0.25f * static_cast<float>(i));
    Layer(scene, "ads/scene_pipe", {0, -80}, {640, 640});  // in front: the stem stands in the pot
}

// Three numbered eggs hop out of their nest in turn.
void NumberNestScene(platform::AdScene& scene) {
    const glm::vec2 eggs[] = {{-170, 0}, {0, 40}, {170, 0}};
    for (int i = 0; i < 3; ++i) {
        // The egg's reference is used up within this pass, before the next egg or the nest is
        // added to the scene's layers.
        platform::AdLayerMotion& egg =
            Hop(Layer(scene, "ads/scene_egg", eggs[i], {170, 226}), 70, 1.5f, 0.33f * static_cast<float>(i));
        // The number is a child of the egg's object, so it hops along with it and needs no motion
        // of its own.
        K::Label(egg.layer->gameObject, "Number", {.position = {0, -14}, .size = {150, 150}},
                 std::to_string(i + 1), 96, engine::Color::Hex(0x8D7BEA));
    }
    // Added last to hide the eggs' lower ends. The picture's top edge is at -190 + 197 = 7; an
    // outer egg's bottom rises from -113 to -43 at the top of its hop, and the middle one's from
    // -73 to -3, so both stay below that edge.
    Layer(scene, "ads/scene_nest", {0, -190}, {700, 394});
}

// A scene for each advert of the shipped catalogue; an advert without one shows its picture.
void BuildScenes(GameObject* frame, platform::AdCardParts& parts) {
    // The string is stored as the scene's advertId, which ties it to its advert. Each scene is
    // filled completely before the next call to Scene, since adding to parts.scenes may move the
    // earlier elements.
    ChapterMapScene(Scene(frame, parts, "chapter_map"));
    DailyWheelScene(Scene(frame, parts, "daily_wheel"));
    RateScene(Scene(frame, parts, "rate_lexorama"));
    TileTideScene(Scene(frame, parts, "tile_tide"));
    PipeGardenScene(Scene(frame, parts, "pipe_garden"));
    NumberNestScene(Scene(frame, parts, "number_nest"));
}

// Full screen: the tag and the close disc at the top, the advert's picture on its colour, its
// name, line and button, and for rewarded adverts the progress bar along the bottom.
platform::HouseAdCard* BuildCard(GameObject* canvas) {
    // The card component sits on this holder and not on the overlay. The overlay can then be
    // switched off to hide the card while the component's own object stays active.
    GameObject* holder = K::Object("AdvertCard", &canvas->transform);
    K::Stretch(holder);
    auto* card = holder->AddComponent<platform::HouseAdCard>();
    platform::AdCardParts& parts = card->parts;
    GameObject* overlay = K::Object("Overlay", &holder->transform);
    K::Stretch(overlay);
    overlay->AddComponent<engine::Image>()->color = Palette::AdBackdrop;  // takes the pointer
    parts.root = overlay;

    engine::Image* badge = K::Shape(overlay, "Badge", {.anchor = {0, 1}, .position = {60, -70}, .size = {400, 90},
                                                         .pivot = {0, 1}},
                                    engine::Shape::RoundedRect, Palette::AdChrome, 45);
    parts.badgePill = badge->gameObject->GetComponent<engine::RectTransform>();
    GameObject* badgeText = K::Object("Label", &badge->gameObject->transform);
    // The label stretches over the pill, so it keeps fitting if the pill's width is changed
    // through parts.badgePill.
    K::Stretch(badgeText);
    parts.badge = badgeText->AddComponent<engine::Text>();
    parts.badge->fontSize = 42;
    parts.badge->color = Palette::TextLight;
    // The close button and the countdown disc share this spot, 60 in from the top right corner, so
    // one can take the other's place without a jump.
    const Placement closeSpot{.anchor = {1, 1}, .position = {-60, -60}, .size = {110, 110}, .pivot = {1, 1}};
    parts.close = K::IconButton(overlay, "CloseAdvert", closeSpot, "close", Palette::AdChrome, card, "CloseAdvert");
    engine::Image* wait = K::Shape(overlay, "CloseWait", closeSpot, engine::Shape::Circle, Palette::AdChrome);
    // This is the text inside the disc. The disc itself is not stored; it is the parent of this
    // label's object.
    parts.closeWait = K::Label(wait->gameObject, "Seconds", {.size = {110, 110}}, "", 50, Palette::TextLight);

    // Holds what moves together as the advert: glow, stage, texts and action. The badge, close
    // disc, progress bar and question hang on the overlay instead, so shifting the content leaves
    // them in place.
    GameObject* content = K::Object("Content", &overlay->transform);
    parts.content = K::Stretch(content);
    // The text is centred at -470 and the button at -650, a distance of 180, half of which is 90.
    // Moving either of them calls for a new value here.
    parts.contentDrop = 90;  // half the action's room: the texts' gap to it and the button
    // Shares the stage's centre but is larger, 1400 against 940 by 980, and is created first, so
    // it shows as a halo around the stage.
    parts.glow = K::Picture(content, "Glow", {.position = {0, 250}, .size = {1400, 1400}}, "glow",
                            Palette::ButtonBlue.WithAlpha(0.75f));
    parts.stage = K::Shape(content, "Stage", {.position = {0, 250}, .size = {940, 980}},
                           engine::Shape::RoundedRect, Palette::ButtonBlue, 72);
    // The still picture and all the scenes hang in this frame, so moving or scaling it affects
    // them alike. The scenes are built after the picture and so lie in front of it.
    GameObject* frame = K::Object("PictureFrame", &parts.stage->gameObject->transform);
    K::Place(frame, {.size = {700, 700}});
    parts.pictureFrame = &frame->transform;
    parts.picture = K::Picture(frame, "Picture", {.size = {700, 700}}, "", Palette::CardWhite);
    BuildScenes(frame, parts);
    parts.title =
        K::Label(content, "Title", {.position = {0, -360}, .size = {940, 120}}, "", 88, Palette::TextLight);
    parts.text = K::Label(content, "Text", {.position = {0, -470}, .size = {940, 100}}, "", 46,
                          Palette::TextLight.WithAlpha(0.8f));
    engine::Button* action = K::TextButton(content, "OpenAdvert", {.position = {0, -650}, .size = {600, 150}},
                                           "", Palette::ButtonGreen, Palette::TextLight, card, "OpenAdvert");
    parts.action = action->gameObject;
    // TextButton returns the button alone, so its label is looked up among the children.
    parts.actionLabel = action->gameObject->GetComponentInChildren<engine::Text>(true);
    // The wording is not known here, so long texts must be made to fit: the title and line may
    // wrap before they shrink, while the button's label can just shrink.
    parts.title->fit = engine::Text::Fit::WrapThenShrink;
    parts.text->fit = engine::Text::Fit::WrapThenShrink;
    parts.actionLabel->fit = engine::Text::Fit::Shrink;

    engine::Image* bar = K::Shape(overlay, "Progress", {.anchor = {0.5f, 0}, .position = {0, 110}, .size = {940, 26},
                                                        .pivot = {0.5f, 0}},
                                  engine::Shape::RoundedRect, Palette::AdChrome, 13);
    parts.progressBar = bar->gameObject;
    // A child of the bar, so hiding parts.progressBar hides the fill too. It is built at the bar's
    // full width of 940.
    parts.progressFill = K::Shape(bar->gameObject, "Fill", {.size = {940, 26}}, engine::Shape::RoundedRect,
                                  Palette::CoinGold, 13);
    // Built last so that the question and its scrim are drawn over everything else on the overlay,
    // the close disc and progress bar included.
    BuildConfirm(overlay, *card, parts);
    overlay->SetActive(false);
    return card;
}

// --- banners --------------------------------------------------------------------------------

Placement BannerPlacement(BannerPos position, glm::vec2 size) {
    // Anchor and pivot are equal in each case, so that point of the banner lies exactly on the
    // same point of the screen. For TopRight both are {1, 1}: the banner's top right corner sits
    // in the screen's corner with no offset.
    switch (position) {
        case BannerPos::Top: return {.anchor = {0.5f, 1}, .size = size, .pivot = {0.5f, 1}};
        case BannerPos::Bottom: return {.anchor = {0.5f, 0}, .size = size, .pivot = {0.5f, 0}};
        case BannerPos::TopLeft: return {.anchor = {0, 1}, .size = size, .pivot = {0, 1}};
        case BannerPos::TopRight: return {.anchor = {1, 1}, .size = size, .pivot = {1, 1}};
        case BannerPos::BottomLeft: return {.anchor = {0, 0}, .size = size, .pivot = {0, 0}};
        case BannerPos::BottomRight: return {.anchor = {1, 0}, .size = size, .pivot = {1, 0}};
    }
    // Reached for a value that matches no case; the default placement does not carry the size
    // asked for.
    return {};
}

// Top and Bottom strips are 1080 wide. The corner ones are 540, so two side by side take up the
// same width.
bool FullWidth(BannerPos position) { return position == BannerPos::Top || position == BannerPos::Bottom; }

// A white strip: the picture on the advert's colour, the name and line, the button, the tag.
platform::BannerParts BuildStrip(GameObject* canvas, BannerPos position) {
    const bool wide = FullWidth(position);
    const glm::vec2 size = wide ? glm::vec2(1080, 170) : glm::vec2(540, 150);
    engine::Image* strip = K::Shape(canvas, std::string("Banner") + platform::NameOf(position),
                                    BannerPlacement(position, size), engine::Shape::Rect, Palette::CardWhite);
    // The click button that AddBanners puts on this object needs the strip to take the pointer, as
    // the shapes on it are plain drawings.
    strip->raycastTarget = true;
    GameObject* root = strip->gameObject;
    const bool top = position == BannerPos::Top || position == BannerPos::TopLeft || position == BannerPos::TopRight;
    // The line lies just outside the strip, on the side facing the game. A top strip has anchor y
    // 0 and pivot y 1, so the line hangs below its lower edge; for a bottom strip both are
    // reversed and it stands on the upper edge.
    K::Shape(root, "Edge", {.anchor = {0.5f, top ? 0.0f : 1.0f}, .size = {size.x, 4}, .pivot = {0.5f, top ? 1.0f : 0.0f}},
             engine::Shape::Rect, Palette::Scrim.WithAlpha(0.18f));  // a soft edge towards the game
    // Leaves 18 above and below the icon, the same as the margin at its left. On a wide strip the
    // icon is 170 - 36 = 134 and starts at -540 + 18 = -522; on a corner strip it is 114 and
    // starts at -252.
    const float icon = size.y - 36;
    const float left = -size.x / 2 + 18;
    platform::BannerParts parts{.root = root};
    parts.stage = K::Shape(root, "Stage", {.position = {left + icon / 2, 0}, .size = {icon, icon}},
                           engine::Shape::RoundedRect, Palette::ButtonBlue, 24);
    parts.picture = K::Picture(parts.stage->gameObject, "Picture", {.size = {icon * 0.86f, icon * 0.86f}}, "",
                               Palette::CardWhite);
    const float textLeft = left + icon + 24;
    // On a wide strip the text runs from -364 to 196, clear of the button, which starts at 310. On
    // a corner strip it runs from -114 for 540 - 114 - 60 = 366, ending at 252, which leaves the
    // same margin of 18 at the right.
    const float textWidth = wide ? 560 : size.x - icon - 60;
    parts.title = LeftLabel(root, "Title", {.position = {textLeft, 26}, .size = {textWidth, 60}, .pivot = {0, 0.5f}},
                            wide ? 46 : 36, Palette::TextDark);
    parts.text = LeftLabel(root, "Text", {.position = {textLeft, -30}, .size = {textWidth, 50}, .pivot = {0, 0.5f}},
                           wide ? 30 : 24, Palette::TextMuted);
    // A drawn shape without a click handler of its own; the whole strip is the button.
    engine::Image* button = K::Shape(root, "Action", {.position = {size.x / 2 - 130, 0}, .size = {200, 90}},
                                     engine::Shape::RoundedRect, Palette::ButtonBlue, 45);
    // On a corner strip parts.action keeps its default, but actionLabel is set below in both
    // cases, so the label can be written to even where its button is hidden.
    if (wide) parts.action = button->gameObject;
    else button->gameObject->SetActive(false);  // no room on a corner strip
    parts.actionLabel = K::Label(button->gameObject, "Label", {.size = {200, 90}}, "", 40, Palette::TextLight);
    engine::Image* tag = K::Shape(root, "Tag", {.anchor = {0, 1}, .position = {0, 0}, .size = {60, 34}, .pivot = {0, 1}},
                                  engine::Shape::RoundedRect, Palette::AdTag, 8);
    K::Label(tag->gameObject, "Label", {.size = {60, 34}}, "Ad", 24, Palette::TextDark);
    return parts;
}

// A large card: the picture on its colour above the name, line and button.
platform::BannerParts BuildBigBanner(GameObject* canvas, BannerPos position) {
    Placement placement = BannerPlacement(position, {900, 760});
    // Moves the card 40 in from the screen's edge: up for the bottom positions, whose anchor y is
    // 0, and down for the top ones. x stays 0, so a corner card touches the side of the screen.
    placement.position.y = placement.anchor.y < 0.5f ? 40 : -40;
    engine::Image* card = K::Shape(canvas, std::string("BigBanner") + platform::NameOf(position), placement,
                                   engine::Shape::RoundedRect, Palette::CardWhite, 40);
    card->raycastTarget = true;
    GameObject* root = card->gameObject;
    platform::BannerParts parts{.root = root};
    parts.stage = K::Shape(root, "Stage", {.position = {0, 110}, .size = {860, 500}}, engine::Shape::RoundedRect,
                           Palette::ButtonBlue, 30);
    parts.picture = K::Picture(parts.stage->gameObject, "Picture", {.size = {420, 420}}, "", Palette::CardWhite);
    // The text boxes span -410 to 190 and the button 190 to 410, so they meet exactly; widening
    // one means narrowing the other.
    parts.title = K::Label(root, "Title", {.position = {-110, -220}, .size = {600, 70}}, "", 50, Palette::TextDark);
    parts.text = K::Label(root, "Text", {.position = {-110, -290}, .size = {600, 60}}, "", 30, Palette::TextMuted);
    engine::Image* button = K::Shape(root, "Action", {.position = {300, -255}, .size = {220, 100}},
                                     engine::Shape::RoundedRect, Palette::ButtonBlue, 50);
    parts.action = button->gameObject;
    parts.actionLabel = K::Label(button->gameObject, "Label", {.size = {220, 100}}, "", 42, Palette::TextLight);
    engine::Image* tag = K::Shape(root, "Tag", {.anchor = {0, 1}, .position = {24, -24}, .size = {60, 34}, .pivot = {0, 1}},
                                  engine::Shape::RoundedRect, Palette::AdTag, 8);
    K::Label(tag->gameObject, "Label", {.size = {60, 34}}, "Ad", 24, Palette::TextDark);
    return parts;
}

// A click on a banner opens its advert's link, or shows the notice where links cannot open.
void AddBanners(platform::HouseAdsAdapter& adapter, GameObject* canvas, GameObject* noOpenerNotice) {
    // The click listener keeps a reference to the banner returned by AddBanner, so the adapter has
    // to hold that banner at a fixed address for as long as the button can be clicked.
    auto add = [&](platform::BannerSlot slot, bool big) {
        platform::BannerParts parts = big ? BuildBigBanner(canvas, slot.position) : BuildStrip(canvas, slot.position);
        parts.noOpenerNotice = noOpenerNotice;
        platform::HouseBanner& banner = adapter.AddBanner(slot, big, parts);
        parts.root->AddComponent<engine::Button>()->onClick.AddListener(parts.root, [&banner] { banner.OpenAdvert(); });
    };
    // Strips come before big banners, so a big banner is drawn over a strip where they overlap.
    for (const platform::BannerSlot& slot : adapter.settings.banners) add(slot, false);
    for (const platform::BannerSlot& slot : adapter.settings.bigBanners) add(slot, true);
}

// --- the caps' view of progress --------------------------------------------------------------

// Levels with a completion counter, in play order, until atMost are found: the store's own record
// of what the player has done, whichever way each level was left (played, skipped, replayed).
int CompletedLevels(int atMost) {
    namespace Keys = MyFunctions::PrefsKeys;
    // Both loops test the cap, so reaching it ends the whole scan and not just the current
    // chapter, which saves reading the remaining keys. The result never exceeds a positive atMost;
    // with atMost 0 or less no key is read and 0 is returned.
    int found = 0;
    for (int chapter = 1; chapter <= shared::AppController::numOfChapters && found < atMost; ++chapter)
        for (int level = 1; level <= shared::AppController::numOfLevels && found < atMost; ++level)
            if (engine::PlayerPrefs::GetInt(Keys::LevelPlayedKey(chapter, level)) > 0) ++found;
    return found;
}

}  // namespace

std::filesystem::path HouseAdsContent::CatalogueFile() {
    return engine::Resources::AssetsFolder() / "ads" / "house_ads.json";
}

// Load takes the settings by reference, so the caller's object has to exist first and is ready for
// use once a catalogue is returned. On failure the reason is logged and the optional is empty.
std::optional<platform::HouseAdCatalogue> HouseAdsContent::LoadCatalogue(platform::HouseAdsSettings& settings) {
    std::string error;
    auto catalogue = platform::HouseAdCatalogue::Load(CatalogueFile(), settings, error);
    if (!catalogue) engine::Debug::Log("House ads: " + error + "; the game runs without adverts");
    return catalogue;
}

platform::HouseAdsAdapter* HouseAdsContent::Build(platform::HouseAdsSettings settings,
                                                   platform::HouseAdCatalogue catalogue) {
    engine::World& world = engine::Engine::Current().world;
    world.BeginBuild();  // the adapter wakes with its card and banners in place
    GameObject* canvas = K::Canvas("HouseAds", 0, kAdsCanvasOrder);
    auto* adapter = canvas->AddComponent<platform::HouseAdsAdapter>();
    // Must come before AddBanners, which reads the slots from adapter.settings. The parameters
    // have been moved from after these two lines and must not be used again.
    adapter->settings = std::move(settings);
    adapter->catalogue = std::move(catalogue);
    // A function and not a copied value, so the adapter sees the state at the moment it asks.
    adapter->isGameplay = [] { return play::GameController::isGameplay; };
    adapter->reportEvent = shared::AnalyticsCustomFunc::ReportEvent;
    adapter->completedLevels = CompletedLevels;
    adapter->playTime.key = MyFunctions::PrefsKeys::AdsPlaySeconds;
    // Created ahead of the banners and the card because both store a pointer to this one notice.
    // That would leave it behind them, which is why it is moved to the end below.
    GameObject* noOpenerNotice = K::NoOpenerNotice(canvas);
    AddBanners(*adapter, canvas, noOpenerNotice);
    // Built after the banners so that the full-screen card covers them.
    adapter->card = BuildCard(canvas);
    adapter->card->parts.noOpenerNotice = noOpenerNotice;
    noOpenerNotice->transform.SetAsLastSibling();  // above the card
    // Pairs with BeginBuild above; a return added between the two would leave the build open.
    world.EndBuild();
    return adapter;
}

// Returns null when the catalogue cannot be loaded, and then no canvas is created at all, so
// callers must check the result before using it.
platform::HouseAdsAdapter* HouseAdsContent::Install() {
    platform::HouseAdsSettings settings;
    auto catalogue = LoadCatalogue(settings);
    return catalogue ? Build(std::move(settings), std::move(*catalogue)) : nullptr;
}

}  // namespace scenes
