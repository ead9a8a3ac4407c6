/*
 * Makes the splash's objects in one synchronous pass and leaves the waiting to the components on
 * them. The stored chapter picks the camera's gradient and the landscape; the canvas then takes
 * the logo, the tagline and the loading dots, which run on their own looping clips. The splash
 * script and the service starts come last, when the picture is complete. The service starts are a
 * separate function because SceneList also calls it when a run begins in another scene.
 */
#include "scenes/SplashScene.h"

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"
#include "scenes/TitleLogo.h"
#include "services/AnalyticsExporterInit.h"
#include "services/EventLogInit.h"
#include "services/NotificationExample.h"
#include "services/OnlineServicesInit.h"
#include "services/SessionStatsInit.h"
#include "shared/MyPrefsValues.h"
#include "shared/PrefsKeys.h"
#include "shell/SplashScript.h"
#include "shell/UiController.h"

namespace scenes {

using engine::GameObject;
using P = engine::AnimationTrack::Property;
using K = SceneKit;

namespace {

constexpr float kSkyTop = 7;  // nothing covers the splash's top: the sky layer may reach the view's edge

// Three dots that swell one after another while the game gets ready.
void BuildLoadingMark(GameObject* canvas) {
    constexpr float Dot = 30, Gap = 64, Cycle = 1.2f;
    GameObject* mark = K::Object("LoadingMark", &canvas->transform);
    // Anchored to the middle of the canvas's bottom edge and raised 300 units, so the dots keep
    // their distance from the foot on any screen height. The dots sit at x -64, 0 and 64 within
    // it.
    K::Place(mark, {.anchor = {0.5f, 0}, .position = {0, 300}, .size = {Gap * 3, Dot * 2}});
    for (int i = 0; i < 3; ++i) {
        engine::Image* dot =
            K::Shape(mark, "Dot" + std::to_string(i + 1),
                     {.position = {Gap * static_cast<float>(i - 1), 0}, .size = glm::vec2(Dot)},
                     engine::Shape::Circle, Palette::TextLight);
        auto* pulse = dot->gameObject->AddComponent<engine::Animator>();
        // The peaks fall at 0.2, 0.4 and 0.6 seconds, which makes the swell run from left to
        // right. The last dot is back at rest at 0.85, inside the 1.2 second cycle; a later peak
        // must still leave peak + 0.25 within Cycle to keep the keys in time order. Both tracks
        // end on their starting value, so the loop has no jump.
        const float peak = 0.2f + 0.2f * static_cast<float>(i);
        pulse->clips = {
            {.name = "pulse",
             .length = Cycle,
             .loop = true,
             .tracks = {
                 {.property = P::Scale,
                  .keys =
                      {{0, 0.7f}, {peak - 0.2f, 0.7f}, {peak, 1.35f}, {peak + 0.25f, 0.7f}, {Cycle, 0.7f}}},
                 {.property = P::Alpha,
                  .keys = {
                      {0, 0.5f}, {peak - 0.2f, 0.5f}, {peak, 1}, {peak + 0.25f, 0.5f}, {Cycle, 0.5f}}}}}};
        pulse->defaultClip = "pulse";
    }
}

}  // namespace

// The player's own chapter's landscape, alive behind the name, as the menu that follows shows it.
void BuildSplashScene() {
    const int chapter =
        MyFunctions::MyPrefsValues::GetPrevoiusUnlocked(MyFunctions::PrefsKeys::ChapterToPlay);
    // Scenery mixes its far and near tints from this same gradient, so both calls must get the
    // same chapter.
    GameObject* camera = K::MainCamera(Scenery::Sky(chapter));
    camera->AddComponent<shell::UiController>()->isSplash = true;
    Scenery::BuildWithMotes(chapter, kSkyTop);
    GameObject* canvas = K::Canvas("SplashCanvas", 0, 0);
    K::Bokeh(canvas);
    TitleLogo::Build(canvas, 150, 106);
    K::Label(canvas, "Tagline", {.position = {0, -10}, .size = {1000, 80}},
             "Trace the letters, find the words", 50, Palette::TextLight);
    BuildLoadingMark(canvas);
    K::Object("Splash")->AddComponent<shell::SplashScript>();
    BuildServiceStarts();
}

// Nothing here guards against a second call, which would add a second set of objects. For a run
// that starts in another scene, the flag in SceneList's StartingIn limits the call to that scene's
// first build.
void BuildServiceStarts() {
    K::Object("EventLogInit")->AddComponent<services::EventLogInit>();
    K::Object("AnalyticsExporterInit")->AddComponent<services::AnalyticsExporterInit>();
    K::Object("OnlineServicesInit")->AddComponent<services::OnlineServicesInit>();
    K::Object("SessionStatsInit")->AddComponent<services::SessionStatsInit>();
    K::NotificationService();
    K::Object("WeekendReminders")->AddComponent<services::NotificationExample>();
}

}  // namespace scenes
