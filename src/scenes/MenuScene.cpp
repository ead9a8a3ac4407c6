#include "scenes/MenuScene.h"

#include "engine/AudioClip.h"
#include "engine/Button.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "scenes/Palette.h"
#include "scenes/RewardButton.h"
#include "scenes/SceneKit.h"
#include "scenes/VideoShopPanel.h"
#include "shell/UiController.h"

namespace scenes {

using K = SceneKit;

void BuildMenuScene() {
    auto* ui = K::MainCamera(Palette::BackgroundGradient(1))->AddComponent<shell::UiController>();
    ui->isMainMenu = true;
    ui->bttnClickSound = engine::AudioClip::Load("click");
    ui->playButtonSound = engine::AudioClip::Load("word_chime");
    K::Services();
    engine::GameObject* canvas = K::Canvas("MenuCanvas", 1, 0);
    ui->canvas = canvas->GetComponent<engine::CanvasScaler>();
    engine::GameObject* dialogues = K::Canvas("DialogueCanvas", 1, 10);
    engine::GameObject* overlay = K::Canvas("OverlayCanvas", 1, 30);  // flying coins and notices
    const Notices notices = K::MakeNotices(overlay);
    K::Label(canvas, "Title", {.position = {0, 420}, .size = {1000, 220}}, "Lexorama", 160, Palette::TextLight);
    K::Label(canvas, "Tagline", {.position = {0, 270}, .size = {1000, 90}}, "Trace the letters, find the words", 50,
             Palette::TextLight);
    K::TextButton(canvas, "PlayButton", {.position = {0, -200}, .size = {560, 170}}, "Play", Palette::ButtonGreen,
                  Palette::TextLight, ui, "PlayButton");
    BuildRewardButton(canvas, {.anchor = {0, 1}, .position = {120, -110}, .size = {150, 150}}, dialogues, overlay, notices);
    engine::GameObject* videoShop = BuildVideoShopPanel(dialogues, notices);
    engine::Button* freeCoins = K::TextButton(canvas, "FreeCoinsButton", {.position = {0, -430}, .size = {460, 130}},
                                              "Free coins", Palette::ButtonBlue, Palette::TextLight, nullptr, "");
    freeCoins->operation = "OpenVideoShop";
    freeCoins->onClick.AddListener(videoShop, [videoShop] { videoShop->SetActive(true); });
    K::RaiseNotices(notices);
    K::FadePanel(overlay);
}

}  // namespace scenes
