/*
 * Builds the dialogue that offers coins for a video and hands its animator to the game controller.
 * Watch and Later call the controller by operation name, while More offers runs a listener that
 * swaps this dialogue for the offer panel.
 */
#include "scenes/VideoCoinsDialogue.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "play/GameController.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

using K = SceneKit;

// The buttons use game and videoShop long after this returns, so both must live as long as the
// dialogue, and videoShop must not be null.
void BuildVideoCoinsDialogue(engine::GameObject* canvas, play::GameController& game, engine::GameObject* videoShop) {
    Dialogue d = K::MakeDialogue(canvas, "WatchVideoToGetCoinsDialogue", {820, 1020}, "Open", "Close");
    K::Title(d, "Free Coins");
    K::Picture(d.card, "Coin", {.position = {0, 230}, .size = {170, 170}}, "coin", engine::Color::Hex(0xFFFFFF));
    // The amount is written out here and again in AdsManager::PayVideoForCoins; change both
    // together.
    K::Body(d, 50, "Watch a short video\nand get 50 coins.");
    K::TextButton(d.card, "WatchButton", {.position = {0, -130}, .size = {560, 130}}, "Watch video",
                  Palette::ButtonGreen, Palette::TextLight, &game, "WatchVideoToGetCoins");
    // The offer panel takes this dialogue's place.
    engine::Button* more = K::TextButton(d.card, "MoreOffersButton", {.position = {0, -280}, .size = {560, 120}},
                                         "More offers", Palette::ButtonBlue, Palette::TextLight, nullptr, "");
    // The button was made without a target or operation, so it gets its name here and its action
    // from the listener below.
    more->operation = "OpenVideoShop";
    more->onClick.AddListener(videoShop, [&game, videoShop] {
        game.CloseVideoToGetCoinsDialogue();
        videoShop->SetActive(true);
    });
    K::TextButton(d.card, "LaterButton", {.position = {0, -420}, .size = {560, 110}}, "Later", Palette::ButtonSecondary,
                  Palette::TextDark, &game, "CloseVideoToGetCoinsDialogue");
    game.watchVideoToGetCoinsDialogue = d.animator;
}

}  // namespace scenes
