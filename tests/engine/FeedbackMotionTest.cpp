// The engine's decorative motions: particle pools, shakes, colour flashes and drifts.
#include <gtest/gtest.h>

#include "engine/ColorFlash.h"
#include "engine/Drift.h"
#include "engine/Image.h"
#include "engine/MotionSettings.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Shake.h"
#include "engine/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Runs particle bursts, shakes, flashes and drifts over a counted number of frames and compares
// what they leave behind with what was there before. Burst and Pool supply the particle tests,
// while the other tests build their own objects and play the motion on them. Most checks come in
// two halves: a look midway, to show that the motion does something, and a look after its end, to
// show that nothing of it stays. ReducedMotion switches a setting shared by the whole program, so
// it is held in a scope.
ParticleBurst Burst(int count) {
    return {.count = count, .speed = {100, 200}, .gravity = -300, .drag = 1, .life = {1, 1.5f}};
}

// Reduced motion for one test, whatever way it ends.
struct ReducedMotion {
    ReducedMotion() { MotionSettings::SetReduced(true); }
    ~ReducedMotion() { MotionSettings::SetReduced(false); }
};

class FeedbackMotion : public EngineFixture {
protected:
    // The capacity is set before the pool is handed out, so it already holds at the first Emit.
    ParticleSystem* Pool(std::size_t capacity) {
        auto* pool = GameObject::Create("Pool")->AddComponent<ParticleSystem>();
        pool->capacity = capacity;
        return pool;
    }
};

}  // namespace

TEST_F(FeedbackMotion, AParticlePoolNeverGrowsPastItsCapacity) {
    ParticleSystem* pool = Pool(100);
    // One burst of 37 comes per frame and each particle lives at least a second, so the third
    // burst already asks for 111 places out of 100. From there on the pool has to cope with being
    // full.
    for (int burst = 0; burst < 1000; ++burst) {
        pool->Emit(Burst(37));
        Step();
        ASSERT_LE(pool->PoolSize(), 100u);
        ASSERT_LE(pool->LiveCount(), 100u);
    }
    Step(120);  // every life has ended
    EXPECT_EQ(pool->LiveCount(), 0u);
    EXPECT_TRUE(pool->LivePieces().empty());
}

TEST_F(FeedbackMotion, ParticlesRiseSlowThenFallAndFadeBeforeTheyEnd) {
    ParticleSystem* pool = Pool(10);
    pool->Emit({.count = 1, .angle = 90, .angleSpread = 0, .speed = {400, 400}, .gravity = -600, .drag = 1,
                .life = {2, 2}, .sway = 0});
    Step(20);
    // Held by value: this is the early position, and the later steps must not change it.
    const ParticleSystem::Piece rising = pool->LivePieces().at(0);
    EXPECT_GT(rising.position.y, 0);
    // After 110 frames in all the particle must still be alive, as at(0) needs a piece to return.
    Step(90);
    const ParticleSystem::Piece falling = pool->LivePieces().at(0);
    EXPECT_LT(falling.position.y, rising.position.y);
    EXPECT_LT(falling.color.a, 1.0f);  // in its last quarter
    EXPECT_NEAR(falling.position.x, 0, 1e-3);
}

TEST_F(FeedbackMotion, APoolWithTheSameSeedRepeatsItsBurstAndLeavesTheGameRandomAlone) {
    ParticleSystem* a = Pool(50);
    ParticleSystem* b = Pool(50);
    // A copy of the generator's state, so a single number drawn from it by either pool would show
    // in the comparison at the end.
    const auto before = engine.random;
    a->Emit(Burst(20));
    b->Emit(Burst(20));
    Step(10);
    const auto pa = a->LivePieces(), pb = b->LivePieces();
    ASSERT_EQ(pa.size(), pb.size());
    for (std::size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i].position, pb[i].position);
    EXPECT_EQ(engine.random, before);
}

TEST_F(FeedbackMotion, AShakeReturnsExactlyToRestEvenWhenRestartedOrHidden) {
    struct Case {
        bool interface;
        bool hideHalfway;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        GameObject* object = GameObject::Create("Shaken");
        object->transform.localPosition = {1.5f, -2, 0};
        RectTransform* rect = c.interface ? object->AddComponent<RectTransform>() : nullptr;
        if (rect) rect->SetAnchoredPosition({30, 40});
        auto* shake = object->AddComponent<Shake>();
        shake->Play();
        Step(5);
        // A shake that took its rest position anew here would keep the swing of this moment as a
        // lasting offset.
        shake->Play();  // again, mid-swing: it still comes back to the first rest
        Step(3);
        if (c.hideHalfway) object->SetActive(false);
        Step(40);
        // The comparisons below are exact on purpose: the rest position has to be put back as
        // stored, since a swing that merely dies down could leave a small remainder.
        EXPECT_FALSE(shake->IsShaking());
        if (rect)
            EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(30, 40));
        else
            EXPECT_EQ(object->transform.localPosition, glm::vec3(1.5f, -2, 0));
        GameObject::DestroyImmediate(object);
    }
}

TEST_F(FeedbackMotion, AFlashGivesEveryGraphicBackItsOwnColour) {
    GameObject* root = GameObject::Create("Row");
    auto* own = root->AddComponent<SpriteRenderer>();
    own->color = Color::Hex(0x336699, 0.4f);
    GameObject* child = GameObject::Create("Cell", &root->transform);
    auto* inner = child->AddComponent<Image>();
    inner->color = Color::Hex(0xFFFFFF);
    child->SetActive(false);  // hidden ones too
    auto* flash = root->AddComponent<ColorFlash>();
    flash->pulses = 2;
    flash->Play();
    Step(7);
    // Without this check the test would also pass for a flash that does nothing.
    EXPECT_NE(own->color, Color::Hex(0x336699, 0.4f));
    // Restarted while the colour is off its own value, so the flash must not take the present
    // colour for the one to give back.
    flash->Play();
    Step(60);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_EQ(own->color, Color::Hex(0x336699, 0.4f));
    EXPECT_EQ(inner->color, Color::Hex(0xFFFFFF));
}

TEST_F(FeedbackMotion, AFlashOfItsOwnGraphicOnlyLeavesTheChildrenAlone) {
    GameObject* pill = GameObject::Create("Pill");
    auto* face = pill->AddComponent<Image>();
    face->color = Color::Hex(0x222222);
    auto* coin = GameObject::Create("Coin", &pill->transform)->AddComponent<Image>();
    auto* flash = pill->AddComponent<ColorFlash>();
    flash->includeChildren = false;
    flash->Play();
    Step(12);
    EXPECT_NE(face->color, Color::Hex(0x222222));
    // Looked at in the same frame in which the parent's face is off its colour.
    EXPECT_EQ(coin->color, Color{});
    Step(30);
    EXPECT_EQ(face->color, Color::Hex(0x222222));
}

TEST_F(FeedbackMotion, ReducedMotionStillsShakesDriftsAndBursts) {
    GameObject* object = GameObject::Create("Still");
    auto* shake = object->AddComponent<Shake>();
    auto* drift = object->AddComponent<Drift>();
    drift->amplitude = {2, 1};
    ParticleSystem* pool = Pool(10);
    {
        const ReducedMotion reduced;
        // A frame under the setting before anything is played, so the drift is also held at rest
        // from its first frame.
        Step();
        shake->Play();
        pool->Emit(Burst(5));
        Step(30);
        EXPECT_FALSE(shake->IsShaking());
        EXPECT_EQ(object->transform.localPosition, glm::vec3(0.0f));
        EXPECT_EQ(pool->LiveCount(), 0u);
    }
    // The setting is off again once the scope closes, and the same drift component moves without
    // being made anew.
    Step(60 * 6);
    EXPECT_NE(object->transform.localPosition, glm::vec3(0.0f));  // it drifts again
}
