#include "scenes/MenuScene.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "scenes/DailyPuzzleContent.h"
#include "scenes/Palette.h"
#include "scenes/RewardButton.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"
#include "scenes/SettingsContent.h"
#include "scenes/TitleLogo.h"
#include "scenes/VideoShopPanel.h"
#include "services/AnalyticsConsentPrompt.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "shell/MoreGames.h"
#include "shell/SettingsDialogue.h"
#include "shell/UiController.h"

namespace scenes {

using engine::GameObject;
using P = engine::AnimationTrack::Property;
using K = SceneKit;

namespace {

constexpr const char* kPublisher = "Lexorama Word Games";
// World y of the top bar's foot on the shortest view (200 of 1920 canvas units of the 14-unit
// view): the scenery stays below it, since the bar's pills are see-through.
constexpr float kTopBarFoot = 5.5f;

// A gentle breathing of the Play button, so the eye finds it first.
void AddBreathing(GameObject* object) {
    auto* breathe = object->AddComponent<engine::Animator>();
    breathe->clips = {{.name = "breathe",
                       .length = 1.6f,
                       .loop = true,
                       .tracks = {{.property = P::Scale, .keys = {{0, 1}, {0.8f, 1.045f}, {1.6f, 1}}}}}};
    breathe->defaultClip = "breathe";
    breathe->restsWhenQuiet = true;
}

// The parts of the bar that BuildRewards fills or wires later. The pointers are borrowed; the
// objects belong to the scene.
struct TopBar {
    GameObject* rewardSlot;
    engine::Image* coinPill;
    engine::Text* coinsText;
};

TopBar BuildTopBar(GameObject* canvas) {
    GameObject* top = K::Object("TopBar", &canvas->transform);
    auto* rect = K::Stretch(top);
    rect->SetAnchorMin({0, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, 200});
    GameObject* slot = K::Object("RewardSlot", &top->transform);
    K::Place(slot,
             {.anchor = {0, 0.5f}, .position = {150, -12}, .size = {150, 150}});  // its halo clear of the top
    engine::Image* pill =
        K::Shape(top, "CoinPill", {.anchor = {1, 0.5f}, .position = {-200, 0}, .size = {270, 100}},
                 engine::Shape::RoundedRect, Palette::Pill, 50);
    K::Picture(pill->gameObject, "CoinImg", {.position = {-88, 0}, .size = {86, 86}}, "coin",
               engine::Color::Hex(0xFFFFFF));
    engine::Text* coins = K::Label(pill->gameObject, "CoinsText", {.position = {34, 0}, .size = {170, 90}},
                                   std::to_string(MyFunctions::MyPrefsValues::GetCoins()), 54, Palette::TextLight);
    return {slot, pill, coins};
}

// The daily reward in the top bar's slot, and the video offers behind the coin counter, where
// players look for more coins. Their dialogues sit on canvases above the menu; the flying coins
// and the notices above those.
GameObject* BuildRewards(const TopBar& bar, shell::UiController& ui) {
    // Halfway between width and height, so the cards fit tall phones and 4:3 tablets alike.
    GameObject* dialogues = K::Canvas("DialogueCanvas", 0.5f, 10);
    // Created before the reward button and the shop, because both take the notices that live on
    // it. One set of notices serves the two of them.
    GameObject* overlay = K::Canvas("OverlayCanvas", 0.5f, 30);
    const Notices notices = K::MakeNotices(overlay);
    BuildRewardButton(bar.rewardSlot, {.size = {150, 150}}, dialogues, overlay, notices, bar.coinsText, ui);
    GameObject* videoShop = BuildVideoShopPanel(dialogues, notices, bar.coinsText);
    K::ClosesOnBack(ui, videoShop);
    // Turns the whole coin pill into a button. The listener holds the panel's pointer by value, so
    // it does not depend on bar, which is a local of the caller.
    engine::Button* more = K::MakeButton(bar.coinPill, nullptr, "");
    more->operation = "OpenVideoShop";
    more->onClick.AddListener(videoShop, [videoShop] { videoShop->SetActive(true); });
    // Sits over the pill's lower right corner: it reaches 122 + 24 = 146 across, 11 past the
    // pill's half width of 135.
    engine::Image* plus = K::Shape(bar.coinPill->gameObject, "More", {.position = {122, -34}, .size = {48, 48}},
                                   engine::Shape::Circle, Palette::ButtonGreen);
    K::Label(plus->gameObject, "Plus", {.size = {48, 48}}, "+", 42, Palette::TextLight);
    // Returned so that the caller can put the fade on this upper canvas.
    return overlay;
}

void BuildPlayButton(GameObject* canvas, shell::UiController& ui) {
    constexpr glm::vec2 Size{720, 236};
    engine::Button* play = K::TextButton(canvas, "PlayButton", {.position = {0, 105}, .size = Size}, "Play",
                                         Palette::ButtonGreen, Palette::TextLight, &ui, "PlayButton");
    auto* label = play->gameObject->transform.Find("Label")->gameObject;
    label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 26});
    label->GetComponent<engine::Text>()->fontSize = 104;
    K::Label(play->gameObject, "LevelText", {.position = {0, -54}, .size = {Size.x, 60}},
             "Level " + std::to_string(MyFunctions::MyPrefsValues::GetProceduralID()), 46,
             Palette::TextLight.WithAlpha(0.9f));
    AddBreathing(play->gameObject);
}

void BuildChapterMapButton(GameObject* canvas, shell::UiController& ui) {
    engine::Button* map =
        K::TextButton(canvas, "ChapterMapButton", {.position = {0, -120}, .size = {520, 140}}, "    Chapters",
                      Palette::CardWhite, Palette::TextDark, nullptr, "");
    K::Picture(map->gameObject, "Icon", {.position = {-150, 0}, .size = {70, 70}}, "map",
               Palette::ButtonBlue);
    map->operation = "LoadLevel";
    map->onClick.AddListener(ui.gameObject, [&ui] { ui.LoadLevel("LevelSelection"); });
}

// Music, sound, settings, rate and more games, each round button with a caption below it.
void BuildBottomRow(GameObject* canvas, shell::UiController& ui, shell::SettingsDialogue& settings) {
    GameObject* row = K::Object("BottomRow", &canvas->transform);
    auto* rect = K::Stretch(row);
    rect->SetAnchorMax({1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 170});
    rect->SetSizeDelta({0, 220});
    constexpr float Gap = 194, Button = 130;
    auto at = [&](int i) {
        return Placement{.position = {Gap * (static_cast<float>(i) - 2), 30}, .size = glm::vec2(Button)};
    };
    // "More games" nearly fills its width: on a small screen the font's whole-pixel size can overrun it.
    auto caption = [&](int i, const std::string& text) {
        const Placement below{.position = {Gap * (static_cast<float>(i) - 2), -72}, .size = {190, 50}};
        K::FittedLabel(row, "Caption", below, text, 32, Palette::TextLight, engine::Text::Fit::Shrink);
    };
    K::SoundSwitches(row, ui, at(0), at(1), Palette::Pill);
    K::IconButton(row, "SettingsButton", at(2), "settings", Palette::Pill, &settings, "OpenSettings");
    K::IconButton(row, "RateButton", at(3), "star", Palette::Pill, &ui, "RateLink");
    GameObject* moreObject = K::Object("MoreGames");
    auto* more = moreObject->AddComponent<shell::MoreGames>();
    more->accountName = kPublisher;
    K::IconButton(row, "MoreGamesButton", at(4), "more", Palette::Pill, more, "MoreGame");
    ui.noOpenerNotice = more->noOpenerNotice = K::NoOpenerNotice(canvas);
    caption(0, "Music");
    caption(1, "Sound");
    caption(2, "Settings");
    caption(3, "Rate us");
    caption(4, "More games");
}

// The question about usage data, on its own canvas above the menu; it opens only when due.
Dialogue BuildConsentQuestion() {
    GameObject* canvas = K::Canvas("ConsentCanvas", 1, 30);
    Dialogue d = K::MakeDialogue(canvas, "ConsentDialogue", {860, 820}, "Open", "Close");
    auto* prompt = d.root->AddComponent<services::AnalyticsConsentPrompt>();
    prompt->dialogue = d.animator;
    K::Title(d, "Usage data");
    K::FittedLabel(d.card, "Body", {.position = {0, 90}, .size = {760, 260}},
                   "May Lexorama send which screens and buttons you use, to help improve the game?\n"
                   "It never sends who you are.",
                   40, Palette::TextDark, engine::Text::Fit::WrapThenShrink);
    K::TextButton(d.card, "AgreeButton", {.position = {0, -150}, .size = {560, 130}}, "Yes, send", Palette::ButtonGreen,
                  Palette::TextLight, prompt, "Agree");
    K::TextButton(d.card, "DeclineButton", {.position = {0, -300}, .size = {560, 120}}, "No, thanks",
                  Palette::ButtonSecondary, Palette::TextDark, prompt, "Decline");
    return d;
}

}  // namespace

// The player's own chapter's landscape, alive behind the menu; the name, Play and the chapter map
// stand as one group in the middle, with room below them for one more button.
void BuildMenuScene() {
    const int chapter =
        MyFunctions::MyPrefsValues::GetPrevoiusUnlocked(MyFunctions::PrefsKeys::ChapterToPlay);
    GameObject* canvas = nullptr;
    shell::UiController* ui = K::MenuController("MenuCanvas", canvas, Scenery::Sky(chapter));
    ui->isMainMenu = true;
    Scenery::BuildWithMotes(chapter, kTopBarFoot);
    const TopBar bar = BuildTopBar(K::BannerSafeArea(canvas));
    TitleLogo::Build(canvas, 460, 106);
    K::Label(canvas, "Tagline", {.position = {0, 330}, .size = {1000, 80}},
             "Trace the letters, find the words", 48, Palette::TextLight);
    BuildPlayButton(canvas, *ui);
    BuildChapterMapButton(canvas, *ui);
    DailyPuzzleContent::Build(canvas, -310, *ui);  // in the stack under the chapter map
    // Above the menu and its reward button, below the notices and the fade.
    shell::SettingsDialogue* settings = SettingsContent::Build(K::Canvas("SettingsCanvas", 0.5f, 20), *ui);
    BuildBottomRow(canvas, *ui, *settings);
    const Dialogue consent = BuildConsentQuestion();
    K::FadePanel(BuildRewards(bar, *ui));  // the fade covers the dialogues too
    // The question stands above every other dialogue, so the back key goes to it first: backing
    // out of it says "No, thanks", which sends nothing and can be changed in the settings.
    K::ClosesOnBack(*ui, consent.panel,
                    [prompt = consent.root->GetComponent<services::AnalyticsConsentPrompt>()] { prompt->Decline(); });
}

}  // namespace scenes
