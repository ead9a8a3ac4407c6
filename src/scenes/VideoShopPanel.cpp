/*
 * Builds the offer popup from the list of offer sizes, one row for each. A VideoShop component on
 * the popup's root holds the notices and the balance label and is the target of the watch buttons.
 * A row's texts come from the offer the shop finds for its size, while its counter label and
 * button method are tied to that offer by names containing the size. The two closing controls act
 * on the popup itself, not on the shop.
 */
#include "scenes/VideoShopPanel.h"

#include "economy/VideoShop.h"
#include "economy/VideoTextManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "shared/PrefsKeys.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using K = SceneKit;

namespace {

constexpr glm::vec2 kCard{900, 1300};
constexpr float kFirstRowY = 340;
// Rows are 150 tall, so 22 units stay free between them. Five rows have their centres at 340, 168,
// -4, -176 and -348, and the last ends at -423, above the Done button's top at -495. A sixth would
// run into that button.
constexpr float kRowStep = 172;

void BuildOffer(GameObject* card, economy::VideoShop& shop, const economy::VideoShop::Offer& offer, float y) {
    const std::string size = std::to_string(offer.size);
    engine::Image* row = K::Shape(card, "Offer" + size, {.position = {0, y}, .size = {800, 150}},
                                  engine::Shape::RoundedRect, Palette::ButtonSecondary, 40);
    GameObject* r = row->gameObject;
    engine::Image* badge = K::Shape(r, "Badge", {.position = {-330, 0}, .size = {104, 104}}, engine::Shape::Circle,
                                    Palette::ButtonBlue);
    K::Picture(badge->gameObject, "Icon", {.size = {58, 58}}, "video", Palette::TextLight);
    engine::Text* what = K::Label(r, "Title", {.position = {-105, 28}, .size = {330, 60}}, "Watch " + size + " videos",
                                  40, Palette::TextDark);
    // With left alignment the text starts at its box's left edge, -105 - 165 = -270, in line with
    // the coin below it. The payout's box starts at -210, just right of the coin, so changing a
    // width also means moving the position.
    what->horizontal = engine::Text::HorizontalAlign::Left;
    K::Picture(r, "Coin", {.position = {-245, -32}, .size = {48, 48}}, "coin", Color::Hex(0xFFFFFF));
    engine::Text* payout = K::Label(r, "Payout", {.position = {-80, -32}, .size = {260, 56}},
                                    "+" + std::to_string(offer.payout), 44, Palette::Accent);
    payout->horizontal = engine::Text::HorizontalAlign::Left;
    // The counter label's object is named after the offer's size, which names its progress key.
    K::Label(r, MyFunctions::PrefsKeys::VideoOfferKey(offer.size), {.position = {125, 0}, .size = {120, 80}}, "x" + size,
             48, Palette::TextDark)
        ->gameObject->AddComponent<economy::VideoTextManager>();
    // The method is chosen by name: size 5, say, would call WatchVideo5. A new size therefore
    // needs a method of that name on the shop.
    K::TextButton(r, "WatchButton" + size, {.position = {290, 0}, .size = {190, 100}}, "Watch", Palette::ButtonGreen,
                  Palette::TextLight, &shop, "WatchVideo" + size);
}

}  // namespace

GameObject* BuildVideoShopPanel(GameObject* canvas, const Notices& notices, engine::Text* balance) {
    Dialogue d = K::MakePopup(canvas, "VideoShopPanel", kCard);
    K::Title(d, "Free Coins");
    auto* shop = d.root->AddComponent<economy::VideoShop>();
    shop->noInternetDialogue = notices.noInternet;
    shop->noVideoAvailableDialogue = notices.noVideo;
    shop->coinText = balance;
    // At y 455 the line's box ends at 425, 10 units above the first row's top edge.
    K::Label(d.card, "Subtitle", {.position = {0, kCard.y / 2 - 195}, .size = {800, 60}},
             "Each video pays 50 coins, plus a bonus", 38, Palette::TextDark.WithAlpha(0.7f));
    float y = kFirstRowY;
    for (int size : MyFunctions::PrefsKeys::VideoOfferSizes) {
        // The offer is dereferenced at once, so each size in the list must have an entry that
        // FindOffer returns.
        BuildOffer(d.card, *shop, *economy::VideoShop::FindOffer(size), y);
        y -= kRowStep;
    }
    // Done and the close icon get no target object; ClosesPopup ties both to this dialogue.
    K::ClosesPopup(K::TextButton(d.card, "DoneButton", {.position = {0, -kCard.y / 2 + 100}, .size = {460, 110}}, "Done",
                                 Palette::ButtonSecondary, Palette::TextDark, nullptr, ""),
                   d);
    K::ClosesPopup(K::CloseIcon(d, nullptr, ""), d);
    return d.root;
}

}  // namespace scenes
