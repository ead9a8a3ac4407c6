#pragma once
// How the play scene answers the player beyond what the rules need: a rejected word shakes and
// flashes before it clears, a word found again lights its row, a new bonus word flies to its
// button with a trail of glints and lands with a "+1" and a pulse, a bought letter pops in and
// keeps a mark, a hint without coins shakes its price, and a completed level is celebrated
// (confetti, the star, the coins its play earned counted up, or a note that it was skipped, the
// chapter's marks filling; more of everything for a cleared chapter).
// `GameController` calls the hooks; nothing here changes coins, cells, words or progress.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class ColorFlash;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Shake;
class Text;
class Transform;
struct AudioClip;
}  // namespace engine

namespace play {

class ChapterMoment;
class GameController;

class PlayFeedback : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // --- scene content ---
    GameController* game = nullptr;
    engine::Color warningColor = engine::Color::Hex(0xE5484D);   // a rejected word's flash
    engine::Color foundAgainColor = engine::Color::Hex(0xFFC83D); // the row of a word found again
    engine::Shake* hintPriceShake = nullptr;        // the price pill on the hint button
    engine::ColorFlash* hintPriceFlash = nullptr;   // the same pill, flashing the warning colour
    engine::Animator* extraWordsButton = nullptr;   // trigger "Pulse" when a bonus word lands
    engine::Animator* plusOne = nullptr;            // trigger "Show": the "+1" over the button
    engine::RectTransform* bonusWordChip = nullptr; // the whole word, flying from the preview row to the button
    engine::Text* bonusWordChipText = nullptr;
    float letterWidth = 80;                         // canvas units a letter takes on the chip
    engine::ParticleSystem* confetti = nullptr;     // over the dialogues, in canvas units
    engine::ParticleSystem* sparkles = nullptr;     // in the world: glints on bought letters
    engine::ParticleSystem* buttonSparkles = nullptr;  // on the interface: glints on the bonus button
    engine::Animator* celebrationStar = nullptr;    // trigger "Pop": the star with the level number
    engine::Text* coinsEarnedText = nullptr;        // "+N", counted up while the dialogue opens
    engine::GameObject* coinsEarnedPill = nullptr;  // hidden when the level earned nothing
    engine::GameObject* skippedNote = nullptr;      // in the pill's place when a video skipped the level
    engine::Animator* chapterText = nullptr;        // trigger "Cheer" when the chapter is cleared
    ChapterMoment* chapterMoment = nullptr;         // shown when the chapter's last level completes it
    engine::GameObject* coinCounter = nullptr;      // the top bar's coin counter
    engine::Transform* coinCounterSlot = nullptr;   // where it stands, in sight, while the card is open
    float chipFlight = 0.45f;                       // seconds to a bonus word's landing (full motion)
    Clip deniedSound, landedSound, cheerSound;

    PlayFeedback();

    // --- hooks, one per moment of play ---
    void RejectWord(engine::Transform* previewRow);  // takes the tiles out of the row now; they clear shortly
    void WordFoundAgain(const std::string& word);  // lights that word's row of the grid
    void ExtraWordFound(const std::string& word);  // before the bar counts it
    void HintBought(engine::GameObject* letter);  // the letter pops in, keeps its mark and glints
    void HintRefused();  // the price shakes and flashes, a short sound, the video-for-coins offer where there is one
    void CelebrateLevel(bool chapterCleared);  // as the level-complete dialogue opens

    int CoinsEarned() const;  // what this level's play paid so far (the controller counts it)
    void Update() override;

private:
    engine::Routine ClearRejected(engine::ObjectRef holder);
    void ExtraWordLanded();
    void FlyChip();
    void LeaveTrail(float chipScale);
    void BurstConfetti(bool chapterCleared);
    void ShowChapterMoment(bool chapterCleared);
    void LiftCoinCounter();
    void FillMarks(float elapsed);
    void CountCoins(float elapsed);
    void PlaySound(const Clip& clip);

    bool countsTowardsBonus = false;  // the bonus word landing now fills a step of the bar
    bool chipFlying = false;
    float chipTime = 0;
    float chipSeconds = 0.45f;               // this flight's length
    glm::vec2 chipFrom{0.0f}, chipTo{0.0f};  // canvas units
    bool celebrating = false;
    float celebrationTime = 0;
    int coinsToCount = 0;
    std::vector<engine::Ref<engine::Image>> marks;  // the lit marks, filling one after another
};

}  // namespace play
