// The coin effects: grid markers floating up, the coin burst, the delayed label refresh.
#include "economy/CoinScript.h"
#include "economy/PingPong.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "shared/AppController.h"
#include "shared/MyPrefsValues.h"
#include "support/PlayFixture.h"

class CoinEffects : public PlayFixture {};

TEST_F(CoinEffects, AMarkerFadesOutByHalfItsFloatAndIsSwitchedOffAtTheEnd) {
    Open(1, 1);
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    auto* sprite = marker->AddComponent<engine::SpriteRenderer>();
    auto* coin = marker->AddComponent<economy::CoinScript>();
    Step();
    coin->LerpUp(Game().coinLerpDestPos);
    Step(90);
    // The small tolerance allows for rounding in the fade.
    EXPECT_LE(sprite->color.a, 0.0f + 1e-4f);
    EXPECT_TRUE(marker->ActiveSelf());
    // With the 90 steps above this makes 181, one more than twice the half-way count, so the float
    // is over when the marker is checked.
    Step(91);
    EXPECT_FALSE(marker->ActiveSelf());
    EXPECT_NEAR(marker->transform.Position().x, Game().coinLerpDestPos->Position().x, 1e-3);
}

TEST_F(CoinEffects, ABurstSendsThirtyCoinsToTheIconThatAllGoAway) {
    Open(1, 1);
    // Counting before the burst makes the test independent of how many objects the scene itself
    // holds.
    const std::size_t before = engine->world.ObjectCount();
    Game().SpawnCoin();
    EXPECT_EQ(engine->world.ObjectCount(), before + 30);
    EXPECT_EQ(TakeSounds().back(), "coin_burst");
    StepSeconds(2.4f);
    EXPECT_EQ(engine->world.ObjectCount(), before);
}

TEST_F(CoinEffects, TheLabelRefreshesWhenTheDelayedUpdateArrives) {
    Open(1, 1, 10);
    MyFunctions::MyPrefsValues::SetCoins(110);
    Game().Invoke("UpdateCoins", 2.25f);
    // The two waits stand on either side of the 2.25 second delay: at 2.2 seconds the label still
    // shows the old 10, at 2.3 it shows 110.
    StepSeconds(2.2f);
    EXPECT_EQ(Game().coinsText->text, "10");
    StepSeconds(0.1f);
    EXPECT_EQ(Game().coinsText->text, "110");
    EXPECT_FALSE(shared::AppController::updateCoins);
}

TEST_F(CoinEffects, LeavingTheSceneCancelsAPendingRefresh) {
    Open(1, 1, 10);
    Game().Invoke("UpdateCoins", 2.25f);
    engine->scenes.LoadScene("MenuScene");
    // Waits past the 2.25 seconds, so a call that had survived the scene change would have run by
    // now.
    StepSeconds(3);
    EXPECT_FALSE(shared::AppController::updateCoins);
    for (const std::string& sound : TakeSounds()) EXPECT_NE(sound, "coins_added");
}

TEST(PingPong, RunsUpToTheSwingAndBack) {
    struct Case {
        float t, expected;
    };
    // The value climbs to 20 and falls back, repeating every 40: 25 is 5 past the top and gives
    // 15, and 45 is 5 into the next swing and gives 5.
    for (const Case c : {Case{0, 0}, Case{5, 5}, Case{20, 20}, Case{25, 15}, Case{40, 0}, Case{45, 5}})
        EXPECT_FLOAT_EQ(economy::PingPong::Value(c.t, 20), c.expected) << c.t;
}
