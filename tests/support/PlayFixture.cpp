/*
 * Drives the game's play scene in a headless engine the way a player would, through queued pointer
 * and key events aimed at positions the scene itself reports. The constructor makes a first run
 * with NewRun, and Open then loads a level into it. Input reaches the game when frames are run:
 * Type, Key, Back, Trace and Press run their own, while Down, Move and Up only queue and leave the
 * stepping to the caller. The engine and the headless pointer into its backend are shared by these
 * methods and replaced together by NewRun.
 */
#include "support/PlayFixture.h"

#include "economy/CasinoSlotController.h"
#include "economy/SpinWheel.h"
#include "economy/TimerScript.h"
#include "economy/VideoShop.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "play/WordMeanings.h"
#include "scenes/SceneList.h"
#include "services/AdsManager.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "shell/PersistantAudioSource.h"
#include "util/Letters.h"

namespace Keys = MyFunctions::PrefsKeys;

PlayFixture::PlayFixture() {
    engine::Resources::SetRoot(LEXO_TEST_DATA_DIR "/play");
    play::WordMeanings::Unload();  // the meanings of this root, read on the first look-up
    NewRun();
}

void PlayFixture::NewRun(const std::filesystem::path& dataDir, glm::ivec2 screen) {
    // The old engine goes first, so that nothing its teardown does can touch the state reset
    // below. From here until the new backend is made, headless must not be used.
    engine.reset();
    shared::AppController::ResetToProgramStart();
    play::GameController::ResetStaticsToProgramStart();
    economy::TimerScript::ResetStaticsToProgramStart();
    economy::CasinoSlotController::ResetStaticsToProgramStart();
    economy::SpinWheel::ResetStaticsToProgramStart();
    economy::VideoShop::ResetStaticsToProgramStart();
    services::AdsManager::ResetStaticsToProgramStart();
    shell::PersistantAudioSource::musicChanged = false;
    auto backend = std::make_unique<engine::HeadlessBackend>(screen);
    // The pointer is taken before the move, which leaves backend null. The engine owns the
    // backend, so headless is valid only while this engine lives.
    headless = backend.get();
    engine = std::make_unique<engine::Engine>(std::move(backend), engine::EngineConfig{.dataDir = dataDir});
    scenes::RegisterScenes(engine->scenes);
}

PlayFixture::~PlayFixture() {
    // The resource root is process-wide, so it is put back, and the meanings read under the test
    // root are dropped for the tests that follow.
    engine.reset();
    engine::Resources::SetRoot(LEXO_ASSETS_DIR);
    play::WordMeanings::Unload();
}

void PlayFixture::Open(int chapter, int level, int coins) {
    engine::PlayerPrefs::SetInt(Keys::ChapterToPlay, chapter);
    engine::PlayerPrefs::SetInt(Keys::LevelToPlay, level);
    // Five levels to a chapter, counted from 1: chapter 3, level 2 gives 2 * 5 + 2 = 12.
    engine::PlayerPrefs::SetInt(Keys::ProceduralId, (chapter - 1) * 5 + level);
    MyFunctions::MyPrefsValues::SetCoins(coins);
    engine->scenes.LoadScene("GamePlay");
    Step(62);  // the swap, then the tiles' one-second settling
    // Throws away the sounds of opening, so a test's first take holds only what it caused.
    TakeSounds();
}

play::GameController& PlayFixture::Game() const { return *play::GameController::instance(); }

glm::vec2 PlayFixture::TileScreen(const std::string& letter, int skip) const {
    // skip drops only on a matching letter, because && stops earlier otherwise. With skip 1 the
    // first match lowers it to 0 and the second is returned.
    for (const auto& tile : Wheel())
        if (tile["letter"] == letter && skip-- == 0) return {tile["screen"][0], tile["screen"][1]};
    ADD_FAILURE() << "no tile " << letter;
    return {0, 0};
}

glm::vec2 PlayFixture::WorldToScreen(glm::vec2 world) const {
    return engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
}

void PlayFixture::Type(const std::string& text) {
    headless->QueueKey({.kind = engine::KeyPress::Kind::Text, .text = text});
    Step();
}

void PlayFixture::Key(engine::KeyPress::Kind kind) {
    headless->QueueKey({.kind = kind});
    Step();
}

void PlayFixture::Back() {
    headless->QueueBack();
    Step();
}

void PlayFixture::Down(glm::vec2 s) { headless->QueuePointer({engine::PointerEvent::Phase::Down, s}); }
void PlayFixture::Move(glm::vec2 s) { headless->QueuePointer({engine::PointerEvent::Phase::Move, s}); }
void PlayFixture::Up(glm::vec2 s) { headless->QueuePointer({engine::PointerEvent::Phase::Up, s}); }

void PlayFixture::Trace(const std::string& word) {
    const MyFunctions::Letters letters = MyFunctions::ToLetters(word);
    MyFunctions::Letters seen;
    auto next = [&](char32_t c) {
        // A repeated letter needs another tile: in "ABA" the last A finds one A in seen and so
        // takes the second A tile.
        const int skip = static_cast<int>(std::count(seen.begin(), seen.end(), c));
        seen += c;
        return TileScreen(MyFunctions::ToUtf8(c), skip);
    };
    glm::vec2 at = next(letters.at(0));
    Down(at);
    Step();
    for (std::size_t i = 1; i < letters.size(); ++i) {
        at = next(letters[i]);
        Move(at);
        Step();
    }
    Up(at);
    Step();
}

bool PlayFixture::Press(const std::string& objectName) {
    // Layout runs before the draw list is built, so the press lands where the button stands now.
    engine::DrawList::Layout(engine->world);
    for (const engine::DrawItem& item : engine::DrawList::Build(engine->world, engine::Camera::Main())) {
        if (!item.interface || item.graphic->gameObject->name != objectName) continue;
        if (!item.graphic->gameObject->GetComponent<engine::Button>()) continue;
        const glm::vec2 centre = glm::vec2(item.toScreen * glm::vec4((item.rectMin + item.rectMax) / 2.0f, 0, 1));
        Down(centre);
        Step();
        Up(centre);
        Step();
        return true;
    }
    ADD_FAILURE() << "no button " << objectName;
    return false;
}

std::vector<std::string> PlayFixture::TakeSounds() {
    std::vector<std::string> names;
    for (const auto& played : headless->Audio().TakePlayed()) names.push_back(played.clip);
    return names;
}

int PlayFixture::Coins() const { return MyFunctions::MyPrefsValues::GetCoins(); }
