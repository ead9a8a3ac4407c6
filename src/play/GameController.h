#pragma once
// The play scene's controller, on the scene object "GameController": it starts the level,
// reads the pointer every frame to trace words, builds the answer grid, judges traced words and
// reveals them, runs hints, shuffles, the extra-words bonus, level completion and the dialogues.
//
// [SECTION] start-up            creation-time sequence and first-frame step
// [SECTION] tracing             per-frame input, pointer test, trace reset
// [SECTION] grid                sizing, placing, scaling the answer grid
// [SECTION] judging             CompareMatchedWord and its notices
// [SECTION] reveal              tile flights, reveal routine
// [SECTION] coins               label refresh, coin burst, hint drain
// [SECTION] hints and shuffle
// [SECTION] extra-words bonus
// [SECTION] completion          progress bar, advancing, level-complete and rate dialogues
// [SECTION] pause, replay, skip
// [SECTION] video for coins
// [SECTION] daily puzzle        the day's record, labels, completion and the way home
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Physics2D.h"
#include "engine/Ref.h"
#include "engine/StateRegistry.h"
#include "engine/Template.h"
#include "play/GridLayout.h"
#include "play/Level.h"
#include "play/LevelProgress.h"
#include "shared/DailyPuzzle.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class LineRenderer;
class RectTransform;
class Slider;
class Text;
class Transform;
struct AudioClip;
}  // namespace engine

namespace shared {
class SceneUi;
}  // namespace shared

namespace play {
class CharScript;
class KeyboardPlay;
}

namespace play {

class PlayFeedback;
using Clip = std::shared_ptr<const engine::AudioClip>;

class GameController : public engine::Behaviour {
public:
    // --- static play state ---
    static inline int numberOfRows = 2;
    static inline int currentExtraWordsMade = 0;  // mirrors the key "ExtraWords"
    static inline bool isGameplay = false;
    static inline int shuffleWordAdCount = 20;
    static GameController* instance();  // the live controller, or null
    static void ResetStaticsToProgramStart();

    // --- state set by code ---
    std::optional<Level> myLevel;
    std::vector<std::string> myAnswersList, myExtraWordsList, myFoundAnswersList, myFoundExtraWordsList;
    std::vector<engine::ObjectRef> answersObjList;  // row holders, in row order
    std::vector<engine::ObjectRef> hintList;        // letter objects still hidden
    int numOfTotalChars = 0;
    glm::vec2 curTilePos{0.0f};
    float xGap = 1, yGap = 1;
    bool spawnCoin = false;
    int matchedWordIndx = 0;
    engine::ObjectRef matchedWordObj;
    std::vector<engine::ObjectRef> matchedListToLerp;
    std::vector<glm::vec3> tileMatchedPosList, tileMatchedScaleList;
    std::vector<engine::ObjectRef> tempListOfLerpingTiles;
    bool isCoinsTextPop = false;
    int numOfCoinsToDecrease = 60;
    bool hintReadytoBeClicked = true;
    int totalExtraWordsToReward = 10;
    int numOfLvlUnlocked = 0;
    int rateLineIndex = 0;
    int levelCoinsEarned = 0;   // what this level's play paid (coin cells, bonus claims), no video's coins
    bool levelSkipped = false;  // completed by a skip video, not solved
    int completedChapter = 0;        // the chapter completed here, before the position moved on
    bool clearedChapterNow = false;  // that completion was the first of the chapter's last level
    // The level's identity, which its saved progress (LevelProgress) names.
    std::string myLevelPath;    // the record being played, as the loader names it; empty for the built-in level
    std::optional<shared::DailyDay> dailyDay;  // that day's puzzle is played instead of the chapter position
    bool dailyPaysCoins = true;                // false while a day already solved is replayed
    std::optional<engine::ListenerId> ClaimDoubleRewardCoinsAction;
    std::optional<engine::ListenerId> SkipLevelRewardAction;
    glm::vec2 tempClickPosition{0.0f};
    engine::RaycastHit2D hit;
    shared::SceneUi* uiController = nullptr;
    engine::Animator* coinTextAnimator = nullptr;
    engine::LineRenderer* myLineRenderer = nullptr;
    KeyboardPlay* keyboardPlay = nullptr;  // on the same object, when the scene plays from the keyboard
    engine::Event<> OnExtraWordsClaimed;

    // --- scene content (set by the scene, alive as long as the scene) ---
    engine::Transform* wordsGridParent = nullptr;
    engine::RectTransform* gridCeiling = nullptr;  // the top bar: the grid stays below it
    GridLayout::Limits gridLimits;
    engine::Transform* centerOfGivenWord = nullptr;
    engine::Transform* matchedWordParent = nullptr;
    engine::Transform* tapFollowTrail = nullptr;
    engine::GameObject* cheerUpObj = nullptr;        // shows one of cheeringSprites on its label
    engine::GameObject* alreadyMadeBAr = nullptr;
    engine::GameObject* extraWordsBttn = nullptr;
    engine::GameObject* extraWordNotificationDot = nullptr;
    engine::Transform* coinLerpDestPos = nullptr;
    engine::Transform* coinImg = nullptr;
    engine::GameObject* levelCompleteProgressBarParent = nullptr;
    engine::GameObject* chapterClearedAnimText = nullptr;
    engine::Text* levelCompleteTitle = nullptr;  // "Level complete!", or the daily puzzle's own
    engine::GameObject* RateDialogue = nullptr;
    engine::GameObject* watchVideoDialogue = nullptr;
    engine::GameObject* noInternetDialogue = nullptr;
    engine::GameObject* noVideoDialogue = nullptr;
    engine::GameObject* brokenLevelNotice = nullptr;  // a notice with a label: a stand-in level is played
    engine::GameObject* noOpenerNotice = nullptr;     // shown when the rate link cannot be opened here
    engine::Template givenCharPrefab, matchedWordPrefab, upperWordPrefab, coinPrefab;
    engine::Animator* levelCompleteDialogue = nullptr;
    engine::Animator* pauseDialogue = nullptr;
    engine::Animator* skipDialogue = nullptr;
    engine::GameObject* skipButton = nullptr;  // hidden in daily mode
    engine::Animator* extraWordsDialogue = nullptr;
    engine::Animator* extraWordBtn = nullptr;
    engine::Animator* watchVideoToGetCoinsDialogue = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* levelNumText = nullptr;
    engine::Text* levelNumTextInLevelComplete = nullptr;
    engine::Text* hintDeductionText = nullptr;
    engine::Text* numOfExtraWrdsText = nullptr;
    engine::Text* rateText = nullptr;
    std::vector<std::string> rateDialogues;    // the rate request's lines
    std::vector<std::string> cheeringSprites;  // the cheering words shown on cheerUpObj
    engine::Button* claimRewardBtn = nullptr;
    engine::Button* claimDoubleBtn = nullptr;
    engine::Slider* extraWordsSlider = nullptr;
    PlayFeedback* feedback = nullptr;  // motion and sound that answer the player; optional
    Clip matchedButtonSound, wordCompleteSound, wordNotCompleteSound, levelComplete, coinSound, coinAppearSound,
        coinsAddedSound, shuffleSound;
    std::vector<Clip> wordMatchedPianoSounds;  // at least six notes

    GameController();

    // --- lifecycle ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // --- tracing ---
    void ResetSpawnedWord();
    void SetMatchedWord();
    void JudgeTrace();     // the release's judging: CompareMatchedWord, then the reset, errors logged
    void PlayTraceNote();  // the note of the letter added last, once
    // --- grid ---
    void FetchWordsList(Level& level);
    void DrawUppderWords();
    void ManagePrefabSizeManually();
    void SpawnLevel();
    void ManageWordsGridScaleManually();  // fits the grid to the screen as it is now
    GridLayout::Room GridRoom() const;    // the room the grid fills on the screen as it is now
    // --- judging and reveal ---
    void CompareMatchedWord();
    void ShowRandomCheeringText();
    void ShowCheerUpObj();
    void HideCheerUpObj();
    void ShowAlreadyAddedDialogue();
    void CloseAlreadyFoundDialogue();
    void LerpMatchedCharsUpToCoins();
    void LerpMatchedCharsToTheDictionary();
    engine::Routine RevealUpperWord();
    engine::Routine AnimateTileWithLerp();
    // --- coins ---
    void UpdateCoins();
    void SpawnCoin();
    engine::Routine DecreaseCoinsSlowly();
    // --- hints and shuffle ---
    void ShowHint();
    void ShuffleGivenWords();
    // --- extra-words bonus ---
    void ShowExtraWordsDialogue();
    void HideExtraWordsDialogue();
    void ClaimBonus_ExtraWord();
    void OpenWatchVideoDialogue();
    void GiveDoubleReward();
    // --- completion ---
    void LevelComplete();
    void ShowProgress();
    void ProceedeToNextLevel();
    void NewLevelOpened(int levelNumUnlocked);
    void NewChapterCleared();
    void ShowRateUsDialogue();
    void ShowLevelCompleteDialogue();
    void CompleteDialogueContinueBttn();
    void RateYesBttn();  // the store page of the game, or the notice where nothing can open it
    void RateNoBttn();
    void ShowInterStitial();
    // --- pause, replay, skip ---
    void ShowPausedDialogue();
    void CloseTopDialogue();  // the back key over an open dialogue
    void HidePauseDialogue();
    void ReplayGame();
    void ResetGame();
    void GoToLevel(const std::string& level);
    void ReloadLevel();
    void SkipButton();
    void OpenSkipDialogue();
    void SkipWatchVideo();
    void CloseSkipDialogue();
    void LevelCompleteAfterSkipWatched();
    // --- video for coins ---
    void OpenVideoToGetCoinsDialogue();
    void WatchVideoToGetCoins();
    void CloseVideoToGetCoinsDialogue();

    nlohmann::json Snapshot() const;      // plain data for the automation driver
    nlohmann::json WheelSnapshot() const;  // the letter tiles: letter, world and screen position
    nlohmann::json GridSnapshot() const;   // the rows: word and cells (letter, shown, coin)

private:
    void BindOperations();
    void PayVideoCoins();  // the video-for-coins reward: the burst, the dialogue closed, the label later
    void LoadLevelRecord();
    void LayOutWheel();
    void RefreshLevelLabels();
    void RefreshExtraWordsDot();
    void PointerTest();
    CharScript* TileUnder(const engine::RaycastHit2D& hit);
    void HandlePress();
    void HandleHold();
    void HandleRelease();
    void RefreshCoinLabel();
    void PlaySound(const Clip& clip);
    void SetExtraWordsLabelAndSlider();
    void ResetExtraWordsCount();
    bool CanOfferVideo();
    void RemoveRewardListener(std::optional<engine::ListenerId>& listener);
    std::optional<engine::ListenerId> AddRewardListener(std::function<void()> reward);

    void RestoreSavedProgress();
    engine::GameObject* RowOf(const std::string& word) const;
    void ShowSavedWord(const std::string& word);
    void ShowSavedLetter(const LevelProgress::Letter& letter);
    void KeepCoinsOfRow(engine::GameObject* row);
    void TakePaidCoin(const LevelProgress::Letter& cell);
    void ShowCellLetter(engine::GameObject* cell);
    void CompleteRestoredGrid();
    void RecordBoughtLetter(const engine::GameObject* letter);

    void DetachOldGrid();
    void EndOldLevelMotions();
    void PlayStandIn(const std::string& broken, int chapter, int level);
    void KeepLevelNumberWithPosition();

    // --- daily puzzle ---
    void TakeDailyRequest();
    bool LoadDailyRecord();  // false, with a line, when the day's record is missing or broken
    void RefreshDailyLook();
    void ReportLevelStart();
    void DailyLevelComplete();
    void ShowDailyResult(bool paid);

    LevelProgress progress;  // the found words and bought letters, kept as they are made
    engine::RoutineId releaseRoutine = 0;
    int drainOwed = 0;                 // coins the running hint drain has still to take
    int completedLevelNumber = 0;      // the level number of the level completed in this scene
    std::string standInNotice;         // shown on the first frame when a stand-in level is played
    engine::StateRegistry::Handle stateEntry, wheelEntry, gridEntry;  // the driver's view while alive
    // The grid root's place as the scene set it: a replay places the cells from there, not from
    // the last grid's fitted place.
    glm::vec3 gridRootAuthoredPosition{0.0f};
    // The object last under the pointer and its tile (empty when it is none), so a finger held on
    // a tile finds it without a component lookup every frame.
    engine::ObjectRef pointerObject;
    engine::Ref<CharScript> pointerTile;
};

}  // namespace play
