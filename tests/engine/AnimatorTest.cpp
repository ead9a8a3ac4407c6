/*
 * Plays short clips on a dialogue and its card and checks what the tracks write to scale, alpha,
 * position and the active flag. Triggers start the clips that run once, while a boolean starts the
 * looping one. Time passes only through Step, a sixtieth of a second each, so 15 steps reach the
 * middle of the 0.5 s open clip. A track without a path acts on the animator's own object.
 */
#include "engine/Animator.h"

#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "support/EngineFixture.h"

using namespace engine;
using P = AnimationTrack::Property;

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        dialogue = GameObject::Create("Dialogue");
        card = GameObject::Create("Card", &dialogue->transform);
        group = dialogue->AddComponent<CanvasGroup>();
        animator = dialogue->AddComponent<Animator>();
        animator->clips = {
            {.name = "open", .length = 0.5f,
             .tracks = {{.path = "Card", .property = P::Scale, .keys = {{0, 0}, {0.5f, 1}}},
                        {.property = P::Alpha, .keys = {{0, 0}, {0.25f, 1}}}}},
            {.name = "close", .length = 0.25f,
             .tracks = {{.path = "Card", .property = P::Scale, .keys = {{0, 1}, {0.25f, 0}}},
                        {.property = P::Active, .keys = {{0.25f, 0}}}}},
            {.name = "pulse", .length = 1, .loop = true,
             .tracks = {{.path = "Card", .property = P::OffsetY, .keys = {{0, 0}, {0.5f, 2}, {1, 0}}}}},
        };
        animator->triggers = {{"Open", "open"}, {"Close", "close"}};
        animator->boolStates = {{"Glow", true, "pulse"}};
        Step();
    }
    GameObject* dialogue = nullptr;
    GameObject* card = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipFromTheStart) {
    animator->SetTrigger("Open");
    // The first key is applied by the trigger itself, before any step, so the card never shows a
    // frame at its old scale.
    EXPECT_FLOAT_EQ(card->transform.localScale.x, 0);
    Step(15);
    EXPECT_NEAR(card->transform.localScale.x, 0.5f, 0.02f);
    // The alpha track ends at 0.25 s, halfway through the clip, and holds its last value from
    // there on.
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Step(20);
    EXPECT_FLOAT_EQ(card->transform.localScale.x, 1);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(AnimatorTest, AnActiveTrackSwitchesTheObjectWhenTheClipEnds) {
    animator->SetTrigger("Close");
    // Ten steps are about 0.17 s, short of the key at 0.25 s; ten more pass it.
    Step(10);
    EXPECT_TRUE(dialogue->ActiveSelf());
    Step(10);
    EXPECT_FALSE(dialogue->ActiveSelf());
    EXPECT_FLOAT_EQ(card->transform.localScale.x, 0);
}

TEST_F(AnimatorTest, ABooleanStartsALoopingClipThatMovesFromTheBasePosition) {
    // The offset is added to this position, so the peak is 5 + 2 = 7.
    card->transform.localPosition = {0, 5, 0};
    animator->SetBool("Glow", true);
    EXPECT_TRUE(animator->GetBool("Glow"));
    Step(30);
    EXPECT_NEAR(card->transform.localPosition.y, 7, 0.1f);
    // Sixty steps are one whole loop, which ends at the same peak; an offset that piled up would
    // show here.
    Step(60);
    EXPECT_NEAR(card->transform.localPosition.y, 7, 0.1f);
    EXPECT_EQ(animator->CurrentClip(), "pulse");
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndUnknownTriggersAreLogged) {
    animator->SetTrigger("Open");
    Step(10);
    const float held = card->transform.localScale.x;
    animator->SetEnabled(false);
    Step(10);
    EXPECT_FLOAT_EQ(card->transform.localScale.x, held);
    Debug::BeginCapture();
    animator->SetTrigger("Wobble");
    EXPECT_TRUE(Debug::Contains("no trigger named Wobble"));
    Debug::EndCapture();
}

TEST_F(AnimatorTest, DisablingALoopingClipPutsWhatItMovesBackAtTheClipsStart) {
    card->transform.localPosition = {0, 3, 0};
    animator->SetBool("Glow", true);
    Step(20);
    EXPECT_GT(card->transform.localPosition.y, 3.5f);
    animator->SetEnabled(false);
    EXPECT_FLOAT_EQ(card->transform.localPosition.y, 3);
    animator->SetEnabled(true);
    animator->SetTrigger("Open");  // a clip that ends keeps its last pose when disabled
    // Forty steps outlast the 0.5 s clip, so it has ended before the animator is disabled.
    Step(40);
    animator->SetEnabled(false);
    EXPECT_FLOAT_EQ(card->transform.localScale.x, 1);
}
