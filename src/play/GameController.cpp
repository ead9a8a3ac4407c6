#include "play/GameController.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "economy/CoinScript.h"
#include "economy/FlyToTarget.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "platform/AdvertisingAdapter.h"
#include "play/BottomWordManager.h"
#include "play/CharScript.h"
#include "play/KeyboardPlay.h"
#include "play/MatchedWordTileScript.h"
#include "play/PlayDialogue.h"
#include "play/PlayFeedback.h"
#include "play/WordLists.h"
#include "services/AdsManager.h"
#include "services/Utility.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "shared/SceneUi.h"
#include "util/Letters.h"
#include "util/MyExtensions.h"
#include "util/Utils.h"

namespace play {

using MyFunctions::MyPrefsValues;
using MyFunctions::Utils;
using engine::GameObject;
using shared::AnalyticsCustomFunc;
using shared::AppController;
namespace Keys = MyFunctions::PrefsKeys;

namespace {

// The controller that ran Awake last; OnDestroy empties it again.
engine::Ref<GameController> liveController;

// Copies the child list first, so a caller can reparent or destroy the children while it walks the
// result. DetachOldGrid depends on this, because each step there takes a row out of the parent's
// own list.
std::vector<engine::GameObject*> Children(engine::Transform* parent) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : parent->Children()) out.push_back(child->gameObject);
    return out;
}

// Gives null for a null object or an index past the last child, so lookups can be nested without a
// test at each level. In a grid cell, child 0 is the letter and child 1 the coin marker; the
// letter's own first child holds its text.
GameObject* ChildObject(GameObject* object, std::size_t index) {
    return object && object->transform.ChildCount() > index ? object->transform.GetChild(index)->gameObject : nullptr;
}

constexpr int kExtraWordsBonus = 100;  // a full bar of extra words; the video offer doubles it
constexpr int kHintPriceStep = 10;      // each hint bought in a level costs this much more than the last

void ShowRewardedVideo() {
    if (auto* ads = services::AdsManager::Instance()) ads->ShowRewardedVideo();
}

}  // namespace

GameController* GameController::instance() { return liveController.Get(); }

// These statics outlive a scene load, so a run that must behave like a newly started program has
// to put them back by hand.
void GameController::ResetStaticsToProgramStart() {
    numberOfRows = 2;
    currentExtraWordsMade = 0;
    isGameplay = false;
    shuffleWordAdCount = 20;
}

// Binding in the constructor makes the names available before Awake or any button press can ask
// for them.
GameController::GameController() { BindOperations(); }

// Operations that buttons and delayed calls reach by name.
void GameController::BindOperations() {
    // Each string must match what the scene's buttons and the Invoke calls use. Invoke here names
    // HideCheerUpObj, CloseAlreadyFoundDialogue, UpdateCoins and ShowLevelCompleteDialogue, so
    // renaming one of these means changing both places.
    BindMethod("HideCheerUpObj", [this] { HideCheerUpObj(); });
    BindMethod("CloseAlreadyFoundDialogue", [this] { CloseAlreadyFoundDialogue(); });
    BindMethod("UpdateCoins", [this] { UpdateCoins(); });
    BindMethod("ShowHint", [this] { ShowHint(); });
    BindMethod("ShuffleGivenWords", [this] { ShuffleGivenWords(); });
    BindMethod("ShowExtraWordsDialogue", [this] { ShowExtraWordsDialogue(); });
    BindMethod("HideExtraWordsDialogue", [this] { HideExtraWordsDialogue(); });
    BindMethod("ClaimBonus_ExtraWord", [this] { ClaimBonus_ExtraWord(); });
    BindMethod("OpenWatchVideoDialogue", [this] { OpenWatchVideoDialogue(); });
    BindMethod("ShowLevelCompleteDialogue", [this] { ShowLevelCompleteDialogue(); });
    BindMethod("CompleteDialogueContinueBttn", [this] { CompleteDialogueContinueBttn(); });
    BindMethod("RateYesBttn", [this] { RateYesBttn(); });
    BindMethod("RateNoBttn", [this] { RateNoBttn(); });
    BindMethod("ShowPausedDialogue", [this] { ShowPausedDialogue(); });
    BindMethod("HidePauseDialogue", [this] { HidePauseDialogue(); });
    BindMethod("ReplayGame", [this] { ReplayGame(); });
    BindMethod("ReloadLevel", [this] { ReloadLevel(); });
    BindMethod("SkipButton", [this] { SkipButton(); });
    BindMethod("SkipWatchVideo", [this] { SkipWatchVideo(); });
    BindMethod("CloseSkipDialogue", [this] { CloseSkipDialogue(); });
    BindMethod("OpenVideoToGetCoinsDialogue", [this] { OpenVideoToGetCoinsDialogue(); });
    BindMethod("WatchVideoToGetCoins", [this] { WatchVideoToGetCoins(); });
    BindMethod("CloseVideoToGetCoinsDialogue", [this] { CloseVideoToGetCoinsDialogue(); });
}

// =============================================================================================
// [SECTION] start-up
// =============================================================================================

void GameController::Awake() {
    liveController = this;
    stateEntry = engine::StateRegistry::RegisterScoped("GameController", [this] { return Snapshot(); });
    wheelEntry = engine::StateRegistry::RegisterScoped("wheel", [this] { return WheelSnapshot(); });
    gridEntry = engine::StateRegistry::RegisterScoped("grid", [this] { return GridSnapshot(); });
    PlayDialogue::HideBanner();
    if (RateDialogue) RateDialogue->SetActive(false);
    uiController = shared::SceneUi::OfMainCamera();
    coinTextAnimator = coinsText->gameObject->GetComponent<engine::Animator>();
    TakeDailyRequest();
    LoadLevelRecord();
    gridRootAuthoredPosition = wordsGridParent->localPosition;
    coinsText->text = std::to_string(MyPrefsValues::GetCoins());
    myLineRenderer = centerOfGivenWord->gameObject->GetComponent<engine::LineRenderer>();
    keyboardPlay = gameObject->GetComponent<KeyboardPlay>();
    BottomWordManager::DisplayGivenWord(*myLevel, centerOfGivenWord, givenCharPrefab);
    FetchWordsList(*myLevel);
    DrawUppderWords();
    numOfCoinsToDecrease = 60;
    AppController::levelComplete = false;
    AppController::solvedWords = 0;
    AppController::solvedChars = 0;
    AppController::canMakeLine = true;
    AppController::clickOnTile = false;
    AppController::current_Word.clear();
    AppController::lineIndex = 0;
    numOfTotalChars = static_cast<int>(hintList.size());
    RestoreSavedProgress();
    RefreshLevelLabels();
    currentExtraWordsMade = std::clamp(engine::PlayerPrefs::GetInt(Keys::ExtraWords, 0), 0, totalExtraWordsToReward);
    numberOfRows = static_cast<int>(myAnswersList.size());
    engine::Debug::Log(std::to_string(numberOfRows));
    ReportLevelStart();
    OnExtraWordsClaimed.AddListener(gameObject, [this] { RefreshExtraWordsDot(); });
    OnExtraWordsClaimed.Invoke();
}

namespace {

// Numbers levels from 1 across chapters: with five levels to a chapter, chapter 3 level 2 is 2 * 5
// + 2 = 12.
int GlobalLevelNumber(int chapter, int level) { return (chapter - 1) * AppController::numOfLevels + level; }

std::string LevelName(int chapter, int level) {
    return "chapter " + std::to_string(chapter) + " level " + std::to_string(level);
}

// The position after chapter, level, as completing it moves there.
void StepForward(int& chapter, int& level) {
    // The chapter is worked out first because it needs the old level; the next line wraps that to
    // 1. After the last level of the last chapter both return to 1, so the sequence has no end.
    if (level == AppController::numOfLevels) chapter = chapter % AppController::numOfChapters + 1;
    level = level % AppController::numOfLevels + 1;
}

}  // namespace

// Reads the position to play, kept in range, and loads its record. A position whose record is
// missing or broken plays the next record that loads and stores that position, so a damaged
// install never sends a player back; the level number always follows the level played.
void GameController::LoadLevelRecord() {
    if (dailyDay && LoadDailyRecord()) return;
    int chapter = std::clamp(MyPrefsValues::GetPrevoiusUnlocked(Keys::ChapterToPlay), 1, AppController::numOfChapters);
    int level = std::clamp(MyPrefsValues::GetPrevoiusUnlocked(Keys::LevelToPlay), 1, AppController::numOfLevels);
    const int storedChapter = chapter, storedLevel = level;
    myLevel = Level::Load(chapter, level);
    // Records missing from the install are passed over quietly; each broken one says so once.
    for (int tried = 1; !myLevel && tried < AppController::numOfLevels * AppController::numOfChapters; ++tried) {
        StepForward(chapter, level);
        if (Level::Exists(chapter, level)) myLevel = Level::Load(chapter, level);
    }
    myLevelPath = Level::PathFor(chapter, level);
    if (!myLevel) {
        engine::Debug::Log("GameController: no level record loads; playing a built-in level");
        chapter = storedChapter;
        level = storedLevel;
        myLevel = Level{.word = "ACT", .answersList = "act cat", .extraWordsList = ""};
        myLevelPath.clear();
    } else if (chapter != storedChapter || level != storedLevel) {
        PlayStandIn(LevelName(storedChapter, storedLevel), chapter, level);
    }
    AppController::currentChapter = chapter;
    AppController::currentLevel = level;
    if (chapter == 1 && level == 1) MyPrefsValues::SetPrefsToUnlock(Keys::LevelUnlockKey(1, 1));
    KeepLevelNumberWithPosition();
}

// The stand-in becomes the stored, open position, as if the broken level had been completed.
void GameController::PlayStandIn(const std::string& broken, int chapter, int level) {
    // Unlocks the position as well as storing it, since ShowProgress counts unlock marks and not
    // the stored position. The notice is only kept here; Start shows it.
    engine::Debug::Log("GameController: the record of " + broken + " is missing or broken; playing " +
                       LevelName(chapter, level) + " instead");
    MyPrefsValues::SetPrefsToUnlock(Keys::ChapterUnlockKey(chapter));
    MyPrefsValues::SetPrefsToUnlock(Keys::LevelUnlockKey(chapter, level));
    MyPrefsValues::SetPrevoiusUnlocked(Keys::ChapterToPlay, chapter);
    MyPrefsValues::SetPrevoiusUnlocked(Keys::LevelToPlay, level);
    standInNotice = "Level " + std::to_string(GlobalLevelNumber(chapter, level)) + ": the previous level could not be loaded";
}

// A number left behind by an older run (a crash between completion and the next level) is mended.
void GameController::KeepLevelNumberWithPosition() {
    const int played = GlobalLevelNumber(AppController::currentChapter, AppController::currentLevel);
    if (MyPrefsValues::GetProceduralID() == played) return;
    MyPrefsValues::SetProceduralId(played);
}

// The words found and letters bought when the level was last left show at once: no flights, no
// sounds, no coins (their cells paid then or were bought); a row whose reveal was cut short keeps
// the coins it had not paid. The hint price goes on from the letters bought, as it would have had
// the level never been left.
void GameController::RestoreSavedProgress() {
    const LevelProgress::Saved saved = progress.Begin(myLevelPath, myAnswersList, myExtraWordsList);
    for (const std::string& word : saved.found) ShowSavedWord(word);
    for (const LevelProgress::Letter& cell : saved.paid) KeepCoinsOfRow(RowOf(cell.word));
    for (const LevelProgress::Letter& cell : saved.paid) TakePaidCoin(cell);
    for (const LevelProgress::Letter& letter : saved.bought) ShowSavedLetter(letter);
    myFoundExtraWordsList = saved.extra;
    numOfCoinsToDecrease += kHintPriceStep * static_cast<int>(saved.bought.size());
}

// The row holder of a hidden word (the progress holds only words of the level).
GameObject* GameController::RowOf(const std::string& word) const {
    const auto row = std::find(myAnswersList.begin(), myAnswersList.end(), word) - myAnswersList.begin();
    return answersObjList[static_cast<std::size_t>(row)].Get();
}

void GameController::ShowSavedWord(const std::string& word) {
    GameObject* holder = RowOf(word);
    for (std::size_t i = 0; holder && i < holder->transform.ChildCount(); ++i)
        ShowCellLetter(ChildObject(holder, i));
    myFoundAnswersList.push_back(word);
    ++AppController::solvedWords;
}

// A bought letter keeps the corner mark the feedback gave it when it was bought.
void GameController::ShowSavedLetter(const LevelProgress::Letter& letter) {
    GameObject* cell = ChildObject(RowOf(letter.word), static_cast<std::size_t>(letter.index));
    ShowCellLetter(cell);
    if (GameObject* mark = ChildObject(ChildObject(cell, 0), 1); mark && feedback) mark->SetActive(true);
}

// A row whose reveal was cut short was a coin row, whatever this start drew for it: its cells not
// paid yet still hold their coins for the reveal to come.
void GameController::KeepCoinsOfRow(GameObject* row) {
    for (std::size_t i = 0; row && i < row->transform.ChildCount(); ++i)
        if (GameObject* marker = ChildObject(ChildObject(row, i), 1)) marker->SetActive(true);
}

// A cell a reveal paid before it was cut short keeps its letter hidden, its row still to find.
void GameController::TakePaidCoin(const LevelProgress::Letter& cell) {
    GameObject* holder = ChildObject(RowOf(cell.word), static_cast<std::size_t>(cell.index));
    if (GameObject* marker = ChildObject(holder, 1)) marker->SetActive(false);
}

void GameController::ShowCellLetter(GameObject* cell) {
    if (GameObject* letter = ChildObject(cell, 0); letter && !letter->ActiveSelf()) {
        letter->SetActive(true);
        std::erase(hintList, engine::ObjectRef(letter));
        ++AppController::solvedChars;
    }
    if (GameObject* marker = ChildObject(cell, 1)) marker->SetActive(false);
}

// A grid that comes back full (the last letter bought, or an older build's word recorded before its
// reveal) completes.
void GameController::CompleteRestoredGrid() {
    if (numOfTotalChars > 0 && AppController::solvedChars == numOfTotalChars) LevelComplete();
}

void GameController::RecordBoughtLetter(const GameObject* letter) {
    const engine::Transform* cell = letter->transform.Parent();
    progress.RecordBought({.word = cell->Parent()->gameObject->name, .index = cell->GetSiblingIndex()});
}

void GameController::RefreshLevelLabels() {
    if (dailyDay) return RefreshDailyLook();
    const std::string number = std::to_string(MyPrefsValues::GetProceduralID());
    levelNumText->text = "Level " + number;
    if (levelNumTextInLevelComplete) levelNumTextInLevelComplete->text = number;
}

// Equality is enough because CompareMatchedWord stops counting at the total and Awake clamps the
// stored value.
void GameController::RefreshExtraWordsDot() {
    if (extraWordNotificationDot)
        extraWordNotificationDot->SetActive(currentExtraWordsMade == totalExtraWordsToReward);
}

void GameController::Start() {
    CompleteRestoredGrid();
    // Registered after the scene controller's, which moves the camera first.
    engine::Screen::SizeChanged().AddListener(gameObject,
                                              [this](glm::ivec2) { ManageWordsGridScaleManually(); });
    services::AdsManager::AddRewardPayer(services::AdsManager::Reward::VideoCoins, *this,
                                         AppController::isFromInAppVideo, [this] { PayVideoCoins(); });
    if (!standInNotice.empty() && brokenLevelNotice) {
        if (auto* label = brokenLevelNotice->GetComponentInChildren<engine::Text>(true)) label->text = standInNotice;
        brokenLevelNotice->SetActive(true);
        standInNotice.clear();
    }
    platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter) return;
    adapter->OnNoVideoAvailble.AddListener(gameObject, [this] {
        if (noVideoDialogue) noVideoDialogue->SetActive(true);
    });
    // A video closed before its reward ends the kept reward listeners: they belong to that video,
    // so a later video started by another button never pays them.
    adapter->OnRewardedVideoClosedEarly.AddListener(gameObject, [this] {
        RemoveRewardListener(ClaimDoubleRewardCoinsAction);
        RemoveRewardListener(SkipLevelRewardAction);
    });
}

void GameController::OnDestroy() {
    // A new scene's controller may have registered itself before the old one is destroyed; the
    // test keeps the old one from wiping out its successor.
    if (liveController.Get() == this) liveController = {};
}

// =============================================================================================
// [SECTION] tracing
// =============================================================================================

void GameController::Update() {
    // Written again in LateUpdate, which catches a price raised by a routine later in the same
    // frame.
    hintDeductionText->text = std::to_string(numOfCoinsToDecrease);
    if (!AppController::levelComplete && AppController::canMakeLine) {
        // Press, hold and release run in this order within a frame. The press sets clickOnTile,
        // the hold step needs it to add the first letter in that same frame, and the release
        // judges the word before it clears the flag.
        HandlePress();
        HandleHold();
        HandleRelease();
        const bool typing = keyboardPlay && keyboardPlay->IsTyping();  // Escape clears the typed word
        if (engine::Input::GetBackKeyDown() && !typing) ShowPausedDialogue();
    } else {
        // The press that opened a dialogue (the pause button, say) is released under it, where
        // the release step does not run: its trail would stay lit behind the dialogue and after.
        tapFollowTrail->gameObject->SetActive(false);
        if (engine::Input::GetBackKeyDown()) CloseTopDialogue();
    }
    // Runs in both branches' frames, so a coin reward paid while a dialogue is open still reaches
    // the label.
    if (AppController::updateCoins) RefreshCoinLabel();
}

// The back key closes the dialogue on top, as its own close button would: first those the scene
// registered with its interface controller (the video offers), then the controller's own. The
// level-complete dialogue has no way back, only on; it stays.
void GameController::CloseTopDialogue() {
    // An animated dialogue counts as open while its opening trigger is the last one it received,
    // so no separate flag is kept. The trigger names must equal those passed to
    // PlayDialogue::Open; the extra-words dialogue uses "Enter" where the others use "Open".
    auto open = [](const engine::Animator* dialogue, std::string_view openTrigger) {
        return dialogue && dialogue->LastTrigger() == openTrigger;
    };
    if (uiController && uiController->CloseDialogueOnTop()) return;
    // The rating dialogue is switched on and off as an object and not by triggers, hence the
    // different test. It goes through RateNoBttn, so the back key counts as postponing the rating.
    if (RateDialogue && RateDialogue->ActiveSelf()) RateNoBttn();
    else if (open(watchVideoToGetCoinsDialogue, "Open")) CloseVideoToGetCoinsDialogue();
    else if (open(extraWordsDialogue, "Enter")) HideExtraWordsDialogue();
    else if (open(skipDialogue, "Open")) CloseSkipDialogue();
    else if (open(pauseDialogue, "Open")) HidePauseDialogue();
}

// The price may change in a routine after this frame's per-frame step; the frame drawn shows it.
void GameController::LateUpdate() { hintDeductionText->text = std::to_string(numOfCoinsToDecrease); }

// Leaves two results for the callers: tempClickPosition in world units, which HandleHold uses for
// the line's end and the trail, and hit. The ray has no direction, so it tests a single point.
void GameController::PointerTest() {
    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 world = camera->ScreenToWorldPoint(engine::Input::PointerPosition());
    tempClickPosition = {world.x, world.y};
    hit = engine::Physics2D::Raycast(tempClickPosition, glm::vec2(0.0f));
}

// Looks up the tile component only when the object under the pointer changes, as a held finger
// asks every frame. An object without a CharScript is remembered too, with a null tile.
CharScript* GameController::TileUnder(const engine::RaycastHit2D& hit) {
    if (!hit) return nullptr;
    const engine::ObjectRef under(hit.collider->gameObject);
    if (under != pointerObject) {
        pointerObject = under;
        pointerTile = hit.collider->gameObject->GetComponent<CharScript>();
    }
    return pointerTile.Get();
}

void GameController::HandlePress() {
    if (!engine::Input::GetPointerDown()) return;
    tapFollowTrail->gameObject->SetActive(true);
    PointerTest();
    // A press beside the tiles lights the trail but leaves clickOnTile false, so holding and
    // releasing it neither traces nor judges.
    if (!TileUnder(hit)) return;
    AppController::clickOnTile = true;
    // PlayTraceNote skips an index below 0, so -1 means that no note of the new trace has been
    // reached yet.
    if (AppController::isPianoSoundPlayed) AppController::pianoSoundIndx = -1;
}

void GameController::HandleHold() {
    if (!engine::Input::GetPointer() || !AppController::clickOnTile) return;
    PointerTest();
    if (CharScript* tile = TileUnder(hit)) {
        // Called in each frame the finger rests on the tile; the tile's own used flag keeps its
        // letter from being added twice.
        tile->CharacterClicked();
        PlayTraceNote();
    }
    // The point at lineIndex is the loose end that follows the finger beyond the letters already
    // joined. It is placed after the tile step so that it uses the index that step leaves behind.
    myLineRenderer->SetPosition(AppController::lineIndex, {tempClickPosition.x, tempClickPosition.y, 0});
    myLineRenderer->numCornerVertices = 90;
    tapFollowTrail->SetPosition({tempClickPosition.x, tempClickPosition.y, 0});
}

// isPianoSoundPlayed works as a latch: without it the note would start again in every frame of a
// hold. An index beyond the list stays silent, so a long word simply runs out of notes.
void GameController::PlayTraceNote() {
    const int note = AppController::pianoSoundIndx;
    if (AppController::isPianoSoundPlayed || note < 0 || note >= static_cast<int>(wordMatchedPianoSounds.size())) return;
    PlaySound(wordMatchedPianoSounds[note]);
    AppController::isPianoSoundPlayed = true;
}

void GameController::HandleRelease() {
    if (!engine::Input::GetPointerUp()) return;
    tapFollowTrail->gameObject->SetActive(false);
    // A release that did not start on a tile ends here, so tapping elsewhere never judges a word.
    if (!AppController::clickOnTile) return;
    PointerTest();
    JudgeTrace();
    AppController::clickOnTile = false;
}

// The word is judged before the trace is reset, because the reset empties current_Word. An
// exception is logged and stopped here, so HandleRelease still goes on to clear clickOnTile.
void GameController::JudgeTrace() {
    try {
        CompareMatchedWord();
        ResetSpawnedWord();
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
    }
}

// The tiles' used flags, the line index, the drawn points and the word describe one trace and are
// reset together. A tile left used would refuse its letter in the next trace, and a leftover word
// would run into the next one.
void GameController::ResetSpawnedWord() {
    for (engine::Transform* child : centerOfGivenWord->Children())
        if (auto* tile = child->gameObject->GetComponent<CharScript>()) tile->used = false;
    AppController::lineIndex = 0;
    myLineRenderer->SetPositionCount(0);
    AppController::current_Word.clear();
}

// The same two steps as JudgeTrace, but an exception passes on to the caller.
void GameController::SetMatchedWord() {
    CompareMatchedWord();
    ResetSpawnedWord();
}

void GameController::PlaySound(const Clip& clip) {
    if (uiController) uiController->PlaySound(clip);
}

// =============================================================================================
// [SECTION] grid
// =============================================================================================

void GameController::FetchWordsList(Level& level) { play::FetchWordsList(level, myAnswersList, myExtraWordsList); }

// Cells are laid out in world units under a first scale, and the last step then scales the
// finished grid as a whole. With one or two rows the root goes from 1.53 to 2.1, so cells set 1
// apart end about 1.37 apart. Swapping the steps would change the spacing.
void GameController::DrawUppderWords() {
    ManagePrefabSizeManually();
    SpawnLevel();
    ManageWordsGridScaleManually();
}

// Cells are placed one pitch apart about the unscaled root; the fit then scales the whole grid.
void GameController::ManagePrefabSizeManually() {
    xGap = 1;
    yGap = GridLayout::kRowPitch;
    wordsGridParent->localScale = glm::vec3(1.0f);
}

void GameController::SpawnLevel() {
    const glm::vec3 p = wordsGridParent->Position();
    const int rows = static_cast<int>(myAnswersList.size());
    curTilePos.y = p.y + (rows * 0.5f - 0.5f);
    for (const std::string& w : myAnswersList) {
        spawnCoin = engine::Random::Range(0, 100) < 80 && dailyPaysCoins;
        GameObject* row = GameObject::Create(w);
        row->transform.SetParent(wordsGridParent, true);
        answersObjList.push_back(row);
        const MyFunctions::Letters letters = MyFunctions::ToLetters(w);
        curTilePos.x = 0.5f - static_cast<float>(letters.size()) * 0.5f;
        for (char32_t c : letters) {
            GameObject* cell = Utils::SpawnObject(upperWordPrefab, &row->transform);
            cell->name = MyFunctions::ToUtf8(c);
            GameObject* letter = ChildObject(cell, 0);
            hintList.push_back(letter);
            ChildObject(letter, 0)->GetComponent<engine::Text>()->text = cell->name;
            letter->SetActive(false);
            cell->transform.SetPosition({curTilePos.x, curTilePos.y, 0});
            if (spawnCoin && letters.size() >= 3) ChildObject(cell, 1)->SetActive(true);
            curTilePos.x += xGap;
        }
        spawnCoin = false;
        curTilePos.y -= yGap;
    }
}

GridLayout::Room GameController::GridRoom() const {
    return GridLayout::RoomOnScreen(*engine::Camera::Main(), gridCeiling, matchedWordParent->Position().y,
                                    gridLimits);
}

// The rows run down from (R - 1) / 2 by yGap about the root, so the block's middle lies below
// the root by that much less half the block, which the root's place makes up for.
void GameController::ManageWordsGridScaleManually() {
    std::vector<int> rows;
    for (const std::string& w : myAnswersList)
        rows.push_back(static_cast<int>(MyFunctions::ToLetters(w).size()));
    const GridLayout fit = GridLayout::Fit(rows, GridRoom(), gridLimits.mostPitch);
    const float middle = (static_cast<float>(rows.size()) - 1) * 0.5f * (1 - yGap);
    wordsGridParent->SetPosition(
        {fit.centre.x, fit.centre.y - fit.pitch * middle, wordsGridParent->Position().z});
    wordsGridParent->localScale = {fit.pitch, fit.pitch, 0};
}

// =============================================================================================
// [SECTION] judging
// =============================================================================================

void GameController::CompareMatchedWord() {
    const std::string w = AppController::current_Word;
    if (HasWord(myAnswersList, w)) {
        if (HasWord(myFoundAnswersList, w)) {
            ShowAlreadyAddedDialogue();
            Utils::DeleteAllChilds(matchedWordParent->gameObject);
            if (feedback) feedback->WordFoundAgain(w);
            return;
        }
        matchedWordIndx = static_cast<int>(std::find(myAnswersList.begin(), myAnswersList.end(), w) - myAnswersList.begin());
        matchedWordObj = wordsGridParent->GetChild(matchedWordIndx)->gameObject;
        isCoinsTextPop = false;
        ++AppController::solvedWords;
        if (AppController::solvedWords < static_cast<int>(myAnswersList.size())) ShowRandomCheeringText();
        LerpMatchedCharsUpToCoins();
        PlaySound(wordCompleteSound);
        try {
            StartCoroutine(RevealUpperWord());
        } catch (const std::exception& e) {
            engine::Debug::Log(e.what());
        }
        myFoundAnswersList.push_back(w);
        return;
    }
    if (!HasWord(myExtraWordsList, w)) {
        if (feedback)
            feedback->RejectWord(matchedWordParent);  // clears the row now; the tiles go after their shake
        else
            Utils::DeleteAllChilds(matchedWordParent->gameObject);
        PlaySound(wordNotCompleteSound);
        return;
    }
    if (HasWord(myFoundExtraWordsList, w)) {
        engine::Debug::Log("Extra Word Already Found");
        extraWordBtn->SetTrigger("Animate");
        PlaySound(wordNotCompleteSound);
        Utils::DeleteAllChilds(matchedWordParent->gameObject);
        OnExtraWordsClaimed.Invoke();
        return;
    }
    myFoundExtraWordsList.push_back(w);
    progress.RecordExtra(w);
    LerpMatchedCharsToTheDictionary();
    if (feedback) feedback->ExtraWordFound(w);
    if (currentExtraWordsMade < totalExtraWordsToReward) {
        ++currentExtraWordsMade;
        engine::PlayerPrefs::SetInt(Keys::ExtraWords, currentExtraWordsMade);
    } else {
        engine::Debug::Log("Hint is Ready");
    }
    OnExtraWordsClaimed.Invoke();
}

void GameController::ShowAlreadyAddedDialogue() {
    PlaySound(wordCompleteSound);
    alreadyMadeBAr->SetActive(true);
    Invoke("CloseAlreadyFoundDialogue", 3);
}

void GameController::CloseAlreadyFoundDialogue() { alreadyMadeBAr->SetActive(false); }

void GameController::ShowRandomCheeringText() {
    if (cheeringSprites.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(cheeringSprites.size()));
    if (auto* label = cheerUpObj->GetComponentInChildren<engine::Text>(true)) label->text = cheeringSprites[index];
    ShowCheerUpObj();
}

void GameController::ShowCheerUpObj() {
    cheerUpObj->SetActive(true);
    Invoke("HideCheerUpObj", 3);
}

void GameController::HideCheerUpObj() { cheerUpObj->SetActive(false); }

// =============================================================================================
// [SECTION] reveal
// =============================================================================================

void GameController::LerpMatchedCharsUpToCoins() {
    GameObject* row = answersObjList[matchedWordIndx].Get();
    const std::size_t cells = row ? row->transform.ChildCount() : 0;
    // The shorter of the two counts limits the pairing, so a missing row gives no flights and no
    // index runs past either side.
    const std::size_t tiles = std::min(cells, matchedWordParent->ChildCount());
    for (std::size_t i = 0; i < tiles; ++i) {
        GameObject* tile = matchedWordParent->GetChild(i)->gameObject;
        if (GameObject* highlight = ChildObject(tile, 1)) highlight->SetActive(true);
        engine::Transform* cell = row->transform.GetChild(i);
        // Tile, target position and target scale go into three lists that share an index; they
        // must grow and be cleared together.
        matchedListToLerp.push_back(tile);
        tileMatchedPosList.push_back(cell->Position());
        tileMatchedScaleList.push_back(cell->localScale);
        tempListOfLerpingTiles.push_back(tile);
    }
    // One routine releases all the tiles. If a word is found while it still runs, the new tiles
    // have just been added to its lists and it carries on into them.
    if (!IsCoroutineRunning(releaseRoutine)) releaseRoutine = StartCoroutine(AnimateTileWithLerp());
    // Done after the loop above, because taking a tile out of the row would shift the indices it
    // reads. The tiles keep their world position, and the row is free for the next word.
    for (const engine::ObjectRef& tile : tempListOfLerpingTiles)
        if (tile) tile->transform.SetParent(matchedWordParent->Parent(), true);
    tempListOfLerpingTiles.clear();
}

engine::Routine GameController::AnimateTileWithLerp() {
    // The size is read again on every pass, which is how tiles added during a wait get released.
    // Entries stay until the end so that i remains valid. A tile destroyed meanwhile is skipped
    // but keeps its 0.1 s slot.
    for (std::size_t i = 0; i < matchedListToLerp.size(); ++i) {
        PlaySound(matchedButtonSound);
        if (GameObject* tile = matchedListToLerp[i].Get())
            tile->GetComponent<MatchedWordTileScript>()->LerpNow(tileMatchedPosList[i], tileMatchedScaleList[i]);
        co_await engine::WaitForSeconds{0.1f};
    }
    matchedListToLerp.clear();
    tileMatchedPosList.clear();
    tileMatchedScaleList.clear();
}

// Sends every tile of the row to the extra-words button together, with no delay between them, then
// moves them out of the row as the flight to the grid does.
void GameController::LerpMatchedCharsToTheDictionary() {
    const glm::vec3 target = extraWordsBttn->transform.Position();
    for (GameObject* tile : Children(matchedWordParent)) {
        tile->GetComponent<MatchedWordTileScript>()->LerpNowToExtraBttn(target);
        tempListOfLerpingTiles.push_back(tile);
    }
    for (const engine::ObjectRef& tile : tempListOfLerpingTiles)
        if (tile) tile->transform.SetParent(matchedWordParent->Parent(), true);
    tempListOfLerpingTiles.clear();
}

// One per new hidden word; it keeps its own row, so words found in quick succession each fill theirs.
// Each coin is recorded with its payment and the word once the row has paid, so a reveal cut short
// (a kill, the scene left) comes back with its row still to find and its paid cells without coins.
// A reveal that ends after another completed the level records nothing: the level has no progress.
engine::Routine GameController::RevealUpperWord() {
    const engine::ObjectRef row = matchedWordObj;
    const std::string word = row ? row->name : std::string();
    co_await engine::WaitForSeconds{0.2f};
    const std::size_t cells = row ? row->transform.ChildCount() : 0;
    for (std::size_t i = 0; i < cells && row; ++i) {
        GameObject* cell = ChildObject(row.Get(), i);
        if (GameObject* letter = ChildObject(cell, 0); letter && !letter->ActiveSelf()) {
            letter->SetActive(true);
            std::erase(hintList, engine::ObjectRef(letter));
            ++AppController::solvedChars;
        }
        co_await engine::WaitForSeconds{0.1f};
        if (!row) break;
        cell = ChildObject(row.Get(), i);
        if (GameObject* marker = ChildObject(cell, 1); marker && marker->ActiveSelf()) {
            marker->GetComponent<economy::CoinScript>()->LerpUp(coinLerpDestPos);
            MyPrefsValues::AddCoins(1);
            ++levelCoinsEarned;
            coinsText->text = std::to_string(MyPrefsValues::GetCoins());
            PlaySound(coinSound);
            if (!isCoinsTextPop) {
                isCoinsTextPop = true;
                coinTextAnimator->SetTrigger("CoinPopAnim");
            }
            if (!AppController::levelComplete)
                progress.RecordPaid({.word = word, .index = static_cast<int>(i)});
        }
        if (i + 1 == cells && !AppController::levelComplete) progress.RecordFound(word);
        if (AppController::solvedChars == numOfTotalChars) {
            LevelComplete();
            co_await engine::NextFrame{};
            engine::Debug::Log("Level Clear");
        }
    }
}

// =============================================================================================
// [SECTION] coins
// =============================================================================================

void GameController::UpdateCoins() {
    // Rewards change the stored balance at once. This call, made later through Invoke, only raises
    // the flag that lets Update refresh the label.
    PlaySound(coinsAddedSound);
    AppController::updateCoins = true;
}

void GameController::RefreshCoinLabel() {
    coinTextAnimator->SetTrigger("CoinPopAnim");
    PlaySound(coinSound);
    coinsText->text = std::to_string(MyPrefsValues::GetCoins());
    AppController::updateCoins = false;
}

void GameController::SpawnCoin() {
    PlaySound(coinAppearSound);
    // Thirty coins are only for show; the reward itself is added by the caller.
    for (int i = 0; i < 30; ++i) {
        GameObject* coin = Utils::SpawnObject(coinPrefab, nullptr);
        coin->transform.SetPosition(transform().Position() + engine::Random::InsideUnitSphere());
        coin->GetComponent<economy::FlyToTarget>()->FlyTo(coinImg);
    }
}

engine::Routine GameController::DecreaseCoinsSlowly() {
    hintReadytoBeClicked = false;
    drainOwed = numOfCoinsToDecrease / 2 * 2;
    for (int i = 1;; ++i) {
        if (i > numOfCoinsToDecrease / 2) {
            hintReadytoBeClicked = true;
            numOfCoinsToDecrease += kHintPriceStep;
            co_return;
        }
        MyPrefsValues::AddCoins(-2);
        drainOwed -= 2;
        coinsText->text = std::to_string(MyPrefsValues::GetCoins());
        co_await engine::NextFrame{};
    }
}

// =============================================================================================
// [SECTION] hints and shuffle
// =============================================================================================

void GameController::ShowHint() {
    if (!hintReadytoBeClicked || AppController::levelComplete) return;
    if (hintList.empty()) return;  // every letter shows already: nothing to buy
    if (MyPrefsValues::GetCoins() < numOfCoinsToDecrease) {
        if (feedback) feedback->HintRefused();
        return;
    }
    engine::Debug::Log("Hint Shown");
    AnalyticsCustomFunc::ReportEvent("Hint", "HintFound");
    StartCoroutine(DecreaseCoinsSlowly());
    coinTextAnimator->SetTrigger("CoinPopAnim");
    MyFunctions::MyExtensions::ShuffleList(hintList);
    GameObject* letter = hintList.front().Get();
    letter->SetActive(true);
    if (GameObject* marker = ChildObject(letter->transform.Parent()->gameObject, 1)) marker->SetActive(false);
    if (feedback) feedback->HintBought(letter);
    RecordBoughtLetter(letter);
    hintList.erase(hintList.begin());
    ++AppController::solvedChars;
    if (AppController::solvedChars == numOfTotalChars) LevelComplete();
}

void GameController::ShuffleGivenWords() {
    // Counting down from 20, twenty shuffles pass freely and the next one shows an advertisement
    // and starts the count again. The counter is static, so it runs on across levels.
    if (shuffleWordAdCount <= 0) {
        AnalyticsCustomFunc::ReportEvent("AdShown", "Interstitial");
        services::Utility::ShowAds();
        shuffleWordAdCount = 20;
    } else {
        --shuffleWordAdCount;
    }
    // The wheel is dealt anew instead of moving its tiles. The old ones may still be children for
    // the rest of the frame, so code that walks the wheel has to pass over tiles being destroyed.
    Utils::DeleteAllChilds(centerOfGivenWord->gameObject);
    BottomWordManager::DisplayGivenWord(*myLevel, centerOfGivenWord, givenCharPrefab);
    PlaySound(shuffleSound);
    AnalyticsCustomFunc::ReportEvent("Gameplay", "ShuffleWords");
}

// =============================================================================================
// [SECTION] extra-words bonus
// =============================================================================================

void GameController::SetExtraWordsLabelAndSlider() {
    numOfExtraWrdsText->text = std::to_string(currentExtraWordsMade) + "/" + std::to_string(totalExtraWordsToReward);
    // Cast before dividing, as whole-number division would give 0 for every count below the total.
    extraWordsSlider->SetValue(static_cast<float>(currentExtraWordsMade) / static_cast<float>(totalExtraWordsToReward));
}

void GameController::ShowExtraWordsDialogue() {
    PlayDialogue::Open(extraWordsDialogue, "Enter");
    SetExtraWordsLabelAndSlider();
    // Both claim buttons take clicks only on a full count. ClaimBonus_ExtraWord and
    // OpenWatchVideoDialogue rely on that and do not test the count themselves.
    const bool full = currentExtraWordsMade == totalExtraWordsToReward;
    claimRewardBtn->interactable = full;
    claimDoubleBtn->interactable = full;
}

// Closing also ends a double-claim video's listener, so a later video started elsewhere never pays it.
void GameController::HideExtraWordsDialogue() {
    PlayDialogue::Close(extraWordsDialogue, "Exit");
    RemoveRewardListener(ClaimDoubleRewardCoinsAction);
}

void GameController::ResetExtraWordsCount() {
    // The stored count and the static one are set together; Awake reads the stored one in the next
    // scene.
    engine::PlayerPrefs::SetInt(Keys::ExtraWords, 0);
    currentExtraWordsMade = 0;
}

void GameController::ClaimBonus_ExtraWord() {
    ResetExtraWordsCount();
    MyPrefsValues::AddCoins(kExtraWordsBonus);
    levelCoinsEarned += kExtraWordsBonus;
    SetExtraWordsLabelAndSlider();
    HideExtraWordsDialogue();
    SpawnCoin();
    Invoke("UpdateCoins", 2.25f);
    OnExtraWordsClaimed.Invoke();
    AnalyticsCustomFunc::ReportEvent("ExtraWordsDialogue", "Claimed");
}

void GameController::OpenWatchVideoDialogue() {
    // Must come first: it proves that an adapter exists, which AddRewardListener uses without a
    // test.
    if (!CanOfferVideo()) return;
    RemoveRewardListener(ClaimDoubleRewardCoinsAction);
    ClaimDoubleRewardCoinsAction = AddRewardListener([this] { GiveDoubleReward(); });
    ShowRewardedVideo();
}

void GameController::GiveDoubleReward() {
    ResetExtraWordsCount();
    MyPrefsValues::AddCoins(2 * kExtraWordsBonus);
    levelCoinsEarned += kExtraWordsBonus;  // the other half is the video's
    SpawnCoin();
    Invoke("UpdateCoins", 2.25f);
    HideExtraWordsDialogue();
    SetExtraWordsLabelAndSlider();
    AnalyticsCustomFunc::ReportEvent("ExtraWordsDialogue", "ClaimDoubleRewarded");
    RemoveRewardListener(ClaimDoubleRewardCoinsAction);
    OnExtraWordsClaimed.Invoke();
}

// Tells the player why no video can be shown, with one notice at most, the missing connection
// before the missing video. True also means that the adapter exists.
bool GameController::CanOfferVideo() {
    if (!engine::Application::InternetReachable()) {
        engine::Debug::Log("Error. Check internet connection!");
        if (noInternetDialogue) noInternetDialogue->SetActive(true);
        return false;
    }
    const platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    if (!adapter || !adapter->IsVideoAvailable()) {
        if (noVideoDialogue) noVideoDialogue->SetActive(true);
        return false;
    }
    return true;
}

// One listener per button at a time: a second press replaces the first, so one watched video
// pays one reward.
std::optional<engine::ListenerId> GameController::AddRewardListener(std::function<void()> reward) {
    // Callers pass CanOfferVideo first, so the adapter is not null here. The returned id is the
    // only handle for removing the listener and has to be kept.
    platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance();
    return adapter->OnRewardedVideoCompleted.AddListener(gameObject, std::move(reward));
}

void GameController::RemoveRewardListener(std::optional<engine::ListenerId>& listener) {
    if (!listener) return;
    if (platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance())
        adapter->OnRewardedVideoCompleted.RemoveListener(*listener);
    // Emptied even when the adapter is gone, so a second call does nothing. The reference lets
    // this clear the caller's own member.
    listener.reset();
}

// =============================================================================================
// [SECTION] completion
// =============================================================================================

// A level completes, advances and counts once, however many reveals, hints or videos end on it.
void GameController::LevelComplete() {
    if (AppController::levelComplete) return;
    AppController::levelComplete = true;
    progress.Clear();
    if (dailyDay) return DailyLevelComplete();
    completedLevelNumber = MyPrefsValues::GetProceduralID();
    completedChapter = AppController::currentChapter;
    const int last = AppController::numOfLevels;
    clearedChapterNow = AppController::currentLevel == last &&
                        engine::PlayerPrefs::GetInt(Keys::LevelPlayedKey(completedChapter, last)) == 0;
    ShowProgress();
    ProceedeToNextLevel();
    Invoke("ShowLevelCompleteDialogue", 1);
    AppController::solvedWords = 0;
    AppController::solvedChars = 0;
}

// The bar lights the chapter's open levels; the chapter is cleared only once its last level is
// completed too (now or before), so replaying an early level with the last one open but unplayed
// does not celebrate a chapter the map still shows in progress.
void GameController::ShowProgress() {
    const int chapter = AppController::currentChapter, last = AppController::numOfLevels;
    const bool lastCompleted = AppController::currentLevel == last ||
                               engine::PlayerPrefs::GetInt(Keys::LevelPlayedKey(chapter, last)) >= 1;
    numOfLvlUnlocked = 0;
    for (int i = 1; i <= last; ++i) {
        if (!MyPrefsValues::GetIfUnlocked(Keys::LevelUnlockKey(chapter, i))) continue;
        NewLevelOpened(numOfLvlUnlocked);
        chapterClearedAnimText->GetComponentInChildren<engine::Text>(true)->text = "Chapter " + std::to_string(chapter);
        if (++numOfLvlUnlocked == last && lastCompleted) {
            AppController::isFromInAppVideo = false;
            NewChapterCleared();
        }
    }
}

void GameController::NewLevelOpened(int levelNumUnlocked) {
    GameObject* segment = ChildObject(levelCompleteProgressBarParent, static_cast<std::size_t>(levelNumUnlocked));
    if (GameObject* lit = ChildObject(segment, 0)) lit->SetActive(true);
}

void GameController::NewChapterCleared() {
    chapterClearedAnimText->GetComponentInChildren<engine::Text>(true)->text =
        "Chapter " + std::to_string(AppController::currentChapter) + "\nCleared!";
    chapterClearedAnimText->SetActive(true);
    // The chapter title above is shown in any case; only the rating part is limited. Chapter 3
    // still returns here, chapter 4 goes on.
    if (numOfLvlUnlocked != 5 || AppController::currentChapter <= 3) return;
    const int lines = static_cast<int>(rateDialogues.size());
    // Picks the next line in turn. With three lines and a stored count of 2, it shows the line at
    // index 2, stores 3 and marks the lines as used up; after that the text is no longer changed
    // here. The clamp keeps a stored count from pointing outside the list.
    rateLineIndex = std::clamp(engine::PlayerPrefs::GetInt(Keys::RateCount, 0), 0, lines);
    if (rateLineIndex < lines && engine::PlayerPrefs::GetInt(Keys::AllRateLinesShown, 0) == 0) {
        rateText->text = rateDialogues[rateLineIndex];
        ++rateLineIndex;
        engine::PlayerPrefs::SetInt(Keys::RateCount, rateLineIndex);
        if (rateLineIndex == lines) engine::PlayerPrefs::SetInt(Keys::AllRateLinesShown, 1);
    }
    ShowRateUsDialogue();
}

void GameController::ShowRateUsDialogue() {
    if (engine::PlayerPrefs::GetInt(Keys::IsRated, 0) == 0) RateDialogue->SetActive(true);
}

// The level number moves with the position, in the same frame's write, so no scene change or crash
// can leave one behind the other.
void GameController::ProceedeToNextLevel() {
    // References, so StepForward moves AppController's position in place. The played mark is
    // written first, while they still name the completed level.
    int& chapter = AppController::currentChapter;
    int& level = AppController::currentLevel;
    MyPrefsValues::SetLevelIsPlayed(Keys::LevelPlayedKey(chapter, level));
    const int previousChapter = chapter;
    StepForward(chapter, level);
    // A changed chapter means its first level comes next, so the chapter is unlocked along with
    // that level.
    if (chapter != previousChapter) MyPrefsValues::SetPrefsToUnlock(Keys::ChapterUnlockKey(chapter));
    MyPrefsValues::SetPrevoiusUnlocked(Keys::ChapterToPlay, chapter);
    MyPrefsValues::SetPrevoiusUnlocked(Keys::LevelToPlay, level);
    MyPrefsValues::SetPrefsToUnlock(Keys::LevelUnlockKey(chapter, level));
    // After the very last level the number goes one past the total while the position wraps to the
    // start. CompleteDialogueContinueBttn recognises the end of the game by that; if it is never
    // pressed, KeepLevelNumberWithPosition brings the number back to 1 at the next load.
    if (completedLevelNumber <= AppController::numOfLevels * AppController::numOfChapters)
        MyPrefsValues::SetProceduralId(completedLevelNumber + 1);
}

void GameController::ShowLevelCompleteDialogue() {
    isGameplay = false;
    PlayDialogue::ShowBanner();
    if (uiController && !dailyDay) uiController->GameStartedComplete(completedLevelNumber);
    PlaySound(levelComplete);
    levelCompleteDialogue->SetTrigger("Show");
    if (feedback) feedback->CelebrateLevel(numOfLvlUnlocked == AppController::numOfLevels);
    MyPrefsValues::SetProgressUpdate(1);
}

void GameController::CompleteDialogueContinueBttn() {
    PlayDialogue::HideBanner();
    ShowInterStitial();
    levelCompleteDialogue->SetTrigger("Hide");
    if (dailyDay) {
        if (uiController) uiController->LoadLevel("MenuScene");
        return;
    }
    const bool wrapped = MyPrefsValues::GetProceduralID() > AppController::numOfLevels * AppController::numOfChapters;
    if (wrapped) MyPrefsValues::SetProceduralId(1);
    if (uiController) uiController->LoadLevel(wrapped ? "MenuScene" : "GamePlay");
}

void GameController::ShowInterStitial() { services::Utility::ShowAds(); }

void GameController::RateYesBttn() {
    AnalyticsCustomFunc::ReportEvent("RateDialogue", "RateNow");
    if (uiController) uiController->BttnClickSound();
    shared::SceneUi::RateGame(noOpenerNotice);
}

void GameController::RateNoBttn() {
    AnalyticsCustomFunc::ReportEvent("RateDialogue", "RateLater");
    if (uiController) uiController->BttnClickSound();
    // IsRated stays 0, so a later cleared chapter can ask again.
    RateDialogue->SetActive(false);
}

// =============================================================================================
// [SECTION] pause, replay, skip
// =============================================================================================

void GameController::ShowPausedDialogue() {
    if (AppController::levelComplete) return;  // the level-complete dialogue is on its way
    if (auto* ads = services::AdsManager::Instance()) ads->ShowPacedInterstitial();
    PlayDialogue::Open(pauseDialogue, "Open");
}

void GameController::HidePauseDialogue() {
    AnalyticsCustomFunc::ReportEvent("PauseDialogue", "Resume");
    PlayDialogue::Close(pauseDialogue, "Close");
}

// A level completed under the pause dialogue has already advanced: replaying it would count it
// again, so the press only closes the dialogue.
void GameController::ReplayGame() {
    HidePauseDialogue();
    if (AppController::levelComplete) return;
    ResetGame();
    progress.ClearGrid();
    AnalyticsCustomFunc::ReportEvent("PauseDialogue", "Replay");
}

void GameController::ResetGame() {
    EndOldLevelMotions();
    Utils::DeleteAllChilds(wordsGridParent->gameObject);
    Utils::DeleteAllChilds(centerOfGivenWord->gameObject);
    myFoundAnswersList.clear();
    myAnswersList.clear();
    myExtraWordsList.clear();
    answersObjList.clear();
    FetchWordsList(*myLevel);
    tempListOfLerpingTiles.clear();
    BottomWordManager::DisplayGivenWord(*myLevel, centerOfGivenWord, givenCharPrefab);
    LoadLevelRecord();
    AppController::clickOnTile = false;
    AppController::solvedWords = 0;
    AppController::solvedChars = 0;
    hintList.clear();
    DetachOldGrid();
    wordsGridParent->localPosition = gridRootAuthoredPosition;
    DrawUppderWords();
    numOfCoinsToDecrease = 60;
    AppController::levelComplete = false;
    numOfTotalChars = static_cast<int>(hintList.size());
    AppController::canMakeLine = true;
}

// The old level's reveals, tile flights and hint drain end before the new grid exists, so none of
// them reaches into it; a drain cut short is paid in full at once (the hint was bought). The trace
// ends too: one frozen under the pause dialogue must not carry into the new level.
void GameController::EndOldLevelMotions() {
    // Stopped before the lists are emptied, since the release routine indexes into them across its
    // waits.
    StopAllCoroutines();
    matchedListToLerp.clear();
    tileMatchedPosList.clear();
    tileMatchedScaleList.clear();
    // If a 60-coin drain is stopped after 10 passes, 20 coins are gone and the remaining 40 are
    // taken here in one step.
    if (drainOwed > 0) {
        MyPrefsValues::AddCoins(-drainOwed);
        coinsText->text = std::to_string(MyPrefsValues::GetCoins());
        drainOwed = 0;
    }
    // A stopped drain never reaches the line that sets this back, and hints would stay refused.
    hintReadytoBeClicked = true;
    // Tiles sit in the matched row until their word is judged and under its parent once in flight,
    // so both are searched. The component test spares the parent's other children, the row itself
    // among them.
    for (engine::Transform* holder : {matchedWordParent, matchedWordParent->Parent()})
        for (GameObject* tile : Children(holder))
            if (tile->GetComponent<MatchedWordTileScript>()) GameObject::Destroy(tile);
    ResetSpawnedWord();
    AppController::clickOnTile = false;
    tapFollowTrail->gameObject->SetActive(false);
}

// The old rows go at the end of the frame; detached now, they no longer count as rows of the
// new grid, whose row index must match its word list.
void GameController::DetachOldGrid() {
    for (GameObject* row : Children(wordsGridParent)) row->transform.SetParent(nullptr, true);
}

void GameController::GoToLevel(const std::string& level) {
    if (uiController) uiController->LoadLevel(level);
}

void GameController::ReloadLevel() {
    services::Utility::ShowAds();
    shared::DailyPuzzle::requested = dailyDay;
    if (uiController) uiController->LoadLevel("GamePlay");
}

void GameController::SkipButton() { OpenSkipDialogue(); }

void GameController::OpenSkipDialogue() {
    if (AppController::levelComplete || dailyDay) return;
    PlayDialogue::Open(skipDialogue, "Open");
}

// Closing also ends a skip video's listener, so a later video started elsewhere never skips.
void GameController::CloseSkipDialogue() {
    AnalyticsCustomFunc::ReportEvent("SkipLevelBtn", "later");
    PlayDialogue::Close(skipDialogue, "Close");
    RemoveRewardListener(SkipLevelRewardAction);
}

// A level already completed (by an earlier skip video) is not skipped again.
void GameController::SkipWatchVideo() {
    if (AppController::levelComplete || dailyDay || !CanOfferVideo()) return;
    AnalyticsCustomFunc::ReportEvent("SkipLevelBtn", "WatcheVideo");
    RemoveRewardListener(SkipLevelRewardAction);
    SkipLevelRewardAction = AddRewardListener([this] { LevelCompleteAfterSkipWatched(); });
    ShowRewardedVideo();
}

// One skip advances one level. The dialogue closes with its reward as every dialogue closes, banner
// and all: until the level-complete dialogue opens a second later, the grid shows under its own
// top bar, not under a banner with nothing open.
void GameController::LevelCompleteAfterSkipWatched() {
    RemoveRewardListener(SkipLevelRewardAction);
    if (AppController::levelComplete) return;
    levelSkipped = true;
    LevelComplete();
    PlayDialogue::Close(skipDialogue, "Close");
}

// =============================================================================================
// [SECTION] plain data for the automation driver
// =============================================================================================

namespace {
nlohmann::json Names(const std::vector<engine::ObjectRef>& objects) {
    nlohmann::json names = nlohmann::json::array();
    // A destroyed object keeps its place as an empty name, so the indices still match the word
    // list.
    for (const engine::ObjectRef& object : objects) names.push_back(object ? object->name : "");
    return names;
}
}  // namespace

nlohmann::json GameController::Snapshot() const {
    return {{"myAnswersList", myAnswersList},
            {"myExtraWordsList", myExtraWordsList},
            {"myFoundAnswersList", myFoundAnswersList},
            {"myFoundExtraWordsList", myFoundExtraWordsList},
            {"answersObjList", Names(answersObjList)},
            {"hintList", hintList.size()},
            {"numOfTotalChars", numOfTotalChars},
            {"matchedWordIndx", matchedWordIndx},
            {"numOfCoinsToDecrease", numOfCoinsToDecrease},
            {"hintReadytoBeClicked", hintReadytoBeClicked},
            {"totalExtraWordsToReward", totalExtraWordsToReward},
            {"numOfLvlUnlocked", numOfLvlUnlocked},
            {"rateLineIndex", rateLineIndex},
            {"levelCoinsEarned", levelCoinsEarned},
            {"myLevelPath", myLevelPath},
            {"dailyDay", dailyDay ? shared::DailyPuzzle::Iso(*dailyDay) : ""},
            {"dailyPaysCoins", dailyPaysCoins},
            {"levelSkipped", levelSkipped},
            {"isCoinsTextPop", isCoinsTextPop},
            {"xGap", xGap},
            {"yGap", yGap},
            {"numberOfRows", numberOfRows},
            {"currentExtraWordsMade", currentExtraWordsMade},
            {"isGameplay", isGameplay},
            {"shuffleWordAdCount", shuffleWordAdCount},
            {"myLevel", myLevel ? nlohmann::json{{"word", myLevel->word},
                                                 {"answersList", myLevel->answersList},
                                                 {"extraWordsList", myLevel->extraWordsList}}
                                : nlohmann::json()}};
}

nlohmann::json GameController::WheelSnapshot() const {
    nlohmann::json tiles = nlohmann::json::array();
    const engine::Camera* camera = engine::Camera::Main();
    for (engine::Transform* child : centerOfGivenWord->Children()) {
        const auto* tile = child->gameObject->GetComponent<CharScript>();
        // After a shuffle the old tiles can still be children of the wheel next to the new ones;
        // those being destroyed are left out so that no letter appears twice.
        if (!tile || child->gameObject->IsDestroying()) continue;
        const glm::vec3 p = child->Position();
        // Without a main camera the screen position is reported as 0, 0, and the world position
        // still holds.
        const glm::vec2 screen = camera ? camera->WorldToScreenPoint(p) : glm::vec2(0.0f);
        tiles.push_back({{"letter", tile->Label()->text}, {"world", {p.x, p.y}}, {"screen", {screen.x, screen.y}},
                         {"used", tile->used}, {"settling", tile->lerp}});
    }
    return tiles;
}

nlohmann::json GameController::GridSnapshot() const {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t r = 0; r < answersObjList.size(); ++r) {
        const GameObject* row = answersObjList[r].Get();
        nlohmann::json cells = nlohmann::json::array();
        // A destroyed row gives an empty cell list but keeps its entry, so row numbers stay in
        // step with the words. Shown and coin are read from the objects' active state, the same
        // state the reveal and the hints change.
        for (std::size_t i = 0; row && i < row->transform.ChildCount(); ++i) {
            GameObject* cell = row->transform.GetChild(i)->gameObject;
            const GameObject* letter = ChildObject(cell, 0);
            const GameObject* coin = ChildObject(cell, 1);
            cells.push_back({{"letter", cell->name},
                             {"shown", letter && letter->ActiveSelf()},
                             {"coin", coin && coin->ActiveSelf()}});
        }
        rows.push_back({{"word", r < myAnswersList.size() ? myAnswersList[r] : ""}, {"cells", cells}});
    }
    return rows;
}

// =============================================================================================
// [SECTION] video for coins
// =============================================================================================

void GameController::OpenVideoToGetCoinsDialogue() { PlayDialogue::Open(watchVideoToGetCoinsDialogue, "Open"); }

// The adapter is asked directly; on the reward the dispatcher has PayVideoCoins pay the coins.
void GameController::WatchVideoToGetCoins() {
    // Also guards the adapter, which is used below without a test.
    if (!CanOfferVideo()) return;
    AnalyticsCustomFunc::ReportEvent("VideoShop", "WatchedVideo");
    // Set before the video is requested, so it is in place whenever the video ends. No reward
    // listener is added here, unlike for the double claim and the skip.
    AppController::isFromInAppVideo = true;
    platform::AdvertisingAdapter::Instance()->ShowRewardedVideo();
}

void GameController::PayVideoCoins() {
    SpawnCoin();
    CloseVideoToGetCoinsDialogue();
    Invoke("UpdateCoins", 2.25f);
    MyPrefsValues::AddCoins(AppController::videoCoins);
    AppController::isFromInAppVideo = false;
}

void GameController::CloseVideoToGetCoinsDialogue() {
    AnalyticsCustomFunc::ReportEvent("VideoShop", "Later");
    PlayDialogue::Close(watchVideoToGetCoinsDialogue, "Close");
}

// =============================================================================================
// [SECTION] daily puzzle
// =============================================================================================

// The menu asks for a day by leaving it in the request; this scene takes it, so the next play
// scene opened any other way plays the chapter position again.
void GameController::TakeDailyRequest() {
    dailyDay = shared::DailyPuzzle::requested;
    shared::DailyPuzzle::requested.reset();
    dailyPaysCoins = !dailyDay || !shared::DailyPuzzle::IsSolved(*dailyDay);
}

// The day's record, with no position key read for writing; a record gone since the menu looked
// plays the chapter position instead.
bool GameController::LoadDailyRecord() {
    const std::string path = shared::DailyPuzzle::PathFor(*dailyDay);
    myLevel = Level::LoadAt(path);
    if (!myLevel) {
        engine::Debug::Log("GameController: the daily record " + path +
                           " does not load; playing the chapter position");
        dailyDay.reset();
        dailyPaysCoins = true;
        return false;
    }
    myLevelPath = path;
    AppController::currentChapter =
        std::clamp(MyPrefsValues::GetPrevoiusUnlocked(Keys::ChapterToPlay), 1, AppController::numOfChapters);
    AppController::currentLevel =
        std::clamp(MyPrefsValues::GetPrevoiusUnlocked(Keys::LevelToPlay), 1, AppController::numOfLevels);
    return true;
}

// The date instead of the level number, and no skip: the day counts only when solved.
void GameController::RefreshDailyLook() {
    levelNumText->text = shared::DailyPuzzle::Title(*dailyDay);
    if (levelNumTextInLevelComplete) levelNumTextInLevelComplete->text = std::to_string(dailyDay->day);
    if (skipButton) skipButton->SetActive(false);
}

void GameController::ReportLevelStart() {
    if (dailyDay)
        AnalyticsCustomFunc::ReportEvent("DailyPuzzle", "Opened " + shared::DailyPuzzle::Iso(*dailyDay));
    else
        AnalyticsCustomFunc::ReportEvent("Gameplay",
                                         "Start " + std::to_string(MyPrefsValues::GetProceduralID()));
}

// The day is marked and the streak moves on; the chapter position, its counters and the level
// number stay as they are.
void GameController::DailyLevelComplete() {
    const bool paid = shared::DailyPuzzle::MarkSolved(*dailyDay);
    AnalyticsCustomFunc::ReportEvent("DailyPuzzle", "Completed " + shared::DailyPuzzle::Iso(*dailyDay));
    ShowDailyResult(paid);
    Invoke("ShowLevelCompleteDialogue", 1);
    AppController::solvedWords = 0;
    AppController::solvedChars = 0;
}

// The card is the day's: it tells the streak, or that a replay of a solved day paid nothing; no
// chapter bar.
void GameController::ShowDailyResult(bool paid) {
    if (levelCompleteProgressBarParent) levelCompleteProgressBarParent->SetActive(false);
    if (levelCompleteTitle) levelCompleteTitle->text = "Daily puzzle solved!";
    const int streak = shared::DailyPuzzle::Streak(shared::DailyPuzzle::Today());
    chapterClearedAnimText->GetComponentInChildren<engine::Text>(true)->text =
        paid ? shared::DailyPuzzle::StreakLine(streak) : "Already solved today:\nthis replay pays no coins";
}

}  // namespace play
