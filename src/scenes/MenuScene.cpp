#include "scenes/MenuScene.h"

#include "engine/AudioClip.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "shell/UiController.h"

namespace scenes {

using K = SceneKit;

void BuildMenuScene() {
    K::Services();  // first: the controller asks the advertising front for the banner as it wakes
    auto* ui = K::MainCamera(Palette::BackgroundGradient(1))->AddComponent<shell::UiController>();
    ui->isMainMenu = true;
    ui->bttnClickSound = engine::AudioClip::Load("click");
    ui->playButtonSound = engine::AudioClip::Load("word_chime");
    engine::GameObject* canvas = K::Canvas("MenuCanvas", 1, 0);
    ui->canvas = canvas->GetComponent<engine::CanvasScaler>();
    K::Label(canvas, "Title", {.position = {0, 420}, .size = {1000, 220}}, "Lexorama", 160, Palette::TextLight);
    K::Label(canvas, "Tagline", {.position = {0, 270}, .size = {1000, 90}}, "Trace the letters, find the words", 50,
             Palette::TextLight);
    K::TextButton(canvas, "PlayButton", {.position = {0, -200}, .size = {560, 170}}, "Play", Palette::ButtonGreen,
                  Palette::TextLight, ui, "PlayButton");
    K::FadePanel(canvas);
}

}  // namespace scenes
