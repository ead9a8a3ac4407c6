// Ambient motion comes to rest while the player is away and goes on with the next input; a
// drift moves its object in whole screen pixels only.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/AmbientRest.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Drift.h"
#include "engine/ParticleStream.h"
#include "engine/SpriteRenderer.h"
#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"

using namespace engine;

namespace {

constexpr int kQuietFrames = static_cast<int>(AmbientRest::kQuietSeconds * 60);

class AmbientRestTest : public EngineFixture {
protected:
    void SetUp() override {
        headless.DecidePresents();
        camera = kit::MakeCamera();
    }
    void Touch() {
        headless.QueuePointer({PointerEvent::Phase::Move, {10.0f + static_cast<float>(touches++), 10}});
        Step();
    }
    // Screen pixels of the object's x.
    float PixelX(const GameObject& object) const {
        return Camera::Main()->WorldToScreenPoint(object.transform.Position()).x;
    }

    Camera* camera = nullptr;
    int touches = 0;
};

}  // namespace

TEST_F(AmbientRestTest, ADriftStepsInWholeScreenPixelsAndStandsStillBetween) {
    GameObject* layer = GameObject::Create("Layer");
    layer->transform.localPosition = {0.013f, 0, 0};  // off the pixel grid: the steps keep its fraction
    layer->AddComponent<SpriteRenderer>();
    auto* drift = layer->AddComponent<Drift>();
    drift->amplitude = {0.5f, 0};
    drift->period = 20;
    Step();
    const float start = PixelX(*layer);
    std::set<float> places;
    int still = 0;
    float last = start;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const float x = PixelX(*layer);
        EXPECT_NEAR(x - start, std::round(x - start), 1e-3f) << "frame " << frame;
        still += x == last;
        last = x;
        places.insert(x);
    }
    EXPECT_GT(places.size(), 5u);  // it drifts
    EXPECT_GT(still, 150);         // mostly standing still between its pixel steps
}

TEST_F(AmbientRestTest, ADriftRestsAfterTheQuietSpellAndGoesOnFromThereWithInput) {
    GameObject* layer = GameObject::Create("Layer");
    layer->AddComponent<SpriteRenderer>();  // drawn, so a move would present
    auto* drift = layer->AddComponent<Drift>();
    drift->amplitude = {0.5f, 0};
    drift->period = 5;
    Step(kQuietFrames + 1);
    const glm::vec3 rested = layer->transform.localPosition;
    Step(120);
    EXPECT_EQ(layer->transform.localPosition, rested);
    const int before = headless.Presents();
    Step(60);
    EXPECT_EQ(headless.Presents(), before);
    Touch();
    Step(10);
    EXPECT_NE(layer->transform.localPosition, rested);
    EXPECT_LT(std::abs(layer->transform.localPosition.x - rested.x), 0.2f);  // on from where it rested
}

TEST_F(AmbientRestTest, MotesEndAfterTheQuietSpellAndComeBackWithTheNextInput) {
    GameObject* motes = GameObject::Create("Motes");
    auto* pool = motes->AddComponent<ParticleSystem>();
    auto* stream = motes->AddComponent<ParticleStream>();
    stream->interval = 1;
    stream->burst = {.count = 2, .life = {3, 3}};
    Step(kQuietFrames - 60);
    EXPECT_GT(pool->LiveCount(), 0u);
    Step(60 + 3 * 60 + 5);  // the quiet spell, then the last motes' lives
    EXPECT_EQ(pool->LiveCount(), 0u);
    const int before = headless.Presents();
    Step(120);
    EXPECT_EQ(headless.Presents(), before);
    EXPECT_EQ(pool->LiveCount(), 0u);
    Touch();
    EXPECT_GT(pool->LiveCount(), 0u);
}

TEST_F(AmbientRestTest, AnAttentionLoopRestsAtItsStartBetweenCyclesWhileThePlayerIsAway) {
    GameObject* object = GameObject::Create("Pulse");
    auto* animator = object->AddComponent<Animator>();
    using P = AnimationTrack::Property;
    animator->clips = {{.name = "pulse", .length = 1, .loop = true,
                        .tracks = {{.property = P::Scale, .keys = {{0, 1}, {0.5f, 1.5f}, {1, 1}}}}}};
    animator->restsWhenQuiet = true;
    animator->Play("pulse");
    Step(30);
    EXPECT_GT(object->transform.localScale.x, 1.2f);  // it pulses while the player is about
    Step(kQuietFrames + 60);
    EXPECT_EQ(object->transform.localScale.x, 1.0f);
    Step(45);
    EXPECT_EQ(object->transform.localScale.x, 1.0f);
    Touch();
    Step(30);
    EXPECT_GT(object->transform.localScale.x, 1.2f);
}
