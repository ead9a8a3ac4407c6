/*
 * Turns a spin request into an animated turn and a prize. Update waits for startSpin, draws the
 * segment first and derives the angle from it, so the animation only plays out a result already
 * decided. The coroutine then writes the prize to the panel, and a delayed call raises showResult,
 * on which the panel credits it.
 */
#include "economy/SpinWheel.h"

#include <glm/gtc/quaternion.hpp>

#include "economy/CasinoSlotController.h"
#include "economy/FlyToTarget.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/SceneUi.h"
#include "util/Utils.h"

namespace economy {

namespace {
constexpr float kSpinSeconds = 2.9f;
constexpr float kPrizeSignalDelay = 2.25f;

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }
}  // namespace

void SpinWheel::ResetStaticsToProgramStart() {
    spinning = false;
    startSpin = false;
}

SpinWheel::SpinWheel() { BindMethod("CoinTextUpdate", [this] { CoinTextUpdate(); }); }

void SpinWheel::Start() {
    // The flags are class-wide and outlive a wheel object; a leftover spinning would make Update
    // ignore requests.
    spinning = false;
    startSpin = false;
    // Whole-number division: 12 prizes give 30 degrees, while 7 give 51 and drop the fraction. The
    // prize list must not be empty.
    anglePerItem = static_cast<float>(360 / static_cast<int>(prize.size()));
}

void SpinWheel::Update() {
    if (!startSpin || spinning) return;
    randomTime = engine::Random::Range(1, 10);
    itemNumber = DrawItemNumber(engine::Random::Range(0, 100), static_cast<int>(prize.size()));
    // Segment 3 of 12 with two full turns gives 90 + 720 = 810 degrees.
    const float maxAngle = anglePerItem * static_cast<float>(itemNumber) + static_cast<float>(360 * randomTime);
    StartCoroutine(SpinTheWheel(kSpinSeconds, maxAngle));
    startSpin = false;
}

// Eight in ten draws go to the first n - 6 segments; the rest to any segment.
int SpinWheel::DrawItemNumber(int draw, int prizeCount) {
    // The upper bound is exclusive, so 12 prizes give segments 0 to 5 for a draw of 20 and 0 to 11
    // for a draw of 19. There must be more than six prizes, or the first range is empty.
    return draw > 19 ? engine::Random::Range(0, prizeCount - 6) : engine::Random::Range(0, prizeCount);
}

engine::Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
    spinning = true;
    float elapsed = 0;
    const float baseAngle = transform().EulerZ();
    const std::size_t curve = 0;
    // The base angle is added back below, so the face ends at the requested angle whatever the
    // starting tilt.
    maxAngle -= baseAngle;
    engine::Transform& face = *transform().GetChild(0);
    while (elapsed < time) {
        elapsed += engine::Time::DeltaTime();
        const float v = engine::Easing::Evaluate(animationCurves[curve], elapsed / time);
        face.SetRotation(AboutZ(maxAngle * v + baseAngle));
        co_await engine::NextFrame{};
    }
    // Lands exactly on the segment even if the last frame's curve value was not 1.
    face.SetRotation(AboutZ(maxAngle + baseAngle));
    spinning = false;
    const int won = prize[static_cast<std::size_t>(itemNumber)];
    CasinoSlotController::rewardedCoins = won;
    // The name must match the one bound in the constructor. During this delay spinning is already
    // false, and the panel's prizePending is what keeps it open.
    Invoke("CoinTextUpdate", kPrizeSignalDelay);
    SpawnCoin();
    PlayThroughPanel(coinSound);
    shared::AnalyticsCustomFunc::ReportEvent("Spin", "Completed with " + std::to_string(won) + " Coins");
}

void SpinWheel::CoinTextUpdate() {
    PlayThroughPanel(coinsAdded);
    CasinoSlotController::showResult = true;
}

void SpinWheel::SpawnCoin() {
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* coin = MyFunctions::Utils::SpawnObject(coinPrefab, coinLayer);
        coin->transform.SetPosition(transform().Position() + engine::Random::InsideUnitSphere());
        coin->GetComponent<FlyToTarget>()->FlyTo(coinImg);
    }
}

void SpinWheel::PlayThroughPanel(const Clip& clip) {
    const CasinoSlotController* panel = CasinoSlotController::instance();
    if (panel && panel->uiController) panel->uiController->PlaySound(clip);
}

}  // namespace economy
