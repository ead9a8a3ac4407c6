#pragma once
// A cleared chapter's own moment, over the level-complete card: the chapter's card from the map
// shown large (its band's picture, its name and status badge), its five level marks filling, a
// "Chapter cleared" stamp landing with a shake and the chapter's fanfare as the badge turns to
// cleared, and where the next chapter starts a new band, that band's picture sliding in with its
// name ("Next: Forest"). Then it settles into the card below, whose buttons it holds back while it
// shows: a tap hurries it on to its settling instead. It changes no coins, cells, words or
// progress. Under reduced motion: no shake, no slide, and shorter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class RectTransform;
class Shake;
class Text;
struct AudioClip;
}  // namespace engine

namespace play {

class ChapterMoment : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // --- scene content ---
    engine::Animator* animator =
        nullptr;  // triggers "Cheer", "Reveal" (a band change), "CheerCalm", "RevealCalm"
    engine::Text* chapterName = nullptr;
    engine::Image* bandPicture = nullptr;
    engine::Image* nextBandPicture = nullptr;
    engine::Text* nextBandName = nullptr;
    engine::Image* badge = nullptr;              // the chapter's status, turned to cleared as the stamp lands
    std::string inProgressBadge, clearedBadge;   // its pictures
    std::vector<engine::Image*> marks;           // the five level marks, filling one after another
    engine::Shake* landingShake = nullptr;       // the card, as the stamp lands
    engine::RectTransform* stamp = nullptr;      // where the stamp's burst comes from
    engine::ParticleSystem* confetti = nullptr;  // the dialogues' confetti, in canvas units
    std::function<std::string(int chapter)> bandPictureOf, bandNameOf;
    // Fades the play screen's landscape from the cleared chapter's band to the next one's.
    std::function<void(int clearedChapter, int nextChapter, float seconds)> revealScenery;
    float sceneryFade = 1.2f;  // seconds, from revealAt
    Clip fanfare;

    // The timeline, in seconds; the scene's clips follow it, at calmPace under reduced motion.
    float marksStart = 0.4f, markStep = 0.14f, markFill = 0.2f;
    float stampAt = 1.45f;      // the stamp lands
    float revealAt = 2.1f;      // the next band's picture starts sliding in
    float length = 3.5f;        // to the end of the settling, without a band change
    float revealLength = 4.6f;  // with one
    float calmPace = 0.55f;
    float settle = 0.3f;  // the last seconds, shrinking into the card below

    void Show(int clearedChapter, int nextChapter);  // as the level-complete card opens
    void Hurry();  // on to the settling: the stamp lands at once if it has not yet
    bool IsShowing() const { return showing; }
    bool RevealsBand() const { return revealing; }  // the moment under way shows a band change
    float Pace() const;                             // 1, or calmPace under reduced motion

    void Update() override;

private:
    float End() const;  // the moment's length at its pace
    void FillMarks();
    void Land();
    void RevealScenery();

    bool showing = false;
    bool revealing = false;
    bool landed = false;
    bool sceneryRevealed = false;
    int cleared = 0, next = 0;
    float elapsed = 0;
};

}  // namespace play
