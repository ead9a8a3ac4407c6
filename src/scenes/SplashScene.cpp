#include "scenes/SplashScene.h"

#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "services/AnalyticsExporterInit.h"
#include "services/EventLogInit.h"
#include "services/NotificationExample.h"
#include "services/OnlineServicesInit.h"
#include "services/SessionStatsInit.h"
#include "shell/SplashScript.h"
#include "shell/UiController.h"

namespace scenes {

using engine::GameObject;
using P = engine::AnimationTrack::Property;
using K = SceneKit;

namespace {

// Three dots that swell one after another while the game gets ready.
void BuildLoadingMark(GameObject* canvas) {
    constexpr float Dot = 30, Gap = 64, Cycle = 1.2f;
    GameObject* mark = K::Object("LoadingMark", &canvas->transform);
    K::Place(mark, {.anchor = {0.5f, 0}, .position = {0, 300}, .size = {Gap * 3, Dot * 2}});
    for (int i = 0; i < 3; ++i) {
        engine::Image* dot =
            K::Shape(mark, "Dot" + std::to_string(i + 1),
                     {.position = {Gap * static_cast<float>(i - 1), 0}, .size = glm::vec2(Dot)},
                     engine::Shape::Circle, Palette::TextLight);
        auto* pulse = dot->gameObject->AddComponent<engine::Animator>();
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

void BuildSplashScene() {
    GameObject* camera = K::MainCamera(Palette::BackgroundGradient(1));
    camera->AddComponent<shell::UiController>()->isSplash = true;
    GameObject* canvas = K::Canvas("SplashCanvas", 0, 0);
    K::Bokeh(canvas);
    K::Logo(canvas, 80, 104);
    K::Label(canvas, "Tagline", {.position = {0, -80}, .size = {1000, 80}},
             "Trace the letters, find the words", 48, Palette::TextLight);
    BuildLoadingMark(canvas);
    K::Object("Splash")->AddComponent<shell::SplashScript>();
    BuildServiceStarts();
}

void BuildServiceStarts() {
    K::Object("EventLogInit")->AddComponent<services::EventLogInit>();
    K::Object("AnalyticsExporterInit")->AddComponent<services::AnalyticsExporterInit>();
    K::Object("OnlineServicesInit")->AddComponent<services::OnlineServicesInit>();
    K::Object("SessionStatsInit")->AddComponent<services::SessionStatsInit>();
    K::NotificationService();
    K::Object("WeekendReminders")->AddComponent<services::NotificationExample>();
}

}  // namespace scenes
